"""Cloth, its cut pieces, chalk lines, seams and the tailoring tools.

Cloth canvas 460x480 (SVG y down): narrow enough to show whole on a 1080x2340
phone, where only about 472 points of the 768-point-wide design are on screen
(the chalk scene's hit test takes the cloth's own size, so it is drawn
narrower rather than scaled). The dress piece (300x440) sits with its centre
at (236, 224): the game puts it at (0.5cw + 6, 0.5ch + 16) with y up.
The dress piece is the gown of people.py laid flat (its whole outline, the
sleeves included), so that the chalk outline, the cut, the seams and the
dress the later scenes show are one shape.
The four quarters are the cloth cut at x = 236 and y = 224, minus the dress:
each quarter picture is exactly its quadrant, so they tile the cloth flush in
their corners. Chalk lines and seams use the same quadrant canvases.
Everything tinted by the game is drawn in white and light greys only.
"""
import math

from people import (SHAPE_BOTTOM, SHAPE_TOP, X, bodice_seam_d, gown_outline_d, skirt_fold_ds, sleeve_gather_d,
                    waist_band_d)
from svg import (circle, dark, doc, ellipse, group, light, line, outline_of, params, pal, path, rect,
                 shine, sparkle)

CW, CH = 460, 480
SX, SY = CW // 2 + 6, CH // 2 - 16
DPW, DPH = 300, 440
DOX, DOY = SX - DPW // 2, SY - DPH // 2  # dress piece origin in cloth coordinates (86, 4)
W0, W1, W2, W3 = "#FFFFFF", "#EDEDED", "#D6D6D6", "#BDBDBD"
INK, INK_CORE = "#3A3A3A", "#6E6E6E"  # chalk guides and lines, before the cloth's tint

QUARTERS = {  # name: (x0, y0, w, h) in cloth coordinates
    "top_left": (0, 0, SX, SY),
    "top_right": (SX, 0, CW - SX, SY),
    "bottom_left": (0, SY, SX, CH - SY),
    "bottom_right": (SX, SY, CW - SX, CH - SY),
}


# The dress piece is the worn gown laid flat: its outline, scaled to stand
# PIECE_PAD inside the piece's height, on the piece's middle.
PIECE_PAD = 10
PIECE_K = (DPH - 2 * PIECE_PAD) / float(SHAPE_BOTTOM - SHAPE_TOP)


def piece_at(ox=0, oy=0):
    """Maps princess coordinates onto the dress piece, its origin at (-ox, -oy)."""
    return lambda x, y: "%.1f %.1f" % (DPW / 2.0 + (x - X) * PIECE_K + ox, PIECE_PAD + (y - SHAPE_TOP) * PIECE_K + oy)


def dress_piece_d(ox=0, oy=0):
    """The flat dress cut-out, in dress-piece coordinates shifted by (ox, oy)."""
    return gown_outline_d(piece_at(ox, oy))


def cloth_d():
    r, e = CW - 6, CH - 6
    return ("M30 6 H%d Q%d 6 %d 30 V%d Q%d %d %d %d H30 Q6 %d 6 %d V30 Q6 6 30 6 Z"
            % (r - 24, r, r, e - 24, r, e, r - 24, e, e, e - 24))


def cloth_folds(band=W1, crease=W2):
    """The wrinkles of the unironed cloth: two bands and three creases, drawn
    for a 480-wide cloth and fitted to this one."""
    folds = ""
    for d in ("M40 120 Q200 60 440 150 L440 190 Q220 110 40 170 Z", "M40 330 Q240 270 440 360 L440 392 Q240 310 40 366 Z"):
        folds += '<path d="%s" fill="%s"/>' % (d, band)
    for d in ("M60 250 Q200 200 420 270", "M90 420 Q240 380 400 430", "M70 70 Q180 40 300 80"):
        folds += line(d, crease, 4)
    return group(folds, "scale(%g 1)" % (CW / 480.0))


CLOTH_SHINE = (110, 60, 60, 14, 0.6, -8)


def cloth_body():
    """The smooth cloth (as it is once ironed): its shape and its highlight."""
    return path(cloth_d(), W0, W3, 6) + shine(*CLOTH_SHINE)


