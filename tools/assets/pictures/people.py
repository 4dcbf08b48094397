"""The three princesses (one shared 360x760 body) and the gowns that fit them.

Princess canvas 360x760 (SVG y down). The game puts the tiara centre at
(0.43w, 0.99h from the bottom) = (155, 8), the jewellery centre at
(0.41w, 0.786h) = (148, 163) and the dress picture centre at (0.48w, 0.33h)
= (173, 509). The dress canvas (330x520) therefore covers x 8..338,
y 249..769 of the princess canvas; the body's axis is x = 152.
"""
from svg import (circle, dark, doc, ellipse, group, light, line, outline_of, params, path, rect,
                 shine, sparkle, flower)

PW, PH = 360, 760
X = 152
DW, DH = 330, 600
DRESS_OX, DRESS_OY = 8, 209  # dress canvas origin in princess coordinates


# The gown's shape, in princess coordinates (x right of the body's axis X,
# y down). Every picture of the dress is drawn from these numbers: the gown
# the princess wears, the flat dress piece on the cutting table, its chalk
# outline, the cut cloth around it and the seams sewn along it.
NECK = (0, 240)                  # the sweetheart's dip, on the axis
CUP = ((10, 224), (26, 224))     # control, top of the cup
SHOULDER = ((44, 224), (48, 238))
WAIST = (37, 374)                # the bodice's side at the waist
SKIRT = ((86, 396), (140, 520))  # the skirt's side: controls, down to the hem's corner
HEM_Y, HEM_HALF, SCALLOPS, SCALLOP_DEPTH = 744, 146, 7, 22
SLEEVE = ((40, 226), (58, 212), (80, 228), (86, 252), (70, 262), (50, 262), (40, 244))  # a puff, right side
SHAPE_TOP, SHAPE_BOTTOM = 219.5, HEM_Y + SCALLOP_DEPTH / 2.0  # the sleeves' tops and the scallops' lowest points


def shifted(ox=0, oy=0):
    """Maps princess coordinates to a canvas whose origin is (ox, oy) of the princess's."""
    return lambda x, y: "%.1f %.1f" % (x - ox, y - oy)


def _q(a, b, c, t):
    """Point t of the quadratic curve a -> c with control b."""
    return tuple((1 - t) ** 2 * a[i] + 2 * t * (1 - t) * b[i] + t * t * c[i] for i in (0, 1))


def _side_x(y):
    """The bodice's side (shoulder to waist) at height y."""
    (x0, y0), (x1, y1) = SHOULDER[1], WAIST
    return x0 + (x1 - x0) * (y - y0) / float(y1 - y0)


def _underarm():
    """Where the sleeve's lower edge meets the bodice's side: (control of the part
    outside the bodice, the meeting point)."""
    a, b, c = SLEEVE[4], SLEEVE[5], SLEEVE[6]
    lo, hi = 0.0, 1.0  # a lies outside the side, c inside
    for _ in range(30):
        t = (lo + hi) / 2
        x, y = _q(a, b, c, t)
        lo, hi = (t, hi) if x > _side_x(y) else (lo, t)
    return tuple(a[i] + (b[i] - a[i]) * lo for i in (0, 1)), _q(a, b, c, lo)


def _skirt(at, s):
    """The skirt's side from the waist down (s = 1) or up to it (s = -1), right of the axis."""
    if s > 0:
        return " C%s %s %s" % (at(X + SKIRT[0][0], SKIRT[0][1]), at(X + SKIRT[1][0], SKIRT[1][1]), at(X + HEM_HALF, HEM_Y))
    return " C%s %s %s" % (at(X - SKIRT[1][0], SKIRT[1][1]), at(X - SKIRT[0][0], SKIRT[0][1]), at(X - WAIST[0], WAIST[1]))


def _hem(at):
    d = ""
    step = 2.0 * HEM_HALF / SCALLOPS
    for i in range(SCALLOPS):
        x0 = X + HEM_HALF - i * step
        x1 = x0 - step
        d += " Q%s %s" % (at((x0 + x1) / 2, HEM_Y + SCALLOP_DEPTH), at(x1, HEM_Y))
    return d


