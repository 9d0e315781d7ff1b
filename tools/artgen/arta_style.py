"""Shared drawing vocabulary for the shell's art: soft outlines, flat fills, one highlight, round corners.

Every generator builds SVG strings with these helpers and writes one file per frame.
"""
import math
import os

FONT = "NanumSquareRound"
OUTLINE = "#5a3a2a"

# Warm, saturated palette used across the shell's pictures.
RED = "#ff5a5f"
ORANGE = "#ff9f43"
YELLOW = "#ffd43b"
GREEN = "#69db7c"
MINT = "#63e6be"
SKY = "#74c0fc"
BLUE = "#4dabf7"
PURPLE = "#b197fc"
PINK = "#ff8fab"
CREAM = "#fff4e0"
BROWN = "#a9714b"
WHITE = "#ffffff"
SKIN = "#ffdcc2"
HAIR = "#8b5a3c"


def _hex(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def _fmt(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def darker(c, f=0.58):
    """Outline shade of a fill: the same hue, darker and a little warmer."""
    r, g, b = _hex(c)
    return _fmt((r * f + 20 * (1 - f), g * f + 8 * (1 - f), b * f))


def lighter(c, f=0.45):
    r, g, b = _hex(c)
    return _fmt((r + (255 - r) * f, g + (255 - g) * f, b + (255 - b) * f))


def svg(w, h, body, defs=""):
    d = "<defs>%s</defs>" % defs if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%g" height="%g" viewBox="0 0 %g %g">%s%s</svg>\n' % (w, h, w, h, d, body))


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def attrs(fill, stroke=None, sw=4, extra=""):
    if stroke is None:
        stroke = darker(fill) if fill.startswith("#") else OUTLINE
    s = 'fill="%s"' % fill
    if stroke != "none" and sw > 0:
        s += ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (stroke, sw)
    return s + (" " + extra if extra else "")


def rrect(x, y, w, h, r, fill, stroke=None, sw=4, extra=""):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, w, h, r, attrs(fill, stroke, sw, extra))


def circle(cx, cy, r, fill, stroke=None, sw=4, extra=""):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, attrs(fill, stroke, sw, extra))


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=4, extra=""):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, attrs(fill, stroke, sw, extra))


def path(d, fill, stroke=None, sw=4, extra=""):
    return '<path d="%s" %s/>' % (d, attrs(fill, stroke, sw, extra))


def line(x1, y1, x2, y2, stroke, sw=4, extra=""):
    return ('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%g" stroke-linecap="round" %s/>'
            % (x1, y1, x2, y2, stroke, sw, extra))


def shine(cx, cy, rx, ry, rot=-25, op=0.45):
    """The one soft highlight each shape gets."""
    return ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" opacity="%g" transform="rotate(%g %g %g)"/>'
            % (cx, cy, rx, ry, op, rot, cx, cy))


def group(body, transform=None, extra=""):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s %s>%s</g>" % (t, extra, body)


def text(x, y, s, size, fill=WHITE, stroke=OUTLINE, sw=None, anchor="middle", weight="bold", extra="",
         family=FONT, spacing=0):
    """Bold rounded lettering with its outline painted under the fill."""
    if sw is None:
        sw = max(2.0, size * 0.16)
    st = ""
    if stroke != "none":
        st = ' stroke="%s" stroke-width="%g" stroke-linejoin="round" paint-order="stroke"' % (stroke, sw)
    ls = ' letter-spacing="%g"' % spacing if spacing else ""
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return ('<text x="%g" y="%g" font-family="%s" font-weight="%s" font-size="%g" text-anchor="%s" '
            'fill="%s"%s%s %s>%s</text>' % (x, y, family, weight, size, anchor, fill, st, ls, extra, s))


def lines(x, y, rows, size, gap=1.25, **kw):
    """Several centred rows of text, the first baseline at y."""
    return "".join(text(x, y + i * size * gap, r, size, **kw) for i, r in enumerate(rows))


def star_path(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append("%.2f,%.2f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def round_star(cx, cy, r, fill, stroke=None, sw=4, extra=""):
    """A chubby five-point star (rounded joins make its tips soft)."""
    return path(star_path(cx, cy, r, r * 0.55), fill, stroke, sw, extra)


def heart_path(cx, cy, s):
    """Heart of width about 2s centred at (cx, cy)."""
    return ("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        cx, cy + s * 0.95,
        cx - s * 0.2, cy + s * 0.75, cx - s, cy + s * 0.25, cx - s, cy - s * 0.25,
        cx - s, cy - s * 0.85, cx - s * 0.2, cy - s * 0.95, cx, cy - s * 0.45,
        cx + s * 0.2, cy - s * 0.95, cx + s, cy - s * 0.85, cx + s, cy - s * 0.25,
        cx + s, cy + s * 0.25, cx + s * 0.2, cy + s * 0.75, cx, cy + s * 0.95))


def heart(cx, cy, s, fill, stroke=None, sw=4, extra=""):
    return path(heart_path(cx, cy, s), fill, stroke, sw, extra)


def lin_grad(gid, c1, c2, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return ('<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, x2, y2, c1, c2))


def rad_grad(gid, c1, c2, o1=1.0, o2=1.0):
    return ('<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%g"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="%g"/></radialGradient>' % (gid, c1, o1, c2, o2))


def button(w, h, fill, content, pressed=False, r=None):
    """A chunky rounded button: a darker base under a lighter face; pressed sinks the face."""
    if r is None:
        r = min(w, h) * 0.3
    base = darker(fill, 0.72)
    drop = 0 if pressed else 6
    face_fill = darker(fill, 0.9) if pressed else fill
    y0 = 6 - drop
    body = rrect(3, 9, w - 6, h - 12, r, base, darker(fill, 0.5), 4)
    body += rrect(3, 3 + (6 - drop), w - 6, h - 12, r, face_fill, darker(fill, 0.5), 4)
    body += rrect(12, 9 + (6 - drop), w - 24, (h - 12) * 0.32, r * 0.6, "#ffffff", "none", 0,
                  'opacity="0.35"')
    return body + group(content, "translate(0 %g)" % y0)


def sparkle(cx, cy, r, fill=WHITE, op=1.0):
    """Four-point twinkle."""
    d = "M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
        cx, cy - r, cx + r * 0.18, cy - r * 0.18, cx + r, cy, cx + r * 0.18, cy + r * 0.18, cx, cy + r,
        cx - r * 0.18, cy + r * 0.18, cx - r, cy, cx - r * 0.18, cy - r * 0.18, cx, cy - r)
    return '<path d="%s" fill="%s" opacity="%g"/>' % (d, fill, op)