def cloth_wrinkles():
    # Laid over the smooth cloth at the same place and tint, this gives the
    # wrinkled cloth pixel for pixel: the folds, and over them the part of
    # the highlight that falls on them (masked to the folds), as the cloth's
    # own highlight lies over its folds.
    defs = ('<mask id="fm" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">%s</mask>'
            % (CW, CH, cloth_folds("#FFFFFF", "#FFFFFF")))
    return doc(CW, CH, cloth_folds() + group(shine(*CLOTH_SHINE), "", 'mask="url(#fm)"'), defs)


def cloth_base():
    return doc(CW, CH, cloth_body())


# The cut pieces reach this far past the cut into their neighbours. Placed
# by their outer corners at a scale that puts the cut between two screen
# pixels, two pieces that merely touch can leave that row of pixels to
# neither; overlapping, the same cloth is drawn twice there and no line
# shows. The solid chalk lines do the same; the dotted guides and the seams
# keep the exact quarter canvases.
CUT_OVERLAP = 3


def _piece_box(q):
    """The cut piece's canvas in cloth coordinates: the quarter and the overlap on its inner sides."""
    x0, y0, w, h = QUARTERS[q]
    left, top = x0 > 0, y0 > 0  # a right quarter reaches left, a bottom one up
    return (x0 - CUT_OVERLAP if left else x0, y0 - CUT_OVERLAP if top else y0, w + CUT_OVERLAP, h + CUT_OVERLAP)


def _quarter_defs(q):
    x0, y0, w, h = _piece_box(q)
    return ('<mask id="nd" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
            '<rect width="%d" height="%d" fill="#FFFFFF"/><path d="%s" fill="#000000"/></mask>'
            '<clipPath id="qc"><rect x="%d" y="%d" width="%d" height="%d"/></clipPath>'
            % (CW, CH, CW, CH, dress_piece_d(DOX, DOY), x0, y0, w, h))


def quarter(q, holder=False):
    x0, y0, w, h = _piece_box(q)
    if holder:
        inner = group(path(cloth_d(), W1, W1, 6), "", 'mask="url(#nd)"')
    else:
        inner = group(cloth_body(), "", 'mask="url(#nd)"')
        inner += group(line(dress_piece_d(DOX, DOY), W3, 10), "", 'mask="url(#nd)"')
    return doc(w, h, group(group(inner, "", 'clip-path="url(#qc)"'), "translate(%d %d)" % (-x0, -y0)), _quarter_defs(q))


def dress_piece(holder=False):
    if holder:
        return doc(DPW, DPH, group('<path d="%s" fill="%s"/>' % (dress_piece_d(), W2), "translate(3 4)", 'opacity="0.7"'))
    at = piece_at()
    b = path(dress_piece_d(), W0, W3, 6)
    # The gown's own seams and folds, in the greys that tint to shades of the cloth.
    for s in (-1, 1):
        b += line(sleeve_gather_d(s, at), W2, 3)
    for d in skirt_fold_ds(at):
        b += line(d, W1, 5)
    b += line(bodice_seam_d(at), W1, 4)
    b += path(waist_band_d(at), W1, W2, 3)
    b += shine(DPW / 2.0 - 20, 80, 6, 20, 0.7, 8)
    return doc(DPW, DPH, b)


def chalk_line(q, dotted):
    # The dotted guides keep the exact quarter (the chalk's hit test is
    # theirs); the solid lines overlap across the cuts as the pieces do.
    x0, y0, w, h = QUARTERS[q] if dotted else _piece_box(q)
    d = dress_piece_d(DOX, DOY)
    # The game tints these with the cloth's own colour (a multiply), so they
    # are drawn dark: tinted, each reads as a deep shade of its cloth, well
    # apart from the cloth itself on all nine colours.
    if dotted:
        inner = line(d, INK, 9, 'stroke-dasharray="1 15"')
    else:
        # Bold, with a lighter core: a drawn chalk line next to the fine dots.
        inner = line(d, INK, 14) + line(d, INK_CORE, 5)
    defs = '<clipPath id="qc"><rect x="%d" y="%d" width="%d" height="%d"/></clipPath>' % (x0, y0, w, h)
    return doc(w, h, group(group(inner, "", 'clip-path="url(#qc)"'), "translate(%d %d)" % (-x0, -y0)), defs)


