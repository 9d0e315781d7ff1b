"""The finished dishes, the popcorn buckets and the plates and bowls the decorated food sits in.

Stage geometry the pictures are drawn for (top-left corners, stage 480 x 800):
popcorn heap (91, 155) 300x220 over the bucket back (102, 294) 280x60 and front (102, 320) 280x280, whose
rim ellipse is centred at stage (242, 324); hotdog (149, 155) 180x340 on its stick (227, 300) 26x300, sauce
(190, 200); omelet (65, 200) 340x190, sauce (120, 215); soup (57, 280) 366x150 with the vegetables (150, 295);
spoon (-10, 450). Plates follow the back/front positions the dishes use, so every bowl's rim lies where its
front begins.
"""
import math

from artb_svg import dark, light, shade, mix, blob_path, ell_d, Rng
from artc_items import (WHITE, EYE, LEAF, ball, blob, leaf, star_d, heart_d, cute_face)

# --- popcorn -----------------------------------------------------------------------------------------

def puff(s, x, y, r, seed):
    rng = Rng(seed)
    col = "#fff8e6"
    for i in range(5):
        a = i * 1.25 + rng.uni(0, 0.5)
        s.circle(x + r * 0.55 * math.cos(a), y + r * 0.5 * math.sin(a), r * rng.uni(0.5, 0.62),
                 s.rad([(0, WHITE), (1, "#fde7b4")], 0.4, 0.35, 0.8), "#d9a54a", 2.5, base=col)
    s.circle(x + r * 0.1, y + r * 0.15, r * 0.18, "#ffc531", None, opacity=0.8)


def popcorn_heap(s):
    rng = Rng(42)
    pts = []
    for _ in range(95):
        a = rng.uni(math.pi, 2 * math.pi)
        k = math.sqrt(rng.next())
        x = 150 + 124 * k * math.cos(a)
        y = 168 + 150 * k * math.sin(a)
        pts.append((y, x))
    for x in range(26, 290, 22):
        pts.append((rng.uni(168, 196), x + rng.uni(-4, 4)))
    for i, (y, x) in enumerate(sorted(pts)):
        puff(s, x, y + 14, rng.uni(16, 22), 100 + i)


BUCKET_W, BUCKET_H = 280, 280
RIM_CX, RIM_RX, RIM_RY = 140, 136, 26


def bucket_outline():
    return ("M 4 4 A %g %g 0 0 0 276 4 L 238 266 Q 236 276 226 276 L 54 276 Q 44 276 42 266 Z"
            % (RIM_RX, RIM_RY))


def bucket_back(s):
    cy = 30
    s.ellipse(RIM_CX, cy, RIM_RX, RIM_RY, s.vgrad("#c9874f", "#e8b27a"), "#8a5230", 4, base="#8a5230")
    s.ellipse(RIM_CX, cy + 2, RIM_RX - 10, RIM_RY - 7, s.vgrad("#9e6238", "#d49a62"), None)


BUCKETS = [
    ("stripes", "#ff5a5f", WHITE), ("stripes", "#4dabf7", WHITE), ("dots", "#ffd43b", WHITE),
    ("hearts", "#ff8fab", WHITE), ("stars", "#63e6be", "#fff9db"), ("night", "#5f3dc4", "#ffe066"),
    ("smiley", "#ff9f43", "#fff4e0"), ("bunny", "#ffffff", "#ffa8c5"), ("clouds", "#74c0fc", WHITE),
    ("rainbow", None, None), ("bear", "#c0895a", "#f3d9b1"), ("strawberry", "#f03e3e", "#fff3bf"),
    ("badge", "#fab005", "#ff6b6b"),
]


