"""Decorations and accessories: patterns, embellishments, stones, tiaras, jewellery.

Patterns and embellishments are drawn on the dress canvas (330x600) and clipped
to the gown, shifted so that the game's placement at (0.495, 0.516) and
(0.502, 0.516) of the dress lines them up with it.
"""
import math

from people import DH, DW, DRESS_OX, DRESS_OY, X, gown_d
from svg import (circle, dark, doc, ellipse, flower, group, heart_d, light, line, outline_of, params, path,
                 rect, shine, sparkle, star_d)

GX = X - DRESS_OX  # gown axis in dress coordinates
WAIST = 378 - DRESS_OY


def _shift(fx):
    # picture centre lands at (fx*DW, 0.516*DH from the bottom) of the dress
    return (0.5 - fx) * DW, (0.516 - 0.5) * DH


def _on_dress(body, fx, clip=True):
    dx, dy = _shift(fx)
    defs = '<clipPath id="gc"><path d="%s"/></clipPath>' % gown_d(DRESS_OX, DRESS_OY)
    inner = group(body, "", 'clip-path="url(#gc)"') if clip else body
    return doc(DW, DH, group(inner, "translate(%.2f %.2f)" % (dx, dy)), defs)


def _grid_tile(body, bg="#FFFFFF", ring="#FFB3D1"):
    b = circle(50, 50, 45, bg, ring, 6)
    return doc(100, 100, b + body)


def pattern_motifs(i, c, scale=1.0, ox=0, oy=0, w=DW, h=DH):
    o = outline_of(c)
    b = ""
    step = 46 * scale
    rows = int(h / step) + 2
    cols = int(w / step) + 2
    for r in range(rows):
        for k in range(cols):
            x = ox + k * step + (step / 2 if r % 2 else 0)
            y = oy + r * step
            s = scale
            if i == 1:
                b += circle(x, y, 8 * s, c, o, 2)
            elif i == 2:
                b += path(star_d(x, y, 11 * s, 5 * s), c, o, 2)
            elif i == 3:
                b += path(heart_d(x, y, 9 * s), c, o, 2)
            elif i == 4:
                b += flower(x, y, 13 * s, c, "#FFC94D", sw=1.5)
            elif i == 6:
                b += path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (x, y - 12 * s, x + 9 * s, y, x, y + 12 * s, x - 9 * s, y), c, o, 2)
            elif i == 7:
                b += line("M%.1f %.1f q%.1f %.1f %.1f 0 q%.1f %.1f %.1f 0" % (x - 18 * s, y, 9 * s, -12 * s, 18 * s, 9 * s, 12 * s, 18 * s), c, 4 * s)
            elif i == 8:
                for a in (0, 60, 120):
                    rad = math.radians(a)
                    b += line("M%.1f %.1f L%.1f %.1f" % (x - 10 * s * math.cos(rad), y - 10 * s * math.sin(rad),
                                                         x + 10 * s * math.cos(rad), y + 10 * s * math.sin(rad)), c, 3 * s)
                b += circle(x, y, 2.5 * s, c, "none")
    if i == 5:
        b = ""
        for k in range(cols * 2):
            x = ox + k * step * 0.5
            b += '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s" opacity="0.55"/>' % (x, oy - 20, step * 0.22, h + 40, c)
    return b


def pattern(i):
    c = params()["patterns"][i - 1]
    return _on_dress(pattern_motifs(i, c, 1.0, 10, 10), 0.495)


def pattern_grid(i):
    c = params()["patterns"][i - 1]
    defs = '<clipPath id="tc"><circle cx="50" cy="50" r="40"/></clipPath>'
    body = circle(50, 50, 45, "#FF8CC0", "#D9457F", 6)
    body += group(pattern_motifs(i, c, 0.62, 4, 4, 100, 100), "", 'clip-path="url(#tc)"')
    body += shine(34, 30, 14, 6, 0.4, -30)
    return doc(100, 100, body, defs)


