"""The try room's pictures sized for its strips and for fingers.

Both strips scroll a content 2 strip widths wide (1040 points with the
520-point strip), and their cells are 1.5 widths of the category's reference
picture, so the reference pictures are narrow enough for every item to be
reachable:

- Jewellery: the window is 1.3 strip heights tall (208 points) over a content
  2 strip heights tall (320) that starts scrolled to its bottom, so it shows
  content y 112..320; the row is at 0.125 of the content height (40) plus
  half a cell, a cell being 2.2 heights of the reference jewellery_1.png. A
  148-point reference puts the row at 202, in the middle of the strip. The
  worn jewellery pictures are therefore 88x148: the necklace (drawn 88 wide)
  in the middle of a clear canvas, which keeps it on the neck where the scene
  centres it; cells are 132 apart. The grid tiles are 148x148, shown at 0.65
  (96 px on screen).
- Tiaras: the worn pictures are 100x54 (the tiara drawing at 100/120), cells
  150 apart; the grid tiles stay 100x100, shown at 1 (items.py).

The two category buttons are 112x110: they pulse down to 0.95 (104 px), and
at 0.8 and 0.68 of the background's height they still clear each other and
the next button at 0.5.
"""
from decoration import scaled
from items import jewellery, jewellery_body, jewellery_grid, tiara, tiara_body
from svg import doc, group, pal
from ui import tab_button


def fitted(picture, w, h):
    """The picture scaled to width w, in the middle of a clear w x h canvas."""
    pw, ph, svg = picture
    k = w / float(pw)
    return doc(w, h, group(svg, "translate(0 %g) scale(%g)" % ((h - ph * k) / 2.0, k)))


def all_pictures(out):
    T = "Images/7_TryRoom/"
    out[T + "button_tiara.png"] = tab_button(pal("main"), lambda x, y: group(
        tiara_body(1, "#FFC94D", "#FF3B6B"), "translate(%s %s) scale(0.75) translate(-60 -34)" % (x, y)), 110)
    out[T + "button_jewellery.png"] = tab_button(pal("secondary"), lambda x, y: group(
        jewellery_body(2, "#FF3B6B"), "translate(%s %s) scale(1.05) translate(-50 -30)" % (x, y)), 110)
    for i in range(1, 9):
        out[T + "Jewellery/jewellery_%d.png" % i] = fitted(jewellery(i), 88, 148)
        out[T + "Jewellery/jewellery_%d_grid.png" % i] = scaled(jewellery_grid(i), 148)
    for i in range(1, 8):
        out[T + "Tiara/taira_%d.png" % i] = fitted(tiara(i), 100, 54)