def bucket_front(s, i, oy=0):
    kind, a, b = BUCKETS[i]
    out = bucket_outline()
    s.group("translate(0 %g)" % oy)
    clip = s.clip('<path d="%s"/>' % out)
    base = a or "#ffffff"
    s.path(out, base, "auto", 0 if kind == "rainbow" else 0.1, base=base)
    s.group(extra='clip-path="%s"' % clip)
    if kind == "stripes":
        for k in range(7):
            xt, xb = 4 + k * 40 + 10, 42 + k * 27.4 + 7
            s.path("M %g -10 L %g -10 L %g 290 L %g 290 Z" % (xt, xt + 20, xb + 14, xb), b, None)
    elif kind == "dots":
        for row in range(6):
            for c in range(7):
                s.circle(20 + c * 40 + (row % 2) * 20, 50 + row * 40, 9, b, None, opacity=0.95)
    elif kind == "hearts":
        for row in range(5):
            for c in range(5):
                s.path(heart_d(30 + c * 55 + (row % 2) * 27, 60 + row * 48, 13), b, None, opacity=0.9)
    elif kind == "stars":
        for row in range(5):
            for c in range(5):
                s.path(star_d(30 + c * 55 + (row % 2) * 27, 60 + row * 48, 15, 7), b, dark(a, 0.8), 2)
    elif kind == "night":
        s.path("M 120 90 A 40 40 0 1 0 168 150 A 32 32 0 1 1 120 90 Z", b, None)
        for x, y in ((60, 70), (210, 80), (80, 190), (200, 200), (150, 240), (40, 130), (230, 140)):
            s.path(star_d(x, y, 10, 4.5), b, None)
    elif kind == "rainbow":
        for k, c in enumerate(["#ff6b6b", "#ffa94d", "#ffe066", "#69db7c", "#74c0fc", "#b197fc"]):
            s.rect(-10, 20 + k * 44 - 30, 300, 46, 0, c, None)
    elif kind == "clouds":
        for x, y in ((70, 90), (200, 150), (100, 220)):
            s.path("M %g %g c -30 0 -30 -26 -6 -28 c 2 -22 34 -26 42 -8 c 20 -10 38 8 28 24 c 10 8 4 14 -6 14 Z"
                   % (x - 20, y), WHITE, None, opacity=0.95)
    elif kind == "strawberry":
        s.rect(-10, -10, 300, 50, 0, "#51cf66", None)
        for k in range(9):
            s.path("M %g 36 L %g 56 L %g 36 Z" % (k * 32 - 6, k * 32 + 10, k * 32 + 26), "#51cf66", None)
        rng = Rng(5)
        for row in range(6):
            for c in range(8):
                s.ellipse(24 + c * 34 + (row % 2) * 17, 84 + row * 34, 3.5, 5.5, b, None)
    s.end()
    # the face on the character buckets sits over the pattern
    if kind == "smiley":
        s.circle(140, 150, 62, "#ffd43b", "#e8590c", 5)
        s.ellipse(120, 135, 8, 13, EYE, None)
        s.ellipse(160, 135, 8, 13, EYE, None)
        s.path("M 108 166 Q 140 196 172 166", "none", EYE, 7)
        s.ellipse(96, 168, 10, 6, "#ff8fa3", None, opacity=0.8)
        s.ellipse(184, 168, 10, 6, "#ff8fa3", None, opacity=0.8)
    elif kind == "bunny":
        s.ellipse(110, 60, 14, 40, b, None, opacity=0.9)
        s.ellipse(170, 60, 14, 40, b, None, opacity=0.9)
        cute_face(s, 140, 160, 2.6)
    elif kind == "bear":
        s.circle(92, 92, 22, b, dark(a, 0.7), 4)
        s.circle(188, 92, 22, b, dark(a, 0.7), 4)
        s.ellipse(140, 178, 40, 30, b, dark(a, 0.7), 4)
        s.ellipse(140, 166, 12, 8, EYE, None)
        s.circle(112, 136, 8, EYE, None)
        s.circle(168, 136, 8, EYE, None)
        s.path("M 128 186 Q 140 196 152 186", "none", EYE, 4)
    elif kind == "badge":
        s.path(star_d(140, 150, 74, 38), b, dark(b, 0.7), 5)
        s.path(star_d(140, 150, 54, 28), light(b, 0.35), None)
        cute_face(s, 140, 152, 1.6)
    elif kind == "strawberry":
        cute_face(s, 140, 170, 2.2)
    stroke = dark(base if kind != "rainbow" else "#b197fc", 0.6)
    s.path(out, "none", stroke, 5)
    # rolled rim along the top edge
    s.path("M 4 4 A %g %g 0 0 0 276 4" % (RIM_RX, RIM_RY), "none", stroke, 14)
    s.path("M 4 4 A %g %g 0 0 0 276 4" % (RIM_RX, RIM_RY), "none", light(base if a else "#ffe066", 0.5), 8)
    s.shine(40, 120, 8, 60, -8, 0.35)
    s.end()