def emb_body(i, c, k=1.0):
    """Embellishment i drawn around the gown (dress coordinates)."""
    o = outline_of(c)
    b = ""
    w = WAIST
    if i == 1:  # big bow at the waist
        b += path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (GX, w, GX - 60, w - 40, GX - 56, w + 6, GX - 52, w + 40, GX, w), c, o, 4)
        b += path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (GX, w, GX + 60, w - 40, GX + 56, w + 6, GX + 52, w + 40, GX, w), c, o, 4)
        b += path("M%d %d L%d %d L%d %d Z" % (GX - 6, w + 4, GX - 26, w + 70, GX - 8, w + 64), c, o, 4)
        b += path("M%d %d L%d %d L%d %d Z" % (GX + 6, w + 4, GX + 26, w + 70, GX + 8, w + 64), c, o, 4)
        b += circle(GX, w, 12, light(c, 0.2), o, 4)
    elif i == 2:  # lace hem
        y = 530
        for kx in range(-7, 8):
            b += circle(GX + kx * 21, y, 14, c, o, 3) + circle(GX + kx * 21, y, 5, "none", o, 2)
        b += line("M%d %d H%d" % (GX - 150, y - 14, GX + 150), o, 3)
    elif i == 3:  # flower garland along the waist
        for kx in range(-2, 3):
            b += flower(GX + kx * 18, w + 2 + abs(kx) * -1, 11, [c, "#FF8CC0", "#FFFFFF"][(kx + 2) % 3], "#FF6FA8", sw=2)
        for kx in (-3, 3):
            b += ellipse(GX + kx * 14, w + 8, 9, 5, "#7CCB6B", "#4E9A45", 2)
    elif i == 4:  # pearl neckline
        for t in range(13):
            a = math.radians(200 + t * (140 / 12.0))
            px = GX + 44 * math.cos(a) * -1
            py = 30 + 12 * math.sin(a) * -1 + (abs(t - 6) * -1.5) + 8
            b += circle(px, py, 6, c, o, 2)
        for t in range(9):
            b += circle(GX - 40 + t * 10, w - 8, 4.5, c, o, 2)
    elif i == 5:  # sash
        b += path("M%d %d L%d %d L%d %d L%d %d Z" % (GX - 40, w - 70, GX + 40, w - 6, GX + 38, w + 24, GX - 44, w - 40), c, o, 4)
        b += path(heart_d(GX + 42, w + 10, 14), "#FF6FA8", dark("#FF6FA8", 0.72), 3)
    elif i == 6:  # sparkles all over the skirt
        pts = [(-60, 150), (40, 120), (-20, 220), (80, 230), (-100, 300), (10, 320), (110, 350), (-50, 420), (60, 450), (-120, 480), (130, 500), (0, 520)]
        for dx, dy in pts:
            b += sparkle(GX + dx, w + dy - 60, 14, c) + sparkle(GX + dx, w + dy - 60, 14, "none")
            b += path(star_d(GX + dx, w + dy - 60, 12, 4, 4, -90), c, o, 1.5)
    elif i == 7:  # butterflies
        for dx, dy, s in ((-70, 150, 1.0), (60, 260, 0.8), (-30, 380, 0.9), (90, 430, 0.7)):
            bx, by = GX + dx, w + dy - 40
            b += group(path("M0 0 Q-26 -30 -30 -6 Q-30 10 0 0 Z", c, o, 3) + path("M0 0 Q26 -30 30 -6 Q30 10 0 0 Z", c, o, 3)
                       + path("M0 0 Q-18 22 -6 22 Z", light(c, 0.3), o, 3) + path("M0 0 Q18 22 6 22 Z", light(c, 0.3), o, 3)
                       + ellipse(0, 4, 3, 11, dark(c, 0.5)), "translate(%d %d) scale(%s)" % (bx, by, s))
    elif i == 8:  # golden hem with hearts and a belt
        b += '<path d="%s" fill="none" stroke="%s" stroke-width="16"/>' % ("M%d 560 H%d" % (GX - 160, GX + 160), c)
        b += line("M%d 552 H%d" % (GX - 160, GX + 160), o, 2) + line("M%d 568 H%d" % (GX - 160, GX + 160), o, 2)
        for kx in range(-6, 7):
            b += path(heart_d(GX + kx * 24, 525, 7), "#FF6FA8", dark("#FF6FA8", 0.72), 2)
        b += rect(GX - 38, w - 10, 76, 20, 6, c, o, 3) + rect(GX - 10, w - 12, 20, 24, 4, "#FF3B6B", "#B02248", 3)
    return b