# The seams run SEAM_IN inside the dress's edge, at the same distance all
# round (round the sleeves, along the narrow waist and the scallops).
SEAM_IN = 7


def _flatten(d, step=1.0):
    """The points along an outline of absolute M, L, Q, C and Z commands, about step apart."""
    toks = d.replace(",", " ").split()
    pts, i, cmd, cur = [], 0, None, (0.0, 0.0)
    need = {"M": 2, "L": 2, "Q": 4, "C": 6}
    while i < len(toks):
        t = toks[i]
        if t[0].isalpha():
            cmd, t = t[0], t[1:]
            if cmd == "Z":
                i += 1
                continue
            if t:
                toks[i] = t
            else:
                i += 1
        v = [float(x) for x in toks[i:i + need[cmd]]]
        i += need[cmd]
        ctrl = [cur] + [(v[k], v[k + 1]) for k in range(0, len(v), 2)]
        if cmd == "M":
            pts.append(ctrl[-1])
        else:
            length = sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(ctrl, ctrl[1:]))
            n = max(1, int(length / step))
            for k in range(1, n + 1):
                u, q = k / float(n), ctrl
                while len(q) > 1:  # de Casteljau
                    q = [(a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u) for a, b in zip(q, q[1:])]
                pts.append(q[0])
        cur = pts[-1]
    return pts