def gown_d(ox=0, oy=0, at=None):
    """The gown's bodice and skirt (without the sleeves), in princess coordinates
    shifted by (-ox, -oy), or mapped by at(x, y)."""
    at = at or shifted(ox, oy)
    d = "M" + at(X + NECK[0], NECK[1])
    d += " Q%s %s" % (at(X + CUP[0][0], CUP[0][1]), at(X + CUP[1][0], CUP[1][1]))
    d += " Q%s %s" % (at(X + SHOULDER[0][0], SHOULDER[0][1]), at(X + SHOULDER[1][0], SHOULDER[1][1]))
    d += " L" + at(X + WAIST[0], WAIST[1]) + _skirt(at, 1) + _hem(at) + _skirt(at, -1)
    d += " L" + at(X - SHOULDER[1][0], SHOULDER[1][1])
    d += " Q%s %s" % (at(X - SHOULDER[0][0], SHOULDER[0][1]), at(X - CUP[1][0], CUP[1][1]))
    d += " Q%s %s Z" % (at(X - CUP[0][0], CUP[0][1]), at(X + NECK[0], NECK[1]))
    return d


def sleeve_d(s, at):
    """The puff sleeve on side s (1 right, -1 left)."""
    pt = [at(X + s * x, y) for x, y in SLEEVE]
    return "M%s Q%s %s Q%s %s Q%s %s Z" % tuple(pt)


def gown_outline_d(at):
    """The whole gown's outline, sleeves included: its silhouette as one closed line."""
    ctrl, arm = _underarm()

    def side(s):  # from the cup over the sleeve down to the waist, on side s
        # the sleeve starts on the shoulder's curve, which it hides
        sx, sy = SLEEVE[0]
        return (" Q%s %s" % (at(X + s * (sx - 6), SHOULDER[0][1]), at(X + s * sx, sy)) +
                " Q%s %s Q%s %s" % (at(X + s * SLEEVE[1][0], SLEEVE[1][1]), at(X + s * SLEEVE[2][0], SLEEVE[2][1]),
                                    at(X + s * SLEEVE[3][0], SLEEVE[3][1]), at(X + s * SLEEVE[4][0], SLEEVE[4][1])) +
                " Q%s %s" % (at(X + s * ctrl[0], ctrl[1]), at(X + s * arm[0], arm[1])))

    d = "M" + at(X + NECK[0], NECK[1])
    d += " Q%s %s" % (at(X + CUP[0][0], CUP[0][1]), at(X + CUP[1][0], CUP[1][1]))
    d += side(1) + " L" + at(X + WAIST[0], WAIST[1]) + _skirt(at, 1) + _hem(at) + _skirt(at, -1)
    # the left side, upwards: the same curves walked backwards
    sx, sy = SLEEVE[0]
    d += " L" + at(X - arm[0], arm[1])
    d += " Q%s %s" % (at(X - ctrl[0], ctrl[1]), at(X - SLEEVE[4][0], SLEEVE[4][1]))
    d += " Q%s %s Q%s %s" % (at(X - SLEEVE[3][0], SLEEVE[3][1]), at(X - SLEEVE[2][0], SLEEVE[2][1]),
                             at(X - SLEEVE[1][0], SLEEVE[1][1]), at(X - sx, sy))
    d += " Q%s %s" % (at(X - (sx - 6), SHOULDER[0][1]), at(X - CUP[1][0], CUP[1][1]))
    d += " Q%s %s Z" % (at(X - CUP[0][0], CUP[0][1]), at(X + NECK[0], NECK[1]))
    return d


def sleeve_gather_d(s, at):
    return "M%s Q%s %s" % (at(X + s * 56, 218), at(X + s * 64, 238), at(X + s * 62, 256))


