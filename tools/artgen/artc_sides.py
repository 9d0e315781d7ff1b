"""Side foods (decoration category 3): a drink or a little dish that stands beside the snack.

Sizes keep every side food on the stage at the spot the dish puts it (x + width stays within 480).
"""
import math

from artb_svg import dark, light, shade, blob_path, Rng
from artc_items import WHITE, EYE, LEAF, ball, blob, leaf, star_d, heart_d, cute_face


def glass(s, w, h, drink, top=None):
    """A tumbler seen from the front: the drink inside, the glass around it."""
    x0, x1 = 12, w - 12
    s.path("M %g 20 L %g %g Q %g %g %g %g L %g %g Q %g %g %g %g L %g 20 Z" % (
        x0, x0 + 8, h - 14, x0 + 9, h - 4, x0 + 20, h - 4, x1 - 20, h - 4, x1 - 9, h - 4, x1 - 8, h - 14, x1),
        "#f1f9ff", "#8fb8d8", 4, opacity=0.95)
    s.path("M %g 44 L %g %g Q %g %g %g %g L %g %g Q %g %g %g %g L %g 44 Z" % (
        x0 + 5, x0 + 11, h - 16, x0 + 12, h - 9, x0 + 22, h - 9, x1 - 22, h - 9, x1 - 12, h - 9, x1 - 11, h - 16, x1 - 5),
        s.vgrad(light(drink, 0.25), drink), None)
    s.ellipse(w / 2, 44, (x1 - x0) / 2 - 5, 6, light(drink, 0.35), None)
    s.ellipse(w / 2, 20, (x1 - x0) / 2, 7, "#ffffff", "#8fb8d8", 3, opacity=0.8)
    s.rect(x0 + 10, 30, 7, h - 60, 3.5, "#ffffff", None, opacity=0.6)


def orange_juice(s):
    glass(s, 110, 160, "#ff922b")
    s.circle(82, 24, 18, "#ff922b", "auto", 4)
    s.circle(82, 24, 13, "#ffc078", None)
    for i in range(6):
        a = math.radians(i * 60)
        s.path("M 82 24 L %.1f %.1f" % (82 + 12 * math.cos(a), 24 + 12 * math.sin(a)), "none", "#ff922b", 2)
    s.path("M 40 50 L 30 2", "none", "#ff6b81", 6)


def strawberry_milk(s):
    glass(s, 110, 160, "#ffa8c5")
    s.path("M 60 50 L 74 2", "none", "#4dabf7", 6)
    s.path("M 60 50 L 74 2", "none", "#ffffff", 2, opacity=0.6)
    s.path(heart_d(55, 100, 14), "#ffffff", None, opacity=0.7)


def soda_cup(s):
    d = "M 14 40 L 26 164 L 84 164 L 96 40 Z"
    s.path(d, s.vgrad("#ff6b6b", "#e03131"), "auto", 4, base="#e03131")
    for y in (70, 110, 150):
        s.path("M %g %g L %g %g" % (16 + (y - 40) * 0.1, y - 10, 94 - (y - 40) * 0.1, y - 10), "none", "#ffffff", 6, opacity=0.8)
    s.rect(8, 28, 94, 16, 8, "#f8f9fa", "#adb5bd", 4)
    s.path("M 58 30 L 70 2 L 86 2", "none", "#ffd43b", 7)
    s.shine(30, 90, 5, 30, 0, 0.4)


def fries(s):
    rng = Rng(21)
    for i in range(9):
        x = 30 + i * 10 + rng.uni(-3, 3)
        top = rng.uni(6, 30)
        a = rng.uni(-10, 10)
        s.rect(x - 6, top, 12, 90, 4, s.vgrad("#ffe066", "#fab005"), "#e8a100", 3,
               extra='transform="rotate(%.1f %.1f %.1f)"' % (a, x, 100))
    s.path("M 14 66 L 30 158 L 110 158 L 126 66 Q 70 92 14 66 Z", s.vgrad("#ff6b6b", "#e03131"), "auto", 4, base="#e03131")
    s.path(star_d(70, 118, 18, 9), "#ffd43b", "auto", 3)
    s.shine(34, 100, 5, 20, 0, 0.4)


def tomatoes(s):
    for cx, cy in ((30, 60), (80, 60), (55, 38)):
        ball(s, cx, cy, 22, "#fa5252")
        for a in (-90, -18, 54, 126, 198):
            leaf(s, cx, cy - 20, a, 10, 3.5, "#40c057", 2)


