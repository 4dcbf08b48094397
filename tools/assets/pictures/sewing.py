"""The sewing step: the machine (top, bed, needle, start button) and the
thread spools of its grid.

Machine canvas 300x390 (SVG y down), shared by the top and the bed; the game
puts both at (0.675 W, 0.65 H) of the background, the needle at (0.125 w,
0.2 h) of the top (its centre, so SVG (37.5, 312)) and the start button at
(0.7 w, 0.45 h) (SVG (210, 214.5)). 300 wide, the canvas ends at x 668 of
the background, inside what a phone narrower than 3:4 shows (96 to 672), so
nothing moves it there and the needle stays over the dress's paths. The arm
is a band along the top edge, the head a narrow column round the needle and
the pillar carries the button, so the resting dress at (0.5 W, 0.6 H) shows
beside and under them.

The start button is 124x124: it pulses between 0.8 and 0.9 before the first
press, so it is never smaller than 96 px at 768x1024. Thread spools are
112x112: the grid is drawn at 0.9, so they stay above 96 px too.
"""
import math

from svg import circle, dark, doc, ellipse, group, light, line, outline_of, pal, params, path, rect, shine

MW, MH = 300, 390
BODY, BODY_LINE = "#8FD3F5", "#4A9BC4"
STEEL, STEEL_LINE = "#E3E9F2", "#7E8BA0"
BUTTON_X, BUTTON_Y = 210, 214.5


def machine_top():
    acc = pal("main")
    b = ""
    # right pillar, standing on the bed
    b += path("M146 60 H274 V338 Q274 350 262 350 H158 Q146 350 146 338 Z", BODY, BODY_LINE, 5)
    b += shine(164, 300, 5, 30, 0.45, 0)
    # a plate round the start button
    b += circle(BUTTON_X, BUTTON_Y, 66, light(BODY, 0.35), BODY_LINE, 4)
    # the arm along the top edge, the head hanging from its left end
    b += path("M16 10 H276 Q294 10 294 28 V62 Q294 80 276 80 H70 V276 Q70 292 54 292 H22 "
              "Q8 292 8 276 V26 Q8 10 16 10 Z", BODY, BODY_LINE, 5)
    b += line("M30 30 H278", "#FFFFFF", 10, 'opacity="0.7"')
    b += line("M30 30 H278", acc, 4, 'stroke-dasharray="14 10"')
    b += shine(26, 170, 5, 50, 0.45, 0)
    # tension dial on the head, a spool pin on the arm
    b += circle(39, 118, 15, acc, dark(acc, 0.72), 4) + circle(39, 118, 5, "#FFFFFF", "none")
    b += rect(150, 44, 56, 22, 8, pal("highlight"), dark(pal("highlight"), 0.7), 3)
    # the needle clamp over the needle's top
    b += rect(21, 284, 33, 20, 5, STEEL, STEEL_LINE, 3)
    return doc(MW, MH, b)


def machine_bed():
    b = ellipse(150, 372, 140, 10, "#000000", extra='opacity="0.10"')
    b += path("M6 318 Q6 304 20 304 H280 Q294 304 294 318 V350 Q294 364 280 364 H20 Q6 364 6 350 Z",
              BODY, BODY_LINE, 5)
    # the needle plate under the needle
    b += rect(10, 310, 56, 18, 6, STEEL, STEEL_LINE, 3)
    b += line("M20 319 H56", "#AAB6C8", 3)
    b += line("M20 346 H280", light(BODY, 0.4), 5)
    return doc(MW, MH, b)


def needle():
    b = path("M5 0 H9 V58 L7 70 L5 58 Z", STEEL, STEEL_LINE, 2)
    b += circle(7, 50, 1.6, STEEL_LINE, "none")
    return doc(14, 70, b)


def machine_button():
    c = pal("main")
    o = dark(c, 0.72)
    k = 124 / 80.0
    b = ""
    for i in range(8):
        a = math.radians(i * 45)
        b += circle(40 + 24 * math.cos(a), 40 + 24 * math.sin(a), 12, light(c, 0.3), o, 3)
    b += circle(40, 40, 24, c, o, 4)
    b += '<path d="M33 28 L53 40 L33 52 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>'
    b += shine(32, 30, 8, 4, 0.5, -30)
    return doc(124, 124, group(b, "scale(%g)" % k))


def thread_spool(c):
    o = outline_of(c)
    wood, wo = pal("wood"), pal("wood_line")
    b = ellipse(50, 92, 30, 5, "#000000", extra='opacity="0.12"')
    b += rect(26, 20, 48, 64, 10, c, o, 4)
    for y in range(28, 80, 8):
        b += line("M28 %d Q50 %d 72 %d" % (y, y + 4, y), dark(c, 0.85), 2.5)
    b += rect(18, 10, 64, 14, 7, wood, wo, 4) + rect(18, 80, 64, 14, 7, wood, wo, 4)
    b += line("M72 60 Q90 66 84 80 Q80 90 92 94", c, 4)
    b += line("M72 60 Q90 66 84 80 Q80 90 92 94", o, 1.2, 'opacity="0.5"')
    b += shine(36, 44, 5, 16, 0.55, 0)
    return doc(112, 112, group(b, "scale(1.12)"))


def all_pictures(out):
    S = "Images/5_ChalkSewingCutting/"
    out[S + "Machine/machine_top.png"] = machine_top()
    out[S + "Machine/machine_bottom.png"] = machine_bed()
    out[S + "Machine/needle.png"] = needle()
    out[S + "Machine/button.png"] = machine_button()
    for i, c in enumerate(params()["cloths"], 1):
        out[S + "Threads/thread_%d.png" % i] = thread_spool(c)
