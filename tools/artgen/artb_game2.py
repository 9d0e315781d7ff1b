#!/usr/bin/env python3
"""Generates the second cooking atlas sources: assets/art/AtlasTextureGame2/*.svg.

Run by hand (python3 tools/artgen/artb_game2.py). Geometry follows the scenes (stage 480 x 800):
the pot's outer rim is the ellipse centred (240, 274), 188 x 80; its mouth centred (240, 276),
172 x 66; potB is drawn at (36, 192) and potF at (23, 230), so both draw in stage units shifted
by those offsets. Cut pieces line up with the cut lines on the board (x from 130 to 300).
"""
import math
import os

from artb_svg import (Svg, Rng, dark, light, shade, mix, blob_path, smooth_closed, ell_d, repo_root)

OUT = os.path.join(repo_root(), "assets", "art", "AtlasTextureGame2")

BROWN = "#5a3a2a"
WOOD = "#c98a52"
POT = "#ff9a3c"
POT_IN = "#6b5a66"
STEEL = "#b9c6d2"
ONION = "#fff1d6"
ONION_SKIN = "#d8924a"
MUSH = "#c98b5a"
MUSH_IN = "#fbe9cc"
POTATO_SKIN = "#b8743f"
POTATO = "#f7e08a"
BROC = "#5cbf4a"
FRIED = "#e3a43c"

RIM_C, RIM_O = (240, 274), (188, 80)
MOUTH_C, MOUTH_R = (240, 276), (172, 66)
POT_BOTTOM = 548


def save(s, name):
    s.save(OUT, name)


# --- the pot ------------------------------------------------------------------------------------

def pot_ring(s):
    s.path(ell_d(*RIM_C, *RIM_O) + " " + ell_d(*MOUTH_C, *MOUTH_R),
           s.vgrad(light(POT, 0.35), POT), "auto", 5, extra='fill-rule="evenodd"', base=POT)
    s.path("M %g %g A %g %g 0 0 1 %g %g" % (RIM_C[0] - 160, RIM_C[1] - 38, RIM_O[0] - 6, RIM_O[1] - 6,
                                            RIM_C[0] + 10, RIM_C[1] - RIM_O[1] + 6), "none", "#ffffff", 5, opacity=0.55)


def pot_body(s):
    cx, cy = RIM_C
    rx, ry = RIM_O
    s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g A %g %g 0 0 1 %g %g Z" % (
        cx - rx, cy, cx - rx, cy + 160, cx - 150, POT_BOTTOM, cx, POT_BOTTOM,
        cx + 150, POT_BOTTOM, cx + rx, cy + 160, cx + rx, cy, rx, ry, cx - rx, cy),
        s.lin([(0, light(POT, 0.3)), (0.55, POT), (1, shade(POT, 0.78))], 0, 0, 1, 0), "auto", 5, base=POT)
    # band of hearts-and-dots for a friendly kitchen look
    s.path("M %g %g C %g %g %g %g %g %g" % (cx - rx + 6, cy + 90, cx - 120, cy + 160, cx + 120, cy + 160, cx + rx - 6, cy + 90),
           "none", light(POT, 0.45), 14, opacity=0.9)
    for i in range(7):
        t = (i + 0.5) / 7
        x = (1 - t) ** 3 * (cx - rx + 6) + 3 * (1 - t) ** 2 * t * (cx - 120) + 3 * (1 - t) * t ** 2 * (cx + 120) + t ** 3 * (cx + rx - 6)
        y = (1 - t) ** 3 * (cy + 90) + 3 * (1 - t) ** 2 * t * (cy + 160) + 3 * (1 - t) * t ** 2 * (cy + 160) + t ** 3 * (cy + 90)
        s.circle(x, y, 4.5, "#ffffff", "none")
    s.path("M %g %g C %g %g %g %g %g %g" % (cx - rx + 26, cy + 30, cx - rx + 26, cy + 140, cx - 130, POT_BOTTOM - 30,
                                            cx - 100, POT_BOTTOM - 20), "none", "#ffffff", 9, opacity=0.45)


def pot_handles(s):
    for side in (-1, 1):
        x = RIM_C[0] + side * (RIM_O[0] + 8)
        s.path("M %g %g C %g %g %g %g %g %g" % (x - side * 14, 292, x + side * 18, 290, x + side * 18, 330, x - side * 14, 330),
               "none", dark(POT, 0.45), 16)
        s.path("M %g %g C %g %g %g %g %g %g" % (x - side * 14, 292, x + side * 18, 290, x + side * 18, 330, x - side * 14, 330),
               "none", shade(POT, 0.8), 9)


def pot_back():
    s = Svg(408, 170)
    s.group("translate(-36 -192)")
    pot_ring(s)
    s.ellipse(*MOUTH_C, *MOUTH_R, s.lin([(0, shade(POT_IN, 0.7)), (0.55, POT_IN), (1, shade(POT_IN, 0.55))], 0, 0, 0, 1), "none")
    s.ellipse(MOUTH_C[0], MOUTH_C[1] + 22, MOUTH_R[0] * 0.8, MOUTH_R[1] * 0.6, shade(POT_IN, 0.6), "none")
    s.ellipse(*MOUTH_C, *MOUTH_R, "none", dark(POT), 4)
    s.end()
    save(s, "potB0000")


def pot_front():
    s = Svg(434, 330)
    s.group("translate(-23 -230)")
    pot_handles(s)
    pot_body(s)
    pot_ring(s)
    s.ellipse(*MOUTH_C, *MOUTH_R, "none", dark(POT), 4)
    s.end()
    save(s, "potF0000")