def bucket_icon(i):
    def draw(s):
        rng = Rng(9 + i)
        for k in range(9):
            puff(s, 40 + k * 25, 40 + rng.uni(-14, 6) + abs(k - 4) * 6, 22, 300 + k)
        bucket_front(s, i, 40)
    return draw


# --- hotdog, omelet, soup, spoon ------------------------------------------------------------------------

def hotdog(s):
    d = blob_path(90, 172, 74, 160, n=22, wobble=0.025, seed=11)
    s.path(d, s.rad([(0, "#f8cf7a"), (0.7, "#e59a3a"), (1, "#c46f22")], 0.4, 0.35, 0.8), "#8a4a1a", 5, base="#8a4a1a")
    rng = Rng(12)
    for _ in range(140):
        a = rng.uni(0, 2 * math.pi)
        k = math.sqrt(rng.next()) * 0.92
        x, y = 90 + 70 * k * math.cos(a), 172 + 154 * k * math.sin(a)
        s.path(blob_path(x, y, rng.uni(2.5, 5), rng.uni(2, 4), n=5, wobble=0.3, seed=int(x * y) % 97),
               "#fbe2a4" if rng.next() < 0.6 else "#c27a2c", None, opacity=0.85)
    s.shine(52, 110, 12, 60, -6, 0.45)


def stick(s):
    s.rect(3, 0, 20, 296, 10, s.lin([(0, "#f6d9a8"), (1, "#d9ad6e")], 0, 0, 1, 0), "#9a6a36", 3.5)
    s.path("M 9 20 L 9 280", "none", "#ffffff", 3, opacity=0.5)


def tint_stroke(s, d, w):
    """A sauce line in greys, so the tint the dish gives it becomes its colour."""
    s.path(d, "none", "#7d7d7d", w + 5)
    s.path(d, "none", "#dcdcdc", w)
    s.path(d, "none", "#ffffff", w * 0.3, opacity=0.95)


def hotdog_sauce(s):
    pts = [(6, 10), (78, 6), (4, 80), (80, 76), (4, 154), (78, 150), (6, 216)]
    d = "M %g %g" % pts[0]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        d += " Q %g %g %g %g" % ((x0 + x1) / 2 + (8 if x1 > x0 else -8), (y0 + y1) / 2 - 14, x1, y1)
    tint_stroke(s, d, 13)


def egg_sauce(s):
    pts = [(12, 30), (60, 14), (46, 62), (104, 28), (96, 80), (156, 30), (150, 82), (214, 36)]
    d = "M %g %g" % pts[0]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        d += " Q %g %g %g %g" % ((x0 + x1) / 2 + 10, (y0 + y1) / 2 - 10, x1, y1)
    tint_stroke(s, d, 12)


def omelet(s):
    d = "M 10 150 C 6 60 80 10 170 10 C 260 10 334 60 330 150 C 326 180 290 186 170 186 C 50 186 14 180 10 150 Z"
    s.path(d, s.rad([(0, "#fff09a"), (0.65, "#ffd43b"), (1, "#f2a81d")], 0.45, 0.3, 0.8), "#c98a10", 5, base="#c98a10")
    for x in (110, 170, 230):
        s.path("M %g 40 C %g 80 %g 130 %g 176" % (x, x - 14, x - 10, x - 20), "none", "#f0b42a", 4, opacity=0.5)
    s.shine(110, 50, 60, 16, -12, 0.55)
    s.circle(280, 110, 6, "#ffffff", None, opacity=0.5)


