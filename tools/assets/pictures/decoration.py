"""The decoration step's strip pictures sized for fingers.

The strip is drawn at 0.8 of its height and its window is 144 points tall,
so its items lose a fifth of their height on screen and cannot grow much:

- Stones: the grid picture is also the stone on the dress. It is 120x120,
  the gem (72 px) in its middle: on the strip the button is 120x96 on
  screen, on the dress the stone is easy to pick up. The in-game picture
  stone_N.png is the strip's reference (cells are 2 of its widths): 72x72,
  so the seven cells fit the strip's content (2 strip widths, 1040 points
  with the 520-point strip).
- Embellishment grid pictures: 128x128, shown at 0.85 (109x87 on screen),
  the largest that stays inside the window.
- Pattern grid pictures stay 100x100 (items.py): their cells are 1.6 of
  their height, and a taller picture would be cut by the window's top.
"""
from items import embellishment_grid, gem
from svg import doc, group, params


def stone(i, size, r):
    c = params()["stones"][i - 1]
    h = size / 2.0
    return doc(size, size, gem(c, h, h, r, (i - 1) % 7))


def scaled(picture, size):
    """A picture drawn again at size x size (the same drawing, scaled)."""
    w, _h, svg = picture
    return doc(size, size, group(svg, "scale(%g)" % (size / float(w))))


def all_pictures(out):
    D = "Images/6_DecorationScene/"
    for i in range(1, 8):
        out[D + "Stones/stone_%d.png" % i] = stone(i, 72, 26)
        out[D + "Stones/stone_%d_grid.png" % i] = stone(i, 120, 36)
    for i in range(1, 9):
        out[D + "Emblishment/embelishment_%d_grid.png" % i] = scaled(embellishment_grid(i), 128)
