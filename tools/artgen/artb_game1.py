#!/usr/bin/env python3
"""Generates the main cooking atlas sources: assets/art/AtlasTextureGame1/*.svg.

Run by hand (python3 tools/artgen/artb_game1.py); the SVGs it writes are committed and are what the
build rasterises. Geometry follows where the scenes place each picture (stage 480 x 800):
the pan frame sits at (64, 170), its floor is the oil ellipse centred (241, 326), 150 x 113;
the bowl sits at (75, 270) with its rim ellipse centred (165, 110) in bowl units.
"""
import math
import os

from artb_svg import (Svg, Rng, dark, light, shade, mix, blob_path, smooth_closed, ell_d, repo_root)

OUT = os.path.join(repo_root(), "assets", "art", "AtlasTextureGame1")

BROWN = "#5a3a2a"
PAN_RED = "#ee5b45"
PAN_IN = "#5b5058"
WOOD = "#c98a52"
STEEL = "#b9c6d2"
ENAMEL = "#fbf4e8"
RANGE_TRIM = "#7cc8dc"
FLAME = "#4aa8ff"
BUTTER = "#ffe45c"
CORN = "#ffc531"
EGG_SHELL = "#fff3de"
YOLK = "#ffb31a"

# Pan frame geometry (frame units; the frame is drawn at stage (64, 170)).
PAN_W, PAN_H = 352, 300
RIM_C = (176, 144)
RIM_O = (174, 138)
RIM_I = (160, 125)
FLOOR_C = (177, 156)
FLOOR_R = (150, 113)
WALL_DROP = 14
COVER_Y = 141

# Bowl geometry (bowl units).
BOWL_W = 330
BOWL_C = (165, 110)
BOWL_O = (162, 80)
BOWL_I = (146, 66)
BOWL_F_Y = 122
BOWL_LOOKS = [("#63c3f5", "#eaf8ff"), ("#ff8fb0", "#fff0f4")]


def save(s, name):
    s.save(OUT, name)


# --- the frying pan ----------------------------------------------------------------------------

def pan_side_band():
    cx, cy = RIM_C
    rx, ry = RIM_O
    return ("M %g %g L %g %g A %g %g 0 0 0 %g %g L %g %g A %g %g 0 0 1 %g %g Z"
            % (cx - rx, cy, cx - rx, cy + WALL_DROP, rx, ry, cx + rx, cy + WALL_DROP,
               cx + rx, cy, rx, ry, cx - rx, cy))


def pan_rim(s):
    cx, cy = RIM_C
    s.path(pan_side_band(), s.vgrad(shade(PAN_RED, 0.8), shade(PAN_RED, 0.62)), "auto", 5, base=PAN_RED)
    s.path(ell_d(cx, cy, *RIM_O) + " " + ell_d(cx, cy, *RIM_I),
           s.lin([(0, light(PAN_RED, 0.25)), (1, PAN_RED)], 0, 0, 0, 1), "auto", 5,
           extra='fill-rule="evenodd"', base=PAN_RED)
    # the soft highlight along the back of the rim
    s.path("M %g %g A %g %g 0 0 1 %g %g" % (cx - 140, cy - 60, RIM_O[0] - 6, RIM_O[1] - 6, cx + 40, cy - RIM_O[1] + 6),
           "none", "#ffffff", 5, opacity=0.55)


def frypan():
    s = Svg(PAN_W, PAN_H)
    cx, cy = RIM_C
    pan_rim(s)
    s.ellipse(cx, cy, *RIM_I, s.vgrad(shade(PAN_IN, 0.75), PAN_IN), "none")
    s.ellipse(*FLOOR_C, *FLOOR_R, s.rad([(0, light(PAN_IN, 0.18)), (1, PAN_IN)], 0.45, 0.4, 0.7),
              shade(PAN_IN, 0.7), 3)
    s.shine(FLOOR_C[0] - 70, FLOOR_C[1] - 55, 46, 16, -25, 0.22)
    s.shine(FLOOR_C[0] + 95, FLOOR_C[1] + 50, 14, 6, -40, 0.16)
    # re-draw the rim's outline on top so the inside edge stays crisp
    s.ellipse(cx, cy, *RIM_I, "none", dark(PAN_RED), 4)
    save(s, "frypan0000")


def fcover():
    s = Svg(PAN_W, PAN_H - COVER_Y)
    s.group("translate(0 %d)" % -COVER_Y)
    pan_rim(s)
    s.ellipse(*RIM_C, *RIM_I, "none", dark(PAN_RED), 4)
    s.end()
    save(s, "fCover0000")


def handle():
    s = Svg(62, 210)
    s.rect(19, 0, 24, 44, 8, s.vgrad(light(STEEL, 0.3), STEEL), "auto", 4)
    s.rect(6, 34, 50, 172, 24, s.lin([(0, light(WOOD, 0.2)), (1, shade(WOOD, 0.85))], 0, 0, 1, 0), BROWN, 4)
    s.shine(20, 100, 6, 50, 0, 0.45)
    s.circle(31, 180, 8, shade(WOOD, 0.55), BROWN, 3)
    s.rect(6, 52, 50, 10, 5, shade(WOOD, 0.8), "none")
    save(s, "handle0000")


def pan_lid():
    s = Svg(PAN_W, PAN_H)
    cx, cy = RIM_C
    glass = "#bfe9f7"
    # A glass lid: the steel is a ring round it, so the corn shows through as it pops.
    inner = ell_d(cx, cy - 4, RIM_O[0] - 14, RIM_O[1] - 14)
    s.path(ell_d(cx, cy + 6, RIM_O[0] - 2, RIM_O[1] - 2) + " " + inner, shade(STEEL, 0.85), "auto", 5, base=STEEL,
           extra='fill-rule="evenodd"')
    s.path(ell_d(cx, cy, RIM_O[0] - 2, RIM_O[1] - 2) + " " + inner, STEEL, "auto", 5, extra='fill-rule="evenodd"')
    s.ellipse(cx, cy - 4, RIM_O[0] - 14, RIM_O[1] - 14,
              s.rad([(0, "#ffffff", 0.45), (0.6, glass, 0.3), (1, shade(glass, 0.85), 0.5)], 0.45, 0.35, 0.75),
              dark(glass), 3)
    s.path("M %g %g A %g %g 0 0 1 %g %g" % (cx - 120, cy - 60, 140, 100, cx + 10, cy - 112),
           "none", "#ffffff", 10, opacity=0.7)
    s.shine(cx + 95, cy + 60, 22, 8, -40, 0.6)
    # knob
    s.ellipse(cx, cy + 2, 34, 14, shade("#ff7a5c", 0.7), "auto", 4, base="#ff7a5c")
    s.rect(cx - 10, cy - 26, 20, 28, 6, shade("#ff7a5c", 0.85), "auto", 4, base="#ff7a5c")
    s.ellipse(cx, cy - 28, 38, 16, "#ff7a5c", "auto", 4)
    s.shine(cx - 12, cy - 32, 12, 5, -10, 0.7)
    save(s, "potlid0000")


