"""Small SVG writer shared by the cooking-art generators (artb_game1.py, artb_game2.py).

One Svg object is one frame: width/height are logical stage units. Shapes get a soft outline in a
darker shade of their fill unless told otherwise, which keeps the whole set in one look.
"""
import colorsys
import math
import os

OUTLINE = "#5a3a2a"


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def _hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v * 255))) for v in (r, g, b))


def dark(c, f=0.55):
    """The outline shade of a fill: same hue, darker, a little more saturated."""
    h, l, s = colorsys.rgb_to_hls(*_rgb(c))
    return _hex(*colorsys.hls_to_rgb(h, l * f, min(1.0, s * 1.1)))


def light(c, f=0.45):
    """Mix towards white by f."""
    r, g, b = _rgb(c)
    return _hex(r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f)


def shade(c, f=0.8):
    r, g, b = _rgb(c)
    return _hex(r * f, g * f, b * f)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(*(x + (y - x) * t for x, y in zip(ra, rb)))


def ellipse_pt(cx, cy, rx, ry, deg):
    a = math.radians(deg)
    return cx + rx * math.cos(a), cy + ry * math.sin(a)


def blob_path(cx, cy, rx, ry, n=9, wobble=0.12, phase=0.0, seed=1):
    """A closed, rounded, slightly irregular outline (smooth through n points)."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + phase
        k = 1 + wobble * math.sin(seed * 12.9898 + i * 78.233) * 0.9
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return smooth_closed(pts)


def smooth_closed(pts, t=0.2):
    """Catmull-Rom through the points, as cubic Béziers, closed."""
    n = len(pts)
    d = "M %.1f %.1f " % pts[0]
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        d += "C %.1f %.1f %.1f %.1f %.1f %.1f " % (c1 + c2 + p2)
    return d + "Z"


def smooth_open(pts, t=0.2):
    n = len(pts)
    d = "M %.1f %.1f " % pts[0]
    for i in range(n - 1):
        p0 = pts[max(0, i - 1)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(n - 1, i + 2)]
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        d += "C %.1f %.1f %.1f %.1f %.1f %.1f " % (c1 + c2 + p2)
    return d


def ell_d(cx, cy, rx, ry):
    """An ellipse as a path (for even-odd rings)."""
    return ("M %.1f %.1f A %.1f %.1f 0 1 0 %.1f %.1f A %.1f %.1f 0 1 0 %.1f %.1f Z"
            % (cx - rx, cy, rx, ry, cx + rx, cy, rx, ry, cx - rx, cy))


class Rng:
    """Deterministic little generator so the art is the same on every run of the script."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF or 1

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s / 0x7FFFFFFF

    def uni(self, a, b):
        return a + (b - a) * self.next()


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self, p):
        self._n += 1
        return "%s%d" % (p, self._n)

    # --- paint servers -----------------------------------------------------------------------
    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self._id("g")
        s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (
            o, c, (' stop-opacity="%g"' % a) if a is not None else "")
            for o, c, a in [(st + (None,))[:3] for st in stops])
        self.defs.append('<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g">%s</linearGradient>'
                         % (gid, x1, y1, x2, y2, s))
        return "url(#%s)" % gid

    def vgrad(self, top, bottom):
        return self.lin([(0, top), (1, bottom)])

    def rad(self, stops, cx=0.4, cy=0.35, r=0.75):
        gid = self._id("r")
        s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (
            o, c, (' stop-opacity="%g"' % a) if a is not None else "")
            for o, c, a in [(st + (None,))[:3] for st in stops])
        self.defs.append('<radialGradient id="%s" cx="%g" cy="%g" r="%g">%s</radialGradient>'
                         % (gid, cx, cy, r, s))
        return "url(#%s)" % gid

    def blur(self, sd):
        fid = self._id("f")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%g"/></filter>' % (fid, sd))
        return "url(#%s)" % fid

    def clip(self, inner):
        cid = self._id("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, inner))
        return "url(#%s)" % cid

    # --- shapes --------------------------------------------------------------------------------
    @staticmethod
    def _paint(fill, stroke, sw, opacity, extra, base=None):
        if stroke == "auto":
            stroke = dark(base or fill) if (base or fill).startswith("#") else OUTLINE
        a = ' fill="%s"' % fill
        if stroke:
            a += ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (stroke, sw)
        if opacity is not None and opacity != 1:
            a += ' opacity="%g"' % opacity
        if extra:
            a += " " + extra
        return a

    def add(self, s):
        self.body.append(s)

    def ellipse(self, cx, cy, rx, ry, fill, stroke="auto", sw=4, opacity=None, extra="", base=None):
        self.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f"%s/>'
                 % (cx, cy, rx, ry, self._paint(fill, stroke, sw, opacity, extra, base)))

    def circle(self, cx, cy, r, fill, stroke="auto", sw=4, opacity=None, extra="", base=None):
        self.ellipse(cx, cy, r, r, fill, stroke, sw, opacity, extra, base)

    def rect(self, x, y, w, h, r, fill, stroke="auto", sw=4, opacity=None, extra="", base=None):
        self.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f"%s/>'
                 % (x, y, w, h, r, self._paint(fill, stroke, sw, opacity, extra, base)))

    def path(self, d, fill, stroke="auto", sw=4, opacity=None, extra="", base=None):
        self.add('<path d="%s"%s/>' % (d, self._paint(fill, stroke, sw, opacity, extra, base)))

    def line(self, pts, stroke, sw=4, opacity=None, smooth=False):
        d = smooth_open(pts) if smooth else "M " + " L ".join("%.1f %.1f" % p for p in pts)
        self.path(d, "none", stroke, sw, opacity)

    def shine(self, cx, cy, rx, ry, rot=-20, opacity=0.55):
        """The one soft highlight every object carries."""
        self.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" opacity="%g" '
                 'transform="rotate(%g %.1f %.1f)"/>' % (cx, cy, rx, ry, opacity, rot, cx, cy))

    def group(self, transform="", extra=""):
        a = (' transform="%s"' % transform) if transform else ""
        self.add("<g%s%s>" % (a, (" " + extra) if extra else ""))

    def end(self):
        self.add("</g>")

    def text(self, x, y, s, size, fill, stroke=None, sw=0, anchor="middle", family="NanumSquareRound"):
        st = (' stroke="%s" stroke-width="%g" paint-order="stroke" stroke-linejoin="round"' % (stroke, sw)) if stroke else ""
        self.add('<text x="%.1f" y="%.1f" font-family="%s" font-weight="bold" font-size="%g" '
                 'text-anchor="%s" fill="%s"%s>%s</text>' % (x, y, family, size, anchor, fill, st, s))

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>\n' % (self.w, self.h, self.w, self.h, "".join(self.defs), "".join(self.body)))

    def save(self, folder, name):
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(self.svg())


def repo_root():
    return os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