def salad(s):
    s.path("M 8 52 Q 60 60 112 52 Q 108 96 60 96 Q 12 96 8 52 Z", s.vgrad("#a5d8ff", "#4dabf7"), "auto", 4, base="#1c7ed6")
    for cx, cy, r, c, sd in ((30, 46, 18, "#69db7c", 2), (60, 38, 22, "#51cf66", 3), (90, 46, 18, "#8ce99a", 4)):
        s.path(blob_path(cx, cy, r, r * 0.8, n=11, wobble=0.18, seed=sd), c, "auto", 3)
    for cx, cy in ((44, 40), (78, 36)):
        ball(s, cx, cy, 8, "#fa5252", 3)
    s.ellipse(60, 52, 8, 4, "#fff3bf", "#e0b000", 2)
    s.shine(28, 72, 10, 4, -5, 0.5)


def carrot_sticks(s):
    for i, (x, a) in enumerate(((30, -12), (44, -4), (58, 4), (70, 12))):
        s.rect(x - 6, 8 + (i % 2) * 10, 12, 90, 5, "#ff922b" if i % 2 == 0 else "#a9e34b", "auto", 3,
               extra='transform="rotate(%g %g 100)"' % (a, x))
    s.path("M 12 70 L 20 146 L 80 146 L 88 70 Z", s.vgrad("#fff4e0", "#ffd8a8"), "#d9480f", 4)
    s.path(heart_d(50, 104, 14), "#ff8fab", "auto", 3)


def corn_cob(s):
    s.ellipse(70, 46, 56, 26, "#ffd43b", "auto", 4)
    for i in range(9):
        for j in range(3):
            s.circle(26 + i * 11, 34 + j * 12, 4, "#ffe066", "#f08c00", 1.5)
    leaf(s, 20, 54, 170, 10, 12, LEAF, 3)
    s.path("M 16 48 C 40 84 84 86 118 70 C 90 72 50 70 16 48 Z", "#69db7c", "auto", 3.5)
    s.shine(54, 30, 16, 4, -5, 0.5)


def octopus_sausages(s):
    for k, cx in enumerate((36, 102)):
        for i in range(5):
            x = cx - 20 + i * 10
            s.path("M %g 44 C %g 64 %g 74 %g 80" % (x, x - 2, x + 4, x + (i - 2) * 3), "none", dark("#f06a5a", 0.7), 9)
            s.path("M %g 44 C %g 64 %g 74 %g 80" % (x, x - 2, x + 4, x + (i - 2) * 3), "none", "#f06a5a", 5.5)
        s.ellipse(cx, 40, 26, 26, s.rad([(0, "#ff8f7e"), (1, "#f06a5a")], 0.4, 0.35, 0.8), "auto", 4, base="#f06a5a")
        cute_face(s, cx, 44, 0.6)
        s.shine(cx - 10, 26, 6, 3.5, -30, 0.6)


def drumstick(s):
    s.rect(88, 56, 36, 14, 7, "#fff4e0", "#c9a27a", 3, extra='transform="rotate(-30 100 62)"')
    s.circle(118, 44, 8, "#fff4e0", "#c9a27a", 3)
    s.circle(124, 54, 8, "#fff4e0", "#c9a27a", 3)
    s.path(blob_path(52, 56, 46, 36, n=10, wobble=0.1, seed=8), s.rad([(0, "#f7c46c"), (1, "#d9822b")], 0.4, 0.35, 0.8),
           "auto", 4, base="#b8641e")
    rng = Rng(9)
    for _ in range(16):
        s.circle(rng.uni(20, 84), rng.uni(30, 82), 2, "#b8641e", None, opacity=0.6)
    s.shine(36, 36, 12, 5, -25, 0.5)


def onion_rings(s):
    for cx, cy, a in ((44, 60, -10), (100, 64, 10), (72, 40, 0)):
        ring = ("M %g %g A 30 24 0 1 0 %g %g A 30 24 0 1 0 %g %g Z M %g %g A 15 11 0 1 1 %g %g A 15 11 0 1 1 %g %g Z"
                % (cx - 30, cy, cx + 30, cy, cx - 30, cy, cx - 15, cy, cx + 15, cy, cx - 15, cy))
        s.path(ring, s.rad([(0, "#ffe8a3"), (1, "#e8a33a")], 0.4, 0.35, 0.8), "#b8641e", 4,
               extra='fill-rule="evenodd" transform="rotate(%g %g %g)"' % (a, cx, cy))
    s.shine(60, 26, 10, 3, -10, 0.6)


def ice_cream(s):
    s.path("M 22 74 L 50 166 L 78 74 Z", "#f2c27b", "auto", 4)
    for i in range(4):
        s.path("M %g 74 L %g 150" % (30 + i * 14, 46 + i * 4), "none", "#c98a52", 2)
        s.path("M %g 74 L %g 150" % (70 - i * 14, 54 - i * 4), "none", "#c98a52", 2)
    s.path(blob_path(50, 64, 34, 22, n=9, wobble=0.1, seed=4), "#ffc9de", "#e64980", 4)
    s.path(blob_path(50, 36, 28, 22, n=9, wobble=0.1, seed=5), "#fff3bf", "#e0b000", 4)
    ball(s, 54, 12, 9, "#e03131", 3)
    cute_face(s, 50, 64, 0.6)