def pot_lid():
    s = Svg(340, 152)
    cx, cy = 170, 88
    glass = "#ffc38a"
    s.ellipse(cx, cy + 6, 166, 56, shade(STEEL, 0.8), "auto", 5, base=STEEL)
    s.ellipse(cx, cy, 166, 56, s.vgrad(light(STEEL, 0.3), STEEL), "auto", 5, base=STEEL)
    # the dome rises from the inner edge of the rim
    s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g A %g %g 0 0 1 %g %g Z" % (
        cx - 150, cy, cx - 144, cy - 56, cx - 80, cy - 66, cx, cy - 66, cx + 80, cy - 66, cx + 144, cy - 56,
        cx + 150, cy, 150, 44, cx - 150, cy),
        s.rad([(0, light(glass, 0.65)), (0.7, glass), (1, shade(glass, 0.88))], 0.4, 0.2, 0.9), "auto", 5, base=POT)
    s.path("M %g %g C %g %g %g %g %g %g" % (cx - 120, cy - 14, cx - 104, cy - 46, cx - 60, cy - 56, cx - 20, cy - 58),
           "none", "#ffffff", 8, opacity=0.65)
    s.rect(cx - 10, cy - 78, 20, 16, 5, shade("#ff6b5b", 0.8), "auto", 4, base="#ff6b5b")
    s.ellipse(cx, cy - 76, 34, 10, "#ff6b5b", "auto", 4)
    s.shine(cx - 12, cy - 79, 10, 3, -8, 0.7)
    save(s, "potlid0000")


def surface(name, w, h, col, alpha, seed, extra=None, frames=None):
    for f in range(frames or 1):
        s = Svg(w, h)
        cx, cy, rx, ry = w / 2, h / 2 + 2, w / 2 - 3, h / 2 - 5
        s.ellipse(cx, cy, rx, ry, s.rad([(0, light(col, 0.4), alpha), (1, col, alpha)], 0.45, 0.4, 0.7),
                  dark(col, 0.8), 3)
        if extra:
            extra(s, cx, cy, rx, ry, f, Rng(seed + f))
        nm = name if frames is None else "%s%04d" % (name, f)
        save(s, nm)


def water_ripples(s, cx, cy, rx, ry, f, rng):
    for k in (0.35, 0.65):
        s.ellipse(cx + 20, cy + 4, rx * k, ry * k, "none", "#ffffff", 3, opacity=0.6)
    s.shine(cx - rx * 0.45, cy - ry * 0.4, rx * 0.22, ry * 0.15, -5, 0.8)


def cream_swirl(s, cx, cy, rx, ry, f, rng):
    s.path("M %g %g C %g %g %g %g %g %g" % (cx - 80, cy, cx - 40, cy - 30, cx + 40, cy - 30, cx + 70, cy + 4),
           "none", "#ffffff", 6, opacity=0.8)
    s.shine(cx - rx * 0.45, cy - ry * 0.35, rx * 0.2, ry * 0.14, -5, 0.9)


def oil_shimmer(s, cx, cy, rx, ry, f, rng):
    for i in range(5):
        x = cx + rng.uni(-rx * 0.7, rx * 0.7)
        y = cy + rng.uni(-ry * 0.5, ry * 0.5)
        s.ellipse(x, y, rng.uni(10, 22), 3, "#ffffff", "none", opacity=0.65)
    for i in range(6):
        a = rng.uni(0, 2 * math.pi)
        s.circle(cx + rx * 0.6 * math.cos(a), cy + ry * 0.5 * math.sin(a), rng.uni(3, 6), light(FRIED, 0.7),
                 dark(FRIED, 0.8), 2, opacity=0.9)


def soup_frames():
    cols = ["#fde3b0", "#f9d08a", "#f4b85c"]
    for f in range(3):
        s = Svg(290, 100)
        cx, cy, rx, ry = 145, 52, 142, 46
        col = cols[f]
        s.ellipse(cx, cy, rx, ry, s.rad([(0, light(col, 0.45)), (1, col)], 0.45, 0.4, 0.7), dark(col, 0.75), 3)
        rng = Rng(60 + f)
        if f == 0:
            for _ in range(6):
                s.ellipse(cx + rng.uni(-100, 100), cy + rng.uni(-25, 25), rng.uni(8, 16), rng.uni(4, 7),
                          "#fff7d6", "#e0c080", 2, opacity=0.9)
        else:
            s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g" % (
                cx - 90, cy + 4, cx - 60, cy - 28, cx + 30, cy - 30, cx + 60, cy - 4,
                cx + 80, cy + 14, cx + 20, cy + 28, cx - 20, cy + 12), "none", light(col, 0.6), 6 if f == 1 else 8,
                opacity=0.9)
            for _ in range(4 * f):
                s.circle(cx + rng.uni(-110, 110), cy + rng.uni(-28, 28), rng.uni(2, 3.5), "#7ac25a", "none")
        s.shine(cx - 70, cy - 22, 36, 7, -6, 0.8)
        save(s, "soup%04d" % f)


# --- vegetables, whole and in pieces -----------------------------------------------------------

def onion_whole(s, cx, cy, rx, ry, skin=True):
    col = ONION_SKIN if skin else ONION
    s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (
        cx, cy - ry, cx + 10, cy - ry + 10, cx + rx, cy - ry * 0.55, cx + rx, cy + ry * 0.15,
        cx + rx, cy + ry * 0.75, cx + rx * 0.5, cy + ry, cx, cy + ry,
        cx - rx * 0.5, cy + ry, cx - rx, cy + ry * 0.75, cx - rx, cy + ry * 0.15,
        cx - rx, cy - ry * 0.55, cx - 10, cy - ry + 10, cx, cy - ry),
        s.rad([(0, light(col, 0.45)), (1, col)], 0.4, 0.4, 0.75), "auto", 4, base=col)
    for k in (-0.55, 0, 0.55):
        s.path("M %g %g C %g %g %g %g %g %g" % (cx + k * 10, cy - ry + 14, cx + k * rx * 1.1, cy - ry * 0.2,
                                                cx + k * rx * 1.1, cy + ry * 0.5, cx + k * rx * 0.3, cy + ry - 4),
               "none", shade(col, 0.85), 3, opacity=0.8)
    # sprout and roots
    s.path("M %g %g C %g %g %g %g %g %g" % (cx - 4, cy - ry + 2, cx - 8, cy - ry - 12, cx + 2, cy - ry - 20, cx + 8, cy - ry - 24),
           "none", "#7ccf5b", 6)
    for dx in (-8, 0, 8):
        s.line([(cx + dx * 0.4, cy + ry - 2), (cx + dx, cy + ry + 8)], "#b07a4a", 2.5)
    s.shine(cx - rx * 0.45, cy - ry * 0.25, rx * 0.14, ry * 0.3, 15, 0.6)