def oil_film():
    s = Svg(300, 226)
    s.ellipse(150, 113, 147, 110,
              s.rad([(0, "#fff2a8", 0.9), (0.7, "#ffcf3a", 0.82), (1, "#f2b01c", 0.88)], 0.45, 0.4, 0.65),
              "#e0a21a", 3, opacity=0.95)
    s.shine(95, 70, 40, 12, -20, 0.55)
    s.shine(205, 150, 26, 8, -20, 0.35)
    s.shine(120, 170, 10, 4, -20, 0.35)
    save(s, "oil0000")


# --- gas range ---------------------------------------------------------------------------------

def gas_range():
    s = Svg(484, 560)
    # top surface
    s.rect(8, 6, 468, 420, 40, s.vgrad(ENAMEL, "#f3e6d2"), "#6b7f8a", 5)
    s.rect(24, 22, 436, 388, 30, s.vgrad("#f6ecdc", "#efe0c8"), "#d9cbb4", 3)
    # a soft dotted border so the stove reads as a friendly toy kitchen
    for i in range(11):
        s.circle(52 + i * 38, 38, 4, RANGE_TRIM, "none", opacity=0.55)
    for x, y in ((40, 36), (444, 36)):
        s.circle(x, y, 7, "#d9cbb4", "#b7a78c", 2)
    # front panel
    s.rect(4, 400, 476, 156, 34, s.vgrad(light(RANGE_TRIM, 0.15), shade(RANGE_TRIM, 0.85)), "auto", 5, base=RANGE_TRIM)
    s.rect(4, 400, 476, 24, 12, light(RANGE_TRIM, 0.35), "none")
    # knob track: the knob slides from the right edge (off) to x 332 (on)
    s.rect(316, 352, 180, 112, 56, shade(RANGE_TRIM, 0.55), dark(RANGE_TRIM, 0.4), 4)
    s.rect(324, 360, 164, 96, 48, shade(RANGE_TRIM, 0.7), "none")
    # little flame icon on the "on" end of the track, and small dots on the "off" end
    fx, fy = 298, 404
    s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (
        fx, fy + 22, fx - 16, fy + 16, fx - 10, fy - 2, fx, fy - 20, fx + 10, fy - 2, fx + 16, fy + 16, fx, fy + 22),
        "#ff8a3d", "auto", 3)
    s.path("M %g %g C %g %g %g %g %g %g Z" % (fx, fy + 18, fx - 8, fy + 12, fx - 2, fy + 2, fx, fy - 6), "#ffe27a", "none")
    # friendly details on the panel
    for i, c in enumerate(["#ff7b7b", "#ffd166", "#8ee07a"]):
        s.circle(52 + i * 34, 480, 10, c, "auto", 3)
    s.shine(120, 30, 70, 8, 0, 0.6)
    save(s, "gasRange0000")


def grill_ring(s, cx, cy, rx, ry, sw):
    col = "#5b6270"
    s.ellipse(cx, cy, rx, ry, "none", dark(col), sw + 4)
    s.ellipse(cx, cy, rx, ry, "none", col, sw)
    for a in (20, 160, 200, 340, 90, 270):
        x1, y1 = cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a))
        x0, y0 = cx + rx * 0.45 * math.cos(math.radians(a)), cy + ry * 0.45 * math.sin(math.radians(a))
        s.line([(x0, y0), (x1, y1)], dark(col), sw + 4)
        s.line([(x0, y0), (x1, y1)], col, sw)
    s.ellipse(cx - rx * 0.3, cy - ry * 0.7, rx * 0.3, 3, "#ffffff", "none", opacity=0.3)


def grill():
    s = Svg(314, 220)
    grill_ring(s, 157, 150, 150, 62, 9)
    save(s, "grill0000")


def big_grill():
    s = Svg(350, 280)
    grill_ring(s, 175, 215, 168, 60, 10)
    save(s, "bGrill0000")


def burner_frame(s, cx, cy, rx, ry, lit, flames_r, seed):
    s.ellipse(cx, cy + 8, rx + 8, ry + 6, "#3b3f48", "none")
    s.ellipse(cx, cy, rx, ry, s.vgrad("#8d96a6", "#5a6272"), "#323641", 4)
    s.ellipse(cx, cy - 4, rx * 0.55, ry * 0.55, s.vgrad("#c3cad6", "#8a93a3"), "#323641", 3)
    for i in range(16):
        x, y = cx + rx * 0.8 * math.cos(2 * math.pi * i / 16), cy + ry * 0.8 * math.sin(2 * math.pi * i / 16)
        s.circle(x, y, 2.2, "#2a2d35", "none")
    if not lit:
        return
    frx, fry = flames_r
    rng = Rng(seed)
    n = 22
    order = sorted(range(n), key=lambda i: math.sin(2 * math.pi * i / n))  # back flames first
    for i in order:
        a = 2 * math.pi * i / n
        x, y = cx + frx * math.cos(a), cy + fry * math.sin(a)
        h = 30 + 10 * rng.next()
        w = 11 + 3 * rng.next()
        lean = 6 * math.cos(a)
        d = ("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z"
             % (x - w, y, x - w, y - h * 0.5, x + lean - 2, y - h * 0.8, x + lean, y - h,
                x + lean + 2, y - h * 0.8, x + w, y - h * 0.5, x + w, y))
        s.path(d, s.lin([(0, "#d8f1ff"), (0.45, "#6cc0ff"), (1, "#2f7fe0")], 0, 1, 0, 0), "#2a64c0", 2.5, opacity=0.95)
        s.path("M %g %g C %g %g %g %g %g %g Z" % (x - w * 0.45, y, x - w * 0.4, y - h * 0.4, x + lean * 0.5, y - h * 0.55,
                                               x + w * 0.45, y), "#ffffff", "none", opacity=0.8)


def burner():
    for f in range(2):
        s = Svg(324, 235)
        burner_frame(s, 162, 180, 70, 26, f == 1, (136, 46), 7)
        save(s, "burner%04d" % f)


def big_burner():
    for f in range(2):
        s = Svg(372, 300)
        burner_frame(s, 186, 250, 84, 26, f == 1, (172, 40), 11)
        save(s, "bBurner%04d" % f)


