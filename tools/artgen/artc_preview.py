#!/usr/bin/env python3
"""Composes the finished dishes at their in-game places, to check the decoration art by eye.

    python3 tools/artgen/artc_preview.py OUT_DIR
writes OUT_DIR/<scene>.svg (480 x 800 stage); rasterise them with `atlasbuilder bitmap`.
An item is (folder, frame, x, y[, tint]); the tint multiplies like the dish's sauce colour.
"""
import os
import sys

from artb_preview import inline
from artc_dishes import PLATE_BACK, PLATE_FRONT

D, A3, A4 = "AtlasTextureDeco", "AtlasTextureGame3", "AtlasTextureGame4"
SOUP_BACK = [(10, 220), (-30, 220), (4, 230), (15, 230), (8, 247), (20, 150), (10, 181), (5, 200), (50, 257),
             (50, 255), (50, 255), (20, 255), (30, 257), (5, 201), (30, 252)]
SOUP_FRONT = {6: (10, 335), 7: (5, 335), 8: (4, 335), 9: (40, 335), 10: (42, 335), 11: (20, 330), 12: (30, 335),
              13: (5, 340), 14: (29, 334)}
SIDE_POS = [(320, 510), (320, 510), (320, 510), (290, 490), (340, 480), (350, 450), (360, 435), (310, 490),
            (310, 490), (330, 490), (280, 450), (310, 430), (290, 400), (290, 480), (240, 450), (250, 510),
            (250, 510), (250, 460), (260, 500), (260, 500), (280, 510), (260, 475), (270, 500), (280, 490)]


def strip(cat_list, x0):
    return [(A3, "deco%d0000" % c, x0 + 125 * i, 10) for i, c in enumerate(cat_list)]


def popcorn(front, side):
    return strip([0, 1, 2, 3, 4], 10) + [(D, "deco0_10000", 102, 294), (D, "popCorn0000", 91, 155),
                                         (D, "deco1_00000", 200, 200), (D, "deco2_60000", 150, 240),
                                         (D, "deco0_0%04d" % front, 102, 320),
                                         (D, "deco3_%d0000" % side, *SIDE_POS[side])]


def hotdog(tint, side):
    return strip([3, 5, 6], 60) + [(D, "stick0000", 227, 300), (D, "hotdog0000", 149, 155),
                                   (D, "sauce0000", 190, 200, tint), (D, "deco5_00000", 195, 230),
                                   (D, "deco5_20000", 195, 300), (D, "deco3_%d0000" % side, *SIDE_POS[side])]


def egg(plate, tint, side):
    items = strip([8, 6, 1, 7, 2, 3, 4], 5) + [(A4, "containerB%d0000" % plate, *PLATE_BACK[plate]),
                                               (D, "egg0000", 65, 200), (D, "sauce20000", 120, 215, tint),
                                               (D, "deco7_280000", 200, 200), (D, "deco1_00000", 300, 260)]
    if plate in PLATE_FRONT:
        items.append((A4, "containerF%d0000" % plate, *PLATE_FRONT[plate]))
    return items + [(D, "deco3_%d0000" % side, *SIDE_POS[side]), (D, "spoon0000", -10, 450)]


def soup(plate, taste, side):
    items = strip([8, 1, 2, 7, 4, 3], 5) + [(A4, "containerB%d0000" % plate, *SOUP_BACK[plate]),
                                            (D, "soup0000", 57, 280), (D, "vegetable%04d" % taste, 150, 295),
                                            (D, "deco4_80000", 200, 200)]
    if plate in SOUP_FRONT:
        items.append((A4, "containerF%d0000" % plate, *SOUP_FRONT[plate]))
    return items + [(D, "deco3_%d0000" % side, *SIDE_POS[side]), (D, "spoon0000", -10, 450)]


def popup(cat, cols, spacing, x0, y0, pivot, scale, count):
    items = [("RECT",)]
    for i in range(count):
        x = x0 + (i % cols) * spacing - pivot * scale
        y = y0 + (i // cols) * spacing - pivot * scale
        items.append((A3, "icon%d%04d" % (cat, i), x, y, None, scale))
    return items


SCENES = {
    "popcorn": popcorn(0, 3), "popcorn7": popcorn(7, 11),
    "hotdog": hotdog("#E21414", 0), "hotdog2": hotdog("#FFBF00", 2),
    "egg0": egg(0, "#E21414", 5), "egg9": egg(9, "#993300", 12), "egg6": egg(6, "#F1165B", 14),
    "egg13": egg(13, "#8333A7", 22), "egg5": egg(5, "#FFD8AC", 6), "egg11": egg(11, "#E21414", 17),
    "soup0": soup(0, 0, 9), "soup8": soup(8, 1, 20), "soup7": soup(7, 2, 21), "soup12": soup(12, 0, 23),
    "soup1": soup(1, 1, 4), "soup14": soup(14, 2, 13),
    "pop3": popup(3, 5, 96, 50, 60, 49, 1, 24), "pop7": popup(7, 6, 78, 37, 37, 39, 0.8, 44),
    "pop8": popup(8, 4, 110, 78, 72, 49, 1, 15),
}


def compose(items):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="480" height="800" viewBox="0 0 480 800">'
           '<rect width="480" height="800" fill="#ffe9c9"/>']
    bg = [("AtlasTextureBg", "game0000", 0, 0), ("AtlasTextureBg", "table0000", 0, 180)]
    for i, it in enumerate(bg + list(items)):
        if it[0] == "RECT":
            out.append('<rect width="480" height="800" fill="#000" opacity="0.5"/>')
            continue
        folder, name, x, y = it[:4]
        tint = it[4] if len(it) > 4 else None
        sc = it[5] if len(it) > 5 else 1
        body = inline(folder, name, "u%d" % i)
        if tint:
            r, g, b = (int(tint[k:k + 2], 16) / 255 for k in (1, 3, 5))
            out.append('<filter id="t%d"><feColorMatrix type="matrix" values="%g 0 0 0 0 0 %g 0 0 0 0 0 %g 0 0 '
                       '0 0 0 1 0"/></filter>' % (i, r, g, b))
            body = '<g filter="url(#t%d)">%s</g>' % (i, body)
        out.append('<g transform="translate(%g %g) scale(%g)">%s</g>' % (x, y, sc, body))
    out.append("</svg>")
    return "".join(out)


def main():
    dst = sys.argv[1] if len(sys.argv) > 1 else "/tmp/artc_preview"
    os.makedirs(dst, exist_ok=True)
    for name, items in SCENES.items():
        with open(os.path.join(dst, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(compose(items))


if __name__ == "__main__":
    main()