def slice_cut(s, x, y0, y1, col, face):
    """A knife cut across a vegetable: a pale cut face with a darker edge."""
    s.path("M %g %g C %g %g %g %g %g %g" % (x, y0, x + 3, (2 * y0 + y1) / 3, x + 3, (y0 + 2 * y1) / 3, x, y1),
           "none", dark(col, 0.7), 7)
    s.path("M %g %g C %g %g %g %g %g %g" % (x, y0, x + 3, (2 * y0 + y1) / 3, x + 3, (y0 + 2 * y1) / 3, x, y1),
           "none", face, 3.5)


def onion_frames():
    # cut positions in the frame: the cut line's middle at stage x 265 - 23 c, the onion centred at 223
    for f in range(6):
        s = Svg(160, 150)
        onion_whole(s, 80, 80, 62, 58)
        for c in range(f):
            x = 265 - 23 * c - 143
            half = 58 * math.sqrt(max(0.0, 1 - ((x - 80) / 64.0) ** 2))
            slice_cut(s, x, 80 - half + 4, 80 + half - 2, ONION_SKIN, "#fffaf0")
        save(s, "onion%04d" % f)


def potato_shape(s, cx, cy, rx, ry, col, eyes):
    s.path(blob_path(cx, cy, rx, ry, n=10, wobble=0.05, seed=3), s.rad([(0, light(col, 0.4)), (1, col)], 0.4, 0.35, 0.75),
           "auto", 4, base=col)
    if eyes:
        for x, y in ((cx - 30, cy - 18), (cx + 24, cy + 10), (cx - 6, cy + 30), (cx + 40, cy - 26)):
            s.path("M %g %g q 4 -4 8 0" % (x - 4, y), "none", dark(col, 0.6), 3)
            s.circle(x, y + 3, 2, dark(col, 0.6), "none")
    s.shine(cx - rx * 0.4, cy - ry * 0.4, rx * 0.22, ry * 0.12, -20, 0.6)


def potato_frames():
    for f in range(6):
        s = Svg(150, 140)
        potato_shape(s, 75, 70, 68, 60, POTATO, False)
        for c in range(f):
            x = 270 - 25 * c - 150
            half = 60 * math.sqrt(max(0.0, 1 - ((x - 75) / 70.0) ** 2))
            slice_cut(s, x, 70 - half + 4, 70 + half - 4, POTATO, "#fffbe0")
        save(s, "potato%04d" % f)
    s = Svg(150, 140)
    potato_shape(s, 75, 70, 68, 60, POTATO_SKIN, True)
    save(s, "sPotato0000")
    s = Svg(150, 140)
    potato_shape(s, 75, 70, 68, 60, POTATO, False)
    save(s, "sPotato0001")


def mushroom_draw(s, x0, y0):
    # cap and stem, 110 x 100
    s.path("M %g %g C %g %g %g %g %g %g L %g %g C %g %g %g %g %g %g Z" % (
        x0 + 40, y0 + 54, x0 + 34, y0 + 74, x0 + 36, y0 + 96, x0 + 56, y0 + 96,
        x0 + 62, y0 + 96, x0 + 80, y0 + 96, x0 + 76, y0 + 74, x0 + 70, y0 + 54),
        s.vgrad("#fff8ea", MUSH_IN), "auto", 4, base=MUSH)
    s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (
        x0 + 4, y0 + 58, x0 + 2, y0 + 10, x0 + 40, y0 + 2, x0 + 56, y0 + 2,
        x0 + 72, y0 + 2, x0 + 110, y0 + 10, x0 + 106, y0 + 58),
        s.rad([(0, light(MUSH, 0.35)), (1, MUSH)], 0.4, 0.3, 0.8), "auto", 4, base=MUSH)
    s.path("M %g %g C %g %g %g %g %g %g" % (x0 + 8, y0 + 58, x0 + 40, y0 + 66, x0 + 72, y0 + 66, x0 + 102, y0 + 58),
           "none", shade(MUSH, 0.7), 3)
    for x, y, r in ((30, 26, 6), (62, 16, 5), (82, 34, 7)):
        s.ellipse(x0 + x, y0 + y, r + 2, r, "#fff2dc", "none", opacity=0.9)
    s.shine(x0 + 28, y0 + 14, 14, 5, -20, 0.6)


def mushroom():
    s = Svg(110, 100)
    mushroom_draw(s, 0, 0)
    save(s, "mushroom0000")
    # one slice: a strip of the mushroom through cap and stem, its cut face pale
    s = Svg(30, 90)
    s.add('<g clip-path="%s">' % s.clip('<rect x="2" y="0" width="26" height="90" rx="6"/>'))
    mushroom_draw(s, -41, -8)
    s.add("</g>")
    s.rect(2, 0, 26, 90, 6, "none", "none")
    s.path("M 3 2 L 3 88", "none", "#fff8ea", 3, opacity=0.9)
    s.path("M 27 2 L 27 88", "none", shade(MUSH, 0.8), 2, opacity=0.8)
    save(s, "pMushroom0000")