def skirt_fold_ds(at):
    out = []
    for s, k in ((-1, 0.45), (-1, 0.9), (0, 0), (1, 0.45), (1, 0.9)):
        x0 = X + s * 14 * k
        x1 = X + s * 118 * k
        out.append("M%s Q%s %s" % (at(x0, 400), at((x0 + x1) / 2 + s * 6, 560), at(x1, 735)))
    return out


def waist_band_d(at):
    return "M%s Q%s %s L%s Q%s %s Z" % (at(X - 38, 366), at(X, 374), at(X + 38, 366), at(X + 37, 384),
                                       at(X, 392), at(X - 37, 384))


def bodice_seam_d(at):
    return "M%s L%s" % (at(X, 244), at(X, 372))


def gown(c, ox=0, oy=0, sleeves=True):
    """The gown drawn in colour c (fill, darker outline, folds, one highlight)."""
    o = outline_of(c)
    fold = dark(c, 0.86)
    at = shifted(ox, oy)
    body = ""
    if sleeves:
        for s in (-1, 1):
            body += path(sleeve_d(s, at), light(c, 0.25), o, 4)
            body += line(sleeve_gather_d(s, at), dark(c, 0.9), 3)
    body += path(gown_d(at=at), c, o, 5)
    for d in skirt_fold_ds(at):
        body += line(d, fold, 4, 'opacity="0.8"')
    body += path(waist_band_d(at), dark(c, 0.82), o, 3)
    body += line(bodice_seam_d(at), fold, 3, 'opacity="0.6"')
    body += shine(X - 26 - ox, 290 - oy, 7, 26, 0.35, 8)
    body += shine(X - 70 - ox, 560 - oy, 16, 70, 0.28, 18)
    return body


def dress_picture(c):
    """A worn dress picture: 330x520, matching the princess body."""
    return doc(DW, DH, gown(c, DRESS_OX, DRESS_OY))


def _back_hair(look):
    h, o = look["hair"], outline_of(look["hair"])
    st = look["style"]
    if st == "long":
        return path("M%d 70 Q%d 10 %d 26 Q%d 10 %d 70 Q%d 200 %d 330 Q%d 346 %d 330 Q%d 350 %d 330 "
                    "Q%d 352 %d 328 Q%d 200 %d 70 Z" % (X - 70, X - 40, X, X + 40, X + 70, X + 96, X + 84, X + 60,
                                                       X + 40, X, X - 40, X - 60, X - 84, X - 96, X - 70), h, o, 5)
    if st == "puffs":
        b = circle(X - 74, 60, 40, h, o, 5) + circle(X + 74, 60, 40, h, o, 5)
        b += path("M%d 90 Q%d 150 %d 190 L%d 190 Q%d 150 %d 90 Z" % (X - 66, X - 74, X - 56, X + 56, X + 74, X + 66), h, o, 5)
        return b
    # braid: shoulder-length back hair
    return path("M%d 70 Q%d 12 %d 24 Q%d 12 %d 70 Q%d 150 %d 196 Q%d 210 %d 196 Q%d 150 %d 70 Z"
                % (X - 68, X - 36, X, X + 36, X + 68, X + 78, X + 62, X, X - 62, X - 78, X - 68), h, o, 5)


