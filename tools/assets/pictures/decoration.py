"""The decoration step's strip pictures sized for fingers.

The strip is drawn at 0.8 of its height, so its items lose a fifth of their
height on screen. Every item is at least 96 points wide and tall on screen
(a 768x1024 frame) and stays inside the strip's window, 0.9 of the strip
picture's height (196 points, grid_bg in craft.py):

- Stones: the grid picture is also the stone on the dress. It is 124x124,
  the gem (72 px) in its middle: on the strip the button is 124x99 on
  screen, on the dress the stone is easy to pick up. The in-game picture
  stone_N.png is the strip's reference (cells are 2 of its widths): 72x72,
  so the seven cells fit the strip's content (2 strip widths).
- Pattern grid pictures: 100x121, the round tile drawn 1.21 times taller so
  that the squash brings it back round (100x97 on screen). Their cells are
  1.6 of their height above a row at 0.1 of the window: any taller and the
  window's top would cut them.
- Embellishment grid pictures: 114x142, shown at 0.85 (97x97 on screen),
  drawn taller in the same way; eight cells of 1.3 widths fit the strip's
  content (2.5 strip widths).
"""
from items import embellishment_grid, gem, pattern_grid
from svg import doc, group, params

PATTERN_GRID = (100, 121)
EMBELLISHMENT_GRID = (114, 142)
STONE_GRID = 124


def stone(i, size, r):
    c = params()["stones"][i - 1]
    h = size / 2.0
    return doc(size, size, gem(c, h, h, r, (i - 1) % 7))


def stretched(picture, size):
    """A picture drawn again at size (w, h): the same drawing, scaled to fill it."""
    w, h, svg = picture
    return doc(size[0], size[1], group(svg, "scale(%g %g)" % (size[0] / float(w), size[1] / float(h))))


def scaled(picture, size):
    """A picture drawn again at size x size."""
    return stretched(picture, (size, size))


def all_pictures(out):
    D = "Images/6_DecorationScene/"
    for i in range(1, 8):
        out[D + "Stones/stone_%d.png" % i] = stone(i, 72, 26)
        out[D + "Stones/stone_%d_grid.png" % i] = stone(i, STONE_GRID, 36)
    for i in range(1, 9):
        out[D + "Patterns/pattern_%d_grid.png" % i] = stretched(pattern_grid(i), PATTERN_GRID)
        out[D + "Emblishment/embelishment_%d_grid.png" % i] = stretched(embellishment_grid(i), EMBELLISHMENT_GRID)
