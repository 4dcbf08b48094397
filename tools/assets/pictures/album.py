"""The album of finished dresses: its background, the frames of its grid and
of the large view, and its buttons.

The album scene lays its grid in a scroll view across the central 600 px of
the background (three columns at 768 wide, two on narrow phones), each dress
a thumbnail of 150x200 under a thumb frame of 176x226 (13 px of border all
round). The large view is a card of 560x760 centred on the screen: the
princess drawn again on its left part, the photo (framed by the photo frame,
196x260 with a 12 px border) on its upper right, the remove and close buttons
on its lower right.
"""
from scenes import H, W, bunting, floor, sparkles, wallpaper
from svg import circle, dark, doc, flower, heart_d, light, pal, path, rect, text
from ui import round_button

THUMB_W, THUMB_H, THUMB_BORDER = 150, 200, 13


def background():
    defs, b = wallpaper("#FFF4D6", "#FBE7B9", "hearts")
    # Bunting along the top, above the title; the grid fills the wall below.
    b += bunting(24, ["#FF6FA8", "#6EC6FF", "#FFC94D", "#63C96B", "#B98CF0"], 26)
    b += floor(900, pal("wood"))
    for x, c in ((120, "#FF8CC0"), (384, "#6EC6FF"), (648, "#FFC94D")):
        b += rect(x - 34, 930, 68, 56, 10, light(c, 0.4), dark(c, 0.72), 5)
        b += path(heart_d(x, 956, 10), "#FFFFFF", "none")
    b += sparkles(10, 7, (60, 200, 708, 880))
    return doc(W, H, b, defs)


def thumb_frame():
    w, h, k = THUMB_W + 2 * THUMB_BORDER, THUMB_H + 2 * THUMB_BORDER, THUMB_BORDER
    wood, wl = pal("wood"), pal("wood_line")
    defs = ('<mask id="tw" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d"><rect width="%d" height="%d" '
            'fill="#FFFFFF"/><rect x="%d" y="%d" width="%d" height="%d" rx="8" fill="#000000"/></mask>'
            % (w, h, w, h, k, k, w - 2 * k, h - 2 * k))
    b = '<g mask="url(#tw)">' + rect(3, 3, w - 6, h - 6, 16, light(wood, 0.15), wl, 5) + "</g>"
    b += rect(k, k, w - 2 * k, h - 2 * k, 8, "none", dark(wood, 0.8), 3)
    b += path(heart_d(w / 2.0, 8, 6), pal("main"), dark(pal("main"), 0.7), 2)
    return doc(w, h, b, defs)


def photo_frame():
    w, h, k = 196, 260, 12
    gold, go = "#FFC94D", "#C9952A"
    defs = ('<mask id="pw" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d"><rect width="%d" height="%d" '
            'fill="#FFFFFF"/><rect x="%d" y="%d" width="%d" height="%d" rx="8" fill="#000000"/></mask>'
            % (w, h, w, h, k, k, w - 2 * k, h - 2 * k))
    b = '<g mask="url(#pw)">' + rect(3, 3, w - 6, h - 6, 16, gold, go, 5) + "</g>"
    b += rect(k, k, w - 2 * k, h - 2 * k, 8, "none", go, 3)
    return doc(w, h, b, defs)


def card():
    w, h = 560, 760
    b = rect(6, 10, w - 12, h - 12, 40, "#000000", "none", extra='opacity="0.12"')
    b += rect(6, 6, w - 12, h - 12, 40, "#FFF8EC", pal("main"), 7)
    b += rect(22, 22, w - 44, h - 44, 30, "none", light(pal("main"), 0.3), 3, 'stroke-dasharray="12 9"')
    b += flower(w / 2.0, 14, 24, "#FF8CC0", "#FFFFFF")
    for x, y in ((44, 44), (w - 44, 44), (44, h - 44), (w - 44, h - 44)):
        b += circle(x, y, 9, "#FFC6E5", dark("#FFC6E5", 0.75), 3)
    return doc(w, h, b)


def all_pictures(out):
    A = "Images/9_Album/"
    out[A + "bg_album.png"] = background()
    out[A + "thumb_frame.png"] = thumb_frame()
    out[A + "photo_frame.png"] = photo_frame()
    out[A + "card.png"] = card()
    out[A + "button_remove.png"] = round_button(110, pal("red"), "bin", 0.56)
    out[A + "button_close.png"] = round_button(110, pal("secondary"), "cross", 0.5)
