"""Drawers for the decoration items: fruit, sweets, flowers, face parts, stickers and side foods.

Each family is a list of (width, height, draw) where draw(s) paints into an Svg box of that size at the
origin. The same drawer makes the loose item in the decoration atlas and, scaled into a tile, its icon.
"""
import math

from artb_svg import dark, light, shade, mix, blob_path, smooth_closed, Rng

WHITE = "#ffffff"
CREAM = "#fff4e0"
RED = "#ff5a5f"
ORANGE = "#ff9f43"
YELLOW = "#ffd43b"
GREEN = "#69db7c"
LEAF = "#51cf66"
MINT = "#63e6be"
SKY = "#74c0fc"
BLUE = "#4dabf7"
PURPLE = "#b197fc"
PINK = "#ff8fab"
BROWN = "#a9714b"
CHOCO = "#8b5a3c"
EYE = "#4a2c22"


def star_d(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M " + " L ".join("%.1f %.1f" % p for p in pts) + " Z"


def heart_d(cx, cy, s):
    return ("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" % (
        cx, cy + s * 0.95,
        cx - s * 0.2, cy + s * 0.75, cx - s, cy + s * 0.25, cx - s, cy - s * 0.25,
        cx - s, cy - s * 0.85, cx - s * 0.2, cy - s * 0.95, cx, cy - s * 0.45,
        cx + s * 0.2, cy - s * 0.95, cx + s, cy - s * 0.85, cx + s, cy - s * 0.25,
        cx + s, cy + s * 0.25, cx + s * 0.2, cy + s * 0.75, cx, cy + s * 0.95))


def ball(s, cx, cy, r, col, sw=4):
    """A round shape with a gentle radial gradient and its one highlight."""
    s.circle(cx, cy, r, s.rad([(0, light(col, 0.35)), (1, col)], 0.4, 0.35, 0.75), "auto", sw, base=col)
    s.shine(cx - r * 0.35, cy - r * 0.4, r * 0.28, r * 0.16, -30, 0.6)


def blob(s, cx, cy, rx, ry, col, sw=4, seed=1, wobble=0.08, n=9):
    s.path(blob_path(cx, cy, rx, ry, n=n, wobble=wobble, seed=seed),
           s.rad([(0, light(col, 0.35)), (1, col)], 0.4, 0.35, 0.75), "auto", sw, base=col)


def cute_face(s, cx, cy, k=1.0, blush=True):
    """Two dot eyes, a little smile and pink cheeks: what makes any sticker friendly."""
    s.circle(cx - 9 * k, cy - 2 * k, 3.2 * k, EYE, None)
    s.circle(cx + 9 * k, cy - 2 * k, 3.2 * k, EYE, None)
    s.circle(cx - 10 * k, cy - 3.5 * k, 1.1 * k, WHITE, None)
    s.circle(cx + 8 * k, cy - 3.5 * k, 1.1 * k, WHITE, None)
    s.path("M %g %g Q %g %g %g %g" % (cx - 5 * k, cy + 4 * k, cx, cy + 9 * k, cx + 5 * k, cy + 4 * k),
           "none", EYE, 2.4 * k)
    if blush:
        s.ellipse(cx - 16 * k, cy + 4 * k, 4.5 * k, 3 * k, "#ff8fa3", None, opacity=0.7)
        s.ellipse(cx + 16 * k, cy + 4 * k, 4.5 * k, 3 * k, "#ff8fa3", None, opacity=0.7)


def leaf(s, x, y, ang, ln, wd, col=LEAF, sw=3):
    s.group("translate(%g %g) rotate(%g)" % (x, y, ang))
    s.path("M 0 0 C %g %g %g %g %g 0 C %g %g %g %g 0 0 Z" % (ln * 0.3, -wd, ln * 0.7, -wd, ln, ln * 0.7, wd, ln * 0.3, wd),
           col, "auto", sw)
    s.path("M 2 0 L %g 0" % (ln * 0.8), "none", dark(col, 0.75), 2)
    s.end()


# --- category 1: fruit -----------------------------------------------------------------------------

def strawberry(s):
    d = "M 40 76 C 18 66 8 44 10 30 C 12 18 26 14 40 18 C 54 14 68 18 70 30 C 72 44 62 66 40 76 Z"
    s.path(d, s.rad([(0, light(RED, 0.3)), (1, "#f03e3e")], 0.4, 0.35, 0.8), "auto", 4, base="#f03e3e")
    for x, y in ((26, 32), (40, 30), (54, 32), (32, 46), (48, 46), (40, 60), (24, 44), (56, 44)):
        s.ellipse(x, y, 1.8, 2.8, "#fff3b0", None)
    for a in (-60, -20, 20, 60):
        leaf(s, 40, 18, a - 90, 18, 6, LEAF, 2.5)
    s.rect(37, 2, 6, 14, 3, "#40c057", "auto", 2.5)
    s.shine(25, 28, 6, 3.5, -30, 0.6)


def cherry(s):
    s.path("M 26 56 C 30 30 40 16 52 8", "none", "#5c940d", 4)
    s.path("M 58 60 C 56 36 54 20 52 8", "none", "#5c940d", 4)
    leaf(s, 52, 8, -20, 22, 7)
    ball(s, 24, 60, 15, "#e03131")
    ball(s, 58, 62, 15, "#e03131")


def citrus_slice(col, flesh):
    def draw(s):
        s.circle(40, 40, 34, col, "auto", 4)
        s.circle(40, 40, 28, light(flesh, 0.55), dark(flesh, 0.8), 2)
        for i in range(8):
            a = math.radians(i * 45 + 22.5)
            a1, a2 = a - 0.33, a + 0.33
            s.path("M 40 40 L %.1f %.1f A 24 24 0 0 1 %.1f %.1f Z" % (
                40 + 24 * math.cos(a1), 40 + 24 * math.sin(a1), 40 + 24 * math.cos(a2), 40 + 24 * math.sin(a2)),
                flesh, None)
        s.circle(40, 40, 3, light(flesh, 0.6), None)
        s.shine(27, 24, 8, 4, -35, 0.55)
    return draw


def kiwi(s):
    s.ellipse(40, 40, 34, 32, "#8c6d46", "auto", 4)
    s.ellipse(40, 40, 29, 27, s.rad([(0, "#d8f5a2"), (1, "#82c91e")], 0.5, 0.5, 0.6), "#5c940d", 2)
    s.ellipse(40, 40, 9, 8, "#f4fce3", None)
    for i in range(12):
        a = math.radians(i * 30)
        s.ellipse(40 + 15 * math.cos(a), 40 + 14 * math.sin(a), 1.6, 3, "#2b2b2b", None,
                  extra='transform="rotate(%g %.1f %.1f)"' % (i * 30 + 90, 40 + 15 * math.cos(a), 40 + 14 * math.sin(a)))
    s.shine(28, 24, 8, 4, -35, 0.5)


def banana(s):
    d = "M 12 22 C 14 56 44 74 72 58 C 76 56 76 50 72 50 C 48 58 26 46 22 20 C 22 14 12 14 12 22 Z"
    s.path(d, s.lin([(0, "#fff3a0"), (1, "#fcc419")], 0, 0, 0, 1), "#c98f00", 4, base="#c98f00")
    s.path("M 18 26 C 22 48 42 60 64 56", "none", "#e8b100", 2.5, opacity=0.7)
    s.rect(11, 10, 10, 10, 3, "#8b5a3c", "auto", 2.5)
    s.circle(73, 54, 3, "#5a3a2a", None)
    s.shine(24, 36, 3, 9, -30, 0.6)


def grapes(s):
    s.path("M 40 14 C 42 8 46 4 52 2", "none", "#5c940d", 4)
    leaf(s, 44, 12, -30, 22, 7)
    for x, y in ((26, 26), (40, 24), (54, 26), (33, 40), (47, 40), (26, 54), (40, 54), (54, 54), (33, 67), (47, 67)):
        ball(s, x, y, 10, "#9c6ade", 3)


def blueberries(s):
    for x, y in ((26, 46), (54, 46), (40, 26)):
        ball(s, x, y, 16, "#4c6ef5", 3.5)
        s.path(star_d(x, y - 9, 4.5, 2, 5), "#364fc7", None)


def apple_slice(s):
    d = "M 40 72 C 16 72 6 54 8 38 C 10 22 22 14 34 18 C 38 19 42 19 46 18 C 58 14 70 22 72 38 C 74 54 64 72 40 72 Z"
    s.path(d, "#fa5252", "auto", 4)
    s.path("M 40 66 C 22 66 14 52 16 40 C 18 28 28 24 40 26 C 52 24 62 28 64 40 C 66 52 58 66 40 66 Z", "#fff9db", None)
    s.ellipse(34, 44, 2.5, 4, CHOCO, None)
    s.ellipse(46, 44, 2.5, 4, CHOCO, None)
    s.path("M 40 18 C 40 12 42 8 44 4", "none", CHOCO, 4)
    leaf(s, 43, 8, -15, 18, 6)


def watermelon(s):
    s.path("M 6 20 A 34 34 0 0 0 74 20 Z", "#51cf66", "auto", 4)
    s.path("M 12 20 A 28 28 0 0 0 68 20 Z", "#fff3f3", None)
    s.path("M 16 20 A 24 24 0 0 0 64 20 Z", "#ff6b6b", None)
    for x, y in ((28, 28), (40, 36), (52, 28), (34, 24), (46, 24)):
        s.ellipse(x, y, 1.8, 3, "#2b2b2b", None)
    s.shine(26, 24, 6, 2.5, 20, 0.5)


def pineapple(s):
    for a in (-30, 0, 30):
        leaf(s, 40, 26, a - 90, 22, 6, "#37b24d")
    body = '<rect x="18" y="24" width="44" height="50" rx="16"/>'
    s.rect(18, 24, 44, 50, 16, s.rad([(0, "#ffe066"), (1, "#fab005")], 0.4, 0.35, 0.8), "auto", 4, base="#f59f00")
    s.group(extra='clip-path="%s"' % s.clip(body))
    for i in range(5):
        s.path("M %g 20 L %g 80" % (4 + i * 14, 34 + i * 14), "none", "#e8590c", 1.8, opacity=0.45)
        s.path("M %g 20 L %g 80" % (76 - i * 14, 46 - i * 14), "none", "#e8590c", 1.8, opacity=0.45)
    s.end()
    s.rect(18, 24, 44, 50, 16, "none", dark("#f59f00"), 4)
    s.shine(28, 36, 5, 8, -10, 0.5)


FRUIT = [(80, 80, strawberry), (80, 80, cherry), (80, 80, citrus_slice("#ff922b", "#ffa94d")),
         (80, 80, kiwi), (80, 80, banana), (80, 80, grapes), (80, 80, blueberries), (80, 80, apple_slice),
         (80, 60, watermelon), (80, 80, pineapple)]


# --- category 2: sweets ------------------------------------------------------------------------------

def lollipop(cols):
    def draw(s):
        s.rect(37, 44, 6, 34, 3, WHITE, "#adb5bd", 2.5)
        s.circle(40, 30, 26, cols[0], "auto", 4)
        d = "M 40 30 "
        for i in range(1, 40):
            a = i * 0.45
            r = i * 0.6
            d += "L %.1f %.1f " % (40 + r * math.cos(a), 30 + r * math.sin(a))
        s.path(d, "none", cols[1], 5)
        s.shine(28, 18, 7, 4, -35, 0.6)
    return draw


def wrapped(col):
    def draw(s):
        s.path("M 22 40 L 4 26 L 8 40 L 4 54 Z", light(col, 0.2), "auto", 3, base=col)
        s.path("M 58 40 L 76 26 L 72 40 L 76 54 Z", light(col, 0.2), "auto", 3, base=col)
        s.ellipse(40, 40, 22, 17, s.rad([(0, light(col, 0.4)), (1, col)], 0.4, 0.35, 0.8), "auto", 4, base=col)
        for x in (32, 40, 48):
            s.path("M %g 25 L %g 55" % (x, x - 4), "none", WHITE, 3, opacity=0.7)
        s.shine(33, 31, 6, 3, -20, 0.7)
    return draw


def gummy(col):
    def draw(s):
        p = s.rad([(0, light(col, 0.45)), (1, col)], 0.4, 0.35, 0.8)
        st = dark(col, 0.7)
        for cx, cy, r in ((27, 16, 8), (53, 16, 8), (24, 46, 9), (56, 46, 9), (28, 70, 9), (52, 70, 9)):
            s.circle(cx, cy, r, p, st, 3.5)
        s.ellipse(40, 50, 18, 23, p, st, 3.5)
        s.circle(40, 26, 16, p, st, 3.5)
        cute_face(s, 40, 26, 0.55, False)
        s.shine(32, 40, 4, 7, -10, 0.6)
    return draw


def macaron(col):
    def draw(s):
        st = dark(col, 0.7)
        s.path("M 8 52 C 8 40 72 40 72 52 C 72 66 8 66 8 52 Z", s.vgrad(light(col, 0.2), col), st, 4)
        s.path("M 10 44 Q 15 50 20 44 Q 25 50 30 44 Q 35 50 40 44 Q 45 50 50 44 Q 55 50 60 44 Q 65 50 70 44 L 70 40 L 10 40 Z",
               CREAM, "#e0c9a6", 2.5)
        s.path("M 8 38 C 8 14 72 14 72 38 C 72 44 8 44 8 38 Z", s.vgrad(light(col, 0.4), col), st, 4)
        s.shine(26, 24, 10, 3.5, -8, 0.65)
    return draw


def choco_heart(s):
    s.path(heart_d(40, 40, 32), s.rad([(0, "#b07a55"), (1, "#6f4328")], 0.4, 0.35, 0.8), "auto", 4, base="#6f4328")
    s.path(heart_d(40, 40, 22), "none", "#c99670", 2.5, opacity=0.7)
    s.shine(27, 27, 7, 4, -35, 0.5)


def marshmallow(s):
    s.rect(14, 20, 52, 44, 18, s.vgrad("#fff0f6", "#fcc2d7"), "auto", 4, base="#f783ac")
    s.ellipse(40, 24, 24, 6, "#fff5f9", None, opacity=0.8)
    cute_face(s, 40, 44, 0.7)


def donut(s):
    ring = "M 8 40 A 32 32 0 1 0 72 40 A 32 32 0 1 0 8 40 Z M 30 40 A 10 10 0 1 1 50 40 A 10 10 0 1 1 30 40 Z"
    s.path(ring, "#e0a96d", "auto", 4, extra='fill-rule="evenodd"')
    icing = blob_path(40, 40, 27, 27, n=10, wobble=0.08, seed=3) + " M 28 40 A 12 12 0 1 1 52 40 A 12 12 0 1 1 28 40 Z"
    s.path(icing, "#ff8fab", "auto", 3, extra='fill-rule="evenodd"')
    rng = Rng(7)
    cols = ["#ffd43b", "#74c0fc", WHITE, "#69db7c", "#b197fc"]
    for i in range(18):
        a = rng.uni(0, 2 * math.pi)
        r = rng.uni(16, 24)
        x, y = 40 + r * math.cos(a), 40 + r * math.sin(a)
        b = rng.uni(0, 3.1)
        s.path("M %.1f %.1f L %.1f %.1f" % (x - 3 * math.cos(b), y - 3 * math.sin(b), x + 3 * math.cos(b), y + 3 * math.sin(b)),
               "none", cols[i % 5], 3)
    s.shine(24, 22, 7, 3.5, -35, 0.6)


def candy_cane(s):
    d = "M 30 76 L 30 30 C 30 12 56 12 56 30 L 56 36"
    s.path(d, "none", dark(RED, 0.7), 16)
    s.path(d, "none", WHITE, 11)
    s.path(d, "none", "#f03e3e", 11, extra='stroke-dasharray="7 7"')
    s.path("M 34 70 L 34 34", "none", WHITE, 2.5, opacity=0.6)


def star_cookie(s):
    s.path(star_d(40, 42, 36, 19), "#e9b872", "auto", 5)
    s.path(star_d(40, 42, 28, 14), "#fff3bf", None)
    for x, y in ((40, 30), (30, 44), (50, 44), (40, 52)):
        s.circle(x, y, 2.5, "#ff8fab", None)
    s.shine(32, 26, 5, 3, -30, 0.5)


def cupcake(s):
    s.path("M 16 46 L 22 76 L 58 76 L 64 46 Z", "#74c0fc", "auto", 4)
    for x in (26, 34, 42, 50):
        s.path("M %g 48 L %g 74" % (x + 2, x + 4), "none", WHITE, 2.5, opacity=0.6)
    s.path("M 12 48 C 6 36 18 26 26 28 C 28 14 52 14 54 28 C 62 26 74 36 68 48 Z", "#fff0f6", "#e64980", 4)
    ball(s, 40, 14, 8, "#e03131", 3)
    s.shine(28, 34, 7, 3, -20, 0.7)


def cream_dollop(s):
    d = ("M 12 70 C 4 62 10 52 20 52 C 14 42 22 32 32 36 C 30 24 38 14 42 6 C 48 16 54 26 50 36 "
         "C 60 32 68 42 60 52 C 70 52 76 62 68 70 Z")
    s.path(d, s.vgrad("#fff5f9", "#ffc9de"), "#e64980", 4, base="#e64980")
    s.path("M 20 60 C 32 56 48 56 60 60", "none", "#f783ac", 3)
    s.path("M 28 46 C 36 42 46 42 52 46", "none", "#f783ac", 3)
    ball(s, 46, 10, 8, "#e03131", 3)
    s.shine(30, 44, 6, 3, -20, 0.9)


SWEETS = [(80, 80, lollipop((PINK, WHITE))), (80, 80, lollipop((SKY, WHITE))), (80, 80, lollipop((YELLOW, "#ff6b6b"))),
          (80, 80, wrapped("#ff6b6b")), (80, 80, wrapped("#51cf66")), (80, 80, wrapped("#9775fa")),
          (80, 80, gummy("#ff6b6b")), (80, 80, gummy("#69db7c")), (80, 80, gummy("#ffd43b")),
          (80, 80, macaron("#ffa8c5")), (80, 80, macaron("#96f2d7")), (80, 80, macaron("#d0bfff")),
          (80, 80, choco_heart), (80, 80, marshmallow), (80, 80, donut), (80, 80, candy_cane),
          (80, 80, star_cookie), (80, 80, cupcake), (80, 80, cream_dollop)]


# --- category 4: flowers and leaves --------------------------------------------------------------------

def daisy(petal, centre):
    def draw(s):
        for i in range(8):
            a = i * 45
            s.group("rotate(%g 40 40)" % a)
            s.ellipse(40, 18, 9, 16, petal, "auto", 3)
            s.end()
        ball(s, 40, 40, 12, centre, 3)
    return draw


def tulip(col):
    def draw(s):
        s.path("M 40 44 C 40 58 40 68 40 78", "none", "#37b24d", 5)
        leaf(s, 40, 74, -50, 26, 7)
        d = "M 20 16 L 30 26 L 40 12 L 50 26 L 60 16 C 64 36 56 48 40 48 C 24 48 16 36 20 16 Z"
        s.path(d, s.rad([(0, light(col, 0.35)), (1, col)], 0.4, 0.35, 0.8), "auto", 4, base=col)
        s.shine(30, 30, 4, 8, -10, 0.55)
    return draw


def sunflower(s):
    for i in range(12):
        s.group("rotate(%g 40 40)" % (i * 30))
        s.ellipse(40, 14, 7, 14, "#ffd43b", "auto", 3)
        s.end()
    s.circle(40, 40, 17, "#8b5a3c", "auto", 3.5)
    for i in range(10):
        a = i * 2.4
        r = 3 + i * 1.2
        s.circle(40 + r * math.cos(a), 40 + r * math.sin(a), 1.6, "#5a3a2a", None)
    cute_face(s, 40, 40, 0.45, False)


def rose(s):
    leaf(s, 40, 58, 160, 26, 8)
    leaf(s, 40, 58, 20, 26, 8)
    s.circle(40, 38, 26, s.rad([(0, "#ff8787"), (1, "#e03131")], 0.4, 0.35, 0.8), "auto", 4, base="#e03131")
    for r, a0 in ((18, 0.3), (11, 1.8), (5, 3.5)):
        s.path("M %.1f %.1f A %g %g 0 1 1 %.1f %.1f" % (40 + r * math.cos(a0), 38 + r * math.sin(a0), r, r,
                                                       40 + r * math.cos(a0 + 4.5), 38 + r * math.sin(a0 + 4.5)),
               "none", "#a61e1e", 3)
    s.shine(28, 24, 6, 3, -35, 0.5)


def blossom(s):
    for i in range(5):
        s.group("rotate(%g 40 40)" % (i * 72))
        s.path("M 40 40 C 24 30 26 8 36 6 L 40 12 L 44 6 C 54 8 56 30 40 40 Z", "#ffc9de", "#e64980", 3)
        s.end()
    s.circle(40, 40, 7, "#ffe066", "auto", 2.5)


def clover(s):
    s.path("M 40 44 C 44 58 50 66 58 76", "none", "#2f9e44", 5)
    for a in (-90, 30, 150):
        s.group("rotate(%g 40 40)" % (a + 90))
        s.path(heart_d(40, 22, 14), "#51cf66", "auto", 3.5)
        s.end()
    s.shine(34, 20, 4, 2.5, -30, 0.5)


def parsley(s):
    s.path("M 40 78 C 40 60 36 46 30 34", "none", "#2f9e44", 4)
    s.path("M 40 62 C 46 50 52 40 56 32", "none", "#2f9e44", 4)
    for cx, cy, r, sd in ((28, 26, 14, 1), (54, 26, 13, 2), (42, 14, 12, 3)):
        s.path(blob_path(cx, cy, r, r, n=11, wobble=0.22, seed=sd), "#40c057", "auto", 3)


def mint(s):
    leaf(s, 40, 70, -120, 50, 16, "#38d9a9", 3.5)
    leaf(s, 40, 70, -60, 50, 16, "#20c997", 3.5)
    leaf(s, 40, 70, -90, 40, 13, "#63e6be", 3.5)


def forget_me_not(s):
    for cx, cy in ((26, 30), (54, 30), (40, 54)):
        for i in range(5):
            a = math.radians(i * 72 - 90)
            s.circle(cx + 9 * math.cos(a), cy + 9 * math.sin(a), 7, "#74c0fc", "auto", 2.5)
        s.circle(cx, cy, 4.5, "#ffe066", "auto", 2)


FLOWERS = [(80, 80, daisy(WHITE, "#ffd43b")), (80, 80, daisy("#ffa8c5", "#ffd43b")), (80, 80, tulip("#ff6b6b")),
           (80, 80, tulip("#ffd43b")), (80, 80, sunflower), (80, 80, rose), (80, 80, blossom), (80, 80, clover),
           (80, 80, parsley), (80, 80, mint), (80, 80, forget_me_not)]


# --- category 5: faces for the hotdog ----------------------------------------------------------------

def eyes(s):
    for x in (24, 66):
        s.circle(x, 30, 17, WHITE, "#5a3a2a", 4)
        s.circle(x + 3, 33, 9, EYE, None)
        s.circle(x + 6, 29, 3.5, WHITE, None)


def happy_eyes(s):
    for x in (22, 68):
        s.path("M %g 36 Q %g 14 %g 36" % (x - 14, x, x + 14), "none", EYE, 7)
    for x in (14, 76):
        s.ellipse(x, 48, 8, 5, "#ff8fa3", None, opacity=0.8)


def smile(s):
    s.path("M 10 14 Q 45 46 80 14 Q 45 30 10 14 Z", "#e8590c", "#5a3a2a", 4)
    s.path("M 18 18 Q 45 30 72 18", "none", WHITE, 4)


def tongue_mouth(s):
    s.path("M 12 12 Q 45 12 78 12 Q 76 58 45 58 Q 14 58 12 12 Z", "#862e2e", "#5a3a2a", 4)
    s.path("M 28 46 Q 45 30 62 46 Q 58 58 45 58 Q 32 58 28 46 Z", "#ff6b81", None)
    s.rect(20, 12, 50, 8, 3, WHITE, None)


def mustache(s):
    d = ("M 45 20 C 38 10 26 8 18 14 C 10 20 6 30 2 26 C 4 38 18 42 30 34 C 36 30 42 28 45 28 "
         "C 48 28 54 30 60 34 C 72 42 86 38 88 26 C 84 30 80 20 72 14 C 64 8 52 10 45 20 Z")
    s.path(d, "#5c3a21", "#3b2414", 3.5)
    s.shine(28, 20, 8, 3, -15, 0.35)


def glasses(s):
    for x in (22, 68):
        s.circle(x, 28, 19, "#d0ebff", "#364fc7", 6, opacity=None, extra='fill-opacity="0.55"')
        s.shine(x - 6, 20, 6, 3, -30, 0.7)
    s.path("M 40 24 Q 45 18 50 24", "none", "#364fc7", 5)


def bow(s):
    col = "#ff6b81"
    s.path("M 45 30 L 8 8 C 2 20 2 40 8 52 Z", s.vgrad(light(col, 0.3), col), "auto", 4, base=col)
    s.path("M 45 30 L 82 8 C 88 20 88 40 82 52 Z", s.vgrad(light(col, 0.3), col), "auto", 4, base=col)
    s.rect(36, 20, 18, 20, 7, col, "auto", 4)
    for x, y in ((20, 22), (18, 38), (70, 22), (72, 38)):
        s.circle(x, y, 3, WHITE, None, opacity=0.9)


def crown(s):
    d = "M 8 56 L 6 16 L 26 32 L 45 6 L 64 32 L 84 16 L 82 56 Z"
    s.path(d, s.vgrad("#ffe066", "#fab005"), "auto", 4, base="#f08c00")
    s.rect(8, 48, 74, 12, 4, "#f59f00", "auto", 3)
    for x, c in ((26, "#e03131"), (45, "#4dabf7"), (64, "#51cf66")):
        s.circle(x, 42, 5, c, "auto", 2)
    for x, y in ((6, 16), (45, 6), (84, 16)):
        s.circle(x, y, 4.5, WHITE, "#f08c00", 2.5)
    s.shine(22, 38, 4, 8, -10, 0.5)


FACES = [(90, 60, eyes), (90, 60, happy_eyes), (90, 50, smile), (90, 64, tongue_mouth), (90, 44, mustache),
         (90, 56, glasses), (90, 60, bow), (90, 64, crown)]


# --- category 7: stickers ------------------------------------------------------------------------------

STAR_COLS = ["#ffd43b", "#ff6b6b", "#4dabf7", "#69db7c", "#b197fc", "#ff922b"]
HEART_COLS = ["#ff6b81", "#f06595", "#e03131", "#b197fc", "#ffa94d", "#74c0fc"]


def star_sticker(col, face):
    def draw(s):
        s.path(star_d(30, 32, 28, 14), s.rad([(0, light(col, 0.4)), (1, col)], 0.4, 0.35, 0.8), "auto", 4, base=col)
        if face:
            cute_face(s, 30, 33, 0.55, True)
        s.shine(22, 22, 5, 3, -35, 0.6)
    return draw


def heart_sticker(col, face):
    def draw(s):
        s.path(heart_d(30, 30, 25), s.rad([(0, light(col, 0.4)), (1, col)], 0.4, 0.35, 0.8), "auto", 4, base=col)
        if face:
            cute_face(s, 30, 30, 0.55, False)
        s.shine(20, 20, 6, 3.5, -35, 0.6)
    return draw


def sprinkles(cols, kind, seed):
    def draw(s):
        rng = Rng(seed)
        for i in range(16):
            x, y = rng.uni(10, 50), rng.uni(10, 50)
            c = cols[i % len(cols)]
            if kind == "jimmy":
                a = rng.uni(0, math.pi)
                s.path("M %.1f %.1f L %.1f %.1f" % (x - 5 * math.cos(a), y - 5 * math.sin(a), x + 5 * math.cos(a), y + 5 * math.sin(a)),
                       "none", dark(c, 0.75), 6.5)
                s.path("M %.1f %.1f L %.1f %.1f" % (x - 5 * math.cos(a), y - 5 * math.sin(a), x + 5 * math.cos(a), y + 5 * math.sin(a)),
                       "none", c, 4)
            elif kind == "pearl":
                s.circle(x, y, 4.5, s.rad([(0, WHITE), (1, c)], 0.35, 0.3, 0.8), dark(c, 0.8), 1.5)
            else:
                s.path(star_d(x, y, 6, 3, 5, rng.uni(0, 70)), c, "auto", 1.5)
    return draw


def gem(col, shape):
    def draw(s):
        if shape == 0:
            d = "M 14 22 L 22 10 L 38 10 L 46 22 L 30 50 Z"
            s.path(d, s.lin([(0, light(col, 0.5)), (1, col)], 0, 0, 1, 1), "auto", 3.5, base=col)
            s.path("M 14 22 L 46 22 M 22 10 L 26 22 L 30 50 L 34 22 L 38 10", "none", dark(col, 0.8), 2)
        else:
            s.path("M 30 6 L 52 30 L 30 54 L 8 30 Z", s.lin([(0, light(col, 0.5)), (1, col)], 0, 0, 1, 1), "auto", 3.5, base=col)
            s.path("M 30 6 L 30 54 M 8 30 L 52 30", "none", light(col, 0.4), 2)
        s.shine(24, 18, 4, 2.5, -35, 0.8)
    return draw


def moon(s):
    s.path("M 40 6 A 24 24 0 1 0 54 44 A 19 19 0 1 1 40 6 Z", "#ffe066", "auto", 4)
    s.circle(24, 34, 2.5, EYE, None)
    s.path("M 22 42 Q 27 46 32 42", "none", EYE, 2)


def sun(s):
    for i in range(10):
        s.group("rotate(%g 30 30)" % (i * 36))
        s.path("M 30 2 L 35 12 L 25 12 Z", "#ff922b", "auto", 2.5)
        s.end()
    s.circle(30, 30, 17, s.rad([(0, "#ffec99"), (1, "#fcc419")], 0.4, 0.35, 0.8), "auto", 4, base="#fab005")
    cute_face(s, 30, 31, 0.55)


def cloud(s):
    d = "M 12 44 C 2 44 2 30 12 28 C 10 16 24 10 32 18 C 38 8 54 10 54 24 C 62 24 64 44 52 44 Z"
    s.path(d, s.vgrad(WHITE, "#e7f5ff"), "#74a9d8", 4, base="#74a9d8")
    cute_face(s, 32, 32, 0.5)


def rainbow(s):
    for i, c in enumerate(["#ff6b6b", "#ffa94d", "#ffe066", "#69db7c", "#74c0fc"]):
        r = 26 - i * 4.5
        s.path("M %g 40 A %g %g 0 0 1 %g 40" % (30 - r, r, r, 30 + r), "none", c, 5.2)
    for x in (8, 52):
        s.path("M %g 46 C %g 38 %g 38 %g 46 Z" % (x - 8, x - 6, x + 6, x + 8), WHITE, "#74a9d8", 3)
        s.ellipse(x, 44, 9, 5, WHITE, "#74a9d8", 3)


def note(s):
    s.path("M 22 44 L 22 12 L 48 6 L 48 38", "none", "#7048e8", 5)
    s.path("M 22 12 L 48 6 L 48 14 L 22 20 Z", "#7048e8", None)
    s.ellipse(16, 44, 8, 6, "#9775fa", "auto", 3.5)
    s.ellipse(42, 38, 8, 6, "#9775fa", "auto", 3.5)


def balloon(col):
    def draw(s):
        s.path("M 30 44 C 26 50 34 52 30 58", "none", "#868e96", 2)
        s.ellipse(30, 24, 18, 21, s.rad([(0, light(col, 0.4)), (1, col)], 0.4, 0.35, 0.8), "auto", 4, base=col)
        s.path("M 26 47 L 34 47 L 30 43 Z", col, "auto", 2.5)
        s.shine(23, 15, 4, 6, -25, 0.7)
    return draw


def butterfly(s):
    for sx in (-1, 1):
        s.group("translate(30 30) scale(%g 1)" % sx)
        s.path("M 0 -2 C 8 -22 28 -24 26 -8 C 24 2 10 4 0 0 Z", "#ff8fab", "auto", 3)
        s.path("M 0 2 C 10 4 22 10 18 22 C 12 30 2 16 0 4 Z", "#ffc078", "auto", 3)
        s.circle(14, -10, 3.5, WHITE, None, opacity=0.85)
        s.end()
    s.rect(27, 14, 6, 32, 3, "#5a3a2a", None)
    s.path("M 29 16 C 26 8 22 6 20 6 M 31 16 C 34 8 38 6 40 6", "none", "#5a3a2a", 2)


def animal(kind):
    cols = {"cat": "#ffc078", "bear": "#c0895a", "bunny": "#ffffff", "pig": "#ffc9d6", "chick": "#ffe066",
            "panda": "#ffffff", "frog": "#8ce99a"}
    col = cols[kind]

    def draw(s):
        st = dark(col, 0.6) if kind not in ("bunny", "panda") else "#5a3a2a"
        if kind == "cat":
            s.path("M 10 24 L 12 4 L 26 14 Z", col, st, 3.5)
            s.path("M 50 24 L 48 4 L 34 14 Z", col, st, 3.5)
        elif kind in ("bear", "panda"):
            ec = "#343a40" if kind == "panda" else col
            s.circle(13, 14, 8, ec, st, 3.5)
            s.circle(47, 14, 8, ec, st, 3.5)
        elif kind == "bunny":
            s.ellipse(20, 12, 6, 14, col, st, 3.5)
            s.ellipse(40, 12, 6, 14, col, st, 3.5)
            s.ellipse(20, 13, 2.5, 9, "#ffc9d6", None)
            s.ellipse(40, 13, 2.5, 9, "#ffc9d6", None)
        elif kind == "frog":
            s.circle(17, 16, 10, col, st, 3.5)
            s.circle(43, 16, 10, col, st, 3.5)
        elif kind == "chick":
            s.path("M 28 10 C 26 2 34 0 32 8", "none", "#f59f00", 3)
        s.ellipse(30, 34, 24, 21, col, st, 3.5)
        if kind == "panda":
            s.ellipse(21, 33, 6, 7, "#343a40", None)
            s.ellipse(39, 33, 6, 7, "#343a40", None)
            s.circle(21, 33, 2, WHITE, None)
            s.circle(39, 33, 2, WHITE, None)
            s.ellipse(30, 41, 3.5, 2.5, EYE, None)
        elif kind == "frog":
            s.circle(17, 16, 4, EYE, None)
            s.circle(43, 16, 4, EYE, None)
            s.path("M 18 38 Q 30 48 42 38", "none", EYE, 2.5)
            s.ellipse(14, 40, 4, 2.5, "#ff8fa3", None, opacity=0.7)
            s.ellipse(46, 40, 4, 2.5, "#ff8fa3", None, opacity=0.7)
        else:
            cute_face(s, 30, 34, 0.7)
            if kind == "pig":
                s.ellipse(30, 42, 7, 5, "#ffa8c5", "#e64980", 2)
                s.circle(28, 42, 1.3, "#c2255c", None)
                s.circle(32, 42, 1.3, "#c2255c", None)
                s.path("M 10 18 L 14 8 L 22 15 Z M 50 18 L 46 8 L 38 15 Z", "#ffc9d6", "#e64980", 2.5)
            if kind == "chick":
                s.path("M 26 40 L 34 40 L 30 46 Z", "#ff922b", "auto", 2)
        s.shine(18, 22, 5, 3, -30, 0.5)
    return draw


def ladybug(s):
    s.circle(30, 16, 9, "#343a40", "#212529", 3)
    s.ellipse(30, 34, 22, 20, "#fa5252", "auto", 4)
    s.path("M 30 16 L 30 54", "none", "#212529", 2.5)
    for x, y in ((20, 30), (40, 30), (22, 44), (38, 44)):
        s.circle(x, y, 4, "#212529", None)
    s.shine(20, 24, 5, 3, -30, 0.6)


def bee(s):
    s.ellipse(20, 14, 10, 8, "#e7f5ff", "#74a9d8", 2.5, extra='fill-opacity="0.9"')
    s.ellipse(40, 14, 10, 8, "#e7f5ff", "#74a9d8", 2.5, extra='fill-opacity="0.9"')
    s.ellipse(30, 34, 22, 17, "#ffd43b", "auto", 4)
    for x in (24, 36):
        s.rect(x - 3, 18, 6, 32, 3, "#343a40", None)
    cute_face(s, 16, 32, 0.45, False)


def fish(s):
    s.path("M 44 30 L 58 18 L 56 42 Z", "#4dabf7", "auto", 3.5)
    s.ellipse(28, 30, 20, 15, s.rad([(0, "#a5d8ff"), (1, "#4dabf7")], 0.4, 0.35, 0.8), "auto", 4, base="#1c7ed6")
    s.circle(18, 27, 3, EYE, None)
    s.path("M 30 22 Q 34 30 30 38", "none", "#1c7ed6", 2)
    s.shine(24, 21, 5, 2.5, -20, 0.7)


def pennant(col):
    def draw(s):
        s.rect(10, 4, 5, 54, 2.5, "#c98a52", "auto", 2.5)
        s.path("M 15 8 L 54 20 L 15 34 Z", col, "auto", 3.5)
        s.path(star_d(27, 21, 6, 3), WHITE, None)
        s.circle(12.5, 4, 4, "#ffd43b", "auto", 2)
    return draw


def ribbon(s):
    col = "#f06595"
    s.path("M 30 30 L 18 56 L 24 54 L 26 60 L 32 34 Z", col, "auto", 3)
    s.path("M 30 30 L 42 56 L 36 54 L 34 60 L 28 34 Z", col, "auto", 3)
    s.path("M 30 28 C 20 10 4 12 6 24 C 8 36 22 34 30 28 Z", col, "auto", 3.5)
    s.path("M 30 28 C 40 10 56 12 54 24 C 52 36 38 34 30 28 Z", col, "auto", 3.5)
    s.circle(30, 28, 6, light(col, 0.2), "auto", 3, base=col)


def smiley(s):
    ball(s, 30, 30, 25, "#ffd43b")
    s.ellipse(21, 24, 3, 5, EYE, None)
    s.ellipse(39, 24, 3, 5, EYE, None)
    s.path("M 16 34 Q 30 50 44 34", "none", EYE, 3.5)


def snowflake(s):
    for i in range(6):
        s.group("rotate(%g 30 30)" % (i * 60))
        s.path("M 30 30 L 30 6 M 30 14 L 24 8 M 30 14 L 36 8", "none", "#4dabf7", 6)
        s.path("M 30 30 L 30 6 M 30 14 L 24 8 M 30 14 L 36 8", "none", "#d0ebff", 2.5)
        s.end()


def gift(s):
    s.rect(8, 22, 44, 34, 6, "#69db7c", "auto", 4)
    s.rect(5, 14, 50, 12, 5, "#8ce99a", "auto", 4, base="#69db7c")
    s.rect(26, 14, 8, 42, 2, "#ff6b81", None)
    s.path("M 30 14 C 20 2 10 6 16 14 Z M 30 14 C 40 2 50 6 44 14 Z", "#ff6b81", "auto", 3)


STICKERS = ([(60, 60, star_sticker(c, i % 2 == 0)) for i, c in enumerate(STAR_COLS)] +
            [(60, 60, heart_sticker(c, i % 2 == 1)) for i, c in enumerate(HEART_COLS)] +
            [(60, 60, sprinkles(["#ff6b6b", "#ffd43b", "#4dabf7", "#69db7c", "#b197fc", WHITE], "jimmy", 3)),
             (60, 60, sprinkles(["#8b5a3c", "#c0895a", "#5a3a2a"], "jimmy", 4)),
             (60, 60, sprinkles([WHITE, "#ffc9de", "#d0ebff", "#fff3bf"], "pearl", 5)),
             (60, 60, sprinkles(["#ffd43b", "#ff8fab", "#74c0fc", "#8ce99a"], "star", 6))] +
            [(60, 60, gem(c, i % 2)) for i, c in enumerate(["#74c0fc", "#f783ac", "#69db7c", "#b197fc"])] +
            [(60, 60, moon), (60, 60, sun), (60, 60, cloud), (60, 50, rainbow), (60, 60, note),
             (60, 60, balloon("#ff6b6b")), (60, 60, balloon("#4dabf7")), (60, 60, butterfly)] +
            [(60, 60, animal(k)) for k in ("cat", "bear", "bunny", "pig", "chick", "panda", "frog")] +
            [(60, 60, ladybug), (60, 60, bee), (60, 60, fish), (60, 60, pennant("#ff6b6b")),
             (60, 60, pennant("#4dabf7")), (60, 60, ribbon), (60, 60, smiley), (60, 60, snowflake), (60, 60, gift)])