def _inset_d(d, by):
    """The line that keeps `by` inside the closed outline d: each point of the
    outline moved inward along its normal, less those that come nearer than
    `by` to another part of the outline (in the dips between scallops, under
    the arms)."""
    pts = _flatten(d)
    n = len(pts)
    area = sum(pts[k][0] * pts[(k + 1) % n][1] - pts[(k + 1) % n][0] * pts[k][1] for k in range(n))
    turn = 1 if area > 0 else -1  # which side of the walk the inside lies on
    cell = {}
    for p in pts:
        cell.setdefault((int(p[0] // by), int(p[1] // by)), []).append(p)

    def clear(q):
        cx, cy = int(q[0] // by), int(q[1] // by)
        for gx in (cx - 1, cx, cx + 1):
            for gy in (cy - 1, cy, cy + 1):
                for p in cell.get((gx, gy), ()):
                    if (p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2 < (by - 0.5) ** 2:
                        return False
        return True

    out = []
    for k in range(n):
        a, b = pts[k - 1], pts[(k + 1) % n]
        tx, ty = b[0] - a[0], b[1] - a[1]
        m = math.hypot(tx, ty)
        if not m:
            continue
        q = (pts[k][0] - turn * ty / m * by, pts[k][1] + turn * tx / m * by)
        if clear(q):
            out.append(q)
    return "M" + " L".join("%.1f %.1f" % q for q in out) + " Z"


def seam(q):
    x0, y0, w, h = QUARTERS[q]
    d = _inset_d(dress_piece_d(DOX, DOY), SEAM_IN)
    inner = line(d, W3, 9, 'stroke-dasharray="12 9"') + line(d, W0, 4.5, 'stroke-dasharray="12 9"')
    defs = '<clipPath id="qc"><rect x="%d" y="%d" width="%d" height="%d"/></clipPath>' % (x0, y0, w, h)
    return doc(w, h, group(group(inner, "", 'clip-path="url(#qc)"'), "translate(%d %d)" % (-x0, -y0)), defs)


def cloth_grid(c):
    o = outline_of(c)
    b = ellipse(50, 88, 36, 6, "#000000", extra='opacity="0.12"')
    b += path("M12 58 Q12 50 20 50 H80 Q88 50 88 58 V78 Q88 86 80 86 H20 Q12 86 12 78 Z", dark(c, 0.88), o, 4)
    b += path("M16 34 Q16 26 24 26 H76 Q84 26 84 34 V56 Q84 64 76 64 H24 Q16 64 16 56 Z", c, o, 4)
    b += path("M22 16 Q22 10 28 10 H72 Q78 10 78 16 V36 Q78 42 72 42 H28 Q22 42 22 36 Z", light(c, 0.12), o, 4)
    b += line("M30 26 H70", dark(c, 0.85), 3) + line("M24 74 Q50 80 76 74", dark(c, 0.75), 3)
    b += shine(36, 18, 10, 3, 0.6, 0)
    return doc(108, 108, group(b, "translate(4 4)"))


def chalk():
    # A tailor's chalk: a fat pink wedge in a yellow holder, the most saturated
    # thing on the chalk scene, 220x110 so a child finds and grabs it.
    c, o = pal("main"), dark(pal("main"), 0.7)
    hl, ho = pal("highlight"), dark(pal("highlight"), 0.7)
    b = ellipse(112, 96, 96, 9, "#000000", extra='opacity="0.12"')
    g = path("M20 38 Q20 22 36 22 H150 L196 55 L150 88 H36 Q20 88 20 72 Z", c, o, 6)
    g += path("M150 22 L196 55 L150 88 Z", light(c, 0.45), o, 6)
    g += rect(44, 18, 52, 74, 12, hl, ho, 5)
    g += line("M58 30 V80", light(hl, 0.5), 5) + line("M82 30 V80", dark(hl, 0.85), 4)
    g += line("M108 36 H142", "#FFFFFF", 7, 'opacity="0.6"') + shine(124, 70, 10, 3, 0.5, 0)
    b += group(g, "rotate(-6 110 55)")
    for x, y, r in ((204, 74, 5), (196, 88, 4), (210, 58, 3.5)):
        b += circle(x, y, r, light(c, 0.6), o, 2)
    return doc(220, 110, b)


def scissors(openness):
    blade, bo = "#E3E9F2", "#8E9BB0"
    handle = pal("main")
    ho = dark(handle, 0.72)
    cx, cy = 84, 96
    b = ""
    for sgn in (-1, 1):
        a = math.radians(-45 + sgn * openness / 2.0)
        tx, ty = cx + 80 * math.cos(a), cy + 80 * math.sin(a)
        nx, ny = -math.sin(a), math.cos(a)
        w = 10
        d = "M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (cx + nx * w, cy + ny * w, tx, ty,
                                                            cx + 40 * math.cos(a) - nx * w * 1.2,
                                                            cy + 40 * math.sin(a) - ny * w * 1.2, cx - nx * 3, cy - ny * 3)
        b += path(d, blade, bo, 4)
        # handle on the other side of the pivot
        ha = a + math.pi + sgn * math.radians(14)
        hx, hy = cx + 46 * math.cos(ha), cy + 46 * math.sin(ha)
        b += line("M%d %d L%.1f %.1f" % (cx, cy, hx, hy), ho, 14) + line("M%d %d L%.1f %.1f" % (cx, cy, hx, hy), handle, 8)
        b += ellipse(hx, hy, 22, 16, "none", ho, 13, 'transform="rotate(%.1f %.1f %.1f)"' % (math.degrees(ha) + 90, hx, hy))
        b += ellipse(hx, hy, 22, 16, "none", handle, 7, 'transform="rotate(%.1f %.1f %.1f)"' % (math.degrees(ha) + 90, hx, hy))
    b += circle(cx, cy, 8, pal("highlight"), dark(pal("highlight"), 0.7), 3)
    b += shine(cx + 36, cy - 40, 3, 14, 0.7, 45)
    return doc(180, 180, b)


def spray_bottle():
    body, bo = "#8FD3F5", "#4A9BC4"
    head = pal("main")
    ho = dark(head, 0.72)
    b = ""
    b += path("M30 140 Q30 116 52 112 H92 Q114 116 114 140 V280 Q114 296 98 296 H46 Q30 296 30 280 Z", body, bo, 5)
    b += '<path d="M36 200 Q72 190 108 200 V278 Q108 290 96 290 H48 Q36 290 36 278 Z" fill="#5FB8E6" opacity="0.6"/>'
    b += rect(52, 88, 40, 28, 6, "#FFFFFF", "#B8C6D6", 4)
    b += path("M44 92 Q44 40 70 34 H138 Q152 34 152 48 V58 Q152 68 138 68 H98 L96 92 Z", head, ho, 5)
    b += rect(146, 40, 12, 22, 4, pal("highlight"), dark(pal("highlight"), 0.7), 3)
    b += circle(98, 230, 24, "#FFFFFF", "#B8C6D6", 3) + '<path d="%s" fill="#6EC6FF"/>' % "M98 214 Q110 232 98 244 Q86 232 98 214 Z"
    b += shine(44, 170, 6, 28, 0.55, 0) + shine(62, 44, 12, 4, 0.5, -10)
    return doc(160, 300, b)


def spray_handle():
    # The game hangs this picture by its top at a quarter of its width from
    # (bw / 3, 0.98 bh) of the bottle, behind it: the bottle's head covers its
    # upper part, and the lever shows below the head, right of the neck.
    head = pal("main")
    b = path("M58 58 H76 Q80 58 79 64 Q76 90 70 104 Q66 110 61 106 Q64 88 62 74 Q60 66 58 64 Z",
             light(head, 0.2), dark(head, 0.72), 4)
    b += shine(72, 74, 2, 10, 0.6, 0)
    return doc(80, 110, b)


def water_drop():
    c = "#7FCBFF"
    b = path("M35 6 Q62 44 62 58 Q62 84 35 84 Q8 84 8 58 Q8 44 35 6 Z", c, "#3E93D1", 5)
    b += shine(24, 56, 6, 12, 0.7, 15) + circle(46, 66, 3, "#FFFFFF", "none", extra='opacity="0.7"')
    return doc(70, 90, b)


def iron():
    c = pal("main")
    o = dark(c, 0.72)
    b = ""
    b += path("M70 34 Q70 12 92 12 H150 Q172 12 172 34 V52 H150 V36 Q150 30 144 30 H98 Q92 30 92 36 V52 H70 Z", light(c, 0.2), o, 5)
    b += path("M14 140 Q24 70 90 52 H190 Q210 52 210 76 V140 Z", c, o, 5)
    b += path("M8 142 H214 Q214 162 196 162 H26 Q8 162 8 142 Z", "#E3E9F2", "#8E9BB0", 5)
    for x in (60, 100, 140, 180):
        b += circle(x, 152, 3, "#AAB6C8", "none")
    b += circle(150, 96, 16, "#FFFFFF", o, 4) + line("M150 96 L158 88", o, 4)
    b += shine(60, 90, 8, 24, 0.5, 40)
    return doc(220, 170, b)


def level_bar(base):
    if base:
        return doc(130, 28, rect(3, 3, 124, 22, 11, "#FFFFFF", "#4A9BC4", 4))
    return doc(120, 18, rect(2, 2, 116, 14, 7, "#6EC6FF", "#3E93D1", 3))


def shelf():
    w, h = 768, 840
    wood, wd, wl = pal("wood"), pal("wood_dark"), pal("wood_line")
    b = path("M0 80 Q0 40 40 40 H728 Q768 40 768 80 V840 H0 Z", wood, wl, 6)
    for y in (240, 440, 640):
        b += line("M0 %d H768" % y, wd, 4, 'opacity="0.6"')
    b += line("M8 60 Q384 50 760 60", light(wood, 0.4), 8)
    mat = "#BFE6C8"
    b += rect(74, 90, 620, 570, 30, mat, "#7CB88A", 6)
    for i in range(1, 12):
        b += line("M%d 100 V650" % (74 + i * 52), "#A6D9B2", 2)
    for i in range(1, 11):
        b += line("M84 %d H684" % (90 + i * 52), "#A6D9B2", 2)
    # measuring tape along the front edge
    b += rect(40, 704, 688, 40, 10, pal("highlight"), dark(pal("highlight"), 0.7), 4)
    for i in range(0, 43):
        x = 56 + i * 16
        b += line("M%d 708 V%d" % (x, 722 if i % 5 else 730), dark(pal("highlight"), 0.55), 2.5)
    return doc(w, h, b)


def grid_bg():
    # Four strips scroll their items on this picture, each in a view of its
    # own: the cloth and thread views start 0.045 of the 768-point design
    # (or 46 design points) in and are w / 1.26 wide, the decoration view
    # spans 0.065 .. 0.935 of the strip, the try room's 0.08 .. 0.95. On a
    # 1080-wide phone the thread view starts at 0.054. The cream panel spans
    # them all (28 .. 494), so that items clip at or inside its edge and
    # never pass over the frame, which lies in the margins around it with
    # the "more this way" chevron in the right one, where no item goes.
    # 196 tall: the decoration step's strip, drawn at 0.8 of this height,
    # needs that much room for items that are 96 points tall on screen. Its
    # items reach 164 above the bottom, the cloth and thread buttons 160: the
    # frame ends a little above, and the band over it stays clear, so that on
    # the cloth scene the strip hides as little of the cloth above it as it can.
    w, h = 520, 196
    top = 26  # the clear band, from the picture's top
    c = "#FFF8EC"
    px0, px1 = 28, 494  # the panel: the union of the views
    py0, py1 = top + 6, h - 6
    b = rect(2, top + 2, w - 4, h - top - 4, 40, pal("main"), dark(pal("main"), 0.75), 4)
    b += rect(px0 - 3, py0 - 3, px1 - px0 + 6, py1 - py0 + 6, 27, light(pal("main"), 0.3), "none")
    b += rect(px0, py0, px1 - px0, py1 - py0, 24, c, "none")
    b += rect(px0 + 7, py0 + 7, px1 - px0 - 14, py1 - py0 - 14, 18, "none", light(pal("main"), 0.2), 3,
              'stroke-dasharray="10 8"')
    # The hint is a motion, not a control: two thin chevrons in a row, the
    # leading one fainter, without a disc or a border of their own.
    cx, cy = (px1 + 3 + w - 4) / 2.0, (py0 + py1) / 2.0
    for dx, alpha in ((-3.5, 0.9), (3.0, 0.45)):
        b += path("M%.1f %.1f L%.1f %.1f L%.1f %.1f" % (cx + dx - 3, cy - 10, cx + dx + 3, cy, cx + dx - 3, cy + 10),
                  "none", "#FFFFFF", 2.5, 'opacity="%.2f"' % alpha)
    b += shine(14, top + 44, 3.5, 18, 0.5, 0)
    return doc(w, h, b)


def all_pictures(out):
    S = "Images/5_ChalkSewingCutting/"
    out["Images/3_ClothSelection/cloth_base.png"] = cloth_base()
    out["Images/3_ClothSelection/cloth_wrinkles.png"] = cloth_wrinkles()
    out["Images/3_ClothSelection/grid_bg.png"] = grid_bg()
    for q in QUARTERS:
        out[S + "Cuttings/%s.png" % q] = quarter(q)
        out[S + "Cuttings/%s_alpha.png" % q] = quarter(q, holder=True)
        out[S + "ChalkLines/%s.png" % q] = chalk_line(q, False)
        out[S + "ChalkLines/%s_dotted.png" % q] = chalk_line(q, True)
        out[S + "ThreadAnimation/%s.png" % q] = seam(q)
    out[S + "Cuttings/dress.png"] = dress_piece()
    out[S + "Cuttings/dress_alpha.png"] = dress_piece(holder=True)
    for i, c in enumerate(params()["cloths"], 1):
        out["Images/3_ClothSelection/Clothes/cloth_%d.png" % i] = cloth_grid(c)
    out[S + "chalk.png"] = chalk()
    for i, a in enumerate((42, 22, 3), 1):
        out[S + "scisor_animation_%d.png" % i] = scissors(a)
    out[S + "shelf.png"] = shelf()
    P = "Images/4_SprayIroning/"
    out[P + "spray_bottle.png"] = spray_bottle()
    out[P + "spray_bottle_handle.png"] = spray_handle()
    out[P + "water.png"] = water_drop()
    out[P + "iron.png"] = iron()
    out[P + "level_bar_base.png"] = level_bar(True)
    out[P + "level_bar.png"] = level_bar(False)
