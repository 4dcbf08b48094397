"""Buttons, dialogs, house ads and app icons."""
from svg import (circle, dark, doc, ellipse, group, heart_d, icon, light, line, outline_of, pal, path,
                 rect, shine, sparkle, star_d, text)


def round_button(size, c, pict, pict_scale=0.56):
    r = size / 2.0
    o = dark(c, 0.7)
    b = ellipse(r, r + 3, r - 4, r - 5, "#000000", extra='opacity="0.12"')
    b += circle(r, r, r - 5, light(c, 0.35), o, 5)
    b += circle(r, r, r - 12, c, "none")
    b += path("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f" % (r - (r - 20) * 0.8, r - (r - 20) * 0.6, r - 20, r - 20,
                                                          r + (r - 20) * 0.2, r - (r - 20) * 0.98), "none", "#FFFFFF", 5,
              'opacity="0.45"')
    b += icon(pict, r, r, size * pict_scale, "#FFFFFF", c, dark(c, 0.78))
    return doc(size, size, b)


def picture_ring(size, c):
    """A round button with a cream middle, for a picture the game draws into it."""
    r = size / 2.0
    o = dark(c, 0.7)
    b = ellipse(r, r + 3, r - 4, r - 5, "#000000", extra='opacity="0.12"')
    b += circle(r, r, r - 5, light(c, 0.35), o, 5)
    b += circle(r, r, r - 14, pal("cream"), dark(c, 0.85), 3)
    b += path("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f" % (r - (r - 9) * 0.8, r - (r - 9) * 0.6, r - 9, r - 9,
                                                          r + (r - 9) * 0.2, r - (r - 9) * 0.98), "none", "#FFFFFF", 4,
              'opacity="0.5"')
    return doc(size, size, b)


def pill_button(w, h, c, label, pict=None, fs=None):
    o = dark(c, 0.7)
    r = h / 2.0
    b = rect(4, 7, w - 8, h - 10, r - 4, "#000000", "none", extra='opacity="0.12"')
    b += rect(4, 4, w - 8, h - 10, r - 4, light(c, 0.35), o, 5)
    b += rect(11, 11, w - 22, h - 24, r - 11, c, "none")
    b += line("M%.1f 18 H%.1f" % (r, w - r), "#FFFFFF", 5, 'opacity="0.4"')
    fs = fs or h * 0.38
    tx = w / 2.0
    if pict:
        b += icon(pict, r + 2, h / 2.0 - 3, h * 0.5, "#FFFFFF", c, dark(c, 0.78))
        tx = w / 2.0 + h * 0.28
    b += text(tx, h / 2.0 + fs * 0.3, label, fs, "#FFFFFF", dark(c, 0.78), 5)
    return doc(w, h, b)


# Decoration category buttons: 102 tall, so that they are 96 points tall at the
# bottom of their pulse (0.95).
TAB_H = 102


def tab_button(c, draw, h=TAB_H):
    w = 112
    o = dark(c, 0.7)
    b = rect(4, 7, w - 8, h - 10, 26, "#000000", "none", extra='opacity="0.12"')
    b += rect(4, 4, w - 8, h - 10, 26, light(c, 0.35), o, 5)
    b += rect(11, 11, w - 22, h - 24, 20, c, "none")
    b += draw(w / 2.0, h / 2.0 - 3)
    return doc(w, h, b)


def category_buttons(out):
    from items import gem, pattern_motifs
    D = "Images/6_DecorationScene/Buttons/"
    out[D + "button_stones.png"] = tab_button(pal("secondary"), lambda x, y: gem("#FF3B6B", x - 16, y + 4, 14, 0)
                                              + gem("#3B7BFF", x + 14, y - 6, 12, 1) + gem("#2FCB6B", x + 16, y + 18, 9, 2))
    defs = '<clipPath id="pc"><circle cx="56" cy="%g" r="26"/></clipPath>' % (TAB_H / 2.0 - 3)
    w, h, s = tab_button(pal("main"), lambda x, y: circle(x, y, 28, "#FFFFFF", "#D9457F", 4)
                         + group(pattern_motifs(3, "#FF8CC0", 0.5, 28, 14, 60, 60), "", 'clip-path="url(#pc)"'))
    out[D + "button_patterns.png"] = (w, h, s.replace("<defs></defs>", "<defs>%s</defs>" % defs))
    out[D + "button_emblishments.png"] = tab_button(pal("lilac"), lambda x, y: bow(x, y, "#FFC94D"))


