#!/usr/bin/env python3
"""The chef Pomi (AtlasTexturePomi): body, face, eyes and hair per costume, plus the pan/pot bubbles and butter.

Chef-local layout (the chef sits at stage (115, -80)): body at (0, 0), face at (59, 130), eyes at (53, 146),
hair at (-33, 5). Run from the repository root: python3 tools/artgen/arta_pomi.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from arta_style import *  # noqa: E402,F401,F403

OUT = "assets/art/AtlasTexturePomi"

FACE_POS = (59, 130)
EYES_POS = (53, 146)
HAIR_POS = (-33, 5)
BODY_W, BODY_H = 250, 340
FACE_W, FACE_H = 132, 124
EYES_W, EYES_H = 144, 80
HAIR_W, HAIR_H = 314, 250

# Costume colours, one per snack: popcorn, hotdog, egg dish, soup; then the party costume of the celebration
# picture, which shows after every snack.
COSTUME = ["#ff6b6b", "#ffa94d", "#ffd43b", "#69db7c", "#f783ac"]
COSTUME2 = ["#ffffff", "#ffe066", "#ffffff", "#fff3bf", "#ffffff"]
PARTY = 4


def emblem(k, cx, cy, s=1.0):
    """Tiny snack badge: popcorn, hotdog, fried egg, soup bowl; a heart for the party costume."""
    if k == PARTY:
        return heart(cx, cy + 2 * s, 8 * s, "#ff6b8b", sw=2 * s)
    if k == 0:
        b = path("M%g,%g L%g,%g L%g,%g L%g,%g Z" % (cx - 9 * s, cy - 2 * s, cx + 9 * s, cy - 2 * s,
                                                  cx + 6 * s, cy + 12 * s, cx - 6 * s, cy + 12 * s),
                 "#ff6b6b", sw=2 * s)
        b += line(cx - 3 * s, cy, cx - 2 * s, cy + 11 * s, "#ffffff", 2 * s)
        b += line(cx + 3 * s, cy, cx + 2 * s, cy + 11 * s, "#ffffff", 2 * s)
        for dx, dy in ((-6, -5), (0, -8), (6, -5)):
            b += circle(cx + dx * s, cy + dy * s, 4.5 * s, "#fff8e1", "#d9a441", 1.6 * s)
        return b
    if k == 1:
        b = rrect(cx - 12 * s, cy - 5 * s, 24 * s, 12 * s, 6 * s, "#f4c27a", "#a86b2d", 1.8 * s)
        b += rrect(cx - 13 * s, cy - 3 * s, 26 * s, 7 * s, 3.5 * s, "#e8594a", "#9c2f25", 1.6 * s)
        b += path("M%g,%g q3,-3 6,0 t6,0 t6,0" % (cx - 9 * s, cy), "none", "#ffd43b", 1.8 * s)
        return b
    if k == 2:
        b = path("M%g,%g c6,-10 20,-8 22,2 c3,10 -6,14 -12,12 c-8,4 -16,-2 -14,-8 c-2,-3 1,-6 4,-6 Z" %
                 (cx - 10 * s, cy - 2 * s), "#ffffff", "#c9a36b", 1.8 * s,
                 'transform="translate(%g %g) scale(%g) translate(%g %g)"' % (cx, cy, s, -cx, -cy))
        b += circle(cx + 1 * s, cy + 1 * s, 5 * s, "#ffb300", "#e07b00", 1.6 * s)
        return b
    b = path("M%g,%g h%g a%g,%g 0 0 1 %g,0 Z" % (cx - 12 * s, cy, 24 * s, 12 * s, 11 * s, -24 * s),
             "#ff922b", "#b3541e", 1.8 * s)
    b += path("M%g,%g q3,-4 0,-8 q-3,-4 0,-8" % (cx - 4 * s, cy - 3 * s), "none", "#ffffff", 1.8 * s)
    b += path("M%g,%g q3,-4 0,-8 q-3,-4 0,-8" % (cx + 4 * s, cy - 3 * s), "none", "#ffffff", 1.8 * s)
    return b


def body(k):
    """Back hair, neck and the top of the chef's jacket with a neckerchief in the costume colour."""
    c = COSTUME[k]
    b = ""
    # Bob hair behind the head (the face and fringe lie on top).
    b += path("M45,205 C40,120 90,95 125,95 C160,95 210,120 205,205 C208,238 200,262 188,270 "
              "C180,252 176,240 172,236 L78,236 C74,240 70,252 62,270 C50,262 42,238 45,205 Z", HAIR)
    b += shine(82, 150, 14, 28, 20, 0.25)
    # Neck and shoulders.
    b += rrect(108, 238, 34, 36, 10, SKIN, darker(SKIN, 0.7))
    b += path("M22,340 C22,290 55,268 100,264 L150,264 C195,268 228,290 228,340 Z", "#ffffff", "#8c7a6b")
    b += path("M125,268 L125,340", "none", "#d8ccc0", 3)
    for y in (296, 322):
        b += circle(104, y, 5, c, sw=2.5) + circle(146, y, 5, c, sw=2.5)
    # Neckerchief: a knot and two tips.
    b += path("M92,262 C105,276 145,276 158,262 L162,276 C140,292 110,292 88,276 Z", c)
    b += path("M114,280 L100,312 L124,300 Z", c) + path("M136,280 L150,312 L126,300 Z", c)
    b += circle(125, 283, 9, c)
    b += shine(118, 268, 12, 4, 0, 0.5)
    # Snack badge on the chest.
    b += circle(178, 308, 15, COSTUME2[k], darker(c, 0.7), 3) + emblem(k, 178, 306, 0.9)
    return svg(BODY_W, BODY_H, b)


