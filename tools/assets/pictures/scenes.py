"""Scene backgrounds (768x1024, important content in the central 600 px) and the photo frame."""
import random

from people import X, gown
from svg import (circle, dark, doc, ellipse, flower, group, heart_d, light, line, outline_of, pal, params, path,
                 rect, shine, sparkle, star_d, text)

W, H = 768, 1024


def wallpaper(bg, dot, kind="dots"):
    pid = "wp_" + kind
    if kind == "dots":
        cell = '<circle cx="12" cy="12" r="4" fill="%s"/><circle cx="36" cy="36" r="4" fill="%s"/>' % (dot, dot)
    elif kind == "stripes":
        cell = '<rect x="0" y="0" width="24" height="48" fill="%s"/>' % dot
    elif kind == "hearts":
        cell = '<path d="%s" fill="%s"/><path d="%s" fill="%s"/>' % (heart_d(12, 12, 5), dot, heart_d(36, 36, 5), dot)
    else:
        cell = '<path d="%s" fill="%s"/><path d="%s" fill="%s"/>' % (star_d(12, 12, 6, 2.5), dot, star_d(36, 36, 6, 2.5), dot)
    defs = '<pattern id="%s" width="48" height="48" patternUnits="userSpaceOnUse">%s</pattern>' % (pid, cell)
    return defs, rect(0, 0, W, H, 0, bg, "none") + rect(0, 0, W, H, 0, "url(#%s)" % pid, "none")


def floor(y, c, boards=True):
    b = rect(0, y, W, H - y, 0, c, "none") + line("M0 %d H%d" % (y, W), dark(c, 0.8), 6)
    if boards:
        for k in range(1, 5):
            yy = y + (H - y) * k / 5.0
            b += line("M0 %.0f H%d" % (yy, W), dark(c, 0.9), 3)
        rnd = random.Random(y)
        for k in range(5):
            yy = y + (H - y) * k / 5.0
            for _ in range(3):
                x = rnd.randint(20, W - 20)
                b += line("M%d %.0f V%.0f" % (x, yy, yy + (H - y) / 5.0), dark(c, 0.9), 3)
    return b


def bunting(y, colours, sag=40):
    b = line("M-10 %d Q%d %d %d %d" % (y, W / 2, y + sag * 2, W + 10, y), "#B07A9A", 3)
    n = 13
    for k in range(n):
        t = (k + 0.5) / n
        x = -10 + t * (W + 20)
        yy = (1 - t) ** 2 * y + 2 * t * (1 - t) * (y + sag * 2) + t * t * y
        c = colours[k % len(colours)]
        b += path("M%.0f %.0f L%.0f %.0f L%.0f %.0f Z" % (x - 20, yy, x + 20, yy, x, yy + 40), c, dark(c, 0.75), 3)
    return b


def curtain(side, c, top=0, bottom=760):
    s = 1 if side == "left" else -1
    x0 = 0 if side == "left" else W
    d = "M%d %d H%d Q%d %d %d %d Q%d %d %d %d Z" % (x0, top, x0 + s * 130, x0 + s * 60, (top + bottom) / 2, x0 + s * 110, bottom,
                                                    x0 + s * 40, bottom + 10, x0, bottom)
    b = path(d, c, dark(c, 0.72), 5)
    for k in (40, 80):
        b += line("M%d %d Q%d %d %d %d" % (x0 + s * k, top + 10, x0 + s * (k - 20), (top + bottom) / 2, x0 + s * (k * 0.8), bottom - 10),
                  dark(c, 0.85), 4)
    b += rect(x0 + (s * 20 if s > 0 else -90), (top + bottom) / 2 - 12, 70, 24, 12, pal("highlight"), dark(pal("highlight"), 0.7), 4)
    return b


def window(x, y, w, h):
    b = rect(x - 10, y - 10, w + 20, h + 20, 24, "#FFFFFF", "#C9B3D6", 6)
    b += rect(x, y, w, h, 16, pal("sky"), "none")
    b += ellipse(x + w * 0.3, y + h * 0.35, w * 0.18, h * 0.07, "#FFFFFF") + ellipse(x + w * 0.42, y + h * 0.3, w * 0.14, h * 0.08, "#FFFFFF")
    b += ellipse(x + w * 0.72, y + h * 0.62, w * 0.15, h * 0.06, "#FFFFFF")
    b += line("M%d %d V%d M%d %d H%d" % (x + w / 2, y, y + h, x, y + h / 2, x + w), "#FFFFFF", 8)
    return b