def bow(x, y, c):
    o = dark(c, 0.7)
    b = path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (x, y, x - 34, y - 24, x - 32, y + 4, x - 30, y + 24, x, y), c, o, 4)
    b += path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (x, y, x + 34, y - 24, x + 32, y + 4, x + 30, y + 24, x, y), c, o, 4)
    b += circle(x, y, 8, light(c, 0.3), o, 3)
    return b


def progress_bar(fill):
    if fill:
        c = "#7FD67F"
        return doc(36, 264, rect(2, 2, 32, 260, 16, c, dark(c, 0.7), 3) + line("M12 20 V244", "#FFFFFF", 5, 'opacity="0.45"'))
    c = "#FFFFFF"
    b = rect(5, 5, 50, 290, 25, c, pal("main"), 6) + rect(12, 14, 36, 272, 18, "#F3E6EE", "none")
    b += path(star_d(30, 22, 14, 6), pal("highlight"), dark(pal("highlight"), 0.7), 3)
    return doc(60, 300, b)


def popup_background():
    # The game lays this over a brown box of 0.7 x 0.4 of the window's width
    # (537.6 x 307.2 at 768 wide): a square wooden frame covers the whole box,
    # corners included, and holds the rounded card; narrower phones' boxes are
    # smaller, and the frame still fits a 720x1280 screen.
    w, h = 540, 310
    wood, wd, wl = pal("wood"), pal("wood_dark"), pal("wood_line")
    b = rect(2, 2, w - 4, h - 4, 6, wood, wl, 4)
    b += rect(8, 8, w - 16, h - 16, 4, "none", light(wood, 0.3), 2)
    b += rect(16, 16, w - 32, h - 32, 30, "#FFF8EC", pal("main"), 7)
    b += rect(30, 30, w - 60, h - 60, 22, "none", light(pal("main"), 0.3), 3, 'stroke-dasharray="12 9"')
    for x, y in ((46, 46), (w - 46, 46)):
        b += path(heart_d(x, y, 10), pal("main"), dark(pal("main"), 0.7), 3)
    for x, y in ((9, 9), (w - 9, 9), (9, h - 9), (w - 9, h - 9)):
        b += circle(x, y, 3, wd, "none")
    return doc(w, h, b)


def house_ads(out):
    H = "QuiboHouseAds/"
    b = rect(0, 0, 640, 100, 0, pal("main"), "none") + rect(0, 0, 640, 100, 0, "none", dark(pal("main"), 0.75), 6)
    b += group(app_icon_body(), "translate(14 10) scale(0.52)")
    b += text(360, 48, "More games for little designers!", 26, "#FFFFFF", dark(pal("main"), 0.75), 4)
    b += text(360, 82, "Tap to see them", 20, "#FFF2A8")
    out[H + "Quibo_House_Banner_Portrait.png"] = doc(640, 100, b)
    w, h = 600, 800
    b = rect(4, 4, w - 8, h - 8, 36, "#FDE7F0", pal("main"), 8)
    # The game puts the store badge at 0.32 of the height from the bottom
    # (about y 517-571 here): the picture keeps that band free.
    b += group(app_icon_body(), "translate(%d 60) scale(1.8)" % (w / 2 - 162))
    b += text(w / 2, 446, "Pelmora", 64, pal("main"), "#FFFFFF", 8)
    b += text(w / 2, 494, "and more sweet games", 30, pal("text"))
    for x, y in ((80, 90), (520, 140), (90, 640), (510, 660)):
        b += sparkle(x, y, 22, pal("highlight"))
    out[H + "Quibo_House_Interstitial_Portrait.png"] = doc(w, h, b)
    out[H + "Quibo_House_interstitial_close.png"] = round_button(80, "#FF6B6B", "cross", 0.5)
    b = rect(2, 2, 176, 50, 12, "#222222", "#888888", 3) + '<path d="M16 12 L44 27 L16 42 Z" fill="#4DD0C8"/>'
    b += text(112, 24, "GET IT ON", 11, "#FFFFFF") + text(112, 42, "Google Play", 17, "#FFFFFF")
    out[H + "Googleplay.png"] = doc(180, 54, b)