def _cheeks():
    return (ellipse(26, 82, 13, 8, "#ff8fa3", "none", 0, 'opacity="0.55"') +
            ellipse(106, 82, 13, 8, "#ff8fa3", "none", 0, 'opacity="0.55"'))


def _face_base():
    b = ellipse(66, 64, 61, 57, SKIN, darker(SKIN, 0.62), 4)
    b += shine(40, 40, 14, 9, -30, 0.5)
    return b + _cheeks()


def face(mode):
    """0 ordinary (eyes come separately), 1 laughing with closed eyes, 2 winking with an open smile."""
    b = _face_base()
    dark = "#4a2b1f"
    if mode == 0:
        b += path("M54,96 Q66,106 78,96", "none", dark, 4)
    elif mode == 1:
        b += path("M26,70 Q36,56 46,70", "none", dark, 5) + path("M86,70 Q96,56 106,70", "none", dark, 5)
        b += path("M50,90 Q66,92 82,90 Q80,112 66,112 Q52,112 50,90 Z", "#c2410c", dark, 3.5)
        b += path("M57,104 Q66,98 75,104 Q72,111 66,111 Q60,111 57,104 Z", "#ff8787", "none", 0)
    else:
        b += path("M26,70 Q36,56 46,70", "none", dark, 5)
        b += ellipse(96, 66, 8, 11, dark, "none", 0) + circle(99, 62, 3, "#ffffff", "none", 0)
        b += path("M48,90 Q66,94 84,90 Q82,114 66,114 Q50,114 48,90 Z", "#c2410c", dark, 3.5)
        b += path("M56,105 Q66,98 76,105 Q72,113 66,113 Q60,113 56,105 Z", "#ff8787", "none", 0)
        b += sparkle(118, 40, 9, "#ffd43b")
    return svg(FACE_W, FACE_H, b)


EYE_C = ((42, 52), (102, 52))