def pudding(s):
    s.ellipse(60, 118, 56, 10, "#e7f5ff", "#74a9d8", 4)
    s.path("M 24 40 L 14 110 Q 60 122 106 110 L 96 40 Z", s.vgrad("#ffe8a3", "#ffc94d"), "#d9922b", 4)
    s.path("M 24 40 Q 60 26 96 40 L 98 54 Q 80 62 70 54 Q 60 64 50 54 Q 38 62 22 54 Z", "#8b5a3c", "#5a3a2a", 4)
    s.path(blob_path(60, 26, 16, 10, n=8, wobble=0.1, seed=3), "#ffffff", "#ced4da", 3)
    ball(s, 60, 12, 7, "#e03131", 3)
    cute_face(s, 60, 86, 0.8)


def cake_slice(s):
    s.path("M 12 64 L 128 40 L 128 104 L 12 112 Z", "#fff0d6", "#d9a066", 4)
    s.path("M 12 64 L 128 40 L 128 104 L 12 112 Z", "none", "#d9a066", 4)
    s.path("M 12 86 L 128 74", "none", "#ff8fab", 7)
    s.path("M 12 64 L 70 16 L 128 40 Z", "#fff5f9", "#e64980", 4)
    for x in (40, 72, 100):
        s.circle(x, 36 + (100 - x) * 0.05, 5, "#ff8fab", None)
    ball(s, 76, 16, 10, "#e03131", 3)


def onigiri(s):
    for cx, rot in ((56, -8), (124, 8)):
        s.group("rotate(%g %g 64)" % (rot, cx))
        s.path("M %g 10 C %g 10 %g 96 %g 104 L %g 104 C %g 96 %g 10 %g 10 Z" % (
            cx, cx + 14, cx + 58, cx + 40, cx - 40, cx - 58, cx - 14, cx), "#ffffff", "#ced4da", 4)
        s.rect(cx - 18, 70, 36, 36, 5, "#2b3a2f", "#1b261e", 3)
        cute_face(s, cx, 54, 0.7)
        s.end()


def toast(s):
    d = "M 14 60 C 2 40 10 12 40 10 C 56 0 84 0 100 10 C 130 12 138 40 126 60 L 124 130 L 16 130 Z"
    s.path(d, "#e9a65a", "auto", 4)
    s.path("M 24 62 C 14 44 20 22 44 20 C 58 12 82 12 96 20 C 120 22 126 44 116 62 L 114 122 L 26 122 Z",
           "#fff0c2", None)
    s.rect(46, 56, 48, 34, 8, "#ffe066", "#f0b000", 3)
    s.shine(60, 62, 10, 4, -5, 0.8)
    cute_face(s, 70, 104, 0.8)


def cheese(s):
    s.path("M 10 90 L 130 90 L 130 50 L 10 30 Z", "#ffd43b", "auto", 4)
    s.path("M 10 30 L 80 6 L 130 50 Z", "#ffe066", "auto", 4, base="#ffd43b")
    for cx, cy, r in ((36, 66, 8), (84, 74, 6), (110, 62, 5), (60, 48, 4)):
        s.circle(cx, cy, r, "#fab005", dark("#fab005", 0.8), 2)


def cookies(s):
    for i, cy in enumerate((90, 66, 42)):
        s.ellipse(65, cy, 54, 18, "#d9a066", "auto", 4)
        s.ellipse(65, cy - 3, 50, 14, "#e8b77c", None)
        for dx in (-30, -6, 18, 36):
            s.circle(65 + dx, cy - 4 + (dx % 7) * 0.4, 3.5, "#5a3a2a", None)
    s.shine(40, 36, 12, 3, -5, 0.6)


def fruit_cup(s):
    for cx, cy, r, c in ((40, 44, 16, "#fa5252"), (70, 36, 16, "#ffa94d"), (98, 46, 15, "#94d82d"),
                         (56, 52, 12, "#845ef7"), (84, 54, 12, "#ffd43b")):
        ball(s, cx, cy, r, c, 3)
    s.path("M 10 54 Q 70 66 130 54 Q 122 118 70 124 Q 18 118 10 54 Z", "#e7f5ff", "#74a9d8", 4, opacity=0.92)
    s.path("M 30 72 Q 70 80 110 72", "none", "#ffffff", 4, opacity=0.8)


