#!/usr/bin/env python3
"""Generates the decoration art: assets/art/AtlasTextureDeco, AtlasTextureGame3 and AtlasTextureGame4.

Run by hand (python3 tools/artgen/artc_build.py); the SVGs it writes are committed and are what the build
rasterises. Each output folder is emptied first, so a frame that is no longer made does not linger.

Sizes (logical stage units): loose items 80x80 (fruit, sweets, flowers), 90 wide (face parts), 60x60
(stickers); side foods 100-180 wide; pop-up icons 98x98 (78x78 for the 44 stickers, shown at 0.8);
category buttons 120x120 (125 apart in the strip); taste pictures 130x130 (135 apart).
"""
import glob
import os

from artb_svg import Svg, dark, light, shade, blob_path, repo_root
from artc_items import FRUIT, SWEETS, FLOWERS, FACES, STICKERS, WHITE, ball, leaf, star_d, heart_d, cute_face
from artc_sides import SIDES, fries
from artc_items import strawberry, lollipop, daisy, star_sticker, eyes, smile
from artc_dishes import (popcorn_heap, bucket_back, bucket_front, bucket_icon, BUCKETS, BUCKET_W, BUCKET_H, hotdog,
                         stick, hotdog_sauce, egg_sauce, omelet, soup, spoon, vegetables, plate_back, bowl_front,
                         plate_size, front_size, plate_icon, PLATE_FRONT)

ART = os.path.join(repo_root(), "assets", "art")
DECO = os.path.join(ART, "AtlasTextureDeco")
A3 = os.path.join(ART, "AtlasTextureGame3")
A4 = os.path.join(ART, "AtlasTextureGame4")

# Loose-item categories of the decoration atlas, by category number.
LOOSE = {1: FRUIT, 2: SWEETS, 3: SIDES, 4: FLOWERS, 5: FACES, 7: STICKERS}
SAUCE_TINTS = ["#E21414", "#FFBF00", "#993300", "#F1165B", "#8333A7", "#FFD8AC"]
CAT_COLS = ["#ff5a5f", "#ff8fab", "#b197fc", "#ff9f43", "#69db7c", "#ffd43b", "#e8590c", "#4dabf7", "#63e6be"]


def frame(folder, name, w, h, draw):
    s = Svg(w, h)
    draw(s)
    s.save(folder, name)


def fitted(s, w, h, draw, box, ox, oy):
    k = min(box / w, box / h)
    s.group("translate(%g %g) scale(%g)" % (ox + (box - w * k) / 2, oy + (box - h * k) / 2, k))
    draw(s)
    s.end()


def icon(folder, name, size, col, w, h, draw):
    s = Svg(size, size)
    r = size * 0.26
    s.rect(3, 5, size - 6, size - 6, r, shade(col, 0.8), "auto", 3, base=col)
    s.rect(3, 3, size - 6, size - 8, r, WHITE, dark(col, 0.7), 3.5)
    s.rect(8, 8, size - 16, size - 18, r * 0.7, light(col, 0.82), None)
    pad = size * 0.14
    fitted(s, w, h, draw, size - 2 * pad, pad, pad - 1)
    s.save(folder, name)


def clean(folder):
    os.makedirs(folder, exist_ok=True)
    for f in glob.glob(os.path.join(folder, "*.svg")):
        os.remove(f)


def sauce_bottle(col):
    def draw(s):
        s.rect(30, 0, 10, 18, 4, WHITE, "#868e96", 3)
        s.path("M 22 22 L 48 22 L 44 12 L 26 12 Z", WHITE, "#868e96", 3)
        s.rect(12, 22, 46, 74, 16, col, "auto", 4)
        s.circle(35, 60, 12, WHITE, dark(col, 0.7), 2.5)
        s.path("M 35 52 C 30 60 30 66 35 67 C 40 66 40 60 35 52 Z", col, None)
        s.shine(21, 44, 4, 14, 0, 0.5)
    return draw


def deco_atlas():
    clean(DECO)
    frame(DECO, "popCorn0000", 300, 220, popcorn_heap)
    frame(DECO, "deco0_10000", BUCKET_W, 60, bucket_back)
    for i in range(len(BUCKETS)):
        frame(DECO, "deco0_0%04d" % i, BUCKET_W, BUCKET_H, lambda s, i=i: bucket_front(s, i))
    frame(DECO, "hotdog0000", 180, 340, hotdog)
    frame(DECO, "stick0000", 26, 300, stick)
    frame(DECO, "sauce0000", 100, 240, hotdog_sauce)
    frame(DECO, "egg0000", 340, 190, omelet)
    frame(DECO, "sauce20000", 230, 100, egg_sauce)
    frame(DECO, "soup0000", 366, 150, soup)
    frame(DECO, "spoon0000", 200, 110, spoon)
    for t in range(3):
        frame(DECO, "vegetable%04d" % t, 180, 90, vegetables(t))
    for c, items in LOOSE.items():
        for n, (w, h, draw) in enumerate(items):
            frame(DECO, "deco%d_%d0000" % (c, n), w, h, draw)


