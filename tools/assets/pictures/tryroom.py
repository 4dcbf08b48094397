"""The try room's jewellery pictures sized for its strip.

The jewellery strip's window is 1.3 strip heights tall (208 points) over a
content of 2 strip heights (320) that starts scrolled to its bottom, so the
window shows content y 112..320; an item's row is at 0.125 of the content
height (40) plus half a cell, and a cell is 2.2 heights of the reference
picture jewellery_1.png. A 148-point reference puts the row at 202, in the
middle of the strip; so the worn jewellery pictures are 100x148, the
necklace (100x60) in the middle of a clear canvas, which keeps it on the neck
where the scene centres it. Cells are 1.5 reference widths (150) apart.

The strip shows its items at 0.65, so the grid tiles are 148x148 (96 px on
screen). Tiaras are shown at 1 and stay 100x100 (items.py).

The two category buttons are 112x110: they pulse down to 0.95 (104 px), and
at 0.8 and 0.68 of the background's height they still clear each other and
the next button at 0.5.
"""
from decoration import scaled
from items import jewellery, jewellery_body, jewellery_grid, tiara_body
from svg import doc, group, pal
from ui import tab_button


def padded(picture, w, h):
    """The picture in the middle of a clear w x h canvas."""
    pw, ph, svg = picture
    return doc(w, h, group(svg, "translate(%g %g)" % ((w - pw) / 2.0, (h - ph) / 2.0)))


def all_pictures(out):
    T = "Images/7_TryRoom/"
    out[T + "button_tiara.png"] = tab_button(pal("main"), lambda x, y: group(
        tiara_body(1, "#FFC94D", "#FF3B6B"), "translate(%s %s) scale(0.75) translate(-60 -34)" % (x, y)), 110)
    out[T + "button_jewellery.png"] = tab_button(pal("secondary"), lambda x, y: group(
        jewellery_body(2, "#FF3B6B"), "translate(%s %s) scale(1.05) translate(-50 -30)" % (x, y)), 110)
    for i in range(1, 9):
        out["Images/7_TryRoom/Jewellery/jewellery_%d.png" % i] = padded(jewellery(i), 100, 148)
        out["Images/7_TryRoom/Jewellery/jewellery_%d_grid.png" % i] = scaled(jewellery_grid(i), 148)