def fabric_shelf(x, y, w, colours):
    wood, wl = pal("wood"), pal("wood_line")
    b = ""
    for row in range(3):
        yy = y + row * 120
        for k, c in enumerate(colours[row * 3: row * 3 + 3]):
            cx = x + 24 + k * (w - 40) / 3.0
            b += rect(cx, yy + 30, (w - 52) / 3.0, 70, 12, c, dark(c, 0.72), 4)
            b += line("M%.0f %d V%d" % (cx + 12, yy + 36, yy + 94), light(c, 0.35), 4)
        b += rect(x, yy + 96, w, 18, 6, wood, wl, 4)
    return b


def sparkles(n, seed, area=(0, 0, W, H), colours=("#FFFFFF", "#FFF2A8")):
    rnd = random.Random(seed)
    b = ""
    for k in range(n):
        b += sparkle(rnd.randint(area[0], area[2]), rnd.randint(area[1], area[3]), rnd.randint(8, 16), colours[k % len(colours)], 0.9)
    return b


def confetti(n, seed):
    rnd = random.Random(seed)
    cols = ["#FF6FA8", "#6EC6FF", "#FFC94D", "#63C96B", "#B98CF0"]
    b = ""
    for k in range(n):
        x, y = rnd.randint(0, W), rnd.randint(0, H)
        c = cols[k % len(cols)]
        b += rect(x, y, 12, 6, 3, c, "none", extra='transform="rotate(%d %d %d)"' % (rnd.randint(0, 180), x, y))
    return b


def balloon(x, y, c):
    b = line("M%d %d Q%d %d %d %d" % (x, y + 56, x - 10, y + 110, x + 4, y + 170), "#B07A9A", 3)
    b += ellipse(x, y, 44, 54, c, dark(c, 0.72), 5) + path("M%d %d L%d %d L%d %d Z" % (x - 7, y + 60, x + 7, y + 60, x, y + 50), c, dark(c, 0.72), 3)
    b += shine(x - 16, y - 20, 9, 16, 0.5, 20)
    return b


def dress_form(fx, k):
    """The dress form with a gown, its pole on the floor at x = fx; k is the gown's scale."""
    hem = 270 + 542 * k
    b = rect(fx - 6, hem - 20, 12, 840 - (hem - 20), 6, pal("wood_dark"), pal("wood_line"), 4)
    b += path("M%d 840 L%d 860 L%d 860 Z" % (fx, fx - 60, fx + 60), pal("wood_dark"), pal("wood_line"), 5)
    b += group(gown("#FF8CC0", 0, 0), "translate(%d 270) scale(%g) translate(%d -224)" % (fx, k, -X))
    n = k / 0.72
    b += path("M%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" % (fx - 30 * n, 270 - 30 * n, fx - 36 * n, 270 - 8 * n, fx - 34 * n, 274,
                                                          fx + 34 * n, 274, fx + 36 * n, 270 - 8 * n, fx + 30 * n, 270 - 30 * n),
              "#F4E3D7", "#CDB4A3", 4)
    b += circle(fx, 270 - 38 * n, 10 * n, pal("wood_dark"), pal("wood_line"), 3)
    return b


def mainmenu(phone=False):
    """The main menu's room. The phone's picture (frames narrower than 3:4,
    which show only the central 470 points across) brings the dress form in
    from the right, a little smaller, so that it stands whole beside the play
    button; everything else is the same."""
    defs, b = wallpaper(pal("pink_room"), "#FAD3E3", "hearts")
    b += window(470, 120, 220, 250)
    b += curtain("left", "#FF9CC5") + curtain("right", "#FF9CC5")
    b += bunting(30, ["#FF6FA8", "#6EC6FF", "#FFC94D", "#63C96B", "#B98CF0"])
    b += floor(800, pal("wood"))
    b += ellipse(384, 900, 330, 70, "#FFB3D1", "#F28DB8", 6) + ellipse(384, 900, 270, 50, "none", "#FFFFFF", 4)
    # dress form with a gown on the right
    b += dress_form(508, 0.6) if phone else dress_form(580, 0.72)
    # sewing basket on the left
    b += path("M70 760 H230 L212 840 H88 Z", pal("wood"), pal("wood_line"), 5)
    for k, c in enumerate(("#FF6FA8", "#6EC6FF", "#FFC94D")):
        b += circle(105 + k * 45, 748, 22, c, dark(c, 0.72), 4)
    b += sparkles(12, 1, (60, 60, 708, 780))
    return doc(W, H, b, defs)