def soup(s):
    s.ellipse(183, 75, 180, 72, s.rad([(0, "#ffe3a6"), (0.7, "#f7c264"), (1, "#e8a23e")], 0.45, 0.4, 0.7),
              "#b8742a", 5, base="#b8742a")
    s.path("M 80 60 C 120 30 200 34 250 56 C 280 70 250 98 200 92 C 150 86 120 100 110 80",
           "none", "#fff3d6", 8, opacity=0.75)
    rng = Rng(31)
    for _ in range(14):
        x, y = 183 + rng.uni(-140, 140), 75 + rng.uni(-45, 45)
        if ((x - 183) / 160) ** 2 + ((y - 75) / 62) ** 2 < 1:
            leaf(s, x, y, rng.uni(0, 360), 9, 3, "#40c057", 0)
    s.shine(90, 34, 40, 9, -8, 0.5)


def mushroom_piece(s, x, y, k=1.0):
    s.path("M %g %g C %g %g %g %g %g %g Z" % (x - 16 * k, y, x - 16 * k, y - 20 * k, x + 16 * k, y - 20 * k, x + 16 * k, y),
           "#c98a52", "auto", 3)
    s.rect(x - 6 * k, y - 2, 12 * k, 14 * k, 4 * k, "#fff0d6", "#c9a27a", 3)
    s.shine(x - 6 * k, y - 12 * k, 4 * k, 2 * k, -20, 0.6)


def potato_piece(s, x, y, k=1.0):
    s.rect(x - 13 * k, y - 13 * k, 26 * k, 26 * k, 7 * k, s.rad([(0, "#fff3bf"), (1, "#f2c84b")], 0.4, 0.35, 0.8),
           "#c9961a", 3, extra='transform="rotate(%g %g %g)"' % ((x * 7) % 40 - 20, x, y))
    s.shine(x - 5 * k, y - 6 * k, 4 * k, 2 * k, -30, 0.6)


def broccoli_piece(s, x, y, k=1.0):
    s.rect(x - 5 * k, y - 2, 10 * k, 18 * k, 4 * k, "#8ce99a", "auto", 3)
    s.path(blob_path(x, y - 6 * k, 16 * k, 13 * k, n=11, wobble=0.2, seed=int(x) % 13 + 1), "#40c057", "auto", 3)
    s.circle(x - 5 * k, y - 10 * k, 2.5 * k, "#69db7c", None)


def vegetables(kind):
    piece = [mushroom_piece, potato_piece, broccoli_piece][kind]

    def draw(s):
        for x, y in ((34, 40), (90, 30), (146, 42), (62, 64), (120, 66)):
            piece(s, x, y)
    return draw


def spoon(s):
    s.group("rotate(-22 100 60)")
    s.rect(6, 52, 120, 16, 8, s.vgrad("#ffc9de", "#f783ac"), "#c2255c", 4, base="#c2255c")
    s.ellipse(158, 60, 38, 26, s.rad([(0, "#ffffff"), (1, "#c5d0da")], 0.4, 0.35, 0.8), "#7b8a99", 4, base="#7b8a99")
    s.ellipse(162, 62, 26, 16, "#e3e9ef", None)
    s.shine(150, 50, 12, 5, -10, 0.8)
    s.circle(24, 60, 4, WHITE, None, opacity=0.8)
    s.end()


# --- plates and bowls ---------------------------------------------------------------------------------

# Back and front top-left corners of each plate where the omelet sits; bowls (6 to 14) have a front.
PLATE_BACK = [(10, 210), (-30, 200), (4, 210), (15, 210), (8, 227), (20, 130), (10, 161), (5, 180), (50, 257),
              (50, 255), (50, 255), (20, 295), (30, 272), (5, 191), (30, 252)]