def floret(s, cx, cy, r, col, stem=True, fried=False):
    if stem:
        s.path("M %g %g L %g %g C %g %g %g %g %g %g L %g %g Z" % (cx - r * 0.35, cy, cx - r * 0.25, cy + r * 1.3,
                                                                cx - r * 0.2, cy + r * 1.45, cx + r * 0.2, cy + r * 1.45,
                                                                cx + r * 0.25, cy + r * 1.3, cx + r * 0.35, cy),
               "#a8dc6e", "auto", max(2, r * 0.12), base="#6fb043")
    lobes = [(-0.5, 0.1, 0.55), (0.5, 0.1, 0.55), (0, -0.35, 0.6), (-0.3, -0.1, 0.5), (0.3, -0.15, 0.5)]
    for dx, dy, k in lobes:
        s.circle(cx + dx * r, cy + dy * r, r * k + max(1.5, r * 0.1), dark(col, 0.6), "none")
    for dx, dy, k in lobes:
        s.circle(cx + dx * r, cy + dy * r, r * k, s.rad([(0, light(col, 0.35)), (1, col)]), "none")
    for dx, dy in ((-0.4, 0.0), (0.2, -0.4), (0.45, 0.15), (-0.05, -0.05)):
        s.circle(cx + dx * r, cy + dy * r, r * 0.09, dark(col, 0.8), "none")
    if fried:
        for dx, dy in ((-0.2, -0.3), (0.35, 0.0)):
            s.circle(cx + dx * r, cy + dy * r, r * 0.12, "#e9b04a", "none", opacity=0.8)
    s.shine(cx - r * 0.35, cy - r * 0.45, r * 0.22, r * 0.1, -25, 0.55)


def broccoli():
    s = Svg(180, 150)
    s.path("M 72 70 L 64 138 C 64 146 116 146 116 138 L 108 70 Z", s.vgrad("#bfe88a", "#8fcf5a"), "auto", 4, base="#6fb043")
    floret(s, 50, 62, 34, BROC, False)
    floret(s, 130, 62, 34, BROC, False)
    floret(s, 90, 44, 42, BROC, False)
    save(s, "broccoli0000")


def piece_column(name, w, h, draw, seed):
    s = Svg(w, h)
    rng = Rng(seed)
    draw(s, rng)
    save(s, name)


def onion_bit(s, x, y, r, rot, col, rng):
    """A diced onion piece: a curved little square with one layer line across it."""
    edge = "#c9a27a" if col == ONION else "#a86418"
    s.group("rotate(%g %g %g)" % (rot, x, y))
    s.path("M %g %g C %g %g %g %g %g %g L %g %g C %g %g %g %g %g %g Z" % (
        x - r, y - r * 0.55, x - r * 0.4, y - r * 0.95, x + r * 0.4, y - r * 0.95, x + r, y - r * 0.55,
        x + r * 0.85, y + r * 0.7, x + r * 0.3, y + r * 0.4, x - r * 0.3, y + r * 0.4, x - r * 0.85, y + r * 0.7),
        s.rad([(0, light(col, 0.5)), (1, col)]), edge, max(1.5, r * 0.2))
    s.path("M %g %g C %g %g %g %g %g %g" % (x - r * 0.8, y - r * 0.05, x - r * 0.3, y - r * 0.4, x + r * 0.3, y - r * 0.4,
                                            x + r * 0.8, y - r * 0.05), "none", edge, max(1, r * 0.12), opacity=0.6)
    s.end()


def cube(s, x, y, a, col, rot=0, spots=False):
    s.group("rotate(%g %g %g)" % (rot, x, y))
    s.rect(x - a / 2, y - a / 2, a, a, a * 0.22, s.rad([(0, light(col, 0.45)), (1, col)], 0.35, 0.3, 0.8), "auto",
           max(1.6, a * 0.1), base=col if col != POTATO else "#c99a3a")
    if spots:
        s.circle(x + a * 0.15, y + a * 0.12, a * 0.12, shade(col, 0.75), "none")
        s.circle(x - a * 0.2, y - a * 0.15, a * 0.08, shade(col, 0.75), "none")
    s.shine(x - a * 0.18, y - a * 0.2, a * 0.16, a * 0.08, -20, 0.7)
    s.end()


def chopped_pieces():
    def onion_col(s, rng):
        for i in range(6):
            onion_bit(s, 20 + rng.uni(-6, 6), 14 + i * 19, 11, rng.uni(-40, 40), ONION, rng)
    piece_column("pOnion0000", 40, 124, onion_col, 5)
    for c in range(5):
        def pot_col(s, rng, c=c):
            for i in range(4):
                cube(s, 17 + rng.uni(-2, 2), 18 + i * 34, 26, POTATO, rng.uni(-12, 12))
        piece_column("pPotato%d0000" % c, 34, 140, pot_col, 20 + c)
    for c in range(4):
        def broc_col(s, rng, c=c):
            floret(s, 20, 30, 17, BROC)
            floret(s, 20 + rng.uni(-3, 3), 90, 16, BROC)
        piece_column("pBroccoli%d0000" % c, 40, 140, broc_col, 40 + c)


def physics_pieces():
    # small loose pieces for the pan world: frame 0 raw, frame 1 fried
    for v in range(3):
        for f in range(2):
            s = Svg(20, 20)
            rng = Rng(70 + v)
            col = ONION if f == 0 else FRIED
            onion_bit(s, 10, 10, [8, 7.5, 7][v], [-20, 35, 80][v], col, rng)
            save(s, "ppOnion%d%04d" % (v, f))
            s = Svg(32, 32)
            col = POTATO if f == 0 else "#f0b84a"
            cube(s, 16, 16, 22 - 2 * v, col, 10 + 25 * v, spots=(f == 1))
            save(s, "ppPotato%d%04d" % (v, f))
            s = Svg(42, 42)
            floret(s, 21, 17 + v, 13 - v, BROC if f == 0 else "#3f9a3a", True, fried=(f == 1))
            save(s, "ppBroccoli%d%04d" % (v, f))
    for f in range(2):
        s = Svg(60, 60)
        cap = MUSH if f == 0 else "#a8662e"
        inner = MUSH_IN if f == 0 else "#f0c078"
        s.path("M 8 30 C 6 12 20 6 30 6 C 40 6 54 12 52 30 L 40 32 L 38 52 C 38 56 22 56 22 52 L 20 32 Z",
               s.vgrad(light(inner, 0.3), inner), "auto", 3, base=cap)
        s.path("M 8 30 C 6 12 20 6 30 6 C 40 6 54 12 52 30", "none", cap, 6)
        s.shine(22, 18, 6, 3, -20, 0.6)
        save(s, "ppMushroom%04d" % f)


