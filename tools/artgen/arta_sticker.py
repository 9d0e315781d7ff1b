#!/usr/bin/env python3
"""The drawing tools' sticker sheet: brush masks "penObj0000".."penObj0019" and stickers
"stickerObj0000".."stickerObj0019" (assets/art/sticker, packed untrimmed into StickerSheetImage).

Brush masks are white shapes whose alpha is the brush; the game recolours every visible pixel.
Stickers are drawn in an 80 x 80 box; `sticker(i)` is also used for the chooser's thumbnails.
Run from the repository root: python3 tools/artgen/arta_sticker.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from arta_style import *  # noqa: E402,F401,F403

OUT = "assets/art/sticker"
STICKER = 80


def _face(cx, cy, s=1.0):
    d = "#4a2b1f"
    return (circle(cx - 9 * s, cy - 2 * s, 3.5 * s, d, "none", 0) + circle(cx + 9 * s, cy - 2 * s, 3.5 * s, d, "none", 0)
            + path("M%g,%g Q%g,%g %g,%g" % (cx - 6 * s, cy + 6 * s, cx, cy + 11 * s, cx + 6 * s, cy + 6 * s), "none",
                   d, 2.5 * s)
            + ellipse(cx - 16 * s, cy + 5 * s, 5 * s, 3 * s, "#ff8fa3", "none", 0, 'opacity="0.7"')
            + ellipse(cx + 16 * s, cy + 5 * s, 5 * s, 3 * s, "#ff8fa3", "none", 0, 'opacity="0.7"'))


def _star():
    return round_star(40, 43, 34, YELLOW, sw=4) + _face(40, 46, 0.7) + shine(30, 28, 6, 4, -30, 0.6)


def _heart():
    return heart(40, 42, 32, "#ff6b81", sw=4) + shine(26, 28, 8, 5, -35, 0.6)


def _flower():
    b = ""
    for i in range(6):
        a = math.radians(i * 60)
        b += circle(40 + 21 * math.cos(a), 40 + 21 * math.sin(a), 14, PINK, sw=3.5)
    return b + circle(40, 40, 14, YELLOW, sw=3.5) + _face(40, 40, 0.5)


def _sun():
    b = ""
    for i in range(10):
        a = math.radians(i * 36)
        b += path("M%g,%g L%g,%g" % (40 + 26 * math.cos(a), 40 + 26 * math.sin(a), 40 + 36 * math.cos(a),
                                     40 + 36 * math.sin(a)), "none", "#f08c00", 6)
    return b + circle(40, 40, 24, "#ffd43b", "#f08c00", 4) + _face(40, 40, 0.8)


def _rainbow():
    b = ""
    for i, c in enumerate((RED, ORANGE, YELLOW, GREEN, BLUE)):
        r = 34 - i * 6
        b += path("M%g,56 A%g,%g 0 0 1 %g,56" % (40 - r, r, r, 40 + r), "none", c, 6.5)
    b += ellipse(12, 58, 11, 8, "#ffffff", "#9fb3c8", 3) + ellipse(68, 58, 11, 8, "#ffffff", "#9fb3c8", 3)
    return b


def _cloud():
    b = path("M14,56 C2,56 2,38 16,38 C16,22 36,16 44,28 C52,18 70,24 66,40 C78,42 78,56 66,56 Z", "#ffffff",
             "#74a9d8", 4)
    return b + _face(40, 44, 0.6)


def _animal(ear, fill, inner):
    b = ""
    if ear == "cat":
        b += path("M16,34 L20,8 L36,22 Z", fill, sw=4) + path("M64,34 L60,8 L44,22 Z", fill, sw=4)
    elif ear == "bunny":
        b += ellipse(28, 18, 8, 20, fill, sw=4) + ellipse(52, 18, 8, 20, fill, sw=4)
        b += ellipse(28, 18, 3.5, 13, inner, "none", 0) + ellipse(52, 18, 3.5, 13, inner, "none", 0)
    else:
        b += circle(18, 24, 11, fill, sw=4) + circle(62, 24, 11, fill, sw=4)
        b += circle(18, 24, 5, inner, "none", 0) + circle(62, 24, 5, inner, "none", 0)
    b += ellipse(40, 46, 30, 26, fill, sw=4)
    b += ellipse(40, 54, 10, 7, lighter(fill, 0.6), "none", 0)
    return b + _face(40, 46, 0.8) + circle(40, 50, 2.5, "#4a2b1f", "none", 0)


def _strawberry():
    b = path("M40,74 C18,62 10,40 20,28 C28,20 52,20 60,28 C70,40 62,62 40,74 Z", "#ff6b6b", sw=4)
    for x, y in ((30, 36), (46, 34), (38, 48), (26, 52), (52, 50), (40, 62)):
        b += ellipse(x, y, 2, 3, "#fff3bf", "none", 0)
    b += path("M26,26 L34,14 L40,24 L46,14 L54,26 Z", GREEN, sw=3.5)
    return b + shine(28, 36, 4, 8, 20, 0.5)


def _apple():
    b = path("M40,26 C26,14 8,24 12,44 C16,64 30,74 40,68 C50,74 64,64 68,44 C72,24 54,14 40,26 Z", RED, sw=4)
    b += path("M40,26 Q40,16 46,8", "none", "#7a4a25", 4) + ellipse(52, 14, 9, 5, GREEN, sw=3,
                                                                      extra='transform="rotate(-25 52 14)"')
    return b + shine(24, 38, 5, 10, 20, 0.6)


def _cupcake():
    b = path("M18,44 L24,72 L56,72 L62,44 Z", "#74c0fc", sw=4)
    b += path("M30,46 L32,70 M40,46 L40,70 M50,46 L48,70", "none", "#339af0", 3)
    b += path("M14,46 C10,34 22,28 26,30 C26,18 40,14 44,22 C52,16 66,24 60,32 C70,34 70,46 62,46 Z", "#ffc9de",
              sw=4)
    b += circle(42, 14, 6, RED, sw=3)
    for x, y, c in ((26, 38, YELLOW), (40, 32, GREEN), (54, 40, SKY)):
        b += rrect(x - 3, y - 1.5, 6, 3, 1.5, c, "none", 0)
    return b


def _candy():
    b = path("M8,28 L22,40 L8,52 Z", PINK, sw=3.5) + path("M72,28 L58,40 L72,52 Z", PINK, sw=3.5)
    b += circle(40, 40, 20, "#ff8fab", sw=4)
    b += path("M28,32 Q40,24 52,32 M26,44 Q40,36 54,44", "none", "#ffffff", 4)
    return b


def _icecream():
    b = path("M26,42 L40,76 L54,42 Z", "#f5c27a", sw=4)
    b += path("M30,50 L48,46 M34,60 L46,56", "none", "#c98a4a", 3)
    b += circle(32, 34, 14, "#ffc9de", sw=4) + circle(48, 34, 14, "#b2f2bb", sw=4) + circle(40, 20, 14, "#fff3bf",
                                                                                            sw=4)
    return b + circle(40, 8, 5, RED, sw=3)


def _balloon():
    b = path("M40,60 Q36,68 42,76", "none", "#868e96", 2.5)
    b += ellipse(40, 32, 22, 27, SKY, sw=4) + path("M36,58 L44,58 L40,64 Z", SKY, sw=3)
    return b + shine(30, 22, 5, 9, 20, 0.6)


def _note():
    b = path("M30,60 L30,18 L62,10 L62,52", "none", "#5f3dc4", 7)
    b += ellipse(24, 60, 10, 8, PURPLE, sw=4, extra='transform="rotate(-20 24 60)"')
    b += ellipse(56, 52, 10, 8, PURPLE, sw=4, extra='transform="rotate(-20 56 52)"')
    return b


def _crown():
    b = path("M10,62 L14,24 L28,42 L40,16 L52,42 L66,24 L70,62 Z", YELLOW, sw=4)
    b += rrect(10, 58, 60, 12, 5, "#fab005", sw=3.5)
    for x, c in ((24, RED), (40, SKY), (56, GREEN)):
        b += circle(x, 64, 4, c, "none", 0)
    return b + circle(40, 16, 5, RED, sw=3)


def _butterfly():
    b = ellipse(24, 30, 16, 18, PINK, sw=4) + ellipse(56, 30, 16, 18, PINK, sw=4)
    b += ellipse(26, 56, 12, 12, PURPLE, sw=4) + ellipse(54, 56, 12, 12, PURPLE, sw=4)
    b += rrect(36, 22, 8, 44, 4, "#5a3a2a", "none", 0)
    b += path("M38,22 Q32,10 28,8 M42,22 Q48,10 52,8", "none", "#5a3a2a", 3)
    return b + circle(24, 30, 6, "#ffffff", "none", 0, 'opacity="0.6"') + circle(56, 30, 6, "#ffffff", "none", 0,
                                                                                'opacity="0.6"')


def _moon():
    b = path("M52,10 C30,12 16,30 18,46 C20,64 38,74 56,68 C40,64 30,50 32,36 C34,22 42,14 52,10 Z", "#ffe066",
             sw=4)
    return b + sparkle(60, 30, 8, YELLOW) + sparkle(66, 52, 5, YELLOW)


def _fish():
    b = path("M66,40 L78,28 L78,52 Z", ORANGE, sw=4)
    b += ellipse(38, 40, 30, 20, ORANGE, sw=4)
    b += circle(22, 36, 4, "#4a2b1f", "none", 0) + path("M40,26 Q46,40 40,54", "none", "#e8590c", 3)
    return b + shine(32, 30, 8, 4, -15, 0.5)


def _car():
    b = path("M10,54 L10,40 Q12,34 20,32 L28,20 L54,20 L62,32 Q70,34 70,40 L70,54 Z", RED, sw=4)
    b += path("M31,24 L40,24 L40,32 L26,32 Z", "#d0ebff", "#1c6ea4", 2.5) + path(
        "M44,24 L52,24 L58,32 L44,32 Z", "#d0ebff", "#1c6ea4", 2.5)
    return b + circle(24, 56, 8, "#495057", sw=3) + circle(56, 56, 8, "#495057", sw=3)


STICKERS = [_star, _heart, _flower, _sun, _rainbow, _cloud,
            lambda: _animal("cat", "#ffd8a8", "#ffa8a8"), lambda: _animal("bunny", "#ffffff", "#ffc9de"),
            lambda: _animal("bear", "#d9a066", "#a87848"), _strawberry, _apple, _cupcake, _candy, _icecream,
            _balloon, _note, _crown, _butterfly, _moon, _car]
assert len(STICKERS) == 20


def sticker(i):
    """Sticker i drawn in an 80 x 80 box."""
    return STICKERS[i]()


# --- brush masks ----------------------------------------------------------------------------------------

def _dot(r, soft=False):
    size = int(math.ceil(2 * r + 2))
    c = size / 2
    if soft:
        defs = rad_grad("soft", "#ffffff", "#ffffff", 1.0, 0.0)
        return size, size, circle(c, c, r, "url(#soft)", "none", 0), defs
    return size, size, circle(c, c, r, "#ffffff", "none", 0), ""


def _shape(size, body):
    return size, size, body, ""


def _spray(size, n, seed):
    rng = random.Random(seed)
    b = ""
    c = size / 2
    for _ in range(n):
        a = rng.random() * 2 * math.pi
        d = math.sqrt(rng.random()) * (size / 2 - 2)
        b += circle(c + d * math.cos(a), c + d * math.sin(a), 1.2 + rng.random() * 1.2, "#ffffff", "none", 0)
    return size, size, b, ""


def brush(i):
    """Brush shape i: (width, height, body, defs), white on transparent."""
    W = "#ffffff"
    table = [
        lambda: _dot(3), lambda: _dot(5), lambda: _dot(8), lambda: _dot(12), lambda: _dot(17),
        lambda: _dot(10, True), lambda: _dot(18, True),
        lambda: _shape(24, path(star_path(12, 12.8, 11.5, 5.2), W, "none", 0)),
        lambda: _shape(40, path(star_path(20, 21.5, 19.5, 8.8), W, "none", 0)),
        lambda: _shape(24, path(heart_path(12, 12, 10.5), W, "none", 0)),
        lambda: _shape(40, path(heart_path(20, 20, 18), W, "none", 0)),
        lambda: _shape(22, rrect(2, 2, 18, 18, 5, W, "none", 0)),
        lambda: _shape(30, "".join(circle(15 + 8 * math.cos(math.radians(a)), 15 + 8 * math.sin(math.radians(a)), 6,
                                          W, "none", 0) for a in range(0, 360, 72)) + circle(15, 15, 5, W, "none", 0)),
        lambda: _shape(26, path("M13,1 L25,13 L13,25 L1,13 Z", W, "none", 0)),
        lambda: _shape(28, path("M18,2 C8,4 2,12 3,18 C4,25 12,28 19,26 C12,24 9,18 10,12 C11,7 14,4 18,2 Z", W,
                                "none", 0)),
        lambda: _shape(30, circle(15, 19, 7, W, "none", 0) + circle(7, 11, 3.6, W, "none", 0)
                       + circle(12, 5.5, 3.6, W, "none", 0) + circle(18, 5.5, 3.6, W, "none", 0)
                       + circle(23, 11, 3.6, W, "none", 0)),
        lambda: _spray(30, 40, 3),
        lambda: _shape(24, ellipse(12, 12, 11, 5, W, "none", 0, 'transform="rotate(-40 12 12)"')),
        lambda: _shape(30, "".join(line(15, 15, 15 + 13 * math.cos(math.radians(a)), 15 + 13 * math.sin(math.radians(a)),
                                        W, 3.5) for a in range(0, 360, 60)) + circle(15, 15, 3, W, "none", 0)),
        lambda: _shape(26, path("M13,2 L24,22 L2,22 Z", W, "none", 0, 'stroke="#ffffff" stroke-width="3" '
                                                                    'stroke-linejoin="round"')),
    ]
    return table[i]()


def main():
    for i in range(20):
        w, h, body, defs = brush(i)
        write(OUT, "penObj%04d" % i, svg(w, h, body, defs))
        write(OUT, "stickerObj%04d" % i, svg(STICKER, STICKER, sticker(i)))


if __name__ == "__main__":
    main()
