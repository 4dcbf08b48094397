"""Cross promotion: the icons of the ten built-in promoted games, the
publisher banners, the promotion scenes' and the loading scene's backgrounds,
the play button, the loading circle and the banner's sparkle.

The icons are 144 px tiles, each with one bold picture that says what its game
is (BuildSettings::CrossPromo names them in the same order: unicorn salon,
mermaid bakery, fairy garden, pony stables, snow queen spa, cupcake bakery,
puppy pet care, star painter, teddy doctor, and this game's dress). The
banner draws them at 0.8 of its height (82 px on a 1024-pixel-high screen)
and the promoted-games scene at 0.55 of its row, so every picture is drawn
to read at about 80 px: few shapes, thick outlines, no words.
"""
import math

from svg import (circle, dark, doc, ellipse, group, light, line, pal, params, path, rect, shine, sparkle,
                 star_d, text)
from ui import app_icon_body, pill_button

ICON = 144


def _unicorn(c):
    b = path("M44 118 C40 92 46 70 62 58 C66 46 76 40 88 42 L112 58 C118 64 116 72 108 72 L94 70 C92 88 96 104 102 118 Z",
             "#FFFFFF", dark(c, 0.6), 5)
    b += path("M86 44 L104 10 L98 48 Z", "#FFC94D", "#C98A12", 4)  # the horn
    b += line("M94 30 L100 28 M92 38 L99 36", "#C98A12", 3)
    b += path("M62 58 C48 56 38 70 40 92 C34 78 34 60 48 50 C56 44 70 42 80 44 Z", c, dark(c, 0.6), 4)  # mane
    b += circle(96, 58, 4.5, "#3B2A4A", "none")
    b += ellipse(108, 66, 3, 2, dark(c, 0.6))
    return b


def _mermaid(c):
    b = path("M70 20 C92 40 96 70 80 96 L96 118 C84 122 72 118 66 110 C60 118 48 122 36 118 L52 96 C40 70 48 40 70 20 Z",
             c, dark(c, 0.6), 5)
    for y in (48, 64, 80):
        b += line("M%d %d Q70 %d %d %d" % (56, y, y + 10, 84, y), dark(c, 0.6), 3)
    b += shine(62, 44, 6, 14)
    return b


def _flower(c):
    b = ""
    for i in range(6):
        a = math.radians(-90 + i * 60)
        b += ellipse(72 + 26 * math.cos(a), 64 + 26 * math.sin(a), 20, 20, c, dark(c, 0.6), 4)
    b += circle(72, 64, 16, "#FF7FA8", "#B8476E", 4)
    b += line("M72 84 Q70 104 72 126", "#4E9A52", 7)
    b += path("M72 110 C58 98 44 104 40 112 C52 118 64 116 72 110 Z", "#63C96B", "#3F8A43", 4)
    return b


def _horseshoe(c):
    b = path("M38 120 L38 64 C38 36 54 22 72 22 C90 22 106 36 106 64 L106 120 L84 120 L84 66 C84 52 80 44 72 44 "
             "C64 44 60 52 60 66 L60 120 Z", "#B8C2D0", "#5E6B7D", 5)
    for x, y in ((49, 100), (49, 76), (56, 52), (95, 100), (95, 76), (88, 52)):
        b += circle(x, y, 4, "#5E6B7D", "none")
    b += sparkle(110, 28, 12, "#FFC94D")
    return b


def _snowflake(c):
    arms = ""
    for i in range(6):
        a = math.radians(i * 60 - 90)
        ca, sa = math.cos(a), math.sin(a)
        arms += "M72 72 L%.1f %.1f " % (72 + 50 * ca, 72 + 50 * sa)
        bx, by = 72 + 30 * ca, 72 + 30 * sa
        for s in (-1, 1):
            a2 = a + s * math.radians(45)
            arms += "M%.1f %.1f L%.1f %.1f " % (bx, by, bx + 17 * math.cos(a2), by + 17 * math.sin(a2))
    d = dark(c, 0.5)
    return line(arms, d, 17) + line(arms, "#FFFFFF", 9) + circle(72, 72, 11, "#FFFFFF", d, 4)