def power_knob():
    s = Svg(80, 80)
    s.circle(40, 43, 36, shade("#ff6b5b", 0.7), "auto", 4, base="#ff6b5b")
    s.circle(40, 39, 34, s.rad([(0, "#ffa08f"), (1, "#ff5a47")]), "auto", 4, base="#ff6b5b")
    s.rect(33, 8, 14, 40, 7, "#ffffff", dark("#ff6b5b"), 3)
    s.shine(26, 24, 10, 5, -35, 0.6)
    save(s, "power0000")


# --- props the player taps ---------------------------------------------------------------------

def butter_block(s, cx, cy, w, h, rot=0):
    s.group("rotate(%g %g %g)" % (rot, cx, cy))
    d = h * 0.35
    s.path("M %g %g L %g %g L %g %g L %g %g Z" % (cx - w / 2, cy - h / 2 + d, cx + w / 2, cy - h / 2 + d,
                                                  cx + w / 2, cy + h / 2, cx - w / 2, cy + h / 2),
           s.vgrad(BUTTER, shade(BUTTER, 0.92)), "auto", 4, extra='', base="#e0b030")
    s.path("M %g %g L %g %g L %g %g L %g %g Z" % (cx - w / 2, cy - h / 2 + d, cx - w / 2 + d * 0.8, cy - h / 2,
                                                  cx + w / 2 + d * 0.8 - d * 0.8, cy - h / 2, cx + w / 2, cy - h / 2 + d),
           light(BUTTER, 0.55), "auto", 4, base="#e0b030")
    s.shine(cx - w * 0.2, cy - h / 2 + d * 0.5, w * 0.2, d * 0.18, 0, 0.7)
    s.end()


def butter_pack():
    s = Svg(150, 110)
    plate = "#8fd1ff"
    s.ellipse(75, 86, 70, 20, shade(plate, 0.85), "auto", 4, base=plate)
    s.ellipse(75, 82, 70, 20, plate, "auto", 4)
    s.ellipse(75, 82, 52, 13, light(plate, 0.5), "none")
    butter_block(s, 75, 58, 96, 50)
    s.path("M 40 70 Q 30 60 26 44", "none", "#ffffff", 4, opacity=0.0)
    save(s, "butter0000")


def falling_butter():
    for f, (rot, dy) in enumerate([(-8, 0), (6, 4), (-2, 2)]):
        s = Svg(150, 110)
        for i, x in enumerate((50, 75, 100)):
            s.line([(x, 8 + 4 * ((i + f) % 2)), (x, 26 + 4 * ((i + f) % 2))], "#ffffff", 4, opacity=0.8)
        butter_block(s, 75, 66 + dy, 70, 40, rot)
        save(s, "aButter%04d" % f)


def melted_butter():
    s = Svg(310, 45)
    s.path(blob_path(155, 24, 148, 18, n=12, wobble=0.06, seed=3),
           s.rad([(0, "#fff3b0"), (1, "#ffd653")], 0.45, 0.4, 0.7), "#d9a420", 3, opacity=0.9)
    s.shine(100, 18, 40, 5, 0, 0.6)
    save(s, "lButter0000")


def kernel(s, x, y, rot, sc=1.0):
    s.group("translate(%g %g) rotate(%g) scale(%g)" % (x, y, rot, sc))
    s.path("M 0 -11 C 8 -11 10 -2 9 3 C 8 9 4 12 0 12 C -4 12 -8 9 -9 3 C -10 -2 -8 -11 0 -11 Z",
           s.rad([(0, "#ffe58a"), (1, "#ffb417")], 0.4, 0.3, 0.8), "#b36b12", 2.2)
    s.path("M -4 6 C -2 10 2 10 4 6 C 2 8 -2 8 -4 6 Z", "#fff6d0", "none", opacity=0.9)
    s.shine(-3, -5, 2.5, 4, 20, 0.75)
    s.end()


def corn_kernel():
    s = Svg(26, 28)
    kernel(s, 13, 14, 0)
    save(s, "corn0000")


def corn_bag():
    s = Svg(192, 216)
    paper = "#eab676"
    # body, open at the top-left corner where the kernels pour out
    s.path("M 22 38 L 176 40 C 184 40 186 46 186 54 L 184 196 C 184 208 176 212 166 212 "
           "L 30 212 C 18 212 12 206 12 194 L 12 48 C 12 42 16 38 22 38 Z",
           s.vgrad(light(paper, 0.15), shade(paper, 0.9)), "auto", 5, base=paper)
    # kernels heaped in the open mouth
    rng = Rng(5)
    for i in range(18):
        kernel(s, 18 + rng.uni(0, 150), 30 + rng.uni(-10, 12), rng.uni(-60, 60), 0.95)
    # front lip of the opening
    s.path("M 8 8 L 150 30 C 168 33 180 36 184 46 L 20 46 C 12 46 8 40 6 30 Z",
           shade(paper, 0.85), "auto", 4, base=paper)
    s.path("M 8 8 C 4 20 6 34 14 44", "none", dark(paper), 4)
    # label: a little corn cob
    s.circle(98, 130, 50, "#fffaf0", "auto", 4, base=paper)
    s.path("M 98 92 C 118 98 122 140 112 166 C 106 176 90 176 84 166 C 74 140 78 98 98 92 Z",
           s.vgrad("#ffe06a", "#ffb21a"), "#b36b12", 3)
    for r in range(6):
        for c in range(3):
            s.circle(88 + c * 10, 104 + r * 11, 3.4, "#fff0a8", "none", opacity=0.9)
    s.path("M 98 176 C 78 168 66 146 70 120 C 80 140 88 156 98 176 Z", "#7ccf5b", "auto", 3)
    s.path("M 98 176 C 118 168 130 146 126 120 C 116 140 108 156 98 176 Z", "#64bb48", "auto", 3)
    s.shine(36, 100, 8, 40, 0, 0.4)
    save(s, "corns0000")


def popcorn(idx):
    s = Svg(32, 32)
    rng = Rng(40 + idx * 17)
    lobes = []
    for i in range(6 + idx % 2):
        a = 2 * math.pi * i / (6 + idx % 2) + idx
        lobes.append((15 + 7 * math.cos(a) + rng.uni(-1.5, 1.5), 15 + 6.5 * math.sin(a) + rng.uni(-1.5, 1.5),
                      6.5 + rng.uni(0, 2.5)))
    for x, y, r in lobes:
        s.circle(x, y, r + 1.6, "#c9935a", "none")
    for x, y, r in lobes:
        s.circle(x, y, r, s.rad([(0, "#ffffff"), (1, "#fff1cf")]), "none")
    s.circle(15, 15, 6, "#fffdf5", "none")
    cx, cy = 15 + 4 * math.cos(idx * 2.1), 15 + 4 * math.sin(idx * 2.1)
    s.ellipse(cx, cy, 3.2, 2.4, "#ffc23a", "#c9821a", 1.2)
    s.shine(11, 10, 3, 1.6, -30, 0.9)
    save(s, "corn%d0000" % idx)