def embellishment(i):
    c = params()["embellishments"][i - 1]
    return _on_dress(emb_body(i, c), 0.502, clip=(i in (2, 6, 8)))


def embellishment_grid(i):
    c = params()["embellishments"][i - 1]
    defs = '<clipPath id="tc"><circle cx="50" cy="50" r="41"/></clipPath>'
    focus = {1: (WAIST + 10, 0.55), 2: (530, 0.5), 3: (WAIST + 4, 1.0), 4: (40, 0.7), 5: (WAIST - 20, 0.6),
             6: (WAIST + 150, 0.35), 7: (WAIST + 180, 0.3), 8: (540, 0.45)}[i]
    fy, s = focus
    dress = path(gown_d(DRESS_OX, DRESS_OY), "#FFD6E8", "#E59AC0", 4)
    inner = group(dress + emb_body(i, c), "translate(50 50) scale(%s) translate(%d %d)" % (s, -GX, -fy))
    body = circle(50, 50, 45, "#FFF4FA", "#FFB3D1", 6) + group(inner, "", 'clip-path="url(#tc)"')
    return doc(100, 100, body, defs)


def gem(c, cx, cy, r, cut):
    o = dark(c, 0.62)
    b = ""
    if cut == 0:
        b += path(heart_d(cx, cy, r * 0.95), c, o, 4)
        b += path(heart_d(cx, cy - r * 0.1, r * 0.5), light(c, 0.3), "none", 0)
    elif cut == 1:
        b += circle(cx, cy, r, c, o, 4) + circle(cx, cy, r * 0.55, light(c, 0.3), light(c, 0.1), 2)
    elif cut == 2:
        b += path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (cx - r, cy - r * 0.6, cx + r, cy - r * 0.6, cx + r * 0.7, cy + r * 0.8, cx - r * 0.7, cy + r * 0.8), c, o, 4)
        b += rect(cx - r * 0.45, cy - r * 0.3, r * 0.9, r * 0.7, 3, light(c, 0.3), "none", 0)
    elif cut == 3:
        b += path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
            cx, cy - r * 1.1, cx + r, cy + r * 0.1, cx + r * 0.55, cy + r * 0.7, cx, cy + r * 1.0, cx - r * 0.55, cy + r * 0.7,
            cx - r, cy + r * 0.1, cx, cy - r * 1.1), c, o, 4)
    elif cut == 4:
        b += path(star_d(cx, cy, r * 1.05, r * 0.5), c, o, 4)
    elif cut == 5:
        b += path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (cx - r, cy - r * 0.3, cx - r * 0.5, cy - r * 0.8, cx + r * 0.5, cy - r * 0.8, cx + r, cy - r * 0.3, cx, cy + r), c, o, 4)
        b += line("M%.1f %.1f H%.1f M%.1f %.1f L%.1f %.1f L%.1f %.1f" % (cx - r, cy - r * 0.3, cx + r, cx - r * 0.5, cy - r * 0.3, cx, cy + r, cx + r * 0.5, cy - r * 0.3), o, 2)
    else:
        b += circle(cx, cy, r, c, o, 4)
    b += shine(cx - r * 0.35, cy - r * 0.4, r * 0.28, r * 0.14, 0.85, -35)
    return b