def _front_hair(look):
    h, o = look["hair"], outline_of(look["hair"])
    st = look["style"]
    hl = light(h, 0.3)
    if st == "long":
        b = path("M%d 100 Q%d 24 %d 16 Q%d 22 %d 100 Q%d 70 %d 54 Q%d 76 %d 66 Q%d 80 %d 56 Q%d 74 %d 58 "
                 "Q%d 76 %d 100 Z" % (X - 66, X - 58, X, X + 60, X + 66, X + 56, X + 36, X + 18, X + 2,
                                      X - 14, X - 26, X - 40, X - 54, X - 64, X - 66), h, o, 5)
        # side locks in front of the shoulders
        for s in (-1, 1):
            b += path("M%d 80 Q%d 160 %d 250 Q%d 262 %d 244 Q%d 160 %d 92 Z"
                      % (X + s * 64, X + s * 80, X + s * 70, X + s * 60, X + s * 52, X + s * 64, X + s * 56), h, o, 4)
        b += line("M%d 34 Q%d 24 %d 34" % (X - 30, X - 10, X + 6), hl, 6)
        return b
    if st == "puffs":
        b = path("M%d 96 Q%d 20 %d 16 Q%d 20 %d 96 Q%d 62 %d 52 Q%d 48 %d 56 Q%d 46 %d 52 Q%d 60 %d 96 Z"
                 % (X - 64, X - 60, X, X + 60, X + 64, X + 58, X + 30, X + 10, X - 6, X - 24, X - 46, X - 58, X - 64), h, o, 5)
        for s in (-1, 1):
            b += circle(X + s * 50, 28, 7, "#FF6FA8", "#D9457F", 3)
        b += line("M%d 34 Q%d 24 %d 32" % (X - 34, X - 16, X - 2), hl, 6)
        return b
    b = path("M%d 96 Q%d 20 %d 16 Q%d 20 %d 96 L%d 60 Q%d 56 %d 64 Q%d 56 %d 60 L%d 96 Z"
             % (X - 66, X - 62, X, X + 62, X + 66, X + 54, X + 20, X, X - 20, X - 54, X - 66), h, o, 5)
    # braid falling over the right shoulder
    for i in range(6):
        y = 120 + i * 34
        b += ellipse(X + 66 + (i % 2) * 3, y, 18 - i, 22, h, o, 4)
    b += circle(X + 68, 330, 9, "#6EC6FF", "#3C93C8", 3)
    b += line("M%d 34 Q%d 24 %d 32" % (X - 34, X - 16, X - 2), hl, 6)
    return b


def _face(look):
    sk, eye = look["skin"], look["eyes"]
    so = dark(sk, 0.78)
    b = ""
    b += ellipse(X - 60, 96, 10, 14, sk, so, 4) + ellipse(X + 60, 96, 10, 14, sk, so, 4)
    b += ellipse(X, 84, 60, 58, sk, so, 5)
    for s in (-1, 1):
        ex = X + s * 24
        b += ellipse(ex, 96, 12, 15, "#FFFFFF", dark(eye, 0.5), 2)
        b += ellipse(ex, 98, 9, 12, eye)
        b += ellipse(ex, 99, 4.5, 6, dark(eye, 0.35))
        b += circle(ex - 3, 93, 3.2, "#FFFFFF", "none") + circle(ex + 3, 103, 1.6, "#FFFFFF", "none")
        b += line("M%d 82 Q%d 78 %d 84" % (ex - 12, ex, ex + 12), "#3A2A30", 3.5)
        b += line("M%d 86 L%d 82" % (ex + s * 12, ex + s * 16), "#3A2A30", 3)
        b += line("M%d 70 Q%d 64 %d 69" % (ex - 10, ex, ex + 10), dark(look["hair"], 0.6), 3.5)
        b += ellipse(X + s * 38, 118, 10, 6, "#FF8FA8", extra='opacity="0.55"')
    if look.get("freckles"):
        for s in (-1, 1):
            for dx, dy in ((0, 0), (6, 4), (-5, 5)):
                b += circle(X + s * (36 + dx), 112 + dy, 1.6, dark(sk, 0.7), "none")
    b += line("M%d 110 Q%d 113 %d 110" % (X - 3, X, X + 3), so, 3)
    b += path("M%d 123 Q%d 137 %d 123 Q%d 127 %d 123 Z" % (X - 12, X, X + 12, X, X - 12), look["lips"], dark(look["lips"], 0.75), 2.5)
    return b