def shaker(s, w, h, cap_col, body_col, grains, x0=0, y0=0):
    """A glass shaker: cap with holes on top, the grains showing through the glass."""
    bw = w - 20
    s.rect(x0 + 10, y0 + 34, bw, h - 38, 18, s.lin([(0, "#ffffff", 0.95), (1, body_col, 0.95)], 0, 0, 1, 0),
           dark(body_col, 0.6), 4)
    s.rect(x0 + 14, y0 + h * 0.45, bw - 8, h * 0.55 - 10, 14, grains, "none", opacity=0.95)
    s.rect(x0 + 6, y0 + 4, w - 12, 36, 14, s.vgrad(light(cap_col, 0.25), cap_col), "auto", 4, base=cap_col)
    for i in range(3):
        s.circle(x0 + w / 2 + (i - 1) * 14, y0 + 16, 3, dark(cap_col, 0.5), "none")
    s.shine(x0 + 24, y0 + h * 0.55, 5, h * 0.2, 0, 0.7)
    s.shine(x0 + w / 2 - 10, y0 + 10, 12, 3, 0, 0.6)


def salt_shaker():
    s = Svg(92, 154)
    shaker(s, 92, 152, "#5fb3ff", "#dfefff", "#f5f7fb", 0, 1)
    rng = Rng(9)
    for i in range(16):
        s.rect(18 + rng.uni(0, 52), 80 + rng.uni(0, 60), 3, 3, 1, "#b9c3d2", "none")
    save(s, "salt0000")


def sugar_jar():
    s = Svg(80, 160)
    body = "#ffe3ee"
    s.rect(6, 42, 68, 114, 18, s.lin([(0, "#ffffff", 0.95), (1, body, 0.95)], 0, 0, 1, 0), dark("#ff8fb3", 0.7), 4)
    for r in range(4):
        for c in range(3):
            x, y = 14 + c * 18 + (r % 2) * 4, 76 + r * 18
            s.rect(x, y, 15, 15, 3, "#ffffff", "#c7b6c8", 2)
    s.rect(8, 16, 64, 32, 12, s.vgrad("#ffb3cc", "#ff8fb3"), "auto", 4, base="#ff8fb3")
    # pouring spout on the upper left
    s.path("M 22 18 L 26 4 L 40 4 L 40 18 Z", "#ff8fb3", "auto", 4)
    s.shine(18, 100, 4, 34, 0, 0.7)
    s.shine(40, 24, 16, 3, 0, 0.6)
    save(s, "sugar0000")


def sack(name, cloth, powder, icon):
    s = Svg(190, 280)
    s.path("M 14 34 C 10 90 4 170 10 240 C 12 268 40 276 96 276 C 152 276 180 268 182 240 "
           "C 188 170 182 90 176 34 Z",
           s.lin([(0, light(cloth, 0.3)), (1, shade(cloth, 0.9))], 0, 0, 1, 0), "auto", 5, base=cloth)
    # open mouth, widest at the top-left lip where the powder comes out
    s.path("M 6 4 C 60 10 150 14 180 30 C 170 46 40 50 12 40 Z", shade(cloth, 0.8), "auto", 4, base=cloth)
    s.path(blob_path(92, 30, 70, 10, n=8, wobble=0.1, seed=4), powder, dark(powder, 0.8), 3)
    s.path("M 6 4 C 2 16 6 30 14 40", "none", dark(cloth), 4)
    # tag
    s.circle(96, 160, 54, "#fffdf6", "auto", 4, base=cloth)
    icon(s, 96, 160)
    s.shine(34, 120, 9, 50, 0, 0.45)
    for y in (200, 230):
        s.line([(30, y), (60, y + 4)], shade(cloth, 0.85), 3)
    save(s, name)


def wheat_icon(s, cx, cy):
    s.line([(cx, cy + 40), (cx, cy - 30)], "#b07a2a", 4)
    for i in range(5):
        y = cy - 28 + i * 13
        for side in (-1, 1):
            s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (
                cx, y + 8, cx + side * 4, y + 2, cx + side * 10, y - 4, cx + side * 16, y - 4,
                cx + side * 14, y + 4, cx + side * 8, y + 10, cx, y + 8), "#f2c14e", "#a06a1c", 2.5)
    s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (
        cx, cy - 26, cx - 6, cy - 34, cx - 4, cy - 44, cx, cy - 48, cx + 4, cy - 44, cx + 6, cy - 34, cx, cy - 26),
        "#f2c14e", "#a06a1c", 2.5)


def corn_icon(s, cx, cy):
    s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (
        cx, cy - 42, cx + 20, cy - 36, cx + 20, cy + 14, cx + 10, cy + 30, cx, cy + 40, cx - 10, cy + 30, cx, cy - 42),
        s.vgrad("#ffe06a", "#ffb21a"), "#b36b12", 3)
    s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (
        cx, cy - 42, cx - 20, cy - 36, cx - 20, cy + 14, cx - 10, cy + 30, cx, cy + 40, cx + 10, cy + 30, cx, cy - 42),
        s.vgrad("#ffe06a", "#ffb21a"), "#b36b12", 3)
    for r in range(6):
        for c in (-1, 0, 1):
            s.circle(cx + c * 9, cy - 30 + r * 11, 3.2, "#fff0a8", "none")
    s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (
        cx, cy + 46, cx - 26, cy + 36, cx - 30, cy + 6, cx - 26, cy - 12, cx - 16, cy + 12, cx - 8, cy + 30, cx, cy + 46),
        "#7ccf5b", "auto", 3)
    s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (
        cx, cy + 46, cx + 26, cy + 36, cx + 30, cy + 6, cx + 26, cy - 12, cx + 16, cy + 12, cx + 8, cy + 30, cx, cy + 46),
        "#64bb48", "auto", 3)