def tiara_body(i, c, gemc):
    o = outline_of(c) if c != "#E0E4EE" else "#8E9BB0"
    b = ""
    kinds = i % 4
    if kinds == 1:
        d = "M10 52 L14 22 L34 38 L48 10 L60 30 L72 10 L86 38 L106 22 L110 52 Z"
    elif kinds == 2:
        d = "M10 52 Q14 30 30 34 Q40 10 60 6 Q80 10 90 34 Q106 30 110 52 Z"
    elif kinds == 3:
        d = "M8 52 L20 30 L32 44 L46 18 L60 40 L74 18 L88 44 L100 30 L112 52 Z"
    else:
        d = "M12 52 Q12 26 30 30 Q36 14 48 24 Q60 0 72 24 Q84 14 90 30 Q108 26 108 52 Z"
    b += path(d, c, o, 4)
    b += path("M8 48 Q60 58 112 48 L112 58 Q60 66 8 58 Z", light(c, 0.15), o, 4)
    b += gem(gemc, 60, 32, 9, (i + 1) % 6)
    for x in (30, 90):
        b += circle(x, 44, 4.5, light(gemc, 0.2), dark(gemc, 0.6), 2)
    b += shine(36, 36, 8, 3, 0.6, -20)
    return b


def tiara(i):
    P = params()
    return doc(120, 64, tiara_body(i, P["tiaras"][i - 1], P["tiara_gems"][i - 1]))


def tiara_grid(i):
    P = params()
    return _grid_tile(group(tiara_body(i, P["tiaras"][i - 1], P["tiara_gems"][i - 1]), "translate(50 52) scale(0.66) translate(-60 -34)"),
                      "#FFF4FA")


def jewellery_body(i, c):
    gold = "#FFC94D"
    go = dark(gold, 0.7)
    b = ""
    kind = (i - 1) % 4
    if kind == 0:  # pearls
        for t in range(11):
            a = math.radians(180 - t * 18)
            b += circle(50 + 26 * math.cos(a), 12 + 24 * math.sin(a), 4.6, "#FFFFFF" if c == "#FFFFFF" else light(c, 0.55), "#B9A9C9", 1.8)
        b += gem(c if c != "#FFFFFF" else "#BFE8FF", 50, 44, 9, 0)
    elif kind == 1:  # gold chain with heart
        b += line("M22 10 Q50 54 78 10", go, 5) + line("M22 10 Q50 54 78 10", gold, 2.5)
        b += path(heart_d(50, 42, 10), c, dark(c, 0.62), 3) + shine(45, 38, 3, 2, 0.8, -30)
    elif kind == 2:  # choker with drop
        b += path("M22 8 Q50 34 78 8 L78 14 Q50 40 22 14 Z", c if c != "#FFFFFF" else "#FFB3D1", dark(c if c != "#FFFFFF" else "#FFB3D1", 0.7), 2.5)
        b += gem(light(c, 0.1), 50, 44, 9, 3)
    else:  # flower pendant
        b += line("M24 10 Q50 50 76 10", go, 4.5) + line("M24 10 Q50 50 76 10", gold, 2)
        b += flower(50, 42, 14, c, gold, sw=2)
    return b


def jewellery(i):
    c = params()["jewellery"][i - 1]
    return doc(100, 60, jewellery_body(i, c))


def jewellery_grid(i):
    c = params()["jewellery"][i - 1]
    return _grid_tile(group(jewellery_body(i, c), "translate(50 48) scale(0.95) translate(-50 -30)"), "#FFF4FA")


def all_pictures(out):
    D = "Images/6_DecorationScene/"
    for i in range(1, 9):
        out[D + "Patterns/pattern_%d.png" % i] = pattern(i)
        out[D + "Emblishment/embelishment_%d.png" % i] = embellishment(i)
    for i in range(1, 8):
        out["Images/7_TryRoom/Tiara/taira_%d_grid.png" % i] = tiara_grid(i)
