"""The parental gate: its panel, keypad, keys and entry box.

The game places the panel's parts by fractions of these sizes (y from the
bottom): the app icon at 0.9 of the height, the question and the entry box at
0.62, the result line at 0.74, the keypad flush with the bottom edge. Keys are
laid out by fractions of the key size on the keypad (columns 1.225 key widths
apart, rows 1.3 key heights apart, Done at the keypad's width less 0.91 key
widths), so the keypad is 4.26 keys wide and a little over 5.15 keys tall.
The end scene shows the gate at scale 1.18: a 90x82 key is 106x97 px on a
768x1024 frame, and the 480x760 panel still fits a 720x1280 phone, where
pictures are drawn at 1.25 (708x1121 px).
"""
from svg import dark, doc, light, line, pal, rect, sparkle, text

PANEL_W, PANEL_H = 480, 760
KEY_W, KEY_H = 90, 82
KEYPAD_W, KEYPAD_H = 384, 430
BOARD = "#46407A"   # grown-up indigo: red and green text both read on it
KEY = "#3C8DD0"     # white key labels read on this blue
KEY_DOWN = "#FF6FA8"


def panel():
    w, h = PANEL_W, PANEL_H
    b = rect(6, 10, w - 12, h - 14, 44, "#000000", "none", extra='opacity="0.18"')
    b += rect(6, 6, w - 12, h - 12, 44, BOARD, dark(BOARD, 0.62), 8)
    b += rect(16, 16, w - 32, h - 32, 36, "none", light(BOARD, 0.25), 3)
    # Header band with room on the left for the app icon (centre 68, 78).
    b += rect(14, 14, w - 28, 128, 34, pal("secondary"), "none")
    b += line("M44 30 H%d" % (w - 44), "#FFFFFF", 5, 'opacity="0.45"')
    b += text(w / 2 + 52, 90, "For grown-ups", 34, "#FFFFFF", dark(pal("secondary"), 0.62), 5)
    # Question card behind the question and the entry box (centre y 289),
    # just above the keypad (top at y 330).
    b += rect(16, 254, w - 32, 68, 22, "#FFF8EC", dark("#FFF8EC", 0.7), 4)
    # The result line (centre y 198) stays clear.
    for x, y in ((30, 160), (w - 30, 160), (30, 238), (w - 30, 238)):
        b += sparkle(x, y, 8, "#FFF2A8", 0.8)
    return doc(w, h, b)


def keypad():
    w, h = KEYPAD_W, KEYPAD_H
    c = light(BOARD, 0.18)
    return doc(w, h, rect(4, 4, w - 8, h - 8, 30, c, dark(BOARD, 0.7), 5))


def key(c):
    w, h = KEY_W, KEY_H
    b = rect(4, 8, w - 8, h - 10, 20, "#000000", "none", extra='opacity="0.2"')
    b += rect(4, 4, w - 8, h - 10, 20, light(c, 0.3), dark(c, 0.68), 4)
    b += rect(10, 10, w - 20, h - 22, 15, c, "none")
    b += line("M24 17 H%d" % (w - 24), "#FFFFFF", 4, 'opacity="0.45"')
    return doc(w, h, b)


def edit_box():
    return doc(150, 58, rect(4, 4, 142, 50, 16, "#FFFFFF", pal("main"), 5)
               + line("M22 13 H128", light(pal("main"), 0.6), 3, 'opacity="0.5"'))


def all_pictures(out):
    P = "QuiboParentalControls/"
    out[P + "pgx_background.png"] = panel()
    out[P + "pgx_keypad_base.png"] = keypad()
    out[P + "pgx_btn_default.png"] = key(KEY)
    out[P + "pgx_btn_pressed.png"] = key(KEY_DOWN)
    out[P + "pgx_edit_box.png"] = edit_box()