def milk_carton():
    s = Svg(150, 210)
    white, blue = "#ffffff", "#5aa9ff"
    # body; the spout is the top-left corner of the gable
    s.path("M 12 62 L 138 62 L 138 196 C 138 202 134 206 128 206 L 22 206 C 16 206 12 202 12 196 Z",
           s.lin([(0, white), (1, "#e6f1ff")], 0, 0, 1, 0), "#2f5f8f", 5)
    s.path("M 12 62 L 44 22 L 138 22 L 138 62 Z", s.vgrad("#eaf4ff", "#cfe4ff"), "#2f5f8f", 5)
    s.path("M 12 62 L 44 22 L 76 62 Z", "#ffffff", "#2f5f8f", 4)
    s.path("M 36 6 L 58 6 L 50 26 L 40 26 Z", "#ffffff", "#2f5f8f", 4)  # the open spout
    s.rect(12, 120, 126, 44, 4, blue, "none")
    s.path("M 12 120 L 138 120", "none", "#2f5f8f", 3)
    s.path("M 12 164 L 138 164", "none", "#2f5f8f", 3)
    # drop icon
    s.path("M 75 80 C 90 98 94 108 94 114 C 94 124 86 132 75 132 C 64 132 56 124 56 114 C 56 108 60 98 75 80 Z",
           "#ffffff", "#2f5f8f", 4)
    for x, y, r in ((32, 184, 8), (112, 88, 7), (120, 186, 6)):
        s.ellipse(x, y, r + 3, r, "#2f4050", "none", opacity=0.85)
    s.shine(26, 100, 5, 30, 0, 0.6)
    save(s, "milk0000")


def pepper_shaker():
    s = Svg(110, 150)
    body = "#8a5a3c"
    s.rect(22, 40, 66, 106, 22, s.lin([(0, light(body, 0.25)), (1, shade(body, 0.85))], 0, 0, 1, 0), "auto", 4, base=body)
    s.rect(30, 70, 50, 56, 12, "#3b2a22", "none", opacity=0.8)
    rng = Rng(11)
    for i in range(14):
        s.circle(34 + rng.uni(0, 42), 74 + rng.uni(0, 48), 2, "#d9c3a8", "none", opacity=0.8)
    s.path("M 28 42 C 28 14 40 4 55 4 C 70 4 82 14 82 42 Z", s.vgrad("#e3e8ef", "#9aa6b4"), "auto", 4, base="#9aa6b4")
    for i in range(5):
        s.circle(41 + i * 7, 20 + abs(i - 2) * 3, 2.4, "#4a5260", "none")
    s.shine(36, 90, 5, 26, 0, 0.45)
    s.shine(46, 14, 10, 4, -10, 0.7)
    save(s, "pepper0000")


# --- what lies in the bowl ---------------------------------------------------------------------

def speckles(s, rng, n, x0, y0, w, h, cols, rmin, rmax, shape="circle", clip=None):
    for _ in range(n):
        x, y = rng.uni(x0, x0 + w), rng.uni(y0, y0 + h)
        if clip and not clip(x, y):
            continue
        r = rng.uni(rmin, rmax)
        c = cols[int(rng.next() * len(cols)) % len(cols)]
        if shape == "circle":
            s.circle(x, y, r, c, "none")
        else:
            s.rect(x - r, y - r, 2 * r, 2 * r, r * 0.3, c, dark(c, 0.75), 1, extra='transform="rotate(%d %g %g)"' % (rng.uni(0, 90), x, y))


def m_salt():
    s = Svg(160, 80)
    rng = Rng(21)
    s.path(blob_path(80, 46, 40, 16, n=8, wobble=0.12, seed=5), "#ffffff", "#a9b4c6", 3)
    speckles(s, rng, 60, 8, 8, 144, 64, ["#ffffff", "#eef3fb"], 2.2, 3.6, "square",
             clip=lambda x, y: ((x - 80) / 76) ** 2 + ((y - 40) / 34) ** 2 < 1)
    save(s, "mSalt0000")


def m_sugar():
    s = Svg(80, 60)
    s.path("M 6 50 C 14 22 28 10 40 10 C 52 10 66 22 74 50 C 56 58 24 58 6 50 Z",
           s.vgrad("#ffffff", "#f1eef6"), "#b8aac8", 3)
    rng = Rng(23)
    speckles(s, rng, 22, 12, 16, 56, 36, ["#ffffff"], 2, 3.4, "square",
             clip=lambda x, y: y > 60 - (40 - abs(x - 40)) * 1.3)
    s.shine(30, 24, 8, 3, -30, 0.9)
    save(s, "mSugar0000")


def m_mound(name, w, h, col, seed):
    s = Svg(w, h)
    s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (
        6, h - 14, w * 0.2, h * 0.3, w * 0.4, 6, w * 0.55, 8, w * 0.75, 10, w * 0.85, h * 0.4, w - 6, h - 14,
        w * 0.7, h - 2, w * 0.3, h - 2, 6, h - 14), s.vgrad(light(col, 0.4), col), dark(col, 0.72), 3)
    rng = Rng(seed)
    for _ in range(6):
        x, y = rng.uni(w * 0.2, w * 0.8), rng.uni(h * 0.35, h * 0.75)
        s.path("M %g %g q 8 -6 16 0" % (x, y), "none", dark(col, 0.85), 2, opacity=0.6)
    s.shine(w * 0.4, h * 0.3, w * 0.12, 4, -15, 0.75)
    save(s, name)


def m_pepper():
    s = Svg(180, 70)
    rng = Rng(29)
    speckles(s, rng, 90, 6, 6, 168, 58, ["#2b2220", "#4a3a30", "#6b5848"], 1.6, 3.2,
             clip=lambda x, y: ((x - 90) / 86) ** 2 + ((y - 35) / 30) ** 2 < 1)
    save(s, "mPepper0000")


def m_milk():
    s = Svg(260, 105)
    s.ellipse(130, 54, 126, 48, s.rad([(0, "#ffffff"), (1, "#f5efe2")], 0.4, 0.35, 0.7), "#cdbf9f", 3)
    s.shine(80, 36, 40, 8, -8, 0.9)
    s.path("M 150 70 q 20 -8 40 0", "none", "#e6dcc6", 3)
    save(s, "mMilk0000")


def egg_in_bowl(s, cx, cy, rx, ry, seed):
    s.path(blob_path(cx, cy, rx, ry, n=9, wobble=0.1, seed=seed),
           s.rad([(0, "#ffffff", 0.95), (1, "#f4f0e6", 0.9)]), "#d3c6a8", 3)
    yr = min(rx, ry) * 0.48
    s.circle(cx + rx * 0.08, cy - ry * 0.05, yr, s.rad([(0, "#ffd45a"), (1, "#ff9f10")]), "#d27a0e", 3)
    s.shine(cx + rx * 0.08 - yr * 0.35, cy - ry * 0.05 - yr * 0.4, yr * 0.35, yr * 0.2, -30, 0.85)


def m_eggs():
    s = Svg(110, 80)
    egg_in_bowl(s, 55, 40, 50, 34, 6)
    save(s, "mEgg10000")
    s = Svg(80, 60)
    egg_in_bowl(s, 40, 30, 36, 25, 8)
    save(s, "mEgg20000")