def category_button(c, w, h, draw):
    def paint(s):
        col = CAT_COLS[c]
        s.rect(4, 8, 112, 108, 30, shade(col, 0.78), "auto", 4, base=col)
        s.rect(4, 4, 112, 104, 30, s.vgrad(light(col, 0.35), col), "auto", 4, base=col)
        s.rect(14, 12, 92, 88, 24, WHITE, None, opacity=0.92)
        s.shine(36, 18, 20, 4, -5, 0.6)
        fitted(s, w, h, draw, 72, 24, 20)
    return paint


def face_emblem(s):
    ball(s, 45, 45, 40, "#ffd43b")
    s.group("translate(12 14) scale(0.73)")
    eyes(s)
    s.end()
    s.group("translate(18 54) scale(0.6)")
    smile(s)
    s.end()


def whole_mushroom(s):
    s.path("M 48 50 C 46 70 44 84 48 92 C 56 98 72 98 80 92 C 84 84 82 70 80 50 Z", s.vgrad("#fff8ec", "#f1d9b5"),
           "#b98a5a", 4, base="#b98a5a")
    s.path("M 10 56 C 6 26 36 8 64 8 C 92 8 122 26 118 56 C 100 64 28 64 10 56 Z",
           s.rad([(0, "#e3a56d"), (1, "#a8683a")], 0.4, 0.3, 0.8), "auto", 4.5, base="#a8683a")
    for x, y, r in ((40, 30, 7), (70, 22, 5), (90, 38, 6)):
        s.circle(x, y, r, "#fff3e0", None, opacity=0.85)
    s.shine(36, 22, 14, 5, -25, 0.45)
    cute_face(s, 64, 76, 0.8)


def whole_potato(s):
    s.path("M 20 70 C 8 44 26 16 60 14 C 96 12 122 34 116 64 C 110 92 84 104 58 102 C 36 100 26 88 20 70 Z",
           s.rad([(0, "#e8bf86"), (1, "#b07a45")], 0.4, 0.35, 0.8), "auto", 4.5, base="#b07a45")
    for x, y in ((40, 40), (84, 34), (96, 70), (48, 84)):
        s.path("M %g %g q 4 -4 8 0" % (x - 4, y), "none", "#7a4e28", 3)
    s.shine(44, 30, 14, 6, -25, 0.45)
    cute_face(s, 68, 62, 0.8)


def whole_broccoli(s):
    s.path("M 52 60 L 46 104 Q 64 112 82 104 L 76 60 Z", s.vgrad("#b2f2bb", "#69db7c"), "#2f9e44", 4, base="#2f9e44")
    for cx, cy, r, sd in ((34, 46, 24, 2), (94, 46, 24, 3), (64, 30, 28, 4), (64, 56, 22, 5)):
        s.path(blob_path(cx, cy, r, r * 0.9, n=12, wobble=0.14, seed=sd), s.rad([(0, "#8ce99a"), (1, "#37b24d")], 0.4, 0.35, 0.8),
               "#2b8a3e", 4, base="#2b8a3e")
    s.shine(50, 18, 12, 5, -25, 0.45)
    cute_face(s, 64, 84, 0.7, True)


def taste_picture(kind):
    col = ["#c98a52", "#e8a33a", "#40c057"][kind]
    draw = [whole_mushroom, whole_potato, whole_broccoli][kind]

    def paint(s):
        s.circle(65, 68, 60, shade(light(col, 0.4), 0.8), "auto", 4, base=col)
        s.circle(65, 64, 60, s.vgrad(light(col, 0.75), light(col, 0.45)), dark(col, 0.7), 5)
        s.circle(65, 64, 51, WHITE, None, opacity=0.9)
        fitted(s, 128, 112, draw, 84, 23, 22)
        s.shine(36, 30, 16, 6, -35, 0.7)
    return paint


def atlas3():
    clean(A3)
    emblems = [(280, 300, bucket_icon(0)), (80, 80, strawberry), (80, 80, lollipop(("#ff8fab", WHITE))),
               (140, 160, fries), (80, 80, daisy(WHITE, "#ffd43b")), (90, 90, face_emblem),
               (70, 96, sauce_bottle("#E21414")), (60, 60, star_sticker("#ffd43b", True)), plate_icon(9)]
    for c, (w, h, draw) in enumerate(emblems):
        frame(A3, "deco%d0000" % c, 120, 120, category_button(c, w, h, draw))
    for t, name in enumerate(("deco90000", "deco100000", "deco110000")):
        frame(A3, name, 130, 130, taste_picture(t))

    def icons(c, items, size=98):
        for n, (w, h, draw) in enumerate(items):
            icon(A3, "icon%d%04d" % (c, n), size, CAT_COLS[c], w, h, draw)

    icons(0, [(280, 300, bucket_icon(i)) for i in range(len(BUCKETS))])
    for c, items in LOOSE.items():
        icons(c, items, 78 if c == 7 else 98)
    icons(6, [(70, 96, sauce_bottle(t)) for t in SAUCE_TINTS])
    icons(8, [plate_icon(i) for i in range(15)])


def atlas4():
    clean(A4)
    for i in range(15):
        w, h = plate_size(i)
        frame(A4, "containerB%d0000" % i, w, h, lambda s, i=i: plate_back(s, i))
    for i in PLATE_FRONT:
        w, h = front_size(i)
        frame(A4, "containerF%d0000" % i, w, h, lambda s, i=i: bowl_front(s, i))


if __name__ == "__main__":
    deco_atlas()
    atlas3()
    atlas4()