def character_selection():
    defs, b = wallpaper(pal("sky"), "#D3EBFF", "stars")
    for x in (130, 384, 638):
        b += path("M%d 560 V250 Q%d 150 %d 250 V560 Z" % (x - 80, x, x + 80), "#FFFFFF", "#B9D9F2", 6)
        b += path("M%d 548 V256 Q%d 170 %d 256 V548 Z" % (x - 64, x, x + 64), "#CFEAFF", "none")
        b += sparkle(x, 330, 16, "#FFFFFF")
    b += curtain("left", "#B98CF0", 0, 820) + curtain("right", "#B98CF0", 0, 820)
    b += path("M0 0 H%d V70 Q%d 120 %d 70 Q%d 120 %d 70 Q%d 120 0 70 Z" % (W, W * 0.83, W * 0.66, W * 0.5, W * 0.33, W * 0.16), "#B98CF0", "#8A63C4", 5)
    b += floor(760, "#F4D9B8", False)
    b += ellipse(384, 880, 360, 90, "#FF8CC0", "#D9457F", 6) + ellipse(384, 866, 320, 66, "#FFB3D1", "none")
    b += sparkles(14, 2, (40, 100, 728, 700))
    return doc(W, H, b, defs)


def floor_things(cols):
    """What stands on the sewing room's floor in its central 420 points: a
    basket of yarn, a stack of folded cloths and a roll of cloth, each on its
    soft shadow."""
    wood, wl = pal("wood"), pal("wood_line")
    shadow = dark(wood, 0.82)
    b = ""
    # basket with yarn balls
    b += ellipse(240, 992, 74, 12, shadow, "none", 0, 'opacity="0.55"')
    for k, c in enumerate(("#FF6FA8", "#6EC6FF", "#FFC94D")):
        b += circle(204 + k * 36, 920 - (k % 2) * 8, 22, c, dark(c, 0.72), 4)
        b += line("M%d %d Q%d %d %d %d" % (192 + k * 36, 908 - (k % 2) * 8, 206 + k * 36, 918, 200 + k * 36, 936 - (k % 2) * 8),
                  light(c, 0.4), 3)
    b += path("M172 924 H308 L292 990 H188 Z", wood, wl, 5)
    for y in (946, 968):
        b += line("M%d %d H%d" % (178 + (y - 924) / 4, y, 302 - (y - 924) / 4), dark(wood, 0.85), 3)
    # a stack of folded cloths
    b += ellipse(384, 994, 66, 10, shadow, "none", 0, 'opacity="0.55"')
    for k, c in enumerate((cols[0], cols[4], cols[2], cols[6])):
        y = 968 - k * 24
        w = 116 - (k % 2) * 10
        b += rect(384 - w / 2, y, w, 26, 10, c, dark(c, 0.72), 4)
        b += line("M%d %d H%d" % (384 - w / 2 + 14, y + 8, 384 - w / 2 + 44), light(c, 0.35), 4)
    # a roll of cloth lying on the floor
    c = cols[3]
    b += ellipse(518, 994, 66, 10, shadow, "none", 0, 'opacity="0.55"')
    b += rect(462, 944, 112, 48, 6, c, dark(c, 0.72), 4)
    b += line("M474 956 H548", light(c, 0.35), 4)
    b += ellipse(574, 968, 14, 24, light(c, 0.15), dark(c, 0.72), 4) + ellipse(574, 968, 5, 9, dark(c, 0.8), "none")
    return b


def cloth_selection(phone=False):
    """The sewing room. The phone's picture adds what stands on its floor:
    there the side shelves are out of view, and the floor would be a wide
    bare band under the scene."""
    defs, b = wallpaper(pal("cream"), "#FBE7B9", "stripes")
    b += bunting(20, ["#FF6FA8", "#FFC94D", "#6EC6FF"], 30)
    cols = params()["cloths"]
    # The side shelves keep to the outer 92 px, which a 720x1280 phone does
    # not show at all: there they are gone rather than cut to stubs.
    b += group(fabric_shelf(-4, 170, 96, cols), "")
    b += group(fabric_shelf(676, 170, 96, cols[::-1]), "")
    b += floor(860, pal("wood"))
    for x, y, c in ((52, 600, "#FF6FA8"), (716, 620, "#6EC6FF")):
        b += circle(x, y, 26, c, dark(c, 0.72), 4) + circle(x, y, 8, light(c, 0.4), "none")
    if phone:
        b += floor_things(cols)
    return doc(W, H, b, defs)