def eyes(openness):
    """Blinking eyes in eyes-frame space; openness 1 open, 0.5 half, 0 shut."""
    dark = "#4a2b1f"
    b = ""
    for cx, cy in EYE_C:
        if openness >= 1:
            b += ellipse(cx, cy, 9, 12, dark, "none", 0)
            b += circle(cx + 3, cy - 5, 3.5, "#ffffff", "none", 0) + circle(cx - 3, cy + 4, 1.6, "#ffffff", "none", 0)
            b += path("M%g,%g Q%g,%g %g,%g" % (cx - 11, cy - 15, cx, cy - 22, cx + 11, cy - 15), "none", dark, 2.5)
        elif openness > 0:
            b += ellipse(cx, cy + 3, 9, 6, dark, "none", 0)
            b += path("M%g,%g L%g,%g" % (cx - 11, cy - 2, cx + 11, cy - 2), "none", darker(SKIN, 0.7), 3)
        else:
            b += path("M%g,%g Q%g,%g %g,%g" % (cx - 10, cy + 2, cx, cy + 9, cx + 10, cy + 2), "none", dark, 4)
    return svg(EYES_W, EYES_H, b)


def hair(k):
    """Fringe, side locks and the chef's hat; the hat band and hair clip take the costume colour."""
    c = COSTUME[k]
    b = ""
    # A compact toque so it fits above the face on the stage (the face centre is at (158, 187) here).
    b += circle(116, 100, 28, "#ffffff", "#9e8e82") + circle(200, 100, 28, "#ffffff", "#9e8e82")
    b += circle(158, 86, 36, "#ffffff", "#9e8e82")
    b += path("M100,104 Q158,88 216,104 L220,128 L96,128 Z", "#ffffff", "#9e8e82")
    b += shine(144, 70, 14, 8, -20, 0.9)
    b += path("M90,108 Q158,98 226,108 L226,134 Q158,124 90,134 Z", c)
    b += emblem(k, 158, 115, 0.85)
    # Fringe with soft scallops, and the side locks framing the cheeks.
    b += path("M86,150 C86,126 112,118 158,118 C204,118 230,126 230,150 "
              "C222,160 212,162 204,152 C196,164 182,166 174,154 C164,168 148,168 140,154 "
              "C130,166 116,162 110,152 C102,162 92,160 86,150 Z", HAIR)
    b += path("M86,146 C80,170 80,196 88,222 C94,212 98,196 100,170 Z", HAIR)
    b += path("M230,146 C236,170 236,196 228,222 C222,212 218,196 216,170 Z", HAIR)
    b += shine(122, 132, 16, 5, -8, 0.35)
    # Hair clip on the right lock: a different little shape per costume.
    clip = [lambda: heart(226, 168, 9, c, sw=3), lambda: round_star(226, 168, 11, c, sw=3),
            lambda: circle(226, 168, 8, c, sw=3), lambda: path("M216,160 L236,176 M236,160 L216,176", "none",
                                                              darker(c), 9) + path(
                "M216,160 L236,176 M236,160 L216,176", "none", c, 5), lambda: round_star(226, 168, 11, "#ffd43b", sw=3)]
    b += clip[k]()
    return svg(HAIR_W, HAIR_H, b)


def figure(k, face_mode=0, eyes_open=1.0):
    """The whole chef in chef-local coordinates, for pictures that show her outside the atlas parts."""
    def inner(s):
        return s[s.index(">", s.index("<svg")) + 1:s.rindex("</svg>")]
    b = inner(body(k))
    b += group(inner(face(face_mode)), "translate(%d %d)" % FACE_POS)
    if face_mode == 0:
        b += group(inner(eyes(eyes_open)), "translate(%d %d)" % EYES_POS)
    b += group(inner(hair(k)), "translate(%d %d)" % HAIR_POS)
    return b


# --- pan and pot effects -------------------------------------------------------------------------------

def boil(i, n):
    """Oil bubbling in the pan: small bubbles swell and pop in turn (looping)."""
    w, h = 96, 64
    b = ""
    spots = [(20, 40, 9, 0.0), (48, 30, 12, 0.3), (74, 44, 8, 0.6), (40, 52, 6, 0.8), (66, 20, 7, 0.45)]
    for x, y, r, ph in spots:
        t = (i / n + ph) % 1.0
        if t < 0.8:
            rr = r * (0.3 + 0.7 * t / 0.8)
            b += circle(x, y, rr, "#fff8d6", "#d9a520", 2, 'fill-opacity="0.75"')
            b += circle(x - rr * 0.35, y - rr * 0.35, rr * 0.3, "#ffffff", "none", 0)
        else:
            rr = r * 1.2
            for a in range(0, 360, 60):
                ax, ay = math.cos(math.radians(a)), math.sin(math.radians(a))
                b += line(x + ax * rr * 0.6, y + ay * rr * 0.6, x + ax * rr, y + ay * rr, "#fff3bf", 2.5)
    return svg(w, h, b)