PLATE_FRONT = {6: (10, 315), 7: (5, 315), 8: (4, 335), 9: (40, 335), 10: (42, 335), 11: (20, 370), 12: (30, 350),
               13: (5, 330), 14: (29, 334)}
FLAT = [("#ffffff", "#74c0fc", "plain"), ("#e9b872", "#c98a52", "wood"), ("#fff0f6", "#ff8fab", "dots"),
        ("#fff9db", "#ffd43b", "flower"), ("#e6fcf5", "#63e6be", "stripes"), ("#fff0f6", "#ff6b81", "heart")]
FLAT_H = [240, 260, 240, 240, 210, 330]
BOWLS = {6: ("#c0895a", "bear"), 7: ("#ffffff", "bunny"), 8: ("#ff6b6b", "handles"), 9: ("#4dabf7", "dots"),
         10: ("#69db7c", "leaves"), 11: ("#ff9f43", "stripes"), 12: ("#9775fa", "stars"), 13: ("#ffd43b", "cat"),
         14: ("#ff5a5f", "bands")}
BOWL_DEPTH = 112
RIM_T = 12


def flat_plate(s, i):
    fill, rim, kind = FLAT[i]
    bx, _ = PLATE_BACK[i]
    w, h = 2 * (240 - bx), FLAT_H[i]
    cx, cy = w / 2, h / 2
    rx, ry = cx - 6, cy - 10
    if kind == "heart":
        d = heart_d(cx, cy + 4, rx * 0.98)
        s.group("translate(0 %g) scale(1 %g) translate(0 %g)" % (cy, (h - 12) / (rx * 2.0), -cy))
        s.path(heart_d(cx, cy + 10, rx * 0.98), shade(rim, 0.85), "auto", 5)
        s.path(d, rim, "auto", 5)
        s.path(heart_d(cx, cy + 8, rx * 0.78), fill, dark(rim, 0.8), 3)
        s.end()
        s.shine(cx - rx * 0.55, cy - ry * 0.5, 30, 12, -30, 0.5)
        return
    s.ellipse(cx, cy + 6, rx, ry, shade(rim, 0.82), "auto", 5)
    if kind == "flower":
        pts = []
        n = 14
        d = ""
        for k in range(n):
            a = 2 * math.pi * k / n
            d += "%s %.1f %.1f " % ("M" if k == 0 else "L", cx + (rx - 14) * math.cos(a), cy + (ry - 10) * math.sin(a))
        for k in range(n):
            a = 2 * math.pi * k / n
            s.ellipse(cx + (rx - 24) * math.cos(a), cy + (ry - 16) * math.sin(a), 34, 24, rim, "auto", 4)
        s.ellipse(cx, cy, rx - 22, ry - 16, rim, None)
    else:
        s.ellipse(cx, cy, rx, ry, s.vgrad(light(rim, 0.3), rim) if kind != "plain" else fill, "auto", 5, base=rim)
        if kind == "plain":
            s.ellipse(cx, cy, rx - 6, ry - 5, "none", rim, 8)
        if kind == "wood":
            for k in range(5):
                s.path("M %g %g Q %g %g %g %g" % (cx - rx + 40, cy - 60 + k * 30, cx, cy - 70 + k * 30, cx + rx - 40,
                                                 cy - 60 + k * 30), "none", "#c98a52", 2.5, opacity=0.6)
            s.rect(cx - rx - 2, cy - 18, 30, 36, 14, "#d9a066", "auto", 4)
    s.ellipse(cx, cy + 4, rx * 0.7, ry * 0.66, s.vgrad(shade(fill, 0.94), fill), dark(rim, 0.85), 3, base=rim)
    if kind == "dots":
        for k in range(22):
            a = 2 * math.pi * k / 22
            s.circle(cx + rx * 0.86 * math.cos(a), cy + ry * 0.84 * math.sin(a), 7, WHITE, None)
    if kind == "stripes":
        for k in range(24):
            a = 2 * math.pi * k / 24
            s.path("M %.1f %.1f L %.1f %.1f" % (cx + rx * 0.76 * math.cos(a), cy + ry * 0.74 * math.sin(a),
                                               cx + rx * 0.94 * math.cos(a), cy + ry * 0.92 * math.sin(a)),
                   "none", WHITE, 6)
    s.shine(cx - rx * 0.55, cy - ry * 0.55, 40, 10, -18, 0.6)


