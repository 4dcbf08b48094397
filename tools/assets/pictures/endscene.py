"""The end scene's photo frame.

The scene centres the frame on the 768x1024 background and puts its share
and replay buttons on the frame at (0.8 w, 0.18 h) and (0.55 w, 0.18 h): the
ribbon banner across the bottom carries them. 464 px wide, so that the
narrowest phone frames show it whole (about 472 design px across at
1080x2340); the replay button (124, at 0.85 at most) and the share button
(110) then stand 0.25 w = 116 px apart, a few px clear of each other.
"""
from svg import circle, doc, flower, group, light, path, rect, text

W, H = 464, 1000


def frame():
    w, h = W, H
    gold, go = "#FFC94D", "#C9952A"
    defs = ('<mask id="win" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d"><rect width="%d" height="%d" fill="#FFFFFF"/>'
            '<rect x="40" y="40" width="%d" height="%d" rx="30" fill="#000000"/></mask>' % (w, h, w, h, w - 80, h - 80))
    b = group(rect(6, 6, w - 12, h - 12, 50, gold, go, 8), "", 'mask="url(#win)"')
    b += rect(40, 40, w - 80, h - 80, 30, "none", go, 6)
    b += rect(20, 20, w - 40, h - 40, 40, "none", light(gold, 0.5), 4, 'stroke-dasharray="4 14"')
    for x, y in ((30, 30), (w - 30, 30), (30, h - 30), (w - 30, h - 30)):
        b += circle(x, y, 24, "#FF6FA8", "#D9457F", 5) + circle(x, y, 9, "#FFFFFF", "none")
    b += flower(w / 2, 28, 26, "#FF8CC0", "#FFFFFF")
    # Ribbon banner across the bottom (centre 0.18 h from the bottom edge).
    by = h - 180
    b += path("M10 %d L62 %d L44 %d L62 %d L10 %d Z" % (by - 50, by - 50, by, by + 50, by + 50), "#D9457F", "#A8305E", 4)
    b += path("M%d %d L%d %d L%d %d L%d %d L%d %d Z" % (w - 10, by - 50, w - 62, by - 50, w - 44, by, w - 62, by + 50, w - 10, by + 50), "#D9457F", "#A8305E", 4)
    b += rect(44, by - 70, w - 88, 140, 30, "#FF6FA8", "#D9457F", 6)
    b += rect(58, by - 58, w - 116, 116, 22, "none", "#FFFFFF", 3, 'stroke-dasharray="10 8"')
    b += text(128, by + 14, "Wow!", 44, "#FFFFFF", "#D9457F", 6)
    return doc(w, h, b, defs)


def all_pictures(out):
    out["Images/8_EndGame/frame.png"] = frame()