def heap(s, kind, fried, cx, cy, w, h, seed):
    rng = Rng(seed)
    n = {"onion": 30, "mushroom": 10, "potato": 15, "broccoli": 9}[kind]
    pts = []
    for i in range(n):  # an even spread over the heap, a little jittered
        a = i * 2.39996 + rng.uni(-0.2, 0.2)
        r = math.sqrt((i + 0.5) / n)
        pts.append((cx + w / 2 * r * math.cos(a), cy + h / 2 * r * math.sin(a)))
    pts.sort(key=lambda p: p[1])
    for x, y in pts:
        if kind == "onion":
            onion_bit(s, x, y, 10, rng.uni(-50, 50), FRIED if fried else ONION, rng)
        elif kind == "potato":
            cube(s, x, y, 22, "#f0b84a" if fried else POTATO, rng.uni(-30, 30), spots=fried)
        elif kind == "broccoli":
            floret(s, x, y - 6, 15, "#3f9a3a" if fried else BROC, True, fried)
        else:
            cap = "#a8662e" if fried else MUSH
            inner = "#f0c078" if fried else MUSH_IN
            s.group("translate(%g %g) rotate(%g) scale(0.6)" % (x - 18, y - 18, rng.uni(-30, 30)))
            s.path("M 8 30 C 6 12 20 6 30 6 C 40 6 54 12 52 30 L 40 32 L 38 52 C 38 56 22 56 22 52 L 20 32 Z",
                   inner, "auto", 4, base=cap)
            s.path("M 8 30 C 6 12 20 6 30 6 C 40 6 54 12 52 30", "none", cap, 8)
            s.end()