def app_icon_body(c=None):
    """A 180x180 app icon: a pink dress with a sparkle on a rounded square."""
    from people import gown, X
    c = c or pal("main")
    b = rect(4, 4, 172, 172, 40, "#FFF4D6" if c == pal("main") else light(c, 0.75), dark(c, 0.75), 6)
    b += circle(90, 96, 70, light(c, 0.55), "none")
    b += group(gown(c, 0, 0), "translate(90 100) scale(0.27) translate(%d -490)" % (-X))
    b += sparkle(140, 42, 18, pal("highlight")) + sparkle(40, 140, 11, "#FFFFFF")
    return b


def app_icon(size):
    return (size, size, doc(180, 180, app_icon_body())[2].replace('width="180" height="180"', 'width="%d" height="%d"' % (size, size), 1))


def all_pictures(out):
    B = "Images/BaseScene/"
    out[B + "button_menu.png"] = round_button(110, pal("main"), "menu")
    out[B + "button_home.png"] = round_button(110, pal("secondary"), "home")
    out[B + "button_sound.png"] = round_button(110, pal("highlight"), "sound")
    out[B + "button_sound_off.png"] = round_button(110, "#B8AFC2", "sound_off")
    out[B + "button_replay.png"] = round_button(110, "#63C96B", "replay")
    out[B + "button_camera.png"] = round_button(110, pal("lilac"), "camera")
    # Shown at 0.75: 132 px keeps them 99 px across.
    out[B + "button_next.png"] = round_button(132, pal("main"), "next", 0.6)
    out[B + "button_back.png"] = flip(round_button(132, pal("secondary"), "next", 0.6))
    out[B + "arrow.png"] = round_button(100, pal("highlight"), "next")
    out[B + "progress_bar.png"] = progress_bar(False)
    out[B + "progress_bar_fill.png"] = progress_bar(True)
    M = "Images/1_MainMenu/"
    out[M + "button_play.png"] = round_button(220, pal("main"), "play", 0.5)
    out[M + "appofday.png"] = round_button(130, pal("highlight"), "gift", 0.56)
    out[M + "feedback_button.png"] = round_button(130, pal("secondary"), "star", 0.56)
    out[M + "button_morefun.png"] = round_button(130, "#63C96B", "plus", 0.5)
    out[M + "for_parents.png"] = pill_button(200, 100, pal("lilac"), "Parents", None, 32)
    out[M + "button_album.png"] = round_button(130, "#63C96B", "album", 0.58)
    # The dress in progress is drawn by the game inside the ring; the badge
    # (a play triangle) sits on its lower right.
    out[M + "button_continue.png"] = picture_ring(150, pal("secondary"))
    out[M + "continue_badge.png"] = round_button(64, pal("main"), "play", 0.5)
    S = "Images/2_CharacterSelection/"
    # The arrows are shown at 0.75 and pulse down to 0.72 of that: 180 px
    # stays 97 px across. The select button between them is narrow enough
    # for the three to stand side by side on a 1080x2340 phone.
    out[S + "right-butto.png"] = round_button(180, pal("main"), "next", 0.6)
    out[S + "left-button.png"] = flip(round_button(180, pal("main"), "next", 0.6))
    out[S + "select.png"] = pill_button(196, 104, "#63C96B", "Select", "check", 30)
    category_buttons(out)
    E = "Images/8_EndGame/"
    out[E + "share.png"] = round_button(110, pal("secondary"), "share")
    out[E + "button_replay.png"] = round_button(124, "#63C96B", "replay")  # 99 px at the bottom of its pulse (0.8)
    out["Popup/background.png"] = popup_background()
    out["Popup/yes.png"] = round_button(110, "#63C96B", "check", 0.55)
    out["Popup/no.png"] = round_button(110, "#FF6B6B", "cross", 0.5)
    house_ads(out)
    for size, name in ((57, "Icon.png"), (114, "Icon@2x.png"), (72, "Icon-72.png"), (96, "Icon-96.png"),
                       (144, "Icon-144.png"), (192, "Icon-192.png"), (512, "Icon-512.png")):
        out[name] = app_icon(size)


def flip(pic):
    """Mirror a picture left-right (for the back and left arrows)."""
    w, h, s = pic
    import re
    m = re.search(r'width="(\d+)"', s)
    W = int(m.group(1))
    head, rest = s.split("</defs>", 1)
    body = rest[: rest.rfind("</svg>")]
    # keep the highlight on the upper left: mirror only the pictogram groups
    parts = body.split("<g transform=\"translate(", 1)
    if len(parts) == 2:
        body = parts[0] + '<g transform="translate(%d 0) scale(-1 1)"><g transform="translate(' % W + parts[1] + "</g>"
    return (w, h, head + "</defs>" + body + "</svg>")