def mixture_frames(name, cols, lumps, streak):
    """Three stirring stages: lumpy, marbled, smooth and glossy."""
    cx, cy, rx, ry = 137, 65, 135, 57
    for f in range(3):
        s = Svg(274, 125)
        base = cols[f]
        s.ellipse(cx, cy, rx, ry, s.rad([(0, light(base, 0.35)), (1, base)], 0.45, 0.4, 0.7), dark(base, 0.75), 3)
        rng = Rng(100 + f)
        if f == 0:
            for _ in range(16):
                x, y = rng.uni(30, 244), rng.uni(30, 100)
                if ((x - cx) / 118) ** 2 + ((y - cy) / 44) ** 2 < 1:
                    lumps(s, x, y, rng)
        elif f == 1:
            for k, (a0, w) in enumerate(((0, 5), (1.6, 4), (3.3, 4))):
                pts = [(cx + (100 - 28 * k) * math.cos(a0 + u), cy + (40 - 11 * k) * math.sin(a0 + u))
                       for u in (0, 0.8, 1.6, 2.4)]
                s.path("M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f" % (pts[0] + pts[1] + pts[2] + pts[3]),
                       "none", streak, w, opacity=0.85)
            for _ in range(4):
                x, y = rng.uni(70, 200), rng.uni(45, 85)
                s.circle(x, y, 5, light(base, 0.5), dark(base, 0.85), 2)
        else:
            s.path("M 60 64 C 96 36 180 36 210 64 C 182 88 110 92 92 72 C 120 78 162 76 184 64 "
                   "C 160 50 104 50 60 64 Z", light(base, 0.5), "none", opacity=0.75)
        s.shine(88, 38, 40 if f == 2 else 30, 8, -8, 0.85 if f == 2 else 0.5)
        if f == 2:
            s.shine(190, 86, 12, 4, -8, 0.6)
        save(s, "%s%04d" % (name, f))


def batter_lumps(s, x, y, rng):
    k = rng.next()
    if k < 0.4:
        s.path(blob_path(x, y, 14, 8, n=6, wobble=0.2, seed=int(x)), "#fffaf0", "#c9b48a", 2.5)
    elif k < 0.7:
        s.circle(x, y, 9, "#ffb31a", "#d27a0e", 2.5)
    else:
        s.path(blob_path(x, y, 12, 7, n=6, wobble=0.2, seed=int(y)), "#ffe27a", "#c9a035", 2.5)
        s.circle(x + 14, y + 4, 2, "#3b2a22", "none")


def egg_lumps(s, x, y, rng):
    if rng.next() < 0.55:
        s.circle(x, y, 12, s.rad([(0, "#ffd45a"), (1, "#ff9f10")]), "#d27a0e", 2.5)
        s.shine(x - 4, y - 4, 4, 2, -30, 0.8)
    else:
        s.path(blob_path(x, y, 16, 9, n=6, wobble=0.2, seed=int(x + y)), "#fff8e6", "#d3c6a8", 2.5, opacity=0.9)


def bowl_ring(s, col):
    cx, cy = BOWL_C
    s.path(ell_d(cx, cy, *BOWL_O) + " " + ell_d(cx, cy, *BOWL_I),
           s.vgrad(light(col, 0.35), col), "auto", 5, extra='fill-rule="evenodd"', base=col)


def bowl_body(s, col):
    cx, cy = BOWL_C
    rx, ry = BOWL_O
    s.ellipse(cx, 252, 62, 10, shade(col, 0.75), "auto", 4, base=col)
    s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g A %g %g 0 0 1 %g %g Z" % (
        cx - rx, cy, cx - rx, cy + 90, cx - 80, 250, cx, 250, cx + 80, 250, cx + rx, cy + 90, cx + rx, cy,
        rx, ry, cx - rx, cy), s.lin([(0, light(col, 0.2)), (0.6, col), (1, shade(col, 0.82))], 0, 0, 1, 0),
        "auto", 5, base=col)
    s.path("M %g %g C %g %g %g %g %g %g" % (cx - rx + 22, cy + 70, cx - rx + 30, cy + 100, cx - 90, 226, cx - 60, 236),
           "none", "#ffffff", 7, opacity=0.5)


def bowls():
    cx, cy = BOWL_C
    for look, (col, inner) in enumerate(BOWL_LOOKS):
        s = Svg(BOWL_W, 200)
        bowl_body(s, col)
        s.ellipse(cx, cy, *BOWL_I, s.lin([(0, shade(inner, 0.82)), (0.5, inner), (1, "#ffffff")], 0, 0, 0, 1), "none")
        s.ellipse(cx, cy + 24, BOWL_I[0] * 0.7, BOWL_I[1] * 0.55, light(inner, 0.4), "none", opacity=0.6)
        bowl_ring(s, col)
        s.path("M %g %g A %g %g 0 0 1 %g %g" % (cx - 130, cy - 34, BOWL_O[0] - 8, BOWL_O[1] - 8, cx - 20, cy - BOWL_O[1] + 8),
               "none", "#ffffff", 5, opacity=0.6)
        save(s, "bowlB%04d" % look)
        s = Svg(BOWL_W, 140)
        s.group("translate(0 %d)" % -BOWL_F_Y)
        bowl_body(s, col)
        bowl_ring(s, col)
        # a cheerful band of dots on the front
        for i in range(7):
            a = math.radians(145 - i * 18.3)
            x = cx + 128 * math.cos(a)
            y = cy + 60 * math.sin(a) + 40
            s.circle(x, y, 7, "#ffffff", "none", opacity=0.75)
        s.end()
        save(s, "bowlF%04d" % look)


def whisk():
    s = Svg(80, 240)
    handle_c = "#ff8a5c"
    wire = "#9aa7b6"
    for k in (-1, -0.55, 0, 0.55, 1):
        w = 34 * k
        s.path("M %g 92 C %g 150 %g 236 40 236 C %g 236 %g 150 %g 92" % (40 - 6 * k, 40 + w * 1.2, 40 + w * 1.1,
                                                                       40 + w * 1.1, 40 + w * 1.2, 40 + 6 * k),
               "none", dark(wire, 0.6), 6)
    for k in (-1, -0.55, 0, 0.55, 1):
        w = 34 * k
        s.path("M %g 92 C %g 150 %g 236 40 236 C %g 236 %g 150 %g 92" % (40 - 6 * k, 40 + w * 1.2, 40 + w * 1.1,
                                                                       40 + w * 1.1, 40 + w * 1.2, 40 + 6 * k),
               "none", light(wire, 0.3), 3)
    s.rect(26, 4, 28, 96, 14, s.lin([(0, light(handle_c, 0.3)), (1, handle_c)], 0, 0, 1, 0), "auto", 4, base=handle_c)
    s.rect(30, 86, 20, 14, 4, wire, "auto", 3)
    s.shine(34, 40, 3, 24, 0, 0.6)
    save(s, "whisk0000")


