#!/usr/bin/env python3
"""Draws the forty products of the catalogue as SVG into content/art/products: ten categories of
four, each twice, standing on its round display base ("House_0") and alone ("House_0_nobase").
Same look as the interface kit: flat, rounded, a darker underside and a white highlight.

    python3 content/art/src/products.py
"""
import os

from board import shade
from svgkit import CREAM, GOLD, GOLD_DARK, GOLD_LIGHT, INK, WHITE, svg

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "products")



def rect(x, y, w, h, fill, rx=0, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" {extra}/>'


def block(x, y, w, h, fill, rx=10):
    """A rounded box with its darker underside and a highlight."""
    return (rect(x, y + 6, w, h, shade(fill, 0.72), rx) + rect(x, y, w, h, fill, rx)
            + rect(x + 8, y + 6, max(w - 16, 4), min(12, h / 4), "#fff", min(rx, 6), 'opacity="0.3"'))


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {extra}/>'


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {extra}/>'


def poly(points, fill, extra=""):
    return f'<path d="M{" L".join(f"{x} {y}" for x, y in points)} Z" fill="{fill}" {extra}/>'


def path(d, fill="none", stroke=None, width=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s} {extra}/>'


def wheel(cx, cy, r):
    return circle(cx, cy, r, INK) + circle(cx, cy, r * 0.45, "#C9D3E6")


# ----------------------------------------------------------------------------------------------
# Houses


def house(w, body, roof, floors=1, garage=False, chimney=False, tree=False):
    x0 = 128 - w / 2
    h = 70 * floors
    base = 214
    s = ""
    if tree:
        s += rect(206, 150, 10, 64, "#8A5A3B", 4) + circle(211, 140, 26, "#5DBB63") + circle(204, 130, 14, "#7ED081")
    if chimney:
        s += block(x0 + w * 0.66, base - h - 62, 20, 40, "#B5533C", 4)
    s += block(x0, base - h, w, h, body, 8)
    s += poly([(x0 - 14, base - h + 4), (128, base - h - 58), (x0 + w + 14, base - h + 4)], shade(roof, 0.75))
    s += poly([(x0 - 14, base - h - 2), (128, base - h - 64), (x0 + w + 14, base - h - 2)], roof)
    s += rect(120, base - 46, 24, 46, "#8A5A3B", 6)
    s += circle(138, base - 22, 3, GOLD)
    for f in range(floors):
        y = base - 56 - 70 * f if f else base - 52
        for wx in (x0 + 14, x0 + w - 40):
            s += rect(wx, y, 26, 24, "#9ED6F5", 5) + rect(wx + 11, y, 4, 24, WHITE)
    if garage:
        s += block(x0 + w - 4, base - 52, 44, 52, shade(body, 0.9), 6)
        for i in range(3):
            s += rect(x0 + w + 2, base - 42 + i * 13, 32, 8, WHITE, 3, 'opacity="0.7"')
    return s


HOUSES = [
    lambda: house(104, "#F4C27A", "#D9534F"),
    lambda: house(132, "#9ED36A", "#3C8DDB", chimney=True),
    lambda: house(126, "#FFE08A", "#8E5CC9", floors=2, chimney=True),
    lambda: house(128, "#F7F2E8", "#E96434", floors=2, garage=True, tree=False) + circle(42, 196, 16, "#5DBB63"),
]


# ----------------------------------------------------------------------------------------------
# Electronics


def headphones():
    return (path("M70 150 C70 70 186 70 186 150", stroke="#3C4A6B", width=16)
            + block(52, 136, 40, 66, "#E96434", 16) + block(164, 136, 40, 66, "#E96434", 16)
            + rect(60, 150, 14, 38, "#2E3A59", 6) + rect(182, 150, 14, 38, "#2E3A59", 6))


def tablet():
    return (block(66, 56, 124, 158, "#3C4A6B", 16) + rect(76, 68, 104, 130, "#7CC4F2", 8)
            + circle(128, 206, 4, "#9AA7C2") + circle(108, 110, 16, "#FFE08A") + poly([(76, 198), (120, 140), (180, 198)], "#5DBB63"))


def laptop():
    return (block(58, 76, 140, 96, "#5A6888", 10) + rect(68, 86, 120, 76, "#7CC4F2", 6)
            + rect(80, 98, 60, 8, WHITE, 4, 'opacity="0.7"') + rect(80, 114, 90, 8, WHITE, 4, 'opacity="0.5"')
            + poly([(40, 184), (216, 184), (204, 206), (52, 206)], "#9AA7C2") + rect(40, 178, 176, 10, "#C9D3E6", 4)
            + rect(110, 190, 36, 6, "#5A6888", 3))


def tv():
    return (rect(118, 170, 20, 26, "#5A6888") + rect(88, 194, 80, 12, "#3C4A6B", 6)
            + block(36, 62, 184, 112, "#2E3A59", 12) + rect(46, 72, 164, 90, "#6FB7E9", 6)
            + poly([(46, 162), (96, 112), (140, 150), (170, 124), (210, 162)], "#5DBB63") + circle(180, 96, 12, "#FFE08A"))


# ----------------------------------------------------------------------------------------------
# Video games


def handheld():
    return (block(76, 50, 104, 164, "#8E5CC9", 18) + rect(90, 66, 76, 62, "#B8F0C2", 6)
            + rect(100, 150, 12, 36, INK, 3) + rect(88, 162, 36, 12, INK, 3)
            + circle(150, 160, 9, "#E96434") + circle(164, 178, 9, "#FFC83D"))


def gamepad():
    return (path("M64 96 C30 96 28 200 60 200 C82 200 92 170 128 170 C164 170 174 200 196 200 C228 200 226 96 192 96 Z",
                 fill="#3C4A6B") + path("M64 90 C34 90 32 186 60 186 C82 186 92 160 128 160 C164 160 174 186 196 186 C226 186 222 90 192 90 Z",
                                        fill="#5A6888")
            + rect(62, 118, 12, 36, INK, 3) + rect(50, 130, 36, 12, INK, 3)
            + circle(186, 120, 8, "#E96434") + circle(202, 136, 8, "#FFC83D") + circle(170, 136, 8, "#5DBB63")
            + circle(186, 152, 8, "#3C8DDB"))


def console():
    return (block(44, 104, 168, 60, WHITE, 14) + rect(54, 114, 90, 8, "#D9E4F2", 4) + circle(188, 134, 10, "#3C8DDB")
            + rect(176, 150, 24, 6, "#9AA7C2", 3)
            + path("M70 170 C46 170 46 214 68 214 C82 214 86 200 104 200 C122 200 126 214 140 214 C162 214 162 170 138 170 Z",
                   fill="#2E3A59") + circle(80, 186, 5, "#E96434") + circle(128, 186, 5, "#5DBB63"))


def vr():
    return (path("M40 120 C40 90 216 90 216 120", stroke="#5A6888", width=14)
            + block(46, 100, 164, 82, "#3C4A6B", 30) + ellipse(94, 142, 30, 22, "#7CC4F2") + ellipse(162, 142, 30, 22, "#7CC4F2")
            + ellipse(86, 134, 10, 6, WHITE, 'opacity="0.6"') + ellipse(154, 134, 10, 6, WHITE, 'opacity="0.6"')
            + rect(120, 150, 16, 30, "#2E3A59", 6))


# ----------------------------------------------------------------------------------------------
# Books


def book(x, y, w, h, cover, tilt=0):
    t = f' transform="rotate({tilt} {x + w / 2} {y + h / 2})"' if tilt else ""
    return (f"<g{t}>" + rect(x, y + 5, w, h, shade(cover, 0.7), 6) + rect(x, y, w, h, cover, 6)
            + rect(x + w - 12, y + 6, 8, h - 12, CREAM, 3) + rect(x + 10, y + 14, w - 30, 10, WHITE, 4, 'opacity="0.6"')
            + "</g>")


def bookshelf():
    s = block(40, 58, 176, 156, "#B07A4F", 8) + rect(50, 68, 156, 62, "#7A4F30", 4) + rect(50, 142, 156, 62, "#7A4F30", 4)
    colours = ["#E96434", "#3C8DDB", "#FFC83D", "#5DBB63", "#8E5CC9", "#F27CA8"]
    x = 54
    for i, w in enumerate((18, 22, 16, 24, 18, 20, 22)):
        s += rect(x, 74 + (i % 2) * 6, w, 56 - (i % 2) * 6, colours[i % 6], 3)
        x += w + 2
    x = 54
    for i, w in enumerate((22, 18, 24, 16, 20, 26)):
        s += rect(x, 148 + (i % 3) * 4, w, 56 - (i % 3) * 4, colours[(i + 3) % 6], 3)
        x += w + 3
    return s


BOOKS = [
    lambda: book(74, 64, 108, 140, "#3C8DDB"),
    lambda: book(54, 80, 96, 124, "#E96434", -8) + book(110, 70, 96, 132, "#5DBB63", 6),
    lambda: (book(52, 170, 152, 34, "#8E5CC9") + book(62, 132, 136, 34, "#FFC83D") + book(56, 94, 146, 34, "#E96434")
             + book(70, 56, 120, 34, "#3C8DDB")),
    bookshelf,
]


# ----------------------------------------------------------------------------------------------
# Toys


def ball():
    return (circle(128, 134, 70, "#E96434") + path("M62 118 C100 140 156 140 194 118", stroke=WHITE, width=14)
            + path("M100 68 C90 110 96 170 118 202", stroke="#FFC83D", width=14)
            + ellipse(100, 96, 20, 12, WHITE, 'opacity="0.45"'))


def teddy():
    b = "#C98B55"
    return (circle(80, 76, 22, b) + circle(176, 76, 22, b) + circle(80, 76, 11, "#F2C79B") + circle(176, 76, 11, "#F2C79B")
            + ellipse(128, 176, 58, 44, b) + circle(128, 104, 52, b) + ellipse(128, 122, 24, 18, "#F2C79B")
            + circle(108, 98, 7, INK) + circle(148, 98, 7, INK) + ellipse(128, 114, 9, 6, INK)
            + circle(80, 196, 18, b) + circle(176, 196, 18, b) + ellipse(128, 178, 26, 22, "#F2C79B"))


def robot():
    return (rect(124, 36, 8, 22, "#9AA7C2") + circle(128, 34, 9, "#E96434")
            + block(80, 56, 96, 70, "#7CC4F2", 18) + circle(108, 90, 12, WHITE) + circle(148, 90, 12, WHITE)
            + circle(110, 92, 6, INK) + circle(150, 92, 6, INK) + rect(108, 110, 40, 6, INK, 3)
            + block(86, 134, 84, 58, "#3C8DDB", 12) + circle(128, 160, 10, "#FFC83D")
            + rect(60, 138, 20, 48, "#5A6888", 8) + rect(176, 138, 20, 48, "#5A6888", 8)
            + rect(96, 194, 22, 20, "#5A6888", 6) + rect(138, 194, 22, 20, "#5A6888", 6))


def train():
    return (block(40, 120, 110, 60, "#E96434", 10) + block(110, 80, 50, 100, "#3C8DDB", 10) + rect(118, 92, 34, 26, "#9ED6F5", 5)
            + rect(56, 96, 24, 28, INK, 6) + block(158, 130, 60, 50, "#FFC83D", 10)
            + wheel(70, 190, 18) + wheel(124, 190, 18) + wheel(192, 190, 15) + rect(150, 150, 12, 8, INK))


TOYS = [ball, teddy, robot, train]


# ----------------------------------------------------------------------------------------------
# Mobile phones


def phone(w, h, body, screen, r=16, notch=True, extra=""):
    x, y = 128 - w / 2, 134 - h / 2
    s = block(x, y, w, h, body, r) + rect(x + 8, y + 14, w - 16, h - 34, screen, r / 2)
    if notch:
        s += rect(128 - 14, y + 5, 28, 5, INK, 2)
    s += rect(128 - 14, y + h - 14, 28, 5, shade(body, 0.6), 2)
    return s + extra


MOBILES = [
    lambda: (block(90, 78, 76, 132, "#5A6888", 14) + rect(100, 90, 56, 40, "#B8F0C2", 4)
             + "".join(rect(100 + (i % 3) * 20, 140 + (i // 3) * 18, 14, 12, "#C9D3E6", 3) for i in range(9))),
    lambda: phone(86, 154, "#E96434", "#9ED6F5", extra=circle(128, 120, 14, "#FFE08A")),
    lambda: phone(100, 172, "#2E3A59", "#7CC4F2", extra="".join(rect(98 + (i % 3) * 22, 80 + (i // 3) * 24, 16, 16, c, 4)
                                                                    for i, c in enumerate(["#E96434", "#FFC83D", "#5DBB63", "#8E5CC9", "#F27CA8", "#3C8DDB"]))),
    lambda: (phone(104, 176, "#C9A227", "#2E3A59", extra=circle(128, 128, 30, "#8E5CC9", 'opacity="0.8"')
                   + circle(128, 128, 16, "#F27CA8")) + circle(108, 62, 5, INK)),
]


# ----------------------------------------------------------------------------------------------
# Sports


def football():
    s = circle(128, 132, 72, WHITE) + circle(128, 132, 72, "none", f'stroke="{INK}" stroke-width="5"')
    s += poly([(128, 106), (152, 124), (143, 152), (113, 152), (104, 124)], INK)
    for x, y in ((128, 66), (188, 112), (168, 190), (88, 190), (68, 112)):
        s += circle(x, y, 14, INK)
    return s


def racket():
    return (ellipse(112, 96, 54, 64, "#3C8DDB") + ellipse(112, 96, 42, 52, "#E6F3FF")
            + "".join(rect(74 + i * 12, 48, 3, 96, "#9AA7C2") for i in range(7))
            + "".join(rect(70, 58 + i * 12, 84, 3, "#9AA7C2") for i in range(7))
            + path("M134 152 L186 212", stroke="#2E3A59", width=18) + circle(190, 110, 20, "#C8E64A"))


def skateboard():
    return (path("M40 150 C40 130 56 128 70 134 L186 134 C200 128 216 130 216 150 C216 166 200 168 186 162 L70 162 C56 168 40 166 40 150 Z",
                 fill="#E96434") + rect(70, 140, 116, 10, "#FFC83D", 5) + rect(72, 162, 24, 12, "#9AA7C2", 4)
            + rect(160, 162, 24, 12, "#9AA7C2", 4) + circle(84, 182, 14, "#5DBB63") + circle(172, 182, 14, "#5DBB63"))


def bicycle():
    return (circle(72, 168, 40, "none", f'stroke="{INK}" stroke-width="10"') + circle(184, 168, 40, "none", f'stroke="{INK}" stroke-width="10"')
            + path("M72 168 L110 108 L160 108 L184 168 M110 108 L128 168 L72 168 M128 168 L160 108", stroke="#E96434", width=9)
            + path("M104 96 L122 96", stroke=INK, width=10) + path("M160 108 L156 84 L176 80", stroke=INK, width=8)
            + circle(128, 168, 8, "#5A6888"))


SPORTS = [football, racket, skateboard, bicycle]


# ----------------------------------------------------------------------------------------------
# Sweets


def lollipop():
    return (rect(122, 120, 12, 96, WHITE, 6) + circle(128, 94, 58, "#F27CA8")
            + path("M128 94 m-40 0 a40 40 0 1 1 40 40 a28 28 0 1 1 -28 -28 a16 16 0 1 1 16 16", stroke=WHITE, width=9)
            + ellipse(104, 66, 14, 8, WHITE, 'opacity="0.5"'))


def icecream():
    return (poly([(88, 118), (168, 118), (128, 218)], "#E0A25A") + path("M96 136 L150 190 M116 124 L160 168 M160 136 L108 190", stroke="#C27C35", width=5)
            + circle(104, 106, 30, "#F27CA8") + circle(152, 106, 30, "#8FD6B0") + circle(128, 76, 32, "#FFF1C9")
            + circle(130, 42, 10, "#D9534F"))


def donut():
    return (ellipse(128, 146, 84, 64, "#E0A25A") + ellipse(128, 136, 80, 58, "#F27CA8")
            + ellipse(128, 140, 28, 18, "#E0A25A") + ellipse(128, 138, 24, 14, CREAM)
            + "".join(rect(x, y, 14, 5, c, 2, f'transform="rotate({a} {x} {y})"') for x, y, c, a in
                      ((80, 112, "#FFC83D", 20), (108, 96, "#3C8DDB", -30), (160, 104, "#5DBB63", 40),
                       (176, 140, WHITE, -20), (90, 160, "#3C8DDB", 60), (150, 170, "#FFC83D", -40))))


def cake():
    return (rect(52, 184, 152, 20, "#D9E4F2", 10) + block(62, 140, 132, 48, "#F2C79B", 10) + rect(62, 138, 132, 16, "#F27CA8", 8)
            + block(82, 100, 92, 42, "#F2C79B", 10) + rect(82, 98, 92, 14, WHITE, 7)
            + rect(124, 64, 8, 34, "#3C8DDB", 3) + path("M128 44 C120 54 122 62 128 62 C134 62 136 54 128 44 Z", fill="#FFC83D")
            + circle(96, 160, 6, "#D9534F") + circle(128, 164, 6, "#D9534F") + circle(160, 160, 6, "#D9534F"))


SWEETS = [lollipop, icecream, donut, cake]


# ----------------------------------------------------------------------------------------------
# Cars


def car(body, kind):
    if kind == 0:  # a small round car
        shell = path("M50 176 L50 150 C50 132 66 128 82 126 L100 96 C106 88 114 86 122 86 L150 86 C160 86 168 92 172 100 L186 128 C204 132 210 140 210 154 L210 176 Z", fill=body)
        glass = poly([(106, 100), (124, 100), (124, 126), (92, 126)], "#9ED6F5") + poly([(134, 100), (156, 100), (170, 126), (134, 126)], "#9ED6F5")
    elif kind == 1:  # a hatchback
        shell = path("M36 178 L36 146 C36 134 46 128 60 126 L88 94 C94 88 102 84 112 84 L176 84 C190 84 200 94 204 110 L214 150 L214 178 Z", fill=body)
        glass = poly([(96, 98), (136, 98), (136, 126), (72, 126)], "#9ED6F5") + poly([(146, 98), (180, 98), (194, 126), (146, 126)], "#9ED6F5")
    elif kind == 2:  # a tall family car
        shell = path("M32 182 L32 108 C32 94 42 78 60 78 L188 78 C204 78 214 92 218 112 L226 150 L226 182 Z", fill=body)
        glass = rect(48, 90, 52, 38, "#9ED6F5", 8) + rect(110, 90, 52, 38, "#9ED6F5", 8) + rect(172, 90, 36, 38, "#9ED6F5", 8) \
            + rect(60, 66, 128, 10, "#5A6888", 4)
    else:  # a sports car
        shell = path("M24 180 L24 158 C24 146 36 140 56 136 L96 110 C104 104 116 102 128 102 L160 102 C174 102 186 110 196 122 L222 138 C232 142 236 150 236 160 L236 180 Z", fill=body)
        glass = poly([(104, 114), (150, 114), (150, 136), (80, 136)], "#9ED6F5") + poly([(158, 114), (178, 118), (196, 136), (158, 136)], "#9ED6F5") \
            + rect(190, 128, 40, 6, shade(body, 0.7), 3)
    lamps = circle(210 if kind != 3 else 228, 162, 7, "#FFE08A")
    return (ellipse(128, 200, 100, 10, "#000", 'opacity="0.12"') + shell
            + f'<g opacity="0.3">{rect(40, 150, 180, 10, WHITE, 5)}</g>' + glass + lamps
            + wheel(78 if kind != 3 else 70, 180, 22) + wheel(180 if kind != 3 else 190, 180, 22))


CARS = [lambda: car("#5DBB63", 0), lambda: car("#3C8DDB", 1), lambda: car("#8E5CC9", 2), lambda: car("#E5484D", 3)]


# ----------------------------------------------------------------------------------------------
# Businesses


def awning(x, w, y, a, b):
    s = ""
    n = 6
    for i in range(n):
        s += rect(x + i * w / n, y, w / n, 26, a if i % 2 == 0 else b)
        s += circle(x + i * w / n + w / n / 2, y + 26, w / n / 2, a if i % 2 == 0 else b)
    return s


def lemonade():
    return (rect(58, 92, 10, 120, "#B07A4F") + rect(188, 92, 10, 120, "#B07A4F") + awning(48, 160, 70, "#FFC83D", WHITE)
            + block(52, 150, 152, 62, "#F4C27A", 8) + rect(86, 166, 84, 24, WHITE, 6)
            + rect(80, 116, 30, 34, "#FFE08A", 6) + rect(84, 120, 22, 26, "#FFF6A0", 4) + circle(150, 130, 16, "#FFD93D")
            + circle(146, 126, 5, WHITE, 'opacity="0.6"'))


def foodcart():
    return (block(46, 100, 164, 86, "#E96434", 14) + rect(62, 114, 92, 40, "#FFF1C9", 8) + circle(184, 140, 16, "#FFC83D")
            + awning(40, 176, 70, "#3C8DDB", WHITE) + wheel(84, 196, 18) + wheel(176, 196, 18)
            + path("M210 150 L236 128", stroke="#5A6888", width=8))


def shop():
    return (block(40, 86, 176, 128, "#7CC4F2", 8) + rect(40, 60, 176, 30, "#3C4A6B", 6) + rect(60, 66, 136, 18, "#FFC83D", 5)
            + awning(40, 176, 90, "#5DBB63", WHITE) + rect(56, 136, 70, 56, "#E6F3FF", 6) + rect(142, 136, 58, 78, "#8A5A3B", 6)
            + circle(190, 176, 4, GOLD) + rect(62, 160, 22, 26, "#F27CA8", 4) + rect(90, 150, 26, 36, "#FFC83D", 4))


def cafe():
    return (block(46, 90, 164, 124, "#F4C27A", 8) + poly([(34, 96), (128, 42), (222, 96)], "#8E5CC9")
            + awning(46, 164, 98, "#E96434", WHITE) + rect(62, 142, 60, 50, "#9ED6F5", 6) + rect(140, 142, 54, 72, "#8A5A3B", 6)
            + block(98, 56, 60, 34, WHITE, 8) + path("M110 70 C110 84 146 84 146 70 Z", fill="#8A5A3B")
            + path("M146 66 C158 66 158 80 146 80", stroke="#8A5A3B", width=4) + path("M120 50 C116 42 124 38 120 30", stroke="#9AA7C2", width=4))


BUSINESSES = [lemonade, foodcart, shop, cafe]

CATEGORIES = {
    "House": HOUSES,
    "Electronics": [headphones, tablet, laptop, tv],
    "VideoGames": [handheld, gamepad, console, vr],
    "Books": BOOKS,
    "Toys": TOYS,
    "Mobile": MOBILES,
    "Sports": SPORTS,
    "Sweets": SWEETS,
    "Car": CARS,
    "Business": BUSINESSES,
}


def with_base(inner):
    """The product standing on the shop's round display base."""
    return (ellipse(128, 226, 112, 26, "#000", 'opacity="0.14"') + ellipse(128, 218, 108, 26, "#C9A46A")
            + ellipse(128, 212, 108, 26, "#F2D9A8") + ellipse(128, 210, 92, 18, "#FFF1C9")
            + f'<g transform="translate(128 128) scale(0.86) translate(-128 -140)">{inner}</g>')


def alone(inner):
    return ellipse(128, 226, 84, 12, "#000", 'opacity="0.12"') + inner


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, drawings in CATEGORIES.items():
        for k, draw in enumerate(drawings):
            inner = draw()
            for suffix, frame in (("", with_base), ("_nobase", alone)):
                with open(os.path.join(OUT, f"{name}_{k}{suffix}.svg"), "w") as f:
                    f.write(svg(256, 256, frame(inner)))


if __name__ == "__main__":
    main()
