#!/usr/bin/env python3
"""Backgrounds, title, snack cards, guide and clear pictures (AtlasTextureBg).

Run from the repository root: python3 tools/artgen/arta_bg.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from arta_style import *  # noqa: E402,F401,F403
import arta_pomi  # noqa: E402

OUT = "assets/art/AtlasTextureBg"


# --- the four snacks, drawn around a centre point at scale s -------------------------------------------

def popcorn(cx, cy, s=1.0):
    b = ""
    for i, (dx, dy) in enumerate([(-34, -40), (-12, -52), (14, -50), (36, -38), (-24, -28), (0, -34), (24, -26),
                                  (-40, -22), (42, -20), (-6, -62), (20, -64)]):
        r = (15 + (i % 3) * 2) * s
        x, y = cx + dx * s, cy + dy * s
        b += circle(x, y, r, "#fffbe6", "#d6a23c", 3 * s)
        b += circle(x - r * 0.3, y - r * 0.25, r * 0.45, "#fff3c4", "none", 0)
        b += circle(x + r * 0.35, y + r * 0.3, r * 0.2, "#f5c451", "none", 0)
    bucket = "M%g,%g L%g,%g L%g,%g L%g,%g Z" % (cx - 50 * s, cy - 20 * s, cx + 50 * s, cy - 20 * s,
                                              cx + 38 * s, cy + 60 * s, cx - 38 * s, cy + 60 * s)
    b += path(bucket, "#ffffff", "#b93b3b", 4 * s)
    for i in range(3):
        x0 = cx + (-30 + i * 25) * s
        b += path("M%g,%g L%g,%g L%g,%g L%g,%g Z" % (x0 - 6 * s, cy - 19 * s, x0 + 6 * s, cy - 19 * s,
                                                  x0 + 4 * s, cy + 59 * s, x0 - 8 * s, cy + 59 * s), "#ff5a5f",
                  "none", 0)
    b += path(bucket, "none", "#b93b3b", 4 * s)
    b += rrect(cx - 54 * s, cy - 26 * s, 108 * s, 12 * s, 6 * s, "#ff5a5f", "#b93b3b", 3.5 * s)
    b += round_star(cx, cy + 22 * s, 14 * s, YELLOW, sw=3 * s)
    return b


def hotdog(cx, cy, s=1.0, angle=-25):
    b = rrect(cx - 5 * s, cy + 20 * s, 10 * s, 60 * s, 5 * s, "#e9b872", "#a0703a", 3 * s)
    b += path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        cx - 28 * s, cy + 26 * s, cx - 36 * s, cy - 20 * s, cx - 30 * s, cy - 70 * s, cx, cy - 74 * s,
        cx + 30 * s, cy - 70 * s, cx + 36 * s, cy - 20 * s, cx + 28 * s, cy + 26 * s), "#e89a3c", "#9a5a1c",
        4 * s)
    for i in range(9):
        x = cx + ((i * 37) % 44 - 22) * s
        y = cy + (-60 + i * 9) * s
        b += ellipse(x, y, 3 * s, 2 * s, "#b86a22", "none", 0)
    b += shine(cx - 14 * s, cy - 40 * s, 6 * s, 18 * s, 8, 0.45)
    b += path("M%g,%g q8,-8 16,0 t16,0 t16,0" % (cx - 24 * s, cy - 48 * s), "none", "#c92a2a", 5 * s)
    b += path("M%g,%g q8,-8 16,0 t16,0" % (cx - 18 * s, cy - 20 * s), "none", "#ffd43b", 5 * s)
    return group(b, "rotate(%g %g %g)" % (angle, cx, cy))


def omelet(cx, cy, s=1.0):
    b = ellipse(cx, cy + 22 * s, 66 * s, 22 * s, "#ffffff", "#8fb3c9", 4 * s)
    b += ellipse(cx, cy + 20 * s, 50 * s, 14 * s, "#e7f5ff", "none", 0)
    b += path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        cx - 52 * s, cy + 18 * s, cx - 50 * s, cy - 34 * s, cx + 50 * s, cy - 34 * s, cx + 52 * s, cy + 18 * s,
        cx + 30 * s, cy + 28 * s, cx - 30 * s, cy + 28 * s, cx - 52 * s, cy + 18 * s), "#ffd43b", "#c98a0c",
        4 * s)
    b += shine(cx - 18 * s, cy - 10 * s, 18 * s, 7 * s, -12, 0.55)
    b += path("M%g,%g q10,-10 20,0 t20,0 t20,0" % (cx - 30 * s, cy - 6 * s), "none", "#e03131", 6 * s)
    b += circle(cx + 34 * s, cy + 16 * s, 6 * s, "#51cf66", "#2b8a3e", 2.5 * s)
    return b


def soup(cx, cy, s=1.0):
    b = ""
    for dx in (-18, 0, 18):
        b += path("M%g,%g q8,-10 0,-20 q-8,-10 0,-20" % (cx + dx * s, cy - 30 * s), "none", "#ffffff", 5 * s,
                  'opacity="0.9"')
    b += ellipse(cx, cy - 8 * s, 62 * s, 16 * s, "#ffa94d", "#b35c12", 4 * s)
    for dx, dy, c in ((-30, -10, "#51cf66"), (-6, -4, "#ff6b6b"), (20, -12, "#fab005"), (36, -4, "#51cf66")):
        b += circle(cx + dx * s, cy + dy * s, 6 * s, c, sw=2 * s)
    b += path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        cx - 64 * s, cy - 8 * s, cx - 60 * s, cy + 50 * s, cx + 60 * s, cy + 50 * s, cx + 64 * s, cy - 8 * s,
        cx + 40 * s, cy + 6 * s, cx - 40 * s, cy + 6 * s, cx - 64 * s, cy - 8 * s), "#74c0fc", "#1c6ea4", 4 * s)
    b += shine(cx - 34 * s, cy + 14 * s, 10 * s, 6 * s, -30, 0.5)
    b += rrect(cx - 24 * s, cy + 40 * s, 48 * s, 10 * s, 5 * s, "#4dabf7", "#1c6ea4", 3 * s)
    return b


SNACKS = [popcorn, hotdog, omelet, soup]


# --- kitchen scenery ------------------------------------------------------------------------------------

def wall(w, h, top="#fff1db", bottom="#ffe1c2"):
    defs = lin_grad("wallg", top, bottom)
    b = '<rect width="%g" height="%g" fill="url(#wallg)"/>' % (w, h)
    for x in range(0, int(w) + 40, 40):
        b += '<rect x="%g" y="0" width="20" height="%g" fill="#ffffff" opacity="0.28"/>' % (x, h)
    return defs, b


def bunting(y, w, colours=(RED, YELLOW, GREEN, SKY, PINK, ORANGE)):
    b = path("M-10,%g Q%g,%g %g,%g" % (y, w / 2, y + 26, w + 10, y), "none", "#b08968", 3)
    n = 9
    for i in range(n):
        t = (i + 0.5) / n
        x = -10 + t * (w + 20)
        yy = y + 26 * 4 * t * (1 - t) * 0.5 + 2
        c = colours[i % len(colours)]
        b += path("M%g,%g L%g,%g L%g,%g Z" % (x - 16, yy, x + 16, yy, x, yy + 30), c, sw=3)
    return b


def shelf(x, y, w, items):
    b = rrect(x, y, w, 12, 5, "#c08552", "#7a4a25", 3)
    b += path("M%g,%g l10,18 M%g,%g l-10,18" % (x + 16, y + 10, x + w - 16, y + 10), "none", "#7a4a25", 4)
    px = x + 12
    for kind, c in items:
        if kind == "jar":
            b += rrect(px, y - 40, 30, 40, 8, lighter(c, 0.55), darker(c), 3)
            b += rrect(px + 4, y - 28, 22, 24, 6, c, "none", 0)
            b += rrect(px - 2, y - 48, 34, 10, 4, darker(c, 0.8), darker(c, 0.5), 3)
            b += shine(px + 9, y - 30, 3, 8, 0, 0.6)
            px += 40
        elif kind == "pot":
            b += rrect(px, y - 30, 44, 30, 10, c, sw=3)
            b += rrect(px - 6, y - 34, 56, 8, 4, darker(c, 0.85), sw=3)
            b += circle(px + 22, y - 38, 4, darker(c, 0.85), sw=2)
            b += shine(px + 12, y - 18, 4, 8, 0, 0.5)
            px += 56
        elif kind == "plant":
            b += path("M%g,%g l4,-22 l24,0 l4,22 Z" % (px, y), "#ff922b", sw=3)
            for a in (-40, -10, 20, 50):
                ax = math.sin(math.radians(a)) * 20
                b += ellipse(px + 16 + ax, y - 34 - abs(ax) * 0.3, 7, 13, GREEN, sw=3,
                             extra='transform="rotate(%g %g %g)"' % (a, px + 16 + ax, y - 34))
            px += 46
    return b


def window(x, y, w, h):
    b = rrect(x - 8, y - 8, w + 16, h + 16, 26, "#ffffff", "#b08968", 4)
    defs = lin_grad("skyg", "#a5d8ff", "#e7f5ff")
    b += rrect(x, y, w, h, 20, "url(#skyg)", "#b08968", 3)
    b += circle(x + w * 0.72, y + h * 0.3, h * 0.14, YELLOW, "#f08c00", 3)
    for cx, cy, s in ((x + w * 0.3, y + h * 0.35, 1.0), (x + w * 0.55, y + h * 0.62, 0.8)):
        b += (ellipse(cx, cy, 26 * s, 14 * s, "#ffffff", "none", 0) +
              circle(cx - 12 * s, cy - 8 * s, 14 * s, "#ffffff", "none", 0) +
              circle(cx + 10 * s, cy - 10 * s, 17 * s, "#ffffff", "none", 0))
    b += line(x + w / 2, y + 2, x + w / 2, y + h - 2, "#ffffff", 8)
    b += line(x + 2, y + h / 2, x + w - 2, y + h / 2, "#ffffff", 8)
    # Curtains.
    b += path("M%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g Z" % (x - 14, y - 14, x + w * 0.22, y - 10, x + w * 0.2,
                                                          y + h * 0.45, x + w * 0.05, y + h + 10, x - 10,
                                                          y + h * 0.6, x - 14, y - 14), PINK, sw=3)
    b += path("M%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g Z" % (x + w + 14, y - 14, x + w * 0.78, y - 10,
                                                          x + w * 0.8, y + h * 0.45, x + w * 0.95, y + h + 10,
                                                          x + w + 10, y + h * 0.6, x + w + 14, y - 14), PINK,
              sw=3)
    return defs, b


def utensils(x, y):
    b = rrect(x, y, 150, 10, 5, "#adb5bd", "#495057", 3)
    for i, kind in enumerate(("ladle", "whisk", "spat")):
        hx = x + 25 + i * 50
        b += line(hx, y + 10, hx, y + 20, "#495057", 3)
        b += rrect(hx - 4, y + 20, 8, 50, 4, "#c08552", "#7a4a25", 3)
        if kind == "ladle":
            b += path("M%g,%g a14,14 0 0 0 28,0 Z" % (hx - 14, y + 74), "#ced4da", "#495057", 3)
        elif kind == "whisk":
            b += ellipse(hx, y + 88, 10, 18, "none", "#868e96", 3) + ellipse(hx, y + 88, 4, 18, "none", "#868e96",
                                                                              3)
        else:
            b += rrect(hx - 12, y + 70, 24, 30, 6, "#ff8787", "#c92a2a", 3)
    return b


def game_bg():
    defs, b = wall(480, 800, "#fff3e0", "#ffe3c4")
    b += bunting(0, 480)
    # A round clock and a menu board peek out beside the chef.
    b += circle(60, 78, 30, "#ffffff", "#b08968", 5) + line(60, 78, 60, 60, "#5a3a2a", 4) + line(60, 78, 74, 84,
                                                                                             "#5a3a2a", 4)
    b += rrect(378, 50, 86, 70, 12, "#5c7a5c", "#7a4a25", 6)
    b += path("M392,72 h50 M392,88 h36 M392,104 h44", "none", "#ffffff", 4, 'opacity="0.85"')
    b += shelf(12, 150, 120, [("jar", RED), ("jar", YELLOW), ("jar", GREEN)])
    b += shelf(348, 150, 120, [("plant", GREEN), ("pot", SKY)])
    b += utensils(330, 40 + 0) if False else ""
    # Wainscot below the table line (mostly under the table, shows at the screen sides).
    b += '<rect y="205" width="480" height="595" fill="#ffd8a8"/>'
    return svg(480, 800, b, defs)


def table():
    """Wooden table top across the lower stage, its back edge at stage y 208."""
    defs = lin_grad("woodg", "#f7cf98", "#e9b06e")
    b = ""
    b += rrect(-10, 28, 500, 610, 26, "url(#woodg)", "#9c6235", 5)
    for y in (118, 214, 318, 424, 530):
        b += path("M0,%g C120,%g 360,%g 480,%g" % (y, y - 6, y + 6, y), "none", "#d9985a", 3, 'opacity="0.7"')
    for x, y, w in ((60, 160, 60), (330, 260, 80), (140, 380, 50), (380, 470, 60), (90, 560, 70)):
        b += path("M%g,%g q%g,-8 %g,0" % (x, y, w / 2, w), "none", "#c98847", 3, 'opacity="0.45"')
    # The rounded back edge catching the light.
    b += rrect(-10, 28, 500, 22, 11, "#ffe0b2", "#9c6235", 5)
    b += path("M20,36 L460,36", "none", "#ffffff", 4, 'opacity="0.6"')
    return svg(480, 620, b, defs)


def intro_bg():
    defs, b = wall(480, 800, "#e3f6ff", "#fff0f6")
    wd, wb = window(40, 200, 130, 150)
    defs += wd
    b += wb
    b += shelf(330, 280, 130, [("jar", ORANGE), ("jar", PINK), ("jar", MINT)])
    b += utensils(318, 300)
    b += bunting(0, 480, (PINK, YELLOW, SKY, GREEN, ORANGE, PURPLE))
    # Pomi waving behind the counter.
    b += group(arta_pomi.figure(0, 1), "translate(112 172) scale(1.04)")
    # Counter with the four snacks: a top, then cupboard doors with round knobs.
    cdefs = lin_grad("counterg", "#ffb5a7", "#ff8f80")
    defs += cdefs
    b += rrect(-10, 470, 500, 340, 20, "url(#counterg)", "#b5524a", 5)
    for x in (14, 246):
        b += rrect(x, 510, 220, 250, 24, "#ffc4b8", "#c8645a", 4)
        b += rrect(x + 14, 524, 192, 222, 18, "none", "#ffe3de", 3, 'opacity="0.8"')
    b += circle(222, 640, 8, "#ffe3de", "#b5524a", 3) + circle(258, 640, 8, "#ffe3de", "#b5524a", 3)
    b += rrect(-10, 460, 500, 30, 14, "#ffe3de", "#b5524a", 5)
    b += path("M10,468 H470", "none", "#ffffff", 4, 'opacity="0.7"')
    b += popcorn(92, 425, 0.75) + hotdog(158, 452, 0.6, -28) + omelet(338, 456, 0.62) + soup(420, 440, 0.6)
    return svg(480, 800, b, defs)


# --- title ---------------------------------------------------------------------------------------------

TITLE_COLOURS = [RED, ORANGE, YELLOW, GREEN, SKY, PURPLE, PINK, ORANGE, GREEN, SKY, RED, YELLOW]


def _word(x, y, word, size, colours, ci):
    """One word with a colour per letter, laid out by the font itself (tspans keep the kerning)."""
    def spans(colour_of):
        return "".join('<tspan fill="%s">%s</tspan>' % (colour_of(i), ch) for i, ch in enumerate(word))

    def layer(dy, colour_of, stroke, sw):
        return ('<text x="%g" y="%g" font-family="%s" font-weight="bold" font-size="%g" text-anchor="middle" '
                'stroke="%s" stroke-width="%g" stroke-linejoin="round" paint-order="stroke">%s</text>'
                % (x, y + dy, FONT, size, stroke, sw, spans(colour_of)))
    col = lambda i: colours[(ci + i) % len(colours)]  # noqa: E731
    b = layer(5, lambda i: "#5a3a2a", "#5a3a2a", size * 0.3)
    b += layer(0, col, "#ffffff", size * 0.18)
    b += layer(0, col, "#5a3a2a", size * 0.05)
    return b


def title(lang):
    w, h = 440, 200
    if lang == "ko":
        b = group(_word(220, 80, "포미", 88, TITLE_COLOURS, 0), "rotate(-4 220 56)")
        b += group(_word(220, 162, "키친", 88, TITLE_COLOURS, 2), "rotate(3 220 140)")
    else:
        b = group(_word(220, 90, "Pomi", 96, TITLE_COLOURS, 0), "rotate(-4 220 60)")
        b += group(_word(220, 176, "Kitchen", 84, TITLE_COLOURS, 4), "rotate(3 220 150)")
    b += sparkle(30, 40, 16, YELLOW) + sparkle(410, 130, 14, "#ffffff") + round_star(412, 34, 16, YELLOW, sw=3)
    return svg(w, h, b)


def tap_to_start():
    w, h = 320, 110
    b = rrect(6, 10, w - 12, h - 20, 44, "#ffffff", "#e8590c", 5)
    b += rrect(14, 18, w - 28, (h - 36) * 0.4, 30, "#fff4e6", "none", 0)
    b += lines(w / 2 + 24, 52, ["터치해서 시작!"], 30, fill="#ff922b", stroke="#7a2e0a", sw=5)
    b += text(w / 2 + 24, 84, "TAP TO START", 22, fill=SKY, stroke="#1c4f7a", sw=4, spacing=1)
    # Pointing hand.
    hand = path("M40,86 C30,70 26,58 34,54 C40,52 44,58 48,64 L48,26 C48,18 60,18 60,26 L60,52 "
                "C62,46 72,46 72,54 C74,48 84,48 84,58 C86,54 94,56 94,64 L94,80 C94,92 84,100 72,100 "
                "L56,100 C48,100 44,94 40,86 Z", SKIN, "#a05a2c", 4)
    b += group(hand, "translate(-6 -2)")
    b += path("M40,14 l-8,-8 M54,8 l0,-8 M68,14 l8,-8", "none", "#ff922b", 4)
    return svg(w, h, b)


# --- snack cards ---------------------------------------------------------------------------------------

CARD_COLOURS = ["#ffc9c9", "#ffe8cc", "#fff3bf", "#d3f9d8"]
CARD_EDGE = ["#e03131", "#e8590c", "#f08c00", "#2f9e44"]
CARD_W, CARD_H = 410, 170
LABELS = [("팝콘", "Popcorn"), ("핫도그", "Hotdog"), ("오믈렛", "Omelet"), ("야채수프", "Vegetable Soup")]


def card(i):
    c, e = CARD_COLOURS[i], CARD_EDGE[i]
    b = rrect(4, 6, CARD_W - 8, CARD_H - 10, 34, darker(c, 0.85), e, 5)
    b += rrect(4, 2, CARD_W - 8, CARD_H - 14, 34, c, e, 5)
    b += rrect(16, 12, CARD_W - 130, 30, 15, "#ffffff", "none", 0, 'opacity="0.45"')
    for k in range(7):
        b += circle(30 + k * 38, 140, 5, "#ffffff", "none", 0, 'opacity="0.6"')
    b += circle(330, 86, 66, "#ffffff", e, 4, 'opacity="0.9"')
    b += SNACKS[i](330, 96 if i != 3 else 90, 0.78 if i != 1 else 0.75)
    b += round_star(392, 26, 14, YELLOW, sw=3)
    return svg(CARD_W, CARD_H, b)


def card_label(i, lang):
    w, h = 290, 100
    t = LABELS[i][0 if lang == "ko" else 1]
    size = 54 if lang == "ko" else (44 if len(t) < 9 else 30)
    e = CARD_EDGE[i]
    if lang != "ko" and len(t) > 9:
        words = t.split(" ")
        b = text(8, 44, words[0], 36, "#ffffff", e, 8, anchor="start") + text(8, 88, words[1], 36, "#ffffff", e, 8,
                                                                              anchor="start")
    else:
        b = text(8, 66, t, size, "#ffffff", e, size * 0.2, anchor="start")
    return svg(w, h, b)


# --- guide ---------------------------------------------------------------------------------------------

def guide_pomi():
    b = group(arta_pomi.figure(3, 0), "translate(24 74) scale(0.56)")
    return svg(180, 260, b)


def guide_bubble():
    w, h = 270, 160
    b = path("M40,14 H250 Q264,14 264,30 V130 Q264,146 250,146 H40 Q26,146 26,130 V98 L4,88 L26,74 V30 "
             "Q26,14 40,14 Z", "#ffffff", "#e8590c", 5)
    b += rrect(38, 22, 214, 26, 13, "#fff4e6", "none", 0)
    return svg(w, h, b)


def guide_text(lang):
    rows = ["수프에 넣을 채소를", "하나 골라 주세요!"] if lang == "ko" else ["Pick a vegetable", "for the soup!"]
    b = lines(105, 40, rows, 24, fill="#7a2e0a", stroke="none", gap=1.45)
    return svg(210, 110, b)


# --- clear ---------------------------------------------------------------------------------------------

def clear_pomi():
    b = ""
    # Arms raised in a cheer (behind the body).
    for sx in (-1, 1):
        cx = 125 + sx * 96
        b += path("M%g,290 Q%g,250 %g,200" % (125 + sx * 60, 125 + sx * 100, cx), "none", "#8c7a6b", 30)
        b += path("M%g,290 Q%g,250 %g,200" % (125 + sx * 60, 125 + sx * 100, cx), "none", "#ffffff", 22)
        b += circle(cx, 190, 18, SKIN, darker(SKIN, 0.62))
    b += arta_pomi.figure(arta_pomi.PARTY, 1)
    b += sparkle(20, 120, 14, YELLOW) + sparkle(236, 60, 12, YELLOW)
    return svg(280, 320, group(b, "translate(26 -20)"))


def clear_light():
    s = 520
    c = s / 2
    defs = rad_grad("lightg", "#fff9db", "#ffe066", 1.0, 0.0)
    b = ""
    for i in range(14):
        a0 = math.radians(i * 360 / 14)
        a1 = a0 + math.radians(360 / 28)
        b += path("M%g,%g L%g,%g L%g,%g Z" % (c, c, c + c * math.cos(a0), c + c * math.sin(a0),
                                             c + c * math.cos(a1), c + c * math.sin(a1)), "url(#lightg)", "none",
                  0)
    b += circle(c, c, 120, "#fff9db", "none", 0, 'opacity="0.6"')
    return svg(s, s, b, defs)


def clear_text(lang):
    w, h = 360, 100
    word = "참 잘했어요!" if lang == "ko" else "Great Job!"
    size = 56 if lang == "ko" else 60
    b = text(w / 2, 74, word, size, "#5a3a2a", "#5a3a2a", size * 0.34)
    b += text(w / 2, 70, word, size, "#ffffff", "#ffffff", size * 0.22)
    defs = lin_grad("cleartg", "#ffd43b", "#ff922b")
    b += text(w / 2, 70, word, size, "url(#cleartg)", "#c2410c", size * 0.06)
    return svg(w, h, b, defs)


def clear_star(i, n):
    """A star pops, then bursts into little stars that fly apart and fade, so the clear text stays readable."""
    w = h = 120
    cx = cy = 44
    t = i / (n - 1)
    b = ""
    if t < 0.65:
        grow = min(1.0, t / 0.25)
        s = (0.3 + 0.9 * grow) * (1.0 if t < 0.25 else 1.0 - (t - 0.25) / 0.4)
        op = 1.0 if t < 0.35 else max(0.0, 1.0 - (t - 0.35) / 0.3)
        b += group(round_star(0, 0, 30, YELLOW, "#e67700", 5) + shine(-9, -9, 8, 5, -30, 0.7),
                   "translate(%g %g) scale(%g) rotate(%g)" % (cx, cy, max(s, 0.05), (1 - grow) * -60),
                   'opacity="%g"' % op)
    if t > 0.2:
        k = (t - 0.2) / 0.8
        for j, c in enumerate((YELLOW, PINK, SKY, YELLOW, GREEN, ORANGE)):
            a = math.radians(j * 60 + 20)
            r = 10 + 46 * (1 - (1 - k) ** 2)
            size = 11 * (1 - 0.55 * k)
            b += group(round_star(0, 0, size, c, darker(c, 0.6), 2.5), "translate(%g %g) rotate(%g)"
                       % (cx + math.cos(a) * r, cy + math.sin(a) * r, j * 25 + k * 90),
                       'opacity="%g"' % (1.0 - 0.5 * k))
    return svg(w, h, b)


def clear_heart(i, n):
    """Hearts float up the outer edge of the frame (the mirrored copy uses the other side of the stage)."""
    w, h = 120, 170
    t = i / (n - 1)
    b = ""
    for j, (x, size, delay, c) in enumerate(((30, 22, 0.0, "#ff6b81"), (52, 14, 0.25, "#ff8fab"),
                                             (16, 11, 0.5, "#ffa8c5"))):
        if t < delay:
            continue
        k = min(1.0, (t - delay) / (1 - delay))
        y = 150 - 110 * (1 - (1 - k) ** 2) - j * 10
        sc = 0.5 + 0.5 * min(1.0, k * 2)
        b += group(heart(0, 0, size, c, "#c2255c", 4) + shine(-size * 0.4, -size * 0.35, size * 0.25,
                                                             size * 0.15, -30, 0.7),
                   "translate(%g %g) scale(%g) rotate(%g)" % (x, y, sc, (j - 1) * 12))
    return svg(w, h, b)


# --- hint arrows ---------------------------------------------------------------------------------------

def g_arrow(i, n):
    """A bobbing arrow pointing down at what to touch."""
    w, h = 70, 90
    dy = 10 * (0.5 - 0.5 * math.cos(2 * math.pi * i / n))
    a = path("M22,4 H48 V40 H64 L35,74 L6,40 H22 Z", YELLOW, "#c2410c", 5)
    a += path("M28,10 V40", "none", "#ffffff", 5, 'opacity="0.7"')
    return svg(w, h, group(a, "translate(0 %g)" % dy))


def d_arrow(i, n):
    """A drag hint: a long arrow downwards with a bright dot running along it."""
    w, h = 80, 160
    t = i / n
    b = path("M28,6 H52 V112 H72 L40,154 L8,112 H28 Z", "#ffffff", "#1971c2", 5, 'fill-opacity="0.9"')
    b += path("M34,14 V112 H50 V14 Z", SKY, "none", 0)
    y = 20 + t * 110
    b += circle(40, y, 12, "#ffffff", "#1971c2", 4) + circle(40, y, 5, SKY, "none", 0)
    for k in range(1, 3):
        if y - k * 22 > 10:
            b += circle(40, y - k * 22, 7 - 2 * k, "#ffffff", "none", 0, 'opacity="%g"' % (0.8 - 0.3 * k))
    return svg(w, h, b)


def main():
    write(OUT, "intro0000", intro_bg())
    write(OUT, "game0000", game_bg())
    write(OUT, "table0000", table())
    write(OUT, "title0000", title("ko"))
    write(OUT, "title0001", title("en"))
    write(OUT, "taptostart0000", tap_to_start())
    for i in range(4):
        write(OUT, "mPic%d0000" % i, card(i))
        write(OUT, "mTxt%d0000" % i, card_label(i, "ko"))
        write(OUT, "mTxt%d0001" % i, card_label(i, "en"))
    write(OUT, "guidePomi0000", guide_pomi())
    write(OUT, "guideBubble0000", guide_bubble())
    write(OUT, "guideTxt0000", guide_text("ko"))
    write(OUT, "guideTxt0001", guide_text("en"))
    write(OUT, "clearPomi0000", clear_pomi())
    write(OUT, "clearLight0000", clear_light())
    write(OUT, "clearTxt0000", clear_text("ko"))
    write(OUT, "clearTxt0001", clear_text("en"))
    for i in range(10):
        write(OUT, "clearStar%04d" % i, clear_star(i, 10))
        write(OUT, "clearHeart%04d" % i, clear_heart(i, 10))
    for i in range(12):
        write(OUT, "gArrow%04d" % i, g_arrow(i, 12))
        write(OUT, "dArrow%04d" % i, d_arrow(i, 12))


if __name__ == "__main__":
    main()
