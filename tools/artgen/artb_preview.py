#!/usr/bin/env python3
"""Composes cooking scenes from the frame SVGs at their in-game places, to check sizes by eye.

    python3 tools/artgen/artb_preview.py OUT_DIR
writes OUT_DIR/<scene>.svg (480 x 800 stage); rasterise them with `atlasbuilder bitmap`.
Placements copy the scene layouts (position of the pivot, pivot, rotation in degrees, scale).
"""
import os
import re
import sys

from artb_svg import repo_root

ART = os.path.join(repo_root(), "assets", "art")
G1, G2 = "AtlasTextureGame1", "AtlasTextureGame2"

RANGE = [(G1, "gasRange0000", -2, 240), (G1, "grill0000", 83, 280), (G1, "burner0001", 78, 265),
         (G1, "power0000", 332, 610)]
PAN = [(G1, "frypan0000", 64, 170), (G1, "oil0000", 91, 213)]
PAN_TOP = [(G1, "fCover0000", 64, 311), (G1, "handle0000", 209, 460)]
POT_RANGE = [(G1, "gasRange0000", -2, 240), (G1, "bGrill0000", 65, 300), (G1, "bBurner0001", 54, 275),
             (G1, "power0000", 332, 610), (G2, "potB0000", 36, 192)]


def bowl(x, y, look, sc=1.0, content=None):
    items = [(G1, "bowlB%04d" % look, x, y, 0, 0, 0, sc)]
    if content:
        for name, bx, by in content:
            items.append((G1, name, x + bx * sc, y + by * sc, 0, 0, 0, sc))
    items.append((G1, "bowlF%04d" % look, x, y + 122 * sc, 0, 0, 0, sc))
    return items


POPCORN_SPOTS = [(195, 49), (50, 104), (171, 204), (74, 203), (224, 75), (169, 234), (199, 147), (136, 255),
                 (185, 208), (83, 119), (281, 119), (228, 236), (106, 201), (106, 147), (274, 198), (161, 88),
                 (190, 95), (269, 142), (136, 183), (261, 158), (56, 158), (100, 95), (157, 50), (142, 223),
                 (256, 193), (162, 174), (83, 216), (133, 44), (234, 132), (234, 185), (290, 179), (243, 244),
                 (72, 160), (218, 148), (147, 137), (160, 84), (90, 52), (269, 71), (295, 140), (160, 149)]