def _body(look):
    sk = look["skin"]
    so = dark(sk, 0.78)
    b = ""
    # arms (upper arms beside the bodice, hands resting behind the skirt)
    for s in (-1, 1):
        b += path("M%d 188 Q%d 190 %d 212 L%d 318 Q%d 360 %d 412 Q%d 428 %d 414 Q%d 360 %d 318 L%d 214 Z"
                  % (X + s * 48, X + s * 66, X + s * 70, X + s * 70, X + s * 68, X + s * 66, X + s * 56,
                     X + s * 52, X + s * 54, X + s * 52, X + s * 50), sk, so, 4)
    # neck and shoulders
    b += path("M%d 130 L%d 176 Q%d 180 %d 196 L%d 280 L%d 280 L%d 196 Q%d 180 %d 176 L%d 130 Z"
              % (X - 14, X - 15, X - 44, X - 52, X - 46, X + 46, X + 52, X + 44, X + 15, X + 14), sk, so, 4)
    b += line("M%d 176 Q%d 184 %d 176" % (X - 10, X, X + 10), so, 2.5, 'opacity="0.6"')
    return b


def _legs(look):
    sk = look["skin"]
    so = dark(sk, 0.78)
    shoe = look["dress"]
    b = ""
    for s in (-1, 1):
        b += rect(X + s * 22 - 9, 560, 18, 170, 9, sk, so, 4)
        b += path("M%d 742 Q%d 716 %d 722 Q%d 728 %d 742 Z" % (X + s * 22 - 14, X + s * 22 - 2, X + s * 22 + 8,
                                                            X + s * 22 + 20, X + s * 22 + s * 4 + 14), shoe, dark(shoe, 0.7), 4)
    return b


def shift_d():
    return ("M%d 266 Q%d 262 %d 266 L%d 374 Q%d 470 %d 600 Q%d 612 %d 600 Q%d 470 %d 374 Z"
            % (X - 42, X, X + 42, X + 34, X + 62, X + 80, X, X - 80, X - 62, X - 34))


def princess_svg(look, kind):
    """kind: 'undress' (plain white shift), 'plain' and 'mode' (her own gown)."""
    b = group(_back_hair(look), "translate(%d 142) scale(1.1) translate(%d -142)" % (X, -X))
    b += _legs(look)
    b += _body(look)
    if kind == "undress":
        b += path(shift_d(), "#FFFFFF", "#D8D0E0", 4)
        b += line("M%d 376 Q%d 382 %d 376" % (X - 34, X, X + 34), "#E6E0EC", 4)
        b += shine(X - 20, 310, 6, 20, 0.5, 8)
    else:
        b += gown(look["dress"], sleeves=True)
    head = _face(look) + _front_hair(look)
    if kind != "undress":
        head += flower(X - 48, 40, 16, "#FFFFFF", "#FFC94D")
    b += group(head, "translate(%d 142) scale(1.1) translate(%d -142)" % (X, -X))
    if kind == "mode":
        b += sparkle(X + 110, 300, 14, "#FFF2A8") + sparkle(X - 110, 420, 10, "#FFFFFF") + sparkle(X + 120, 520, 9, "#FFFFFF")
    return doc(PW, PH, b)


def princess_grid(look):
    """100x100 portrait button."""
    inner = _back_hair(look) + _body(look) + path(shift_d(), look["dress"], None, 4) + _face(look) + _front_hair(look)
    b = circle(50, 50, 46, "#FFFFFF", look["dress"], 6)
    b += '<clipPath id="pc"><circle cx="50" cy="50" r="43"/></clipPath>'
    b += group(group(inner, "translate(50 58) scale(0.42) translate(%d -110)" % (-X)), "", 'clip-path="url(#pc)"')
    return doc(100, 100, b)


def all_pictures(out):
    looks = params()["princesses"]
    for i, look in enumerate(looks, 1):
        base = "Images/2_CharacterSelection/princess_%d" % i
        out[base + "_mode.png"] = princess_svg(look, "mode")
        out[base + ".png"] = princess_svg(look, "plain")
        out[base + "_undress.png"] = princess_svg(look, "undress")
        out[base + "_grid.png"] = princess_grid(look)
    for i, c in enumerate(params()["cloths"], 1):
        out["Images/3_ClothSelection/Clothes/cloth_%d_dress.png" % i] = dress_picture(c)