def decoration():
    defs, b = wallpaper(pal("mint"), "#D5EFCB", "dots")
    b += ellipse(384, 420, 250, 330, "#FFFFFF", "#E8B07A", 14)
    b += ellipse(384, 420, 226, 306, "#F2FBFF", "none")
    b += line("M250 220 Q300 170 360 160", "#FFFFFF", 14, 'opacity="0.8"')
    for k in range(9):
        import math
        a = math.radians(-90 + k * 40)
        b += flower(384 + 250 * math.cos(a), 420 + 330 * math.sin(a), 20, ["#FF8CC0", "#FFFFFF", "#FFC94D"][k % 3], "#FF6FA8")
    b += floor(820, "#F6C9DE", False)
    b += rect(0, 820, W, 14, 0, "#E59AC0", "none")
    b += sparkles(10, 3, (60, 60, 708, 800))
    return doc(W, H, b, defs)


def trialroom():
    defs, b = wallpaper("#F3E6FF", "#E6D3FA", "hearts")
    for x in (200, 568):
        b += line("M%d 0 V60" % x, "#B98CF0", 3) + circle(x, 80, 24, "#FFF2A8", "#E0C060", 4)
    b += curtain("left", "#FF8CC0", 0, 900) + curtain("right", "#FF8CC0", 0, 900)
    b += rect(0, 0, W, 40, 0, pal("wood"), pal("wood_line"), 5)
    b += floor(800, "#E9D2FF", False)
    b += ellipse(384, 860, 300, 70, "#FFC94D", dark("#FFC94D", 0.7), 6) + ellipse(384, 850, 260, 50, light("#FFC94D", 0.4), "none")
    b += sparkles(12, 4, (120, 60, 648, 780))
    return doc(W, H, b, defs)


def endgame():
    defs, b = wallpaper("#FFF0F6", "#FFDDEB", "stars")
    b += confetti(90, 5)
    for x, y, c in ((80, 200, "#FF6FA8"), (150, 140, "#6EC6FF"), (690, 180, "#FFC94D"), (620, 120, "#63C96B")):
        b += balloon(x, y, c)
    b += floor(840, "#FFD6E8", False)
    b += ellipse(384, 880, 300, 60, "#FFFFFF", "#FFB3D1", 6)
    return doc(W, H, b, defs)


def all_pictures(out):
    out["Images/1_MainMenu/bg_mainmenu.png"] = mainmenu()
    out["Images/Phone/1_MainMenu/bg_mainmenu.png"] = mainmenu(phone=True)
    out["Images/2_CharacterSelection/bg_character_selection.png"] = character_selection()
    out["Images/3_ClothSelection/bg_cloth_selection.png"] = cloth_selection()
    out["Images/Phone/3_ClothSelection/bg_cloth_selection.png"] = cloth_selection(phone=True)
    out["Images/6_DecorationScene/bg_decoration.png"] = decoration()
    out["Images/7_TryRoom/bg_trialroom.png"] = trialroom()
    out["Images/8_EndGame/bg_endgame.png"] = endgame()
    out["Images/1_MainMenu/title.png"] = title()


def title():
    # Drawn on a 580x250 grid, with room for the word's outline on both sides,
    # and scaled down to 420 wide, so that at 0.37 of the background's width
    # it stays inside the central 600 px that narrow phones keep. The ribbon
    # is deep enough for its white words to read.
    w, h = 420, 181
    b = '<g transform="scale(0.7241)">'
    b += path("M40 158 Q290 112 540 158 L528 232 Q290 192 52 232 Z", "#2F86C6", "#1D5F8C", 5)
    b += text(290, 212, "Dress Maker", 44, "#FFFFFF", "#1D5F8C", 6)
    b += text(290, 132, "Pelmora", 112, "#FF6FA8", "#FFFFFF", 18)
    b += text(290, 132, "Pelmora", 112, "#FF6FA8", "#C2457A", 6)
    b += text(290, 132, "Pelmora", 112, "#FF6FA8")
    b += line("M150 66 Q230 52 290 62", "#FFFFFF", 7, 'opacity="0.5"')
    b += path(star_d(540, 40, 26, 11), "#FFC94D", "#C9952A", 4) + sparkle(36, 50, 18, "#FFC94D") + sparkle(550, 110, 12, "#FFFFFF")
    b += "</g>"
    return doc(w, h, b)