def bowl_geom(i):
    bx, by = PLATE_BACK[i]
    fx, fy = PLATE_FRONT[i]
    rx = 240 - bx - 4
    rcy = fy + 6 - by
    ry = 62 if BOWLS[i][1] in ("bear", "bunny", "cat") else rcy - 8
    return bx, by, fx, fy, rx, rcy, ry


def bowl_back(s, i):
    col, kind = BOWLS[i]
    bx, by, fx, fy, rx, rcy, ry = bowl_geom(i)
    cx = 240 - bx
    st = dark(col, 0.6) if col != "#ffffff" else "#c9a0b0"
    if kind == "bear":
        for ex in (cx - rx * 0.62, cx + rx * 0.62):
            s.circle(ex, rcy - ry - 20, 48, col, st, 5)
            s.circle(ex, rcy - ry - 20, 28, "#f3d9b1", None)
    elif kind == "bunny":
        for ex, a in ((cx - 80, -12), (cx + 80, 12)):
            s.ellipse(ex, rcy - ry - 16, 28, 56, col, st, 5, extra='transform="rotate(%g %g %g)"' % (a, ex, rcy - ry))
            s.ellipse(ex, rcy - ry - 16, 13, 42, "#ffc9de", None, extra='transform="rotate(%g %g %g)"' % (a, ex, rcy - ry))
    elif kind == "cat":
        for sx in (-1, 1):
            x0 = cx + sx * rx * 0.75
            s.path("M %g %g L %g %g L %g %g Z" % (x0 - 46 * sx, rcy - ry + 20, x0 + 6 * sx, rcy - ry - 66, x0 + 40 * sx,
                                                 rcy - ry + 30), col, st, 5)
            s.path("M %g %g L %g %g L %g %g Z" % (x0 - 26 * sx, rcy - ry + 14, x0 + 4 * sx, rcy - ry - 40, x0 + 24 * sx,
                                                 rcy - ry + 20), "#ffc9de", None)
    s.ellipse(cx, rcy, rx, ry, light(col, 0.25) if col != "#ffffff" else "#fff5f9", st, 5)
    s.ellipse(cx, rcy + 2, rx - RIM_T, ry - RIM_T * 0.7, s.vgrad(shade(light(col, 0.5), 0.8), light(col, 0.7)),
              dark(col, 0.8) if col != "#ffffff" else "#e0b0c0", 3)
    s.shine(cx - rx * 0.5, rcy - ry * 0.55, 40, 7, -8, 0.6)