def _cupcake(c):
    b = path("M40 72 L52 122 L92 122 L104 72 Z", "#FFB35C", "#B86E1E", 5)
    for x in (58, 72, 86):
        b += line("M%d 78 L%d 118" % (x, x - (x - 72) // 4), "#B86E1E", 3)
    b += path("M34 74 C30 56 44 46 54 48 C56 30 88 30 90 48 C102 46 114 58 108 74 Z", c, dark(c, 0.6), 5)
    b += circle(72, 28, 9, "#FF4D6D", "#B0203C", 4)
    for x, y in ((54, 62), (72, 56), (90, 64), (64, 68)):
        b += rect(x - 3, y - 2, 7, 4, 2, "#FFFFFF", "none")
    return b


def _paw(c):
    d = dark(c, 0.55)
    b = path("M72 72 C92 72 108 90 104 106 C100 122 84 118 72 118 C60 118 44 122 40 106 C36 90 52 72 72 72 Z", c, d, 5)
    for x, y, r in ((42, 60, 12), (60, 40, 13), (84, 40, 13), (102, 60, 12)):
        b += ellipse(x, y, r, r * 1.25, c, d, 5)
    return b


def _palette(c):
    b = path("M72 22 C104 22 126 44 124 70 C122 92 104 92 96 90 C86 88 82 98 88 108 C94 120 84 124 72 124 "
             "C42 124 20 102 20 72 C20 44 44 22 72 22 Z", "#F4E1C1", "#A8865A", 5)
    for x, y, col in ((48, 56, "#FF4D6D"), (72, 42, "#FFC94D"), (98, 54, "#4DA8FF"), (44, 86, "#63C96B")):
        b += circle(x, y, 10, col, dark(col, 0.6), 3)
    b += path(star_d(70, 92, 15, 7), c, dark(c, 0.6), 3)
    return b


def _teddy(c):
    fur, d = "#C98A55", "#7A4E2A"
    b = circle(42, 44, 16, fur, d, 5) + circle(102, 44, 16, fur, d, 5)
    b += circle(42, 44, 7, "#F2C9A0", "none") + circle(102, 44, 7, "#F2C9A0", "none")
    b += circle(72, 76, 44, fur, d, 5)
    b += ellipse(72, 92, 18, 14, "#F2C9A0", d, 3)
    b += ellipse(72, 86, 7, 5, "#3B2A1A")
    b += circle(56, 68, 5, "#3B2A1A", "none") + circle(88, 68, 5, "#3B2A1A", "none")
    b += group(rect(-20, -7, 40, 14, 5, "#FFFFFF", "#8A8A8A", 3) + rect(-6, -7, 12, 14, 0, "#F2F2F2", "none"),
               "translate(96 100) rotate(-35)")
    b += group(rect(-9, -3, 18, 6, 1, "#FF4D6D", "none") + rect(-3, -9, 6, 18, 1, "#FF4D6D", "none"),
               "translate(112 22)")
    return b


def _dress(c):
    # This game's own icon, in the tile's size.
    return group(app_icon_body(), "translate(4 4) scale(0.755)")


DRAWINGS = [_unicorn, _mermaid, _flower, _horseshoe, _snowflake, _cupcake, _paw, _palette, _teddy, _dress]


def game_icon(i, c):
    """Icon i (1..10): a rounded tile in the game's colour with its picture."""
    draw = DRAWINGS[(i - 1) % len(DRAWINGS)]
    if draw is _dress:
        return doc(ICON, ICON, draw(c))
    b = rect(4, 4, ICON - 8, ICON - 8, 32, light(c, 0.55), dark(c, 0.65), 6)
    b += draw(c)
    return doc(ICON, ICON, b)


def promo_scene(w, h, c, name, panel_x=None, panel_w=None):
    """A promotion scene's background: its two panels across panel_w from panel_x (0.15 w, 0.7 w)."""
    x = w * 0.15 if panel_x is None else panel_x
    pw = w * 0.7 if panel_w is None else panel_w
    b = rect(0, 0, w, h, 0, light(c, 0.8), "none")
    # Behind the scenes' two blocks: the game's (0.535..0.735 of the
    # height from the bottom) and the promoted games' (0.225..0.405).
    b += rect(x, h * 0.245, pw, h * 0.25, 30, "#FFFFFF", c, 6)
    b += rect(x, h * 0.575, pw, h * 0.23, 30, "#FFFFFF", c, 6)
    b += text(w / 2, h * 0.12, name, h * 0.06, dark(c, 0.7))
    for k in range(8):
        b += sparkle((k * 137) % w, (k * 211) % h, 14, "#FFFFFF")
    if panel_x is not None:
        # A phone's screen is tall for its width: clouds and stars fill the
        # band under the panels.
        for x, y, rx in ((190, 968, 90), (300, 940, 100), (420, 960, 110), (540, 936, 96), (640, 972, 90)):
            b += ellipse(x, y, rx, rx * 0.55, "#FFFFFF", light(c, 0.5), 5)
        b += rect(0, 960, w, h - 960, 0, "#FFFFFF", "none")
        for x, y, r in ((250, 884, 16), (384, 866, 22), (520, 888, 16)):
            b += path(star_d(x, y, r, r * 0.45), pal("highlight"), dark(pal("highlight"), 0.7), 4)
    return doc(w, h, b)


def cross_promo(out):
    C = "CrossPromoX/"
    for pub, c, name in (("rezarider", pal("main"), "Rezarider"), ("lorvanta", pal("secondary"), "Lorvanta Games")):
        for orient, (w, h) in (("portrait", (768, 102)), ("landscape", (1024, 77))):
            b = rect(0, 0, w, h, 0, dark(c, 0.6), "none")
            b += text(w / 2, h * 0.62, name + " - more fun games", h * 0.34, "#FFFFFF")
            b += sparkle(h * 0.6, h * 0.5, h * 0.3, pal("highlight")) + sparkle(w - h * 0.6, h * 0.5, h * 0.3, pal("highlight"))
            out[C + "cpx_banner_%s_%s.png" % (pub, orient)] = doc(w, h, b)
    for pub, c, name in (("quibo", pal("main"), "Quibo Apps"), ("lorvanta", pal("secondary"), "Lorvanta Games")):
        for orient, (w, h) in (("portrait", (768, 1024)), ("landscape", (1024, 768))):
            out[C + "cpx_scene_%s_%s.png" % (pub, orient)] = promo_scene(w, h, c, name)
        # Phones show the middle 460 points across: there the panels keep
        # inside it, the side margins clear.
        out["Images/Phone/" + C + "cpx_scene_%s_portrait.png" % pub] = promo_scene(768, 1024, c, name, 166, 436)
    for pub, c, name in (("quiboapps", pal("main"), "Quibo Apps"), ("lorvanta", pal("secondary"), "Lorvanta Games")):
        for orient, (w, h) in (("portrait", (768, 1024)), ("landscape", (1024, 768))):
            b = rect(0, 0, w, h, 0, light(c, 0.75), "none")
            b += circle(w / 2, h * 0.42, h * 0.18, "#FFFFFF", c, 8)
            b += path(star_d(w / 2, h * 0.42, h * 0.12, h * 0.05), pal("highlight"), dark(pal("highlight"), 0.7), 6)
            b += text(w / 2, h * 0.7, name, h * 0.07, dark(c, 0.65), "#FFFFFF", 8)
            out[C + "splash-%s-%s.png" % (pub, orient)] = doc(w, h, b)
    out[C + "cpx_scene_play_button.png"] = pill_button(212, 96, "#63C96B", "Play", "play", 32)
    b = ""
    for k in range(12):
        a = math.radians(k * 30)
        b += circle(100 + 72 * math.cos(a), 100 + 72 * math.sin(a), 6 + k * 1.1, pal("main"), "none", extra='opacity="%.2f"' % (0.25 + k * 0.06))
    out[C + "loading_circle.png"] = doc(200, 200, b)
    out[C + "star.png"] = doc(32, 32, sparkle(16, 16, 15, "#FFFFFF") + circle(16, 16, 4, "#FFFFFF", "none"))
    for i, c in enumerate(params()["promo_games"], 1):
        out[C + "cpx_icon_%d.png" % i] = game_icon(i, c)


def all_pictures(out):
    cross_promo(out)
