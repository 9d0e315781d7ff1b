#!/usr/bin/env python3
"""Shared buttons and the ending screen's pictures (AtlasTextureCommons).

Sizes: sound buttons 80 x 80 (top-right corner); more-games 100 x 100 at (0, 470); back 138 x 72 at (171, 570);
main row 94 x 104 at y 620 (x 1, 97, 193, 289, 385); tool row 72 x 84 at y 640 (x 5, 80, ...); chooser cells
108 x 108 (pivot (54, 54)); speech bubble 360 x 104 (pivot at its bottom centre); eating hint 320 x 84.
Run from the repository root: python3 tools/artgen/arta_commons.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from arta_style import *  # noqa: E402,F401,F403
import arta_sticker  # noqa: E402

OUT = "assets/art/AtlasTextureCommons"

COLOR_LIST = [0xFF0000, 0xF5A112, 0xD56A00, 0x7D3302, 0xFFEFCC, 0xFFE54C, 0xB0D717, 0x45A945,
              0x6DDEBC, 0x72D2FC, 0x458CF5, 0x3151CE, 0xFFAACC, 0xFF4DA6, 0xC26BE9, 0x8F2292,
              0xFFFFFF, 0xD5D5D5, 0x746058, 0x000000]


def speaker(cx, cy, on, s=1.0):
    b = path("M%g,%g h%g l%g,%g v%g l%g,%g h%g Z" % (cx - 22 * s, cy - 9 * s, 12 * s, 14 * s, -12 * s, 42 * s,
                                                    -14 * s, -12 * s, -12 * s), "#ffffff", "#1c4f7a", 4 * s)
    if on:
        b += path("M%g,%g a14,14 0 0 1 0,20" % (cx + 10 * s, cy - 10 * s), "none", "#ffffff", 5 * s)
        b += path("M%g,%g a24,24 0 0 1 0,36" % (cx + 16 * s, cy - 18 * s), "none", "#ffffff", 5 * s)
    else:
        b += path("M%g,%g l16,16 M%g,%g l-16,16" % (cx + 8 * s, cy - 8 * s, cx + 24 * s, cy - 8 * s), "none",
                  "#ffffff", 6 * s)
    return b


def round_button(size, fill, content, pressed):
    """A round candy button; the pressed frame sinks and darkens."""
    c = size / 2
    r = c - 5
    drop = 0 if pressed else 5
    face = darker(fill, 0.88) if pressed else fill
    b = circle(c, c + 2, r - 2, darker(fill, 0.7), darker(fill, 0.5), 4)
    b += circle(c, c - 3 + (5 - drop), r - 3, face, darker(fill, 0.5), 4)
    b += ellipse(c - r * 0.25, c - r * 0.45 + (5 - drop), r * 0.45, r * 0.22, "#ffffff", "none", 0,
                 'opacity="0.45"')
    return svg(size, size, b + group(content, "translate(0 %g)" % (2 - drop)))


def sound_button(on, pressed):
    return round_button(80, "#4dabf7" if on else "#adb5bd", speaker(37, 40, on, 0.85), pressed)


def more_games():
    b = ""
    for i, c in enumerate((RED, YELLOW, GREEN, SKY)):
        x, y = 30 + (i % 2) * 22, 24 + (i // 2) * 22
        b += rrect(x, y, 18, 18, 6, c, sw=2.5)
    b += circle(70, 66, 12, "#ffffff", "#e8590c", 3) + path("M64,66 h12 M70,60 v12", "none", "#e8590c", 4)
    b += text(50, 88, "MORE", 15, "#ffffff", "#7a2e0a", 4)
    return round_button(100, "#ff922b", b, False)


def back_button(pressed):
    w, h = 138, 72
    arrow = path("M30,36 L52,18 L52,28 C76,26 96,32 104,50 C92,42 76,42 52,44 L52,54 Z", "#ffffff", "#7a2e0a", 4)
    return svg(w, h, button(w, h, "#ff922b", group(arrow, "translate(6 -2)"), pressed, 26))


def talk_box(lang):
    w, h = 360, 104
    b = path("M34,6 H326 Q354,6 354,32 V58 Q354,80 326,80 H200 L180,100 L172,80 H34 Q6,80 6,58 V32 Q6,6 34,6 Z",
             "#ffffff", "#e8590c", 5)
    b += rrect(22, 12, 316, 20, 10, "#fff4e6", "none", 0)
    t = "다 만들었어요! 맛있겠죠?" if lang == "ko" else "All done! Looks yummy!"
    b += text(180, 54, t, 26, "#7a2e0a", "none", 0)
    b += heart(336, 18, 9, "#ff6b81", sw=3)
    return svg(w, h, b)


def eat_text(lang):
    w, h = 320, 84
    b = rrect(4, 8, w - 8, h - 16, 34, "#ffffff", "#c2255c", 5)
    b += text(174 if lang == "ko" else 176, 52, "눌러서 먹어 보세요!" if lang == "ko" else "Tap to take a bite!",
              24 if lang == "ko" else 23, "#c2255c", "none", 0)
    # A bitten cookie as the hint's icon.
    b += path("M44,22 A20,20 0 1 0 58,52 A8,8 0 0 1 52,38 A8,8 0 0 1 44,22 Z", "#f5c27a", "#a0703a", 3.5)
    for x, y in ((34, 36), (40, 50), (48, 44)):
        b += circle(x, y, 2.6, "#7a4a25", "none", 0)
    return svg(w, h, b)


# --- main row icons ------------------------------------------------------------------------------------

def icon_replay():
    return (path("M47,22 A20,20 0 1 1 27,42", "none", "#ffffff", 8) +
            path("M40,12 L52,22 L40,32 Z", "#ffffff", "#ffffff", 4))


def icon_deco():
    b = path("M30,54 L56,22 L64,30 L38,60 Z", "#ffd43b", "#7a2e0a", 3.5)
    b += path("M30,54 L26,64 L38,60 Z", "#ffc9a8", "#7a2e0a", 3)
    b += sparkle(28, 24, 8, "#ffffff") + sparkle(66, 52, 6, "#ffffff")
    return b


def icon_bg():
    b = rrect(20, 18, 54, 42, 8, "#e7f5ff", "#1c4f7a", 4)
    b += path("M24,56 L38,38 L48,48 L56,40 L70,56 Z", "#69db7c", "none", 0)
    b += circle(60, 30, 6, "#ffd43b", "none", 0)
    return b


def icon_mail():
    b = circle(30, 40, 8, "#ffffff", "none", 0) + circle(60, 24, 8, "#ffffff", "none", 0) + circle(60, 56, 8,
                                                                                                 "#ffffff", "none", 0)
    b += line(30, 40, 60, 24, "#ffffff", 5) + line(30, 40, 60, 56, "#ffffff", 5)
    return b


def icon_photo():
    b = rrect(18, 24, 58, 40, 10, "#ffffff", "#1c4f7a", 3.5)
    b += rrect(30, 18, 20, 10, 4, "#ffffff", "#1c4f7a", 3)
    b += circle(47, 44, 12, "#74c0fc", "#1c4f7a", 3.5) + circle(44, 41, 4, "#ffffff", "none", 0)
    return b


MAIN = [("replayBtn", "#ff6b6b", icon_replay, ("다시하기", "Replay")),
        ("decoBtn", "#ff922b", icon_deco, ("꾸미기", "Decorate")),
        ("bgBtn", "#51cf66", icon_bg, ("배경", "Background")),
        ("mailBtn", "#339af0", icon_mail, ("공유", "Share")),
        ("photoBtn", "#9775fa", icon_photo, ("저장", "Save"))]


def main_button(fill, icon, label):
    w, h = 94, 104
    content = group(icon(), "translate(0 0)")
    size = 17 if len(label) < 6 else 15 if len(label) < 9 else 13   # long English words still fit the face
    content += text(w / 2, 88, label, size, "#ffffff", darker(fill, 0.45), 4)
    return svg(w, h, button(w, h, fill, content, False, 24))


# --- tool row ------------------------------------------------------------------------------------------

def tool_pen():
    return (path("M24,58 C22,46 30,40 36,44 C42,48 38,58 30,62 C26,64 22,62 24,58 Z", "#ff6b6b", "#7a2e0a", 3)
            + path("M36,44 L54,18 L60,22 L42,48 Z", "#ffd43b", "#7a2e0a", 3))


def tool_draw():
    b = path("M36,14 C16,14 10,30 12,42 C14,56 28,64 40,62 C46,61 44,54 48,52 C56,50 62,54 64,44 "
             "C66,26 54,14 36,14 Z", "#fff3bf", "#7a4a25", 3.5)
    for x, y, c in ((26, 30, RED), (40, 24, YELLOW), (54, 32, GREEN), (24, 46, BLUE)):
        b += circle(x, y, 5.5, c, "none", 0)
    return b


def tool_sticker():
    return round_star(36, 40, 24, YELLOW, "#c2410c", 4) + heart(56, 58, 9, "#ff6b81", sw=3)


def tool_eraser():
    return group(rrect(14, 28, 44, 24, 6, "#ffc9de", "#a61e4d", 3.5) + rrect(14, 28, 16, 24, 6, "#74c0fc",
                                                                            "#1c4f7a", 3.5),
                 "rotate(-30 36 40)")


def tool_erase_all():
    b = rrect(20, 26, 32, 36, 6, "#ffffff", "#5a3a2a", 3.5)
    b += rrect(15, 18, 42, 9, 4, "#ffffff", "#5a3a2a", 3.5) + rrect(30, 12, 12, 7, 3, "#ffffff", "#5a3a2a", 3)
    b += path("M29,33 v22 M36,33 v22 M43,33 v22", "none", "#adb5bd", 3)
    return b


TOOLS = [("penBtn", "#ff922b", tool_pen), ("drawBtn", "#fcc419", tool_draw), ("stickerBtn", "#ff8fab", tool_sticker),
         ("eraserBtn", "#74c0fc", tool_eraser), ("eraseAllBtn", "#ff6b6b", tool_erase_all)]


def tool_button(fill, icon, pressed):
    w, h = 72, 84
    return svg(w, h, button(w, h, fill, group(icon(), "translate(0 4)"), pressed, 20))


# --- chooser cells -------------------------------------------------------------------------------------

def cell(content, ring="#ffffff"):
    b = rrect(6, 6, 96, 96, 24, "#ffffff", "#b08968", 4)
    b += rrect(12, 12, 84, 84, 18, "#fff8f0", "none", 0)
    return svg(108, 108, b + content)


def pen_img(i):
    w, h, body, defs = arta_sticker.brush(i)
    s = min(1.5, 70.0 / max(w, h))
    # Shown in a dark brown so white masks read on the light tile.
    body = body.replace("#ffffff", "#5a3a2a")
    g = group(body, "translate(%g %g) scale(%g)" % (54 - w * s / 2, 54 - h * s / 2, s))
    return svg(108, 108, rrect(6, 6, 96, 96, 24, "#ffffff", "#b08968", 4) + g, defs.replace("#ffffff", "#5a3a2a"))


def color_img(i):
    c = "#%06x" % COLOR_LIST[i]
    edge = "#b08968" if COLOR_LIST[i] != 0xFFFFFF else "#adb5bd"
    b = path("M54,20 C76,20 86,34 84,52 C82,70 66,86 50,84 C44,83 44,76 40,72 C32,68 22,74 22,58 "
             "C22,36 34,20 54,20 Z", c, edge if COLOR_LIST[i] in (0xFFFFFF, 0xFFEFCC) else darker(c, 0.6), 4)
    b += shine(44, 36, 10, 6, -30, 0.5 if COLOR_LIST[i] != 0 else 0.3)
    return cell(b)


def sticker_img(i):
    return cell(group(arta_sticker.sticker(i), "translate(14 14) scale(1.0)"))


def main():
    for on in (True, False):
        for p in (False, True):
            write(OUT, "%sSoundBtn%04d" % ("on" if on else "off", int(p)), sound_button(on, p))
    write(OUT, "moreGamesM0000", more_games())
    write(OUT, "backBtnS0000", back_button(False))
    write(OUT, "backBtnS0001", back_button(True))
    for li, lang in enumerate(("ko", "en")):
        write(OUT, "talkBox%04d" % li, talk_box(lang))
        write(OUT, "eatTxt%04d" % li, eat_text(lang))
        for name, fill, icon, labels in MAIN:
            write(OUT, "%s%04d" % (name, li), main_button(fill, icon, labels[li]))
    for name, fill, icon in TOOLS:
        write(OUT, name + "0000", tool_button(fill, icon, False))
        write(OUT, name + "0001", tool_button(fill, icon, True))
    for i in range(20):
        write(OUT, "penImg%04d" % i, pen_img(i))
        write(OUT, "colorImg%04d" % i, color_img(i))
        write(OUT, "stickerImg%04d" % i, sticker_img(i))


if __name__ == "__main__":
    main()