SCENES = {
    "popcorn": RANGE + PAN + [(G1, "corn%d0000" % (1 + i % 3), x + 72, y + 175, 13, 14, i * 37, 0.9)
                              for i, (x, y) in enumerate(POPCORN_SPOTS)] + PAN_TOP + [
        (G1, "butter0000", 280, 45), (G1, "corns0000", 376, 153, 96, 108, -60),
        (G1, "corn0000", 240, 215, 13, 14), (G1, "corn0000", 240, 260, 13, 14, 60),
        (G1, "salt0000", 330, 330, 46, 77, -120),
        (G1, "fog0006", 119, 205), (G1, "fog0012", 229, 170), (G1, "starEff0005", 97, 255),
        (G1, "starEff0003", 286, 247)],
    "popcorn_lid": RANGE + PAN + PAN_TOP + [(G1, "potlid0000", 64, 170), (G1, "fog0016", 119, 205),
                                            (G1, "fog0003", 229, 170), (G1, "fog0020", 189, 240),
                                            (G1, "fog0008", 299, 230), (G1, "aButter0000", 190, 150)],
    "eggmix": bowl(75, 270, 1, content=[("mEgg10000", 80, 60), ("mEgg20000", 120, 120), ("mSalt0000", 60, 80)]) + [
        (G1, "spin0000", 185, 340), (G1, "egg0001", 200, 130), (G1, "salt0000", 310, 190, 46, 77),
        (G1, "whisk0000", 310, 355, 40, 225), (G1, "aEgg0002", 147, 175, 0, 0, 17), (G1, "bEgg0001", 180, 275)],
    "batter": bowl(75, 270, 0, content=[("mMilk0000", 35, 68), ("mWheat0000", 40, 70), ("mPCorn0000", 140, 60),
                                        ("mPepper0000", 70, 100), ("mSugar0000", 130, 70)]) + [
        (G1, "milk0000", 430, 155, 125, 60, -30), (G1, "aMilk0001", 140, 156),
        (G1, "aPepper0000", 210, 260), (G1, "paddle0000", 330, 420, 40, 225)],
    "batter2": bowl(75, 270, 0, content=[("mixture0000", 28, 50)]) + [
        (G1, "wheat0000", 385, 200, 95, 140, -65), (G1, "sugar0000", 120, 150, 40, 80),
        (G1, "pepper0000", 60, 150, 55, 55), (G1, "pCorn0000", 415, 560, 95, 140)],
    "mixtures": bowl(0, 0, 0, 0.7, [("mixture0000", 28, 50)]) + bowl(240, 0, 1, 0.7, [("eMixture0000", 28, 50)]) +
                bowl(0, 200, 0, 0.7, [("mixture0001", 28, 50)]) + bowl(240, 200, 1, 0.7, [("eMixture0001", 28, 50)]) +
                bowl(0, 400, 0, 0.7, [("mixture0002", 28, 50)]) + bowl(240, 400, 1, 0.7, [("eMixture0002", 28, 50)]) +
                [(G1, "nextBtn0000", 350, 640), (G1, "eat0000", 40, 640), (G1, "spin0000", 180, 640)],
    "eggfry": RANGE + PAN + [(G2, "omelet00000", 239, 320, 120, 110)] +
              [(G2, "pOmelet%d0000" % (i % 4), 150 + 40 * i, 400 - 20 * (i % 2), 22, 20, 30 * i) for i in range(5)] +
              PAN_TOP + [(G1, "spin0000", 185, 290), (G2, "oil0000", 350, 190, 20, 115, -100),
                         (G2, "dOil0000", 225, 250), (G2, "paddle0000", 300, 330, 40, 255)] +
              bowl(250, 30, 1, 0.8, [("eMixture0002", 28, 50)]),
    "vegfry": RANGE + PAN + [(G2, "ppOnion%d000%d" % (i % 3, i % 2), 120 + (i * 37) % 240, 240 + (i * 53) % 170, 10, 10,
                              i * 40) for i in range(40)] +
              [(G2, "ppBroccoli%d0000" % (i % 3), 150 + 45 * i, 300, 21, 21) for i in range(4)] +
              [(G2, "ppPotato%d0001" % (i % 3), 150 + 40 * i, 360, 16, 16) for i in range(4)] +
              [(G2, "ppMushroom0000", 330, 260, 30, 30)] + PAN_TOP + [
        (G2, "dish0000", -50, 40), (G2, "vegetable0000", -25, 55), (G2, "paddle0000", 240, 300, 40, 255)],
    "deepfry": POT_RANGE + [(G2, "mOil0000", 86, 235), (G2, "potF0000", 23, 230),
                            (G2, "oil0000", 375, 110, 50, 90, -100), (G2, "aOil0000", 150, 130)] + [
        (G2, "sausage0000", 180, 340, 30, 300, 45), (G2, "crumb20000", 180, 340, 30 + 39, 300 - 75, 45),
        (G2, "potF0000", 23, 230)],
    "soup": POT_RANGE + [(G2, "soup0002", 95, 235), (G2, "vegetable0001", 130, 235), (G2, "material0002", 155, 235),
                         (G2, "potF0000", 23, 230), (G1, "spin0000", 185, 230), (G2, "ladle0000", 310, 270, 60, 240),
                         (G2, "water0000", 420, 95, 120, 65, -35), (G2, "aWater0000", 160, 92),
                         (G2, "dish0000", 250, 40), (G2, "vegetable0005", 275, 55), (G1, "fog0010", 100, 105),
                         (G1, "fog0018", 210, 70)],
    "soup2": POT_RANGE + [(G1, "lButter0000", 85, 300), (G2, "mCream0000", 92, 235), (G2, "potF0000", 23, 230),
                          (G2, "cream0000", 386, 65, 100, 20, -35), (G2, "aCream0000", 150, 95),
                          (G1, "butter0000", 280, 110), (G2, "potlid0000", 70, 130)],
    "cutting": [(G2, "cutBoard0000", 0, 295), (G2, "onion0003", 223, 373, 80, 75), (G2, "line0000", 176, 345),
                (G2, "knife0001", 300, 330, 30, 80), (G2, "knife0000", 415, 370, 30, 80)],
    "cutting2": [(G2, "cutBoard0000", 0, 295), (G2, "sPotato0000", 150, 330), (G2, "peeler0000", 230, 410, 73, 10),
                 (G2, "pPotato00000", 270, 330), (G2, "pPotato10000", 238, 330)],
    "cutting3": [(G2, "cutBoard0000", 0, 295), (G2, "broccoli0000", 130, 325), (G2, "mushroom0000", 20, 330),
                 (G2, "pBroccoli00000", 330, 340), (G2, "pBroccoli10000", 370, 340), (G2, "pMushroom0000", 420, 360),
                 (G2, "pOnion0000", 440, 340), (G2, "potato0005", 225, 540, 75, 70),
                 (G2, "onion0000", 100, 540, 80, 75)],
    "hotdog": [(G2, "tray0000", 40, 270)] + bowl(75, 480, 0, 1.0, [("mixture0002", 28, 50)]) + [
        (G2, "sausage0000", 230, 380, 30, 300, 45), (G2, "dough0000", 230, 380, 30 - 30 + 60 - 60 + 60, 300 - 226 + 136, 45),
        (G2, "crumb0000", 230, 380, 92 - 36 + 30, 172 - 230 + 300, 45),
        (G2, "sauce0000", 330, 257, 65, 0, -45), (G2, "sauce0003", 400, 200, 65, 0, -45)],
}


def inline(folder, name, uid):
    with open(os.path.join(ART, folder, name + ".svg"), encoding="utf-8") as f:
        t = f.read()
    t = re.sub(r'id="', 'id="%s_' % uid, t)
    t = re.sub(r'url\(#', 'url(#%s_' % uid, t)
    return re.sub(r'<svg ', '<svg overflow="visible" ', t, count=1)


def compose(items):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="480" height="800" viewBox="0 0 480 800">'
           '<rect width="480" height="800" fill="#ffe9c9"/>']
    items = [("AtlasTextureBg", "game0000", 0, 0), ("AtlasTextureBg", "table0000", 0, 180)] + list(items)
    for i, it in enumerate(items):
        folder, name, x, y = it[:4]
        if not os.path.exists(os.path.join(ART, folder, name + ".svg")):
            continue
        px, py, rot, sc = (list(it[4:]) + [0, 0, 0, 1][len(it) - 4:])[:4] if len(it) > 4 else (0, 0, 0, 1)
        out.append('<g transform="translate(%g %g) rotate(%g) scale(%g) translate(%g %g)">%s</g>'
                   % (x, y, rot, sc, -px, -py, inline(folder, name, "u%d" % i)))
    out.append("</svg>")
    return "".join(out)


def main():
    dst = sys.argv[1] if len(sys.argv) > 1 else "/tmp/artb_preview"
    os.makedirs(dst, exist_ok=True)
    for name, items in SCENES.items():
        with open(os.path.join(dst, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(compose(items))


if __name__ == "__main__":
    main()