def pretzel(s):
    d = "M 70 70 C 40 40 14 60 20 82 C 28 106 60 98 70 70 C 80 98 112 106 120 82 C 126 60 100 40 70 70 Z"
    s.path(d, "none", "#7a4420", 20)
    s.path(d, "none", "#c0743a", 14)
    s.path("M 40 100 L 70 70 L 100 100", "none", "#7a4420", 20)
    s.path("M 40 100 L 70 70 L 100 100", "none", "#c0743a", 14)
    for x, y in ((30, 70), (56, 56), (86, 56), (112, 72), (48, 94), (92, 94), (70, 72)):
        s.rect(x - 2, y - 2, 4, 4, 1, "#ffffff", None)


def burger(s):
    s.path("M 14 66 C 14 22 126 22 126 66 Z", s.vgrad("#f7c46c", "#e0902b"), "#b8641e", 4)
    for x, y in ((46, 40), (70, 34), (94, 40), (58, 52), (84, 52)):
        s.ellipse(x, y, 3, 1.8, "#fff9db", None)
    s.path("M 10 70 Q 30 84 50 72 Q 70 86 90 72 Q 110 84 130 70 L 130 78 L 10 78 Z", "#69db7c", "auto", 3)
    s.rect(12, 76, 116, 20, 10, "#8b5a3c", "auto", 4)
    s.path("M 16 92 L 124 92 L 110 104 L 100 94 Z", "#ffd43b", "auto", 3)
    s.rect(16, 98, 108, 24, 12, "#e9a65a", "auto", 4)
    s.shine(44, 34, 12, 5, -15, 0.5)


def veggie_side(s):
    s.ellipse(70, 82, 64, 22, "#f8f9fa", "#adb5bd", 4)
    for cx, cy, r, sd in ((44, 46, 18, 2), (64, 34, 18, 3)):
        s.rect(cx - 5, cy, 10, 30, 4, "#8ce99a", "auto", 3)
        s.path(blob_path(cx, cy, r, r * 0.85, n=11, wobble=0.2, seed=sd), "#40c057", "auto", 3)
    for i, a in enumerate((-20, 10, 30)):
        s.path("M %g 64 L %g 36" % (90 + i * 12, 98 + i * 12), "none", dark("#ff922b", 0.8), 12)
        s.path("M %g 64 L %g 36" % (90 + i * 12, 98 + i * 12), "none", "#ff922b", 8)


def cocoa(s):
    s.path("M 92 50 C 120 50 120 94 92 94", "none", "#e03131", 10)
    s.path("M 14 30 L 20 112 Q 22 124 36 124 L 78 124 Q 92 124 94 112 L 100 30 Z", s.vgrad("#ff6b6b", "#e03131"), "auto", 4,
           base="#e03131")
    s.ellipse(57, 30, 43, 9, "#8b5a3c", "#5a3a2a", 4)
    for cx in (40, 60, 76):
        s.rect(cx - 8, 18, 16, 14, 6, "#fff5f9", "#e0a0b8", 2.5)
    s.path("M 40 10 C 34 2 46 0 40 -6", "none", "#ffffff", 3, opacity=0.6)
    s.path(heart_d(57, 78, 14), "#ffffff", None, opacity=0.85)


def parfait(s):
    s.path("M 12 30 Q 55 42 98 30 L 80 110 L 30 110 Z", "#f1f9ff", "#8fb8d8", 4, opacity=0.95)
    s.path("M 16 46 Q 55 56 94 46 L 90 64 Q 55 72 20 64 Z", "#ff8fab", None)
    s.path("M 20 64 Q 55 72 90 64 L 86 82 Q 55 90 24 82 Z", "#fff9db", None)
    s.path("M 24 82 Q 55 90 86 82 L 81 106 L 29 106 Z", "#b197fc", None)
    s.rect(48, 108, 14, 40, 4, "#f1f9ff", "#8fb8d8", 3)
    s.ellipse(55, 156, 34, 9, "#f1f9ff", "#8fb8d8", 4)
    s.path(blob_path(55, 26, 36, 14, n=9, wobble=0.1, seed=6), "#ffffff", "#ced4da", 3)
    ball(s, 55, 12, 9, "#e03131", 3)
    leaf(s, 64, 6, -30, 16, 5)


SIDES = [(110, 160, orange_juice), (110, 160, strawberry_milk), (110, 170, soda_cup), (140, 160, fries),
         (110, 90, tomatoes), (120, 100, salad), (100, 150, carrot_sticks), (140, 90, corn_cob),
         (140, 90, octopus_sausages), (130, 100, drumstick), (150, 110, onion_rings), (100, 170, ice_cream),
         (120, 130, pudding), (140, 120, cake_slice), (180, 120, onigiri), (140, 140, toast),
         (140, 100, cheese), (130, 120, cookies), (140, 130, fruit_cup), (140, 120, pretzel),
         (140, 130, burger), (140, 110, veggie_side), (120, 130, cocoa), (110, 170, parfait)]