def paddle_shape(s, w, h, blade_top, wood=WOOD):
    cx = w / 2
    s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (
        cx - 9, blade_top + 6, cx - 30, blade_top + 20, cx - 34, h - 40, cx - 24, h - 12,
        cx - 12, h - 2, cx + 12, h - 2, cx + 24, h - 12, cx + 34, h - 40, cx + 30, blade_top + 20,
        cx + 9, blade_top + 6, cx + 4, blade_top + 2, cx - 4, blade_top + 2, cx - 9, blade_top + 6),
        s.lin([(0, light(wood, 0.25)), (1, shade(wood, 0.88))], 0, 0, 1, 0), BROWN, 4)
    s.rect(cx - 9, 4, 18, blade_top + 12, 9, s.lin([(0, light(wood, 0.25)), (1, shade(wood, 0.88))], 0, 0, 1, 0), BROWN, 4)
    s.circle(cx, 18, 4, shade(wood, 0.6), "none")
    s.shine(cx - 12, (blade_top + h) / 2, 5, (h - blade_top) * 0.25, 0, 0.45)


def paddle():
    s = Svg(80, 240)
    paddle_shape(s, 80, 238, 140)
    save(s, "paddle0000")


def spin_hint():
    s = Svg(110, 110)
    col = "#ffcf3a"
    for a0 in (0, 180):
        a1 = a0 + 140
        r = 44
        x0, y0 = 55 + r * math.cos(math.radians(a0)), 55 + r * math.sin(math.radians(a0))
        x1, y1 = 55 + r * math.cos(math.radians(a1)), 55 + r * math.sin(math.radians(a1))
        d = "M %.1f %.1f A %d %d 0 0 1 %.1f %.1f" % (x0, y0, r, r, x1, y1)
        s.path(d, "none", dark(col, 0.6), 16)
        s.path(d, "none", col, 10)
        # arrow head pointing along the turn
        a = math.radians(a1)
        tx, ty = -math.sin(a), math.cos(a)
        nx, ny = math.cos(a), math.sin(a)
        hx, hy = x1 + tx * 14, y1 + ty * 14
        p = [(hx, hy), (x1 + nx * 14 - tx * 4, y1 + ny * 14 - ty * 4), (x1 - nx * 14 - tx * 4, y1 - ny * 14 - ty * 4)]
        s.path("M %.1f %.1f L %.1f %.1f L %.1f %.1f Z" % (p[0] + p[1] + p[2]), col, dark(col, 0.6), 4)
    save(s, "spin0000")


# --- eggs ---------------------------------------------------------------------------------------

def egg_shape(s, cx, cy, rx, ry, rot=0):
    s.group("rotate(%g %g %g)" % (rot, cx, cy))
    s.path("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (
        cx, cy - ry, cx + rx * 1.05, cy - ry, cx + rx * 1.1, cy + ry, cx, cy + ry,
        cx - rx * 1.1, cy + ry, cx - rx * 1.05, cy - ry, cx, cy - ry),
        s.rad([(0, "#ffffff"), (1, EGG_SHELL)], 0.38, 0.3, 0.8), "#b08a5a", 4)
    s.shine(cx - rx * 0.35, cy - ry * 0.35, rx * 0.2, ry * 0.28, -20, 0.85)
    s.end()


def egg_carton():
    for k in range(4):
        s = Svg(200, 110)
        box = "#f0c890"
        s.path("M 6 48 L 194 48 L 182 102 C 180 106 176 108 172 108 L 28 108 C 24 108 20 106 18 102 Z",
               s.vgrad(box, shade(box, 0.88)), "auto", 4, base=box)
        for i in range(3):
            cx = 40 + i * 60
            s.ellipse(cx, 50, 26, 9, shade(box, 0.7), "auto", 3, base=box)
            if i >= k:  # eggs are taken from the left
                egg_shape(s, cx, 28, 22, 26)
        s.path("M 6 48 L 194 48", "none", dark(box), 4)
        for i in range(2):
            s.path("M %g 60 L %g 100" % (70 + i * 60, 70 + i * 60), "none", shade(box, 0.78), 3)
        s.shine(40, 80, 20, 4, 0, 0.5)
        save(s, "egg%04d" % k)


def egg_crack():
    for f in range(3):
        s = Svg(100, 120)
        egg_shape(s, 50, 62, 36, 48)
        if f >= 1:
            pts = [(18, 58), (30, 50), (38, 62), (50, 50), (60, 62), (70, 52), (82, 60)]
            n = 5 if f == 1 else 7
            s.line(pts[:n], "#8a6238", 3.5)
        if f == 2:
            for x, y in ((24, 40), (80, 42)):
                s.line([(x, y), (x + (6 if x < 50 else -6), y - 8)], "#ffffff", 3, opacity=0.9)
        save(s, "aEgg%04d" % f)


def egg_break():
    # A third of a second at 24 fps, as long as the egg takes to reach the bowl: the shell opens, white and yolk
    # drop and flatten into the bowl, the shell halves fade. The last frame is empty, because the clip stays on it.
    frames = 8
    for f in range(frames):
        s = Svg(150, 150)
        if f < frames - 1:
            t = f / (frames - 2)
            spread = 8 + 34 * t
            drop = 22 + 78 * t
            squash = max(0.0, (f - 4) / 2.0)
            body = 0.95 - 0.4 * squash
            s.path(blob_path(75, drop + 18, 26 + 6 * t + 10 * squash, 18 + 8 * t - 8 * squash, n=8, wobble=0.14,
                             seed=f + 2), "#fffaf0", "#d3c6a8", 3, opacity=body)
            if f < frames - 2:
                s.circle(75, drop + 16, 14 - 2 * squash, s.rad([(0, "#ffd45a"), (1, "#ff9f10")]), "#d27a0e", 3,
                         opacity=body)
                s.shine(71, drop + 11, 4, 3, -30, 0.9 * body)
            fade = 1.0 if f < 3 else max(0.0, 1 - (f - 2) / 4.0)
            for side in (-1, 1):
                x = 75 + side * (24 + spread)
                rot = side * (18 + 40 * t)
                s.group("rotate(%g %g %g)" % (rot, x, 30), 'opacity="%g"' % fade)
                s.path("M %g 30 C %g 6 %g 4 %g 4 C %g 4 %g 6 %g 30 L %g 24 L %g 32 L %g 24 Z" % (
                    x - 26, x - 26, x - 10, x, x + 10, x + 26, x + 26, x + 14, x, x - 14),
                    s.rad([(0, "#ffffff"), (1, EGG_SHELL)]), "#b08a5a", 3.5)
                s.end()
        save(s, "bEgg%04d" % f)


# --- streams and falling bits ------------------------------------------------------------------

