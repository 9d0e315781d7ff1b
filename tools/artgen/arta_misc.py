#!/usr/bin/env python3
"""Ad-free offer (AdfreeTexture), classic-list pop-ups (AtlasTextureClassic) and the shell's bitmaps.

Classic art is drawn to be centred on the point the game places it at (the pop-ups' origin is their centre).
Exit pop-up, portrait 480 x 740: icons row at 57..147, banner slot 300 x 250 at the middle, buttons 150 x 72
centred 150 left/right of the centre and 280 below it. Landscape 820 x 480: buttons centred 320 left/right.
Run from the repository root: python3 tools/artgen/arta_misc.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from arta_style import *  # noqa: E402,F401,F403

ADFREE = "assets/art/AdfreeTexture"
CLASSIC = "assets/art/AtlasTextureClassic"
BITMAPS = "assets/art/bitmaps"


# --- ad-free offer -------------------------------------------------------------------------------------

def evt_btn():
    s = 84
    b = circle(42, 44, 38, "#c2255c", "none", 0)
    b += circle(42, 40, 37, "#ff6b9d", "#a61e4d", 4)
    b += ellipse(32, 22, 14, 7, "#ffffff", "none", 0, 'opacity="0.45"')
    # Gift box.
    b += rrect(22, 32, 40, 28, 5, "#ffd43b", "#c2410c", 3.5)
    b += rrect(18, 24, 48, 12, 4, "#ffe066", "#c2410c", 3.5)
    b += rrect(38, 24, 8, 36, 2, "#4dabf7", "#1c4f7a", 2.5)
    b += path("M42,24 C30,10 22,20 34,24 M42,24 C54,10 62,20 50,24", "none", "#4dabf7", 4)
    b += text(42, 76, "AD FREE", 13, "#ffffff", "#a61e4d", 4)
    return svg(s, s, b)


def evt_ps():
    s = 32
    defs = rad_grad("g", "#ffffff", "#fff3bf", 1.0, 0.0)
    return svg(s, s, circle(16, 16, 15, "url(#g)", "none", 0) + sparkle(16, 16, 13, "#ffffff"), defs)


def adfree_particle():
    s = 32
    return svg(s, s, round_star(16, 17, 14, "#ffffff", "#dee2e6", 2) + shine(12, 11, 4, 2.5, -30, 0.8))


def x_btn():
    s = 64
    b = circle(32, 34, 28, "#a61e1e", "none", 0) + circle(32, 31, 27, "#ff6b6b", "#a61e1e", 4)
    b += path("M22,21 L42,41 M42,21 L22,41", "none", "#ffffff", 8)
    b += ellipse(24, 17, 9, 4, "#ffffff", "none", 0, 'opacity="0.4"')
    return svg(s, s, b)


# --- classic pop-ups -----------------------------------------------------------------------------------

def loading(i, n):
    s = 120
    c = s / 2
    colours = [RED, ORANGE, YELLOW, GREEN, MINT, SKY, PURPLE, PINK]
    b = circle(c, c, 54, "#ffffff", "#e9d8c8", 3, 'opacity="0.92"')
    head = i * len(colours) / n
    for k, col in enumerate(colours):
        a = math.radians(-90 + k * 45)
        age = (head - k) % len(colours)
        r = 10 - age * 0.8
        b += circle(c + 36 * math.cos(a), c + 36 * math.sin(a), max(r, 4), col, sw=2.5,
                    extra='opacity="%g"' % max(0.35, 1 - age * 0.09))
    # A popcorn kernel in the middle that hops once per turn.
    hop = 6 * abs(math.sin(math.pi * i / n))
    b += group(circle(0, 0, 10, "#fffbe6", "#d6a23c", 3) + circle(-7, 4, 7, "#fffbe6", "#d6a23c", 3)
               + circle(7, 4, 7, "#fffbe6", "#d6a23c", 3), "translate(%g %g)" % (c, c - hop))
    return svg(s, s, b)


def exit_bg(portrait):
    w, h = (480, 740) if portrait else (820, 480)
    cx, cy = w / 2, h / 2
    defs = lin_grad("eb", "#fff4e6", "#ffe0c2")
    b = rrect(8, 12, w - 16, h - 18, 40, "#c2410c", "none", 0)
    b += rrect(8, 6, w - 16, h - 18, 40, "url(#eb)", "#c2410c", 6)
    b += rrect(22, 16, w - 44, 18, 9, "#ffffff", "none", 0, 'opacity="0.6"')
    if portrait:
        tray = (cx - 214, cy - 323, 428, 110)
        banner = (cx - 156, cy - 131, 312, 262)
        msg_y = cy + 195
    else:
        tray = (cx - 213, cy + 133, 428, 110)
        banner = (cx - 156, 22, 312, 262)
        msg_y = cy + 100
    tx, ty, tw, th = tray
    b += rrect(tx, ty, tw, th, 24, "#ffffff", "#e8590c", 4)
    for k in range(4):
        b += rrect(tx + 10 + k * 106, ty + 10, 90, 90, 18, "#fff4e6", "#ffd8a8", 3)
    bx, by, bw, bh = banner
    b += rrect(bx, by, bw, bh, 14, "#ffffff", "#e8590c", 4, 'stroke-dasharray="10 8"')
    b += text(cx, msg_y, "게임을 종료할까요?", 26, "#7a2e0a", "none", 0)
    b += text(cx, msg_y + 32, "Quit the game?", 22, "#e8590c", "none", 0)
    for x, y in ((30, 30), (w - 30, 30), (30, h - 30), (w - 30, h - 30)):
        b += heart(x, y + 2, 9, PINK, sw=3)
    return svg(w, h, b, defs)


def exit_button(ok, lang):
    w, h = 150, 72
    fill = "#51cf66" if ok else "#ff6b6b"
    label = ("종료" if lang == "ko" else "Quit") if ok else ("취소" if lang == "ko" else "Cancel")
    size = 30 if lang == "ko" or ok else 26
    content = text(w / 2, 44, label, size, "#ffffff", darker(fill, 0.45), 6)
    return svg(w, h, button(w, h, fill, content, False, 30))


# --- bitmaps -------------------------------------------------------------------------------------------

def logo(w, h):
    defs = lin_grad("lg", "#ffffff", "#fff4e6")
    b = '<rect width="%g" height="%g" fill="url(#lg)"/>' % (w, h)
    s = w / 480.0
    cx, cy = w / 2, h / 2
    g = ""
    for x, y, r, c in ((-170, -260, 26, PINK), (160, -220, 18, SKY), (-140, 230, 20, YELLOW), (170, 260, 28, GREEN)):
        g += circle(x, y, r, c, "none", 0, 'opacity="0.5"')
    for k, (ch, c, rot) in enumerate((("O", RED, -6), ("R", YELLOW, 4), ("U", SKY, -4))):
        x = -110 + k * 110
        g += group(text(0, 8, ch, 150, "#5a3a2a", "#5a3a2a", 44) + text(0, 0, ch, 150, c, "#ffffff", 24)
                   + text(0, 0, ch, 150, c, darker(c, 0.55), 8), "translate(%g 40) rotate(%g)" % (x, rot))
    g += path("M-60,90 Q0,130 60,90", "none", "#5a3a2a", 10)
    g += text(0, 190, "games for kids", 26, "#b08968", "none", 0, spacing=2)
    b += group(g, "translate(%g %g) scale(%g)" % (cx, cy - 40 * s, s))
    return svg(w, h, b, defs)


def bg_mask():
    defs = lin_grad("mg", "#e9dccd", "#d2c1ae")
    b = '<rect width="480" height="64" fill="url(#mg)"/>' + '<rect width="480" height="4" fill="#b8a48f"/>'
    return svg(480, 64, b, defs)


def pop_bg():
    w, h = 440, 330
    defs = lin_grad("pg", "#ffa94d", "#f76707")
    b = rrect(6, 12, w - 12, h - 16, 40, "#b3400a", "none", 0)
    b += rrect(6, 6, w - 12, h - 16, 40, "url(#pg)", "#a33a08", 6)
    b += rrect(20, 14, w - 40, 26, 13, "#ffffff", "none", 0, 'opacity="0.35"')
    # Text well under the message (the text lies at (-200, -100), 400 x 150 from the centre).
    b += rrect(16, 58, 408, 160, 26, "#d9480f", "none", 0, 'opacity="0.55"')
    for x, y in ((34, 34), (w - 34, 34)):
        b += round_star(x, y, 12, YELLOW, sw=3)
    return svg(w, h, b, defs)


def pop_button(ok, pressed):
    w, h = 180, 60
    fill = "#51cf66" if ok else "#adb5bd"
    if ok:
        content = path("M52,30 L64,42 L84,20", "none", "#ffffff", 7) + text(118, 40, "OK", 28, "#ffffff",
                                                                          darker(fill, 0.45), 6)
    else:
        content = path("M40,20 L58,38 M58,20 L40,38", "none", "#ffffff", 7) + text(112, 39, "Cancel", 24,
                                                                                   "#ffffff", darker(fill, 0.45),
                                                                                   5)
    return svg(w, h, button(w, h, fill, content, pressed, 24))


def main():
    write(ADFREE, "evtBtn0000", evt_btn())
    write(ADFREE, "evtPs0000", evt_ps())
    write(ADFREE, "adfreeParticle0000", adfree_particle())
    write(ADFREE, "xBtnA0000", x_btn())
    for i in range(12):
        write(CLASSIC, "LoadingImg%04d" % i, loading(i, 12))
    write(CLASSIC, "exitBg0005", exit_bg(True))
    write(CLASSIC, "exitBg0006", exit_bg(False))
    for ok, name in ((True, "exitOk"), (False, "exitCancel")):
        write(CLASSIC, name + "0001", exit_button(ok, "ko"))
        write(CLASSIC, name + "0002", exit_button(ok, "en"))
    write(BITMAPS, "logo", logo(480, 800))
    write(BITMAPS, "logo169", logo(640, 1136))
    write(BITMAPS, "logo43", logo(768, 1024))
    write(BITMAPS, "logo32", logo(640, 960))
    write(BITMAPS, "Bgmask_H", bg_mask())
    write(BITMAPS, "PopBg", pop_bg())
    write(BITMAPS, "OkBtn0", pop_button(True, False))
    write(BITMAPS, "OkBtn1", pop_button(True, True))
    write(BITMAPS, "CancelBtn0", pop_button(False, False))
    write(BITMAPS, "CancelBtn1", pop_button(False, True))


if __name__ == "__main__":
    main()