def bowl_front(s, i):
    col, kind = BOWLS[i]
    bx, by, fx, fy, rx, rcy, ry = bowl_geom(i)
    w = 2 * (240 - fx)
    cx, cy = w / 2, 6
    st = dark(col, 0.6) if col != "#ffffff" else "#c9a0b0"
    bulge = max(0, w / 2 - rx - 6) if kind != "handles" else 0
    if kind == "handles":
        for sx in (-1, 1):
            hx = cx + sx * (rx + 14)
            s.rect(hx - 28, cy + 26, 56, 26, 13, col, st, 5)
    ix, iry = rx - RIM_T, ry - RIM_T * 0.7
    bottom = cy + ry + BOWL_DEPTH
    body = ("M %g %g L %g %g A %g %g 0 0 0 %g %g L %g %g C %g %g %g %g %g %g L %g %g C %g %g %g %g %g %g Z" % (
        cx - rx, cy, cx - ix, cy + 2, ix, iry, cx + ix, cy + 2, cx + rx, cy,
        cx + rx + bulge, cy + ry + 40, cx + rx * 0.7, bottom - 10, cx + rx * 0.45, bottom,
        cx - rx * 0.45, bottom, cx - rx * 0.7, bottom - 10, cx - rx - bulge, cy + ry + 40, cx - rx, cy))
    s.rect(cx - rx * 0.32, bottom - 10, rx * 0.64, 16, 8, shade(col, 0.8), st, 4)
    s.path(body, s.vgrad(col, shade(col, 0.86)), st, 5, base=col)
    clip = s.clip('<path d="%s"/>' % body)
    s.group(extra='clip-path="%s"' % clip)
    if kind == "dots":
        for r in range(3):
            for k in range(9):
                s.circle(cx - rx + 30 + k * rx / 4.2 + (r % 2) * 20, cy + ry * 0.8 + 20 + r * 34, 9, WHITE, None)
    elif kind == "leaves":
        for k in range(6):
            leaf(s, cx - rx + 40 + k * rx / 2.8, cy + ry + 30, -30 + (k % 2) * 60, 34, 11, "#2f9e44", 3)
    elif kind == "stripes":
        for r in range(3):
            s.rect(0, cy + ry * 0.9 + 16 + r * 30, w, 12, 0, WHITE, None, opacity=0.9)
    elif kind == "stars":
        for k in range(6):
            s.path(star_d(cx - rx + 40 + k * rx / 3, cy + ry + 30 + (k % 2) * 26, 14, 6.5), "#ffe066", None)
    elif kind == "bands":
        for r in range(4):
            s.rect(0, cy + ry * 0.8 + 10 + r * 34, w, 16, 0, WHITE if r % 2 == 0 else "#ffd43b", None)
    s.end()
    # the front rim band
    s.path("M %g %g L %g %g A %g %g 0 0 0 %g %g L %g %g A %g %g 0 0 1 %g %g Z" % (
        cx - rx, cy, cx - ix, cy + 2, ix, iry, cx + ix, cy + 2, cx + rx, cy, rx, ry, cx - rx, cy),
        light(col, 0.3) if col != "#ffffff" else "#fff5f9", st, 4)
    if kind in ("bear", "bunny", "cat"):
        fcy = cy + ry + 44
        cute_face(s, cx, fcy, 2.6)
        if kind == "bear":
            s.ellipse(cx, fcy + 10, 30, 20, "#f3d9b1", None, opacity=0.9)
            s.ellipse(cx, fcy + 4, 9, 6, EYE, None)
        if kind == "cat":
            for sx in (-1, 1):
                for dy in (-6, 6):
                    s.path("M %g %g L %g %g" % (cx + sx * 60, fcy + 6, cx + sx * 100, fcy + dy * 2), "none", EYE, 3)
    s.shine(cx - rx * 0.6, cy + ry + 30, 10, 26, 10, 0.4)


def plate_back(s, i):
    if i < 6:
        flat_plate(s, i)
    else:
        bowl_back(s, i)


def plate_size(i):
    bx, _ = PLATE_BACK[i]
    if i < 6:
        return 2 * (240 - bx), FLAT_H[i]
    bx, by, fx, fy, rx, rcy, ry = bowl_geom(i)
    return 2 * (240 - bx), int(rcy + ry + 8)


def front_size(i):
    bx, by, fx, fy, rx, rcy, ry = bowl_geom(i)
    return 2 * (240 - fx), int(6 + ry + BOWL_DEPTH + 12)


def plate_icon(i):
    """Back and front together, as the dish shows them."""
    bw, bh = plate_size(i)
    bx, by = PLATE_BACK[i]
    if i < 6:
        return bw, bh, lambda s: plate_back(s, i)
    fx, fy = PLATE_FRONT[i]
    fw, fh = front_size(i)
    x0 = min(bx, fx)
    w = max(bx + bw, fx + fw) - x0
    h = fy + fh - by

    def draw(s):
        s.group("translate(%g 0)" % (bx - x0))
        plate_back(s, i)
        s.end()
        s.group("translate(%g %g)" % (fx - x0, fy - by))
        bowl_front(s, i)
        s.end()
    return w, h, draw
