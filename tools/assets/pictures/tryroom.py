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
"""
from decoration import scaled
from items import jewellery, jewellery_grid
from svg import doc, group


def padded(picture, w, h):
    """The picture in the middle of a clear w x h canvas."""
    pw, ph, svg = picture
    return doc(w, h, group(svg, "translate(%g %g)" % ((w - pw) / 2.0, (h - ph) / 2.0)))


def all_pictures(out):
    for i in range(1, 9):
        out["Images/7_TryRoom/Jewellery/jewellery_%d.png" % i] = padded(jewellery(i), 100, 148)
        out["Images/7_TryRoom/Jewellery/jewellery_%d_grid.png" % i] = scaled(jewellery_grid(i), 148)
