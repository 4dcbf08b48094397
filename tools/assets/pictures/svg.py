"""Small SVG building helpers shared by the picture modules."""
import json
import os

FONT = "Comfortaa"
_ROOT = None
_PARAMS = None
_ids = [0]


def setup(root):
    global _ROOT, _PARAMS
    _ROOT = root
    with open(os.path.join(root, "art", "pictures", "params.json"), encoding="utf-8") as f:
        _PARAMS = json.load(f)


def params():
    return _PARAMS


def pal(name):
    return _PARAMS["palette"][name]


def uid(prefix="i"):
    _ids[0] += 1
    return "%s%d" % (prefix, _ids[0])


def doc(w, h, body, defs=""):
    return (w, h, '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>' % (w, h, w, h, defs, body))


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def dark(c, f=0.72):
    """Same hue, darker: the outline colour of a fill."""
    return hexc(tuple(v * f for v in rgb(c)))


def light(c, t=0.35):
    return mix(c, "#FFFFFF", t)


def outline_of(c):
    r, g, b = rgb(c)
    if r + g + b > 640:  # near white: a soft warm grey instead of a darker white
        return mix(c, "#8A7F96", 0.45)
    return dark(c, 0.68)


def path(d, fill, stroke=None, sw=5, extra=""):
    stroke = stroke or outline_of(fill)
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
            'stroke-linecap="round" %s/>' % (d, fill, stroke, sw, extra))


def circle(cx, cy, r, fill, stroke=None, sw=5, extra=""):
    if stroke == "none":
        return '<circle cx="%s" cy="%s" r="%s" fill="%s" %s/>' % (cx, cy, r, fill, extra)
    stroke = stroke or outline_of(fill)
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s" %s/>'
            % (cx, cy, r, fill, stroke, sw, extra))


def ellipse(cx, cy, rx, ry, fill, stroke="none", sw=5, extra=""):
    s = '' if stroke == "none" else ' stroke="%s" stroke-width="%s"' % (stroke, sw)
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s %s/>' % (cx, cy, rx, ry, fill, s, extra)


def rect(x, y, w, h, rx, fill, stroke=None, sw=5, extra=""):
    if stroke == "none":
        return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" %s/>' % (x, y, w, h, rx, fill, extra)
    stroke = stroke or outline_of(fill)
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" '
            'stroke-width="%s" %s/>' % (x, y, w, h, rx, fill, stroke, sw, extra))


def line(d, color, sw, extra=""):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round" %s/>' % (d, color, sw, extra))


def group(body, transform="", extra=""):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s %s>%s</g>" % (t, extra, body)


def shine(cx, cy, rx, ry, op=0.45, rot=-30):
    """The one soft highlight of a shape."""
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" opacity="%s" '
            'transform="rotate(%s %s %s)"/>' % (cx, cy, rx, ry, op, rot, cx, cy))


def text(x, y, s, size, fill, stroke=None, sw=0, anchor="middle", weight="bold", extra=""):
    st = ""
    if stroke:
        st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"' % (stroke, sw)
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return ('<text x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" fill="%s" '
            'text-anchor="%s"%s %s>%s</text>' % (x, y, FONT, weight, size, fill, anchor, st, extra, s))


def pictogram(name, color="#FFFFFF", bg="#000000"):
    with open(os.path.join(_ROOT, "art", "pictures", "pictograms", name + ".svg"), encoding="utf-8") as f:
        s = f.read()
    return s.replace("currentColor", color).replace("var(--bg)", bg)


def icon(name, cx, cy, size, color="#FFFFFF", bg="#000000", shadow=None):
    """A pictogram (100x100 box) centred at (cx, cy), size px across, with a soft drop shadow."""
    k = size / 100.0
    body = ""
    if shadow:
        body += group(pictogram(name, shadow, shadow), "translate(%s %s) scale(%s)" % (cx - size / 2, cy - size / 2 + size * 0.05, k),
                      'opacity="0.55"')
    body += group(pictogram(name, color, bg), "translate(%s %s) scale(%s)" % (cx - size / 2, cy - size / 2, k))
    return body


def star_d(cx, cy, r1, r2, n=5, rot=-90):
    import math
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180.0 / n)
        pts.append("%.1f %.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def heart_d(cx, cy, s):
    """A heart about 2s wide centred at (cx, cy)."""
    return ("M{0} {1} C{2} {3} {4} {5} {6} {7} C{8} {9} {10} {11} {0} {12} C{13} {11} {14} {9} {15} {7} "
            "C{16} {5} {17} {3} {0} {1} Z").format(
        cx, cy + s * 0.95, cx - s * 0.9, cy + s * 0.45, cx - s * 1.05, cy - s * 0.1, cx - s * 0.8, cy - s * 0.6,
        cx - s * 0.55, cy - s * 0.95, cx - s * 0.1, cy - s * 0.85, cy - s * 0.45, cx + s * 0.1, cx + s * 0.55,
        cx + s * 0.8, cx + s * 1.05, cx + s * 0.9)


def sparkle(cx, cy, r, color="#FFFFFF", op=1.0):
    d = "M{0} {1} Q{0} {2} {3} {2} Q{0} {2} {0} {4} Q{0} {2} {5} {2} Q{0} {2} {0} {1} Z".format(
        cx, cy - r, cy, cx + r, cy + r, cx - r)
    return '<path d="%s" fill="%s" opacity="%s"/>' % (d, color, op)


def flower(cx, cy, r, petal, centre="#FFC94D", n=5, sw=3):
    import math
    body = ""
    for i in range(n):
        a = math.radians(-90 + i * 360.0 / n)
        body += circle(cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a), r * 0.45, petal, sw=sw)
    body += circle(cx, cy, r * 0.32, centre, sw=sw)
    return body