def vegetable_frames():
    kinds = ["onion", "mushroom", "potato", "broccoli"]
    for f in range(8):
        s = Svg(200, 110)
        heap(s, kinds[f // 2], f % 2 == 1, 100, 58, 150, 70, 500 + f)
        save(s, "vegetable%04d" % f)
    for t, kind in enumerate(kinds[1:]):
        s = Svg(170, 100)
        heap(s, kind, True, 85, 52, 130, 60, 600 + t)
        save(s, "material%04d" % t)


# --- the cutting board and its tools ----------------------------------------------------------

def cut_board():
    # a mint plastic board: it stands out from the wooden table and from brown skins and white pieces
    s = Svg(480, 330)
    col = "#c4ebcf"
    s.rect(6, 12, 468, 312, 40, shade(col, 0.72), "none")
    s.rect(6, 4, 468, 312, 40, s.vgrad(light(col, 0.35), col), dark(col, 0.5), 5)
    s.rect(22, 20, 436, 280, 30, "none", shade(col, 0.85), 4)
    rng = Rng(8)
    for i in range(9):
        x, y = rng.uni(60, 420), rng.uni(60, 270)
        s.line([(x, y), (x + rng.uni(14, 30), y + rng.uni(-4, 4))], shade(col, 0.88), 3)
    s.circle(440, 40, 12, "#ffffff", dark(col, 0.5), 4)
    s.shine(120, 26, 80, 6, 0, 0.6)
    save(s, "cutBoard0000")


def cut_line():
    s = Svg(40, 140)
    for i in range(6):
        y = 4 + i * 23
        s.rect(15, y, 10, 16, 5, "#ffffff", "#e0523a", 3)
    save(s, "line0000")


def knife_frames():
    for f in range(2):
        s = Svg(60, 250)
        blade = "#dfe7ef"
        s.path("M 8 92 L 52 92 L 52 214 C 52 232 40 246 26 246 C 22 246 14 238 12 228 L 8 212 Z",
               s.lin([(0, "#ffffff"), (0.5, blade), (1, shade(blade, 0.8))], 0, 0, 1, 0), "#5b6b7c", 4)
        s.path("M 44 96 L 44 214 C 44 228 36 238 28 240", "none", "#ffffff", 3, opacity=0.9)
        s.rect(4, 80, 52, 16, 6, "#8c99a8", "#4a5664", 4)
        s.rect(12, 4, 36, 82, 14, s.lin([(0, light("#ff6b5b", 0.3)), (1, "#e8503f")], 0, 0, 1, 0), "auto", 4, base="#e8503f")
        for y in (26, 56):
            s.circle(30, y, 4, "#ffffff", "none", opacity=0.9)
        if f == 1:  # picked up: a glint on the blade
            s.path("M 30 140 L 34 150 L 44 154 L 34 158 L 30 168 L 26 158 L 16 154 L 26 150 Z", "#ffffff", "#9fb0c2", 2)
        save(s, "knife%04d" % f)


def peeler():
    s = Svg(146, 200)
    col = "#7ccf5b"
    # the blade across the top; the pivot (73, 10) sits on its edge
    s.path("M 20 8 C 20 2 126 2 126 8 L 126 22 C 126 28 20 28 20 22 Z", "#dfe7ef", "#5b6b7c", 4)
    s.line([(26, 16), (120, 16)], "#8c99a8", 3)
    s.path("M 22 20 C 30 60 56 80 66 96 L 80 96 C 90 80 116 60 124 20", "none", dark(col, 0.6), 14)
    s.path("M 22 20 C 30 60 56 80 66 96 L 80 96 C 90 80 116 60 124 20", "none", col, 8)
    s.rect(56, 90, 34, 106, 16, s.lin([(0, light(col, 0.3)), (1, col)], 0, 0, 1, 0), "auto", 4, base=col)
    s.circle(73, 176, 6, dark(col, 0.7), "none")
    s.shine(64, 130, 4, 24, 0, 0.55)
    save(s, "peeler0000")


# --- hotdog ------------------------------------------------------------------------------------

def sausage():
    s = Svg(60, 360)
    s.rect(23, 0, 14, 130, 7, s.lin([(0, "#f6d9a8"), (1, "#d9ad6e")], 0, 0, 1, 0), "#9a6a36", 3)
    col = "#e8735a"
    s.rect(4, 100, 52, 252, 26, s.lin([(0, light(col, 0.3)), (0.6, col), (1, shade(col, 0.85))], 0, 0, 1, 0), "auto", 4, base=col)
    for y in (150, 210, 270):
        s.path("M 12 %g q 18 8 36 0" % y, "none", shade(col, 0.8), 3)
    s.shine(18, 200, 5, 60, 0, 0.5)
    save(s, "sausage0000")


def dough():
    s = Svg(120, 272)
    col = "#f6dca0"
    d = ("M 60 6 C 92 6 104 30 104 60 L 106 200 C 108 230 100 262 60 264 C 20 262 12 230 14 200 "
         "L 16 60 C 16 30 28 6 60 6 Z")
    s.path(d, s.lin([(0, light(col, 0.4)), (0.6, col), (1, shade(col, 0.9))], 0, 0, 1, 0), "auto", 4, base="#c99a3a")
    for x, y, l in ((26, 220, 24), (92, 200, 30), (60, 250, 14)):
        s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (x - 7, y, x - 7, y + l, x - 3, y + l + 8, x, y + l + 8,
                                                                   x + 3, y + l + 8, x + 7, y + l, x + 7, y),
               col, "none")
    s.shine(36, 90, 8, 50, 0, 0.55)
    save(s, "dough0000")


def crumb_coat(name, w, h, cx, top, bottom, col, crumb_col, seed, loose):
    s = Svg(w, h)
    rx = 50 if loose else 52
    d = ("M %g %g C %g %g %g %g %g %g L %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g L %g %g C %g %g %g %g %g %g Z"
         % (cx, top, cx + rx * 0.8, top, cx + rx, top + 30, cx + rx, top + 60, cx + rx, bottom - 50,
            cx + rx, bottom - 10, cx + rx * 0.6, bottom, cx, bottom, cx - rx * 0.6, bottom, cx - rx, bottom - 10,
            cx - rx, bottom - 50, cx - rx, top + 60, cx - rx, top + 30, cx - rx * 0.8, top, cx, top))
    s.path(d, s.lin([(0, light(col, 0.3)), (0.6, col), (1, shade(col, 0.85))], 0, 0, 1, 0), "auto", 4, base=col)
    rng = Rng(seed)
    for _ in range(120):
        x = rng.uni(cx - rx + 6, cx + rx - 6)
        y = rng.uni(top + 10, bottom - 10)
        s.rect(x - 2.5, y - 2, 5, 4, 1.5, crumb_col, "none", opacity=0.9)
    for _ in range(24):
        x = rng.uni(cx - rx - 4, cx + rx + 4)
        y = rng.uni(top, bottom)
        s.rect(x - 3, y - 2.5, 6, 5, 2, crumb_col, dark(col, 0.7), 1.5)
    if loose:
        for _ in range(26):
            a = rng.uni(0, 2 * math.pi)
            x = cx + (rx + rng.uni(10, 30)) * math.cos(a)
            y = (top + bottom) / 2 + ((bottom - top) / 2 + rng.uni(6, 26)) * math.sin(a)
            if 4 < x < w - 4 and 4 < y < h - 4:
                s.rect(x - 3, y - 2.5, 6, 5, 2, col, dark(col, 0.7), 1.5)
    s.shine(cx - rx * 0.5, top + (bottom - top) * 0.3, 7, (bottom - top) * 0.18, 0, 0.45)
    save(s, name)


def tray():
    s = Svg(400, 250)
    col = "#8fd1ff"
    s.rect(6, 20, 388, 226, 40, shade(col, 0.8), "auto", 5, base=col)
    s.rect(6, 8, 388, 226, 40, s.vgrad(light(col, 0.3), col), "auto", 5, base=col)
    s.rect(30, 30, 340, 182, 28, shade(col, 0.88), "auto", 3, base=col)
    crumb = "#f2c46a"
    s.path(blob_path(200, 122, 150, 78, n=12, wobble=0.07, seed=9), s.vgrad(light(crumb, 0.3), crumb), "auto", 3, base=crumb)
    rng = Rng(14)
    for _ in range(260):
        a = rng.uni(0, 2 * math.pi)
        r = math.sqrt(rng.next())
        x, y = 200 + 140 * r * math.cos(a), 122 + 70 * r * math.sin(a)
        c = ["#e0a848", "#fbe0a0", "#d08a30"][int(rng.next() * 3) % 3]
        s.rect(x - 3, y - 2.5, 6, 5, 2, c, "none")
    s.shine(120, 18, 70, 5, 0, 0.6)
    save(s, "tray0000")


def sauce_bottles():
    cols = ["#e21414", "#ffbf00", "#993300", "#f1165b", "#8333a7", "#ffd8ac"]
    for i, col in enumerate(cols):
        s = Svg(130, 260)
        # nozzle tip at the pivot (65, 0), body below
        s.path("M 60 2 L 70 2 L 78 40 L 52 40 Z", "#ffffff", "#8a97a6", 3)
        s.rect(40, 36, 50, 34, 10, "#ffffff", "#8a97a6", 4)
        s.path("M 30 70 C 30 62 100 62 100 70 L 110 226 C 112 246 96 256 65 256 C 34 256 18 246 20 226 Z",
               s.lin([(0, light(col, 0.35)), (0.6, col), (1, shade(col, 0.8))], 0, 0, 1, 0), "auto", 5, base=col)
        s.circle(65, 160, 28, "#ffffff", "auto", 3, base=col, opacity=0.95)
        s.path("M 65 146 C 76 160 78 166 78 170 C 78 178 72 182 65 182 C 58 182 52 178 52 170 C 52 166 54 160 65 146 Z",
               col, "auto", 3)
        s.shine(42, 140, 6, 44, 0, 0.55)
        save(s, "sauce%04d" % i)


# --- bottles, jugs, ladle, paddle, dish, omelet ---------------------------------------------------

def oil_bottle():
    s = Svg(100, 230)
    oil = "#ffd447"
    s.rect(40, 2, 20, 26, 6, "#7ccf5b", "auto", 4)
    s.path("M 42 26 L 58 26 L 60 60 C 86 72 92 90 92 110 L 92 214 C 92 222 86 226 78 226 L 22 226 "
           "C 14 226 8 222 8 214 L 8 110 C 8 90 14 72 40 60 Z",
           s.lin([(0, "#fffbe8", 0.95), (1, "#fff3c4", 0.95)], 0, 0, 1, 0), "#b58a1c", 4)
    s.path("M 12 120 L 88 120 L 88 212 C 88 218 84 222 78 222 L 22 222 C 16 222 12 218 12 212 Z",
           s.vgrad(light(oil, 0.2), shade(oil, 0.92)), "none")
    s.circle(50, 170, 24, "#ffffff", "#b58a1c", 3)
    s.path("M 50 154 C 60 166 62 172 62 176 C 62 182 56 186 50 186 C 44 186 38 182 38 176 C 38 172 40 166 50 154 Z",
           oil, "#b58a1c", 3)
    s.shine(22, 150, 5, 40, 0, 0.7)
    save(s, "oil0000")


def water_jug():
    s = Svg(150, 170)
    s.path("M 118 48 C 150 50 150 120 116 126", "none", "#3f7fb0", 16)
    s.path("M 118 48 C 150 50 150 120 116 126", "none", "#bfe6ff", 9)
    s.path("M 4 10 L 28 26 L 124 22 L 124 150 C 124 160 116 166 106 166 L 34 166 C 24 166 16 160 16 150 L 18 40 Z",
           s.lin([(0, "#ffffff", 0.9), (1, "#dff2ff", 0.9)], 0, 0, 1, 0), "#3f7fb0", 4)
    s.path("M 20 70 C 50 62 90 78 121 70 L 121 150 C 121 158 114 162 106 162 L 34 162 C 26 162 20 158 20 150 Z",
           s.vgrad("#8fd3ff", "#4aaeef"), "none", opacity=0.85)
    s.path("M 20 70 C 50 62 90 78 121 70", "none", "#ffffff", 3)
    s.shine(34, 110, 5, 30, 0, 0.7)
    save(s, "water0000")


def cream_carton():
    s = Svg(120, 180)
    col = "#ff9fc0"
    s.path("M 6 34 L 112 34 L 112 170 C 112 176 108 178 102 178 L 14 178 C 8 178 6 176 6 170 Z",
           s.lin([(0, "#ffffff"), (1, "#fff0f5")], 0, 0, 1, 0), dark(col, 0.6), 4)
    s.path("M 6 34 L 28 6 L 112 8 L 112 34 Z", light(col, 0.3), dark(col, 0.6), 4)
    s.path("M 2 6 L 22 2 L 24 18 L 8 20 Z", "#ffffff", dark(col, 0.6), 3)  # the open spout
    s.rect(6, 90, 106, 40, 3, col, "none")
    s.path("M 6 90 L 112 90 M 6 130 L 112 130", "none", dark(col, 0.6), 3)
    s.circle(59, 110, 14, "#ffffff", dark(col, 0.6), 3)
    s.shine(20, 60, 4, 20, 0, 0.6)
    save(s, "cream0000")


def ladle():
    s = Svg(120, 290)
    col = "#ff8a5c"
    s.path("M 64 14 L 64 206", "none", "#5b6b7c", 14)
    s.path("M 64 14 L 64 206", "none", "#dfe7ef", 8)
    s.rect(54, 6, 22, 110, 11, s.lin([(0, light(col, 0.3)), (1, col)], 0, 0, 1, 0), "auto", 4, base=col)
    s.circle(65, 22, 4, dark(col, 0.7), "none")
    s.path("M 10 232 C 10 270 36 286 60 286 C 84 286 110 270 110 232 Z",
           s.lin([(0, "#ffffff"), (1, "#aebdcc")], 0, 0, 1, 0), "#5b6b7c", 4)
    s.ellipse(60, 232, 50, 16, s.vgrad("#8c99a8", "#c9d4de"), "#5b6b7c", 4)
    s.shine(30, 254, 6, 12, -30, 0.8)
    save(s, "ladle0000")


def paddle2():
    s = Svg(80, 270)
    wood = WOOD
    cx = 40
    s.rect(cx - 9, 4, 18, 170, 9, s.lin([(0, light(wood, 0.25)), (1, shade(wood, 0.88))], 0, 0, 1, 0), BROWN, 4)
    s.path("M %g 160 C %g 170 %g 240 %g 256 C %g 268 %g 268 %g 256 C %g 240 %g 170 %g 160 Z" % (
        cx - 12, cx - 34, cx - 36, cx - 26, cx - 12, cx + 12, cx + 26, cx + 36, cx + 34, cx + 12),
        s.lin([(0, light(wood, 0.25)), (1, shade(wood, 0.88))], 0, 0, 1, 0), BROWN, 4)
    s.circle(cx, 18, 4, shade(wood, 0.6), "none")
    s.shine(cx - 14, 220, 5, 26, 0, 0.45)
    save(s, "paddle0000")


def dish():
    s = Svg(250, 150)
    col = "#ffffff"
    rim = "#6ec6ff"
    s.ellipse(125, 88, 120, 56, shade(rim, 0.8), "auto", 4, base=rim)
    s.ellipse(125, 80, 120, 58, col, "auto", 4, base=rim)
    s.ellipse(125, 80, 104, 46, "none", rim, 6)
    s.ellipse(125, 84, 80, 32, "#f2f8fc", "none")
    s.shine(70, 52, 28, 7, -10, 0.8)
    save(s, "dish0000")


def omelet():
    s = Svg(240, 220)
    col = "#ffd23f"
    s.path(blob_path(120, 110, 116, 104, n=11, wobble=0.05, seed=12), s.rad([(0, light(col, 0.35)), (1, col)], 0.45, 0.4, 0.7),
           "auto", 5, base="#e0a010")
    rng = Rng(13)
    for _ in range(7):
        x, y = 120 + rng.uni(-70, 70), 110 + rng.uni(-60, 60)
        s.path(blob_path(x, y, rng.uni(10, 20), rng.uni(6, 12), n=7, wobble=0.2, seed=int(x)), "#f2a93a", "none", opacity=0.55)
    s.path("M 70 80 C 100 60 150 64 176 90", "none", "#fff3a8", 6, opacity=0.8)
    s.shine(80, 62, 30, 9, -20, 0.6)
    save(s, "omelet00000")
    for i in range(4):
        s = Svg(44, 40)
        rx, ry = [(18, 14), (16, 16), (19, 13), (15, 15)][i]
        s.path(blob_path(22, 20, rx, ry, n=7, wobble=0.16, phase=0.5 * i, seed=20 + i), s.rad([(0, light(col, 0.35)), (1, col)]),
               "auto", 3, base="#e0a010")
        s.circle(18 + i * 2, 18, 3, "#f2a93a", "none", opacity=0.6)
        s.shine(15, 13, 5, 2.5, -20, 0.7)
        save(s, "pOmelet%d0000" % i)


def streams():
    def flow(name, w, h, p0, p1, p2, width, col, outline, frames=3):
        for f in range(frames):
            s = Svg(w, h)
            wob = 4 * math.sin(f * 2.1)
            d = "M %g %g Q %g %g %g %g" % (p0[0], p0[1], p1[0] + wob, p1[1], p2[0], p2[1])
            s.path(d, "none", outline, width + 6)
            s.path(d, "none", col, width)
            s.path("M %g %g Q %g %g %g %g" % (p0[0] - 2, p0[1] + 6, p1[0] + wob - width * 0.25, p1[1], p2[0] - width * 0.25, p2[1] - 12),
                   "none", "#ffffff", max(2, width * 0.22), opacity=0.65)
            rng = Rng(90 + f)
            for i in range(4):
                s.ellipse(p2[0] + rng.uni(-24, 24), p2[1] + rng.uni(-16, 0), 5, 6, col, outline, 2.5)
            save(s, "%s%04d" % (name, f))
    flow("aWater", 150, 200, (130, 27), (98, 60), (80, 188), 14, "#8fd3ff", "#3f7fb0")
    flow("aCream", 150, 200, (143, 11), (104, 44), (90, 188), 14, "#fff8f0", "#d9a0b4")
    flow("aOil", 160, 200, (136, 2), (104, 40), (90, 188), 10, "#ffd447", "#c9920f")
    # One second at 24 fps, the time the drop takes to fall into the pan: it wobbles on the way, flattens into
    # the oil and is gone on the last frame, which the clip stays on.
    frames = 24
    for f in range(frames):
        s = Svg(30, 70)
        if f < frames - 4:
            if f % 4 < 2:
                s.path("M 15 4 C 22 30 26 46 26 54 C 26 62 21 66 15 66 C 9 66 4 62 4 54 C 4 46 8 30 15 4 Z",
                       "#ffd447", "#c9920f", 3)
            else:
                s.path("M 15 2 C 18 20 20 30 20 40 L 24 52 C 26 62 21 66 15 66 C 9 66 4 62 6 52 L 10 40 C 10 30 12 20 15 2 Z",
                       "#ffd447", "#c9920f", 3)
            s.shine(11, 50, 3, 6, 0, 0.8)
        elif f < frames - 1:
            k = f - (frames - 4)
            s.ellipse(15, 62, 7 + 3 * k, 6 - 1.5 * k, "#ffd447", "#c9920f", 2.5, opacity=1 - 0.3 * k)
        save(s, "dOil%04d" % f)


def main():
    for fn in (pot_back, pot_front, pot_lid, soup_frames, onion_frames, potato_frames, mushroom, broccoli,
               chopped_pieces, physics_pieces, vegetable_frames, cut_board, cut_line, knife_frames, peeler, sausage,
               dough, tray, sauce_bottles, oil_bottle, water_jug, cream_carton, ladle, paddle2, dish, omelet, streams):
        fn()
    surface("mWater0000", 296, 80, "#8fd3ff", 0.8, 1, water_ripples)
    surface("mCream0000", 296, 100, "#fff4ea", 1.0, 2, cream_swirl)
    surface("mOil", 308, 100, "#ffd447", 0.85, 3, oil_shimmer, frames=2)
    # the raw crumb coat is bigger and ragged; the fried one is tight and golden brown
    crumb_coat("crumb0000", 184, 344, 86, 32, 316, "#f6d48a", "#fff0c0", 31, True)
    crumb_coat("crumb20000", 150, 310, 69, 14, 296, "#ec9a3a", "#ffd27a", 32, False)
    # the single fried-onion picture floating on the soup is the second frame of the dish sequence
    # (same name, written by vegetable_frames)


if __name__ == "__main__":
    main()