def bubble(i, n):
    """A soup bubble rising and popping; light grey so the pot's tint colours it."""
    w, h = 60, 60
    t = i / n
    b = ""
    if t < 0.75:
        r = 6 + 16 * (t / 0.75)
        y = 52 - r
        b += circle(30, y, r, "#f8f9fa", "#adb5bd", 3, 'fill-opacity="0.85"')
        b += circle(30 - r * 0.4, y - r * 0.4, r * 0.28, "#ffffff", "none", 0)
    else:
        s = (t - 0.75) / 0.25
        for a in range(0, 360, 45):
            ax, ay = math.cos(math.radians(a)), math.sin(math.radians(a))
            r0, r1 = 12 + 10 * s, 18 + 10 * s
            b += line(30 + ax * r0, 30 + ay * r0, 30 + ax * r1, 30 + ay * r1, "#e9ecef", 3)
        b += ellipse(30, 50, 12 - 6 * s, 3, "#dee2e6", "none", 0)
    return svg(w, h, b)


def mbutter(i, n):
    """A pat of butter (pivot (52, 33)) sitting in its own melting puddle; the puddle ripples as it melts."""
    w, h = 104, 66
    t = i / n
    wob = math.sin(t * 2 * math.pi)
    sink = 2 * (0.5 - 0.5 * math.cos(t * 2 * math.pi))
    b = path("M8,46 C6,%g 30,32 52,33 C76,32 98,%g 96,46 C94,58 70,62 52,61 C32,62 10,58 8,46 Z"
             % (36 + 2 * wob, 36 - 2 * wob), "#ffe066", "#d9a520", 3, 'opacity="0.95"')
    b += path("M22,44 Q30,40 38,44", "none", "#fff3bf", 3)
    top = 14 + sink
    # Block in three-quarter view: top, front and left faces with softened corners.
    b += path("M22,%g L66,%g Q70,%g 74,%g L84,%g L40,%g Q36,%g 32,%g Z"
              % (top + 6, top, top - 1, top + 1, top + 10, top + 16, top + 17, top + 15),
              "#fff6bf", "#c99a1c", 3.5)
    b += path("M40,%g L84,%g L84,%g Q84,%g 80,%g L44,%g Q40,%g 40,%g Z"
              % (top + 16, top + 10, 44, 47, 47, 52, 52, 48), "#ffe88a", "#c99a1c", 3.5)
    b += path("M22,%g L40,%g L40,48 Q30,46 22,40 Z" % (top + 6, top + 16), "#f5d565", "#c99a1c", 3.5)
    b += path("M36,%g L64,%g" % (top + 8, top + 4), "none", "#ffffff", 3, 'opacity="0.8"')
    b += path("M84,%g Q%g,%g 86,50" % (30 + sink, 88 + 2 * wob, 40), "none", "#f2c94c", 4)
    b += sparkle(70 + 4 * wob, top + 20, 5, "#ffffff")
    return svg(w, h, b)


def main():
    for k in range(4):
        write(OUT, "body%04d" % k, body(k))
        write(OUT, "hair%04d" % k, hair(k))
    for m in range(3):
        write(OUT, "face%04d" % m, face(m))
    # 24 frames a second, looping: open for most of two seconds, then one quick blink.
    blink = [1.0] * 42 + [0.5, 0.0, 0.0, 0.5, 1.0, 1.0]
    for i, o in enumerate(blink):
        write(OUT, "aEyes%04d" % i, eyes(o))
    for i in range(12):
        write(OUT, "boil%04d" % i, boil(i, 12))
    for i in range(10):
        write(OUT, "bubble%04d" % i, bubble(i, 10))
    for i in range(6):
        write(OUT, "mButter%04d" % i, mbutter(i, 6))


if __name__ == "__main__":
    main()