def stream(name, w, h, p0, p1, p2, width, col, frames, drops=True, outline=None):
    for f in range(frames):
        s = Svg(w, h)
        wob = 4 * math.sin(f * math.pi)
        x0, y0 = p0
        x1, y1 = p1
        x2, y2 = p2
        mid = ((x0 + x2) / 2 + wob, y1)
        path = ("M %g %g Q %g %g %g %g" % (x0, y0, x1 + wob, y1, x2, y2))
        s.path(path, "none", outline or dark(col, 0.75), width + 6)
        s.path(path, "none", col, width)
        s.path("M %g %g Q %g %g %g %g" % (x0 - width * 0.2, y0 + 4, x1 + wob - width * 0.25, y1, x2 - width * 0.25, y2 - 10),
               "none", "#ffffff", max(2, width * 0.22), opacity=0.6)
        if drops:
            rng = Rng(300 + f)
            for i in range(4):
                dx, dy = rng.uni(-26, 26), rng.uni(-18, 2)
                s.ellipse(x2 + dx, y2 + dy, 5, 6, col, outline or dark(col, 0.75), 2.5)
        del mid
        save(s, "%s%04d" % (name, f))


def milk_stream():
    # starts at the carton's spout as the carton tilts to -30 degrees about its pivot
    stream("aMilk", 210, 180, (194, 4), (130, 20), (100, 168), 14, "#ffffff", 3, outline="#b7c9dc")


def pepper_fall():
    for f in range(3):
        s = Svg(80, 120)
        rng = Rng(400 + f)
        for i in range(26):
            y = (rng.uni(0, 120) + f * 14) % 118
            x = 40 + (y / 120.0) * rng.uni(-26, 26)
            s.circle(x, y + 1, rng.uni(1.6, 3), ["#2b2220", "#5a4638"][i % 2], "none")
        save(s, "aPepper%04d" % f)


# --- effects -------------------------------------------------------------------------------------

def fog():
    n = 24
    for f in range(n):
        p = f / float(n)
        s = Svg(130, 160)
        y = 126 - 90 * p
        r = 20 + 24 * p
        alpha = min(1.0, (f + 1) / 4.0) * (1 - max(0.0, (p - 0.5) / 0.5)) * 0.95
        if alpha > 0.01:
            drift = 8 * math.sin(p * math.pi * 2)
            lobes = [(-0.55, 0.15, 0.62), (0.0, -0.2, 0.8), (0.55, 0.1, 0.66), (0.1, 0.3, 0.6)]
            s.group(extra='opacity="%.3f"' % alpha)
            for dx, dy, k in lobes:
                s.circle(65 + drift + dx * r, y + dy * r, r * k + 2.5, "#cfe0ee", "none")
            for dx, dy, k in lobes:
                s.circle(65 + drift + dx * r, y + dy * r, r * k, s.rad([(0, "#ffffff"), (1, "#eef5fb")]), "none")
            s.shine(65 + drift - r * 0.3, y - r * 0.35, r * 0.3, r * 0.12, -20, 0.9)
            s.end()
        save(s, "fog%04d" % f)


def star_eff():
    n = 12
    for f in range(n):
        s = Svg(70, 70)
        p = (f + 0.5) / float(n)
        k = math.sin(p * math.pi)
        if k > 0.05:
            r = 8 + 24 * k
            rot = 45 * p
            d = ""
            for i in range(8):
                a = math.radians(rot + i * 45 - 90)
                rr = r if i % 2 == 0 else r * 0.3
                d += ("M" if i == 0 else "L") + " %.1f %.1f " % (35 + rr * math.cos(a), 35 + rr * math.sin(a))
            s.circle(35, 35, r * 0.55, "#fff6b0", "none", opacity=0.45 * k)
            s.path(d + "Z", s.rad([(0, "#ffffff"), (0.5, "#fff27a"), (1, "#ffc83a")], 0.5, 0.5, 0.6), "#e59a00", 2.5)
            for i in range(4):
                a = math.radians(rot * 2 + i * 90 + 45)
                s.circle(35 + (r * 0.9) * math.cos(a), 35 + (r * 0.9) * math.sin(a), 2.2 * k, "#ffffff", "none")
        save(s, "starEff%04d" % f)


def bite():
    s = Svg(90, 90)
    pts = []
    n = 9
    for i in range(n):
        a = 2 * math.pi * i / n
        pts.append((45 + 38 * math.cos(a), 45 + 36 * math.sin(a)))
    d = "M %.1f %.1f " % pts[0]
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = 2 * math.pi * (i + 1) / n
        am = (a0 + a1) / 2
        cx, cy = 45 + 48 * math.cos(am), 45 + 46 * math.sin(am)
        d += "Q %.1f %.1f %.1f %.1f " % (cx, cy, pts[(i + 1) % n][0], pts[(i + 1) % n][1])
    s.path(d + "Z", "#ffffff", "none")
    save(s, "eat0000")


def next_btn():
    s = Svg(110, 110)
    col = "#52c96a"
    s.circle(55, 59, 48, shade(col, 0.7), "none")
    s.circle(55, 54, 48, s.rad([(0, light(col, 0.35)), (1, col)], 0.45, 0.35, 0.7), "auto", 5, base=col)
    s.path("M 38 32 L 78 54 L 38 76 Z", "#ffffff", dark(col, 0.6), 5)
    s.shine(38, 26, 16, 7, -25, 0.6)
    save(s, "nextBtn0000")


def main():
    for fn in (frypan, fcover, handle, pan_lid, oil_film, gas_range, grill, big_grill, burner, big_burner,
               power_knob, butter_pack, falling_butter, melted_butter, corn_kernel, corn_bag, salt_shaker,
               sugar_jar, milk_carton, pepper_shaker, m_salt, m_sugar, m_pepper, m_milk, m_eggs, bowls, whisk,
               paddle, spin_hint, egg_carton, egg_crack, egg_break, milk_stream, pepper_fall, fog, star_eff,
               bite, next_btn):
        fn()
    for i in (1, 2, 3):
        popcorn(i)
    sack("wheat0000", "#f4ead6", "#ffffff", wheat_icon)
    sack("pCorn0000", "#ffe9a6", "#ffd95a", corn_icon)
    m_mound("mWheat0000", 150, 80, "#fbf6ea", 31)
    m_mound("mPCorn0000", 140, 80, "#ffd95a", 33)
    mixture_frames("mixture", ["#e8c47e", "#f0cd8a", "#f6d698"], batter_lumps, "#fff6dc")
    mixture_frames("eMixture", ["#fff1c4", "#ffd75a", "#ffc62a"], egg_lumps, "#fffbe8")


if __name__ == "__main__":
    main()
