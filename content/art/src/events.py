#!/usr/bin/env python3
"""Draws the pictures of the board events' windows as SVG into content/art: price tags, the sold
ribbon, check badges and small icons of the buy window, the mentor and its speech bubble, the
charity causes, the advice quiz's choices and the bankruptcy window's pieces. Same look as the
interface kit.

    python3 content/art/src/events.py
"""
import math

from board import shade
from svgkit import CREAM, GAIN, GOLD, GOLD_DARK, GOLD_LIGHT, INK, LOSS, WHITE, svg, write



def pill(w, h, fill, edge, rx=None):
    rx = h / 2 if rx is None else rx
    return svg(w, h + 6, f'<rect x="2" y="6" width="{w - 4}" height="{h - 4}" rx="{rx}" fill="#000" opacity="0.14"/>'
                         f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{rx}" fill="{edge}"/>'
                         f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="{rx - 4}" fill="{fill}"/>'
                         f'<rect x="{rx}" y="9" width="{w - 2 * rx}" height="{h * 0.18:.0f}" rx="4" fill="#fff" opacity="0.35"/>')


def check_badge():
    return svg(96, 96, f'<circle cx="48" cy="52" r="42" fill="#000" opacity="0.15"/>'
                       f'<circle cx="48" cy="48" r="42" fill="{GAIN}"/><circle cx="48" cy="48" r="34" fill="#5FAA6C"/>'
                       f'<path d="M28 50 L42 64 L68 34" fill="none" stroke="#fff" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>')


def sold_ribbon():
    return svg(270, 96, f'<path d="M8 20 L40 20 L40 84 L8 84 L24 52 Z" fill="#A3283C"/>'
                        f'<path d="M262 20 L230 20 L230 84 L262 84 L246 52 Z" fill="#A3283C"/>'
                        f'<rect x="30" y="12" width="210" height="70" rx="12" fill="#000" opacity="0.15" transform="translate(0 5)"/>'
                        f'<rect x="30" y="10" width="210" height="70" rx="12" fill="#E94560"/>'
                        f'<rect x="44" y="17" width="182" height="12" rx="6" fill="#fff" opacity="0.3"/>')


def icon_close():
    return svg(96, 96, f'<path d="M28 28 L68 68 M68 28 L28 68" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>')


def icon_profit():
    return svg(96, 96, f'<rect x="14" y="58" width="16" height="26" rx="4" fill="{GAIN}"/>'
                       f'<rect x="38" y="44" width="16" height="40" rx="4" fill="{GAIN}"/>'
                       f'<rect x="62" y="30" width="16" height="54" rx="4" fill="{GAIN}"/>'
                       f'<path d="M14 44 L40 22 L54 32 L80 10" fill="none" stroke="{GOLD_DARK}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
                       f'<path d="M66 10 L82 8 L80 24" fill="none" stroke="{GOLD_DARK}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')


def icon_bill():
    return svg(96, 96, f'<rect x="18" y="10" width="60" height="78" rx="8" fill="#000" opacity="0.14" transform="translate(0 4)"/>'
                       f'<rect x="18" y="8" width="60" height="78" rx="8" fill="#FFFFFF" stroke="#C9D3E6" stroke-width="4"/>'
                       f'<rect x="28" y="22" width="40" height="7" rx="3" fill="{LOSS}"/>'
                       f'<rect x="28" y="38" width="34" height="6" rx="3" fill="#9AA7C2"/>'
                       f'<rect x="28" y="52" width="40" height="6" rx="3" fill="#9AA7C2"/>'
                       f'<rect x="28" y="66" width="24" height="6" rx="3" fill="#9AA7C2"/>')


def wallet_empty():
    return svg(220, 190, f'<ellipse cx="110" cy="176" rx="90" ry="10" fill="#000" opacity="0.12"/>'
                         f'<rect x="22" y="40" width="176" height="128" rx="28" fill="#B84A22"/>'
                         f'<rect x="22" y="34" width="176" height="124" rx="28" fill="#E96434"/>'
                         f'<rect x="22" y="34" width="176" height="34" rx="17" fill="#F58A5E"/>'
                         f'<rect x="128" y="80" width="80" height="50" rx="20" fill="#B84A22"/>'
                         f'<circle cx="156" cy="105" r="11" fill="#FFD24A"/>'
                         f'<circle cx="70" cy="102" r="7" fill="{INK}"/><circle cx="104" cy="102" r="7" fill="{INK}"/>'
                         f'<path d="M70 134 C80 124 94 124 104 134" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
                         f'<path d="M40 16 L56 30 M180 12 L168 28" stroke="#9AA7C2" stroke-width="6" stroke-linecap="round"/>')


def mentor():
    """The money mentor: a friendly owl with round glasses and a coin."""
    body, belly, wing = "#8E6BC9", "#E9DDFB", "#6F4FA8"
    return svg(256, 256, f'<ellipse cx="128" cy="236" rx="78" ry="12" fill="#000" opacity="0.14"/>'
                         f'<path d="M62 70 L78 22 L104 56 Z" fill="{wing}"/><path d="M194 70 L178 22 L152 56 Z" fill="{wing}"/>'
                         f'<ellipse cx="128" cy="140" rx="84" ry="96" fill="{wing}"/>'
                         f'<ellipse cx="128" cy="134" rx="80" ry="92" fill="{body}"/>'
                         f'<ellipse cx="128" cy="170" rx="50" ry="56" fill="{belly}"/>'
                         f'<path d="M108 158 q10 8 20 0 q10 8 20 0 M100 182 q14 8 28 0 q14 8 28 0" fill="none" stroke="#C9B6EE" stroke-width="5" stroke-linecap="round"/>'
                         f'<circle cx="96" cy="100" r="32" fill="#fff"/><circle cx="160" cy="100" r="32" fill="#fff"/>'
                         f'<circle cx="96" cy="100" r="32" fill="none" stroke="{INK}" stroke-width="7"/>'
                         f'<circle cx="160" cy="100" r="32" fill="none" stroke="{INK}" stroke-width="7"/>'
                         f'<path d="M126 98 L130 98" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
                         f'<circle cx="100" cy="104" r="13" fill="{INK}"/><circle cx="156" cy="104" r="13" fill="{INK}"/>'
                         f'<circle cx="104" cy="99" r="5" fill="#fff"/><circle cx="160" cy="99" r="5" fill="#fff"/>'
                         f'<path d="M118 128 L138 128 L128 146 Z" fill="{GOLD_DARK}"/>'
                         f'<path d="M46 140 C30 170 40 200 62 204 C70 184 70 160 60 140 Z" fill="{wing}"/>'
                         f'<path d="M210 140 C226 170 216 200 194 204 C186 184 186 160 196 140 Z" fill="{wing}"/>'
                         f'<circle cx="196" cy="200" r="24" fill="{GOLD_DARK}"/><circle cx="196" cy="196" r="24" fill="{GOLD}"/>'
                         f'<circle cx="196" cy="196" r="15" fill="{GOLD_LIGHT}"/>'
                         f'<path d="M106 226 l-6 10 M118 228 l0 10 M138 228 l0 10 M150 226 l6 10" stroke="{GOLD_DARK}" stroke-width="6" stroke-linecap="round"/>')


def speech_bubble():
    return svg(160, 128, f'<rect x="6" y="10" width="148" height="112" rx="40" fill="#000" opacity="0.12"/>'
                         f'<rect x="6" y="6" width="148" height="112" rx="40" fill="#8E6BC9"/>'
                         f'<rect x="12" y="12" width="136" height="100" rx="34" fill="#FFFFFF"/>')


def face(level):
    colours = ["#E96434", "#F5A04F", "#FFC83D", "#8CCB5E", GAIN]
    mouths = ["M34 70 C42 58 54 58 62 70", "M34 66 C44 62 52 62 62 66", "M34 64 L62 64",
              "M34 62 C42 70 54 70 62 62", "M30 58 C38 78 58 78 66 58 Z"]
    c = colours[level]
    fill = INK if level == 4 else "none"
    return svg(96, 96, f'<circle cx="48" cy="52" r="42" fill="#000" opacity="0.14"/>'
                       f'<circle cx="48" cy="48" r="42" fill="{shade(c, 0.85)}"/><circle cx="48" cy="46" r="40" fill="{c}"/>'
                       f'<circle cx="34" cy="38" r="6" fill="{INK}"/><circle cx="62" cy="38" r="6" fill="{INK}"/>'
                       f'<path d="{mouths[level]}" fill="{fill}" stroke="{INK}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
                       f'<ellipse cx="30" cy="22" rx="10" ry="5" fill="#fff" opacity="0.5" transform="rotate(-30 30 22)"/>')


def coin_at(x, y, r=20):
    return (f'<ellipse cx="{x}" cy="{y + 6}" rx="{r}" ry="{r * 0.45:.1f}" fill="{GOLD_DARK}"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.45:.1f}" fill="{GOLD}"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="{r * 0.65:.1f}" ry="{r * 0.28:.1f}" fill="{GOLD_LIGHT}"/>')


def coins(level):
    """One to four stacks of coins for the four gift amounts."""
    stacks = [[3], [4, 3], [5, 4, 3], [6, 5, 4, 3]][level]
    xs = {1: [100], 2: [82, 122], 3: [64, 100, 138], 4: [50, 84, 118, 152]}[len(stacks)]
    inner = '<ellipse cx="100" cy="140" rx="90" ry="10" fill="#000" opacity="0.12"/>'
    for x, n in zip(xs, stacks):
        for i in range(n):
            inner += coin_at(x, 128 - i * 14, 19)
    return svg(200, 150, inner)


def heart(x, y, s, fill):
    return (f'<path transform="translate({x} {y}) scale({s})" d="M0 30 C-40 0 -30 -40 0 -20 C30 -40 40 0 0 30 Z" fill="{fill}"/>')


def charity_heart():
    return svg(160, 160, f'<ellipse cx="80" cy="148" rx="60" ry="8" fill="#000" opacity="0.12"/>'
                         f'<path d="M20 110 C30 90 50 96 60 104 L100 104 C108 104 108 116 100 116 L70 116" fill="#F2C79B" stroke="#C98B55" stroke-width="4"/>'
                         f'<path d="M140 110 C130 92 112 98 100 104" fill="none" stroke="#C98B55" stroke-width="4"/>'
                         + heart(80, 62, 1.5, "#E5484D") + heart(80, 58, 1.3, "#F27C7C")
                         + '<ellipse cx="62" cy="44" rx="10" ry="6" fill="#fff" opacity="0.5" transform="rotate(-30 62 44)"/>')


def cause(kind):
    s = '<ellipse cx="128" cy="230" rx="90" ry="12" fill="#000" opacity="0.12"/>'
    if kind == "bird":
        s += ('<rect x="122" y="120" width="12" height="110" rx="5" fill="#8A5A3B"/>'
              '<path d="M70 110 L128 60 L186 110 Z" fill="#E96434"/><rect x="84" y="104" width="88" height="64" rx="8" fill="#F4C27A"/>'
              '<circle cx="128" cy="134" r="16" fill="#7A4F30"/><rect x="80" y="166" width="96" height="10" rx="5" fill="#C98B55"/>'
              '<ellipse cx="178" cy="150" rx="22" ry="16" fill="#3C8DDB"/><circle cx="196" cy="138" r="11" fill="#3C8DDB"/>'
              '<path d="M205 137 L216 140 L205 143 Z" fill="#FFC83D"/><circle cx="198" cy="135" r="3" fill="#2E3A59"/>'
              '<path d="M160 150 C166 162 178 164 186 156" fill="none" stroke="#2A6FB3" stroke-width="5"/>')
    elif kind == "schoolbag":
        s += ('<path d="M96 70 C96 40 160 40 160 70" fill="none" stroke="#2A6FB3" stroke-width="12"/>'
              '<rect x="66" y="68" width="124" height="150" rx="30" fill="#2A6FB3"/><rect x="66" y="62" width="124" height="150" rx="30" fill="#3C8DDB"/>'
              '<rect x="86" y="130" width="84" height="64" rx="16" fill="#6FB3EE"/><rect x="112" y="124" width="32" height="14" rx="6" fill="#FFC83D"/>'
              '<rect x="80" y="74" width="96" height="14" rx="7" fill="#fff" opacity="0.3"/>')
    elif kind == "blanket":
        s += ('<path d="M56 100 C90 80 170 80 204 100 L204 200 C170 180 90 180 56 200 Z" fill="#E96434"/>'
              '<path d="M56 100 C90 80 170 80 204 100 L204 120 C170 100 90 100 56 120 Z" fill="#F58A5E"/>'
              + "".join(f'<path d="M{x} 96 L{x} 186" stroke="#FFC83D" stroke-width="8" opacity="0.8"/>' for x in (90, 128, 166))
              + '<path d="M56 150 C90 130 170 130 204 150" fill="none" stroke="#FFC83D" stroke-width="8" opacity="0.8"/>'
              + heart(196, 70, 0.6, "#E5484D"))
    elif kind == "meal":
        s += ('<ellipse cx="128" cy="176" rx="92" ry="30" fill="#D9E4F2"/><ellipse cx="128" cy="168" rx="92" ry="30" fill="#fff"/>'
              '<path d="M52 150 C52 210 204 210 204 150 Z" fill="#E96434"/><ellipse cx="128" cy="150" rx="76" ry="20" fill="#FFC83D"/>'
              '<circle cx="108" cy="146" r="10" fill="#5DBB63"/><circle cx="140" cy="150" r="9" fill="#E5484D"/><circle cx="124" cy="154" r="7" fill="#F2C79B"/>'
              '<path d="M100 110 C94 96 106 90 100 76 M128 106 C122 92 134 86 128 72 M156 110 C150 96 162 90 156 76" fill="none" stroke="#9AA7C2" stroke-width="6" stroke-linecap="round"/>')
    elif kind == "paw":
        s += ('<ellipse cx="128" cy="164" rx="48" ry="40" fill="#8A5A3B"/>'
              '<ellipse cx="74" cy="116" rx="20" ry="26" fill="#8A5A3B"/><ellipse cx="106" cy="86" rx="20" ry="26" fill="#8A5A3B"/>'
              '<ellipse cx="150" cy="86" rx="20" ry="26" fill="#8A5A3B"/><ellipse cx="182" cy="116" rx="20" ry="26" fill="#8A5A3B"/>'
              + heart(128, 158, 0.8, "#F27CA8"))
    elif kind == "water":
        s += ('<rect x="70" y="150" width="116" height="70" rx="10" fill="#9AA7C2"/>'
              + "".join(f'<rect x="{x}" y="{y}" width="34" height="18" rx="4" fill="#C9D3E6"/>' for x, y in ((76, 158), (114, 158), (150, 158), (94, 182), (132, 182)))
              + '<rect x="78" y="80" width="10" height="74" fill="#8A5A3B"/><rect x="168" y="80" width="10" height="74" fill="#8A5A3B"/>'
              '<path d="M62 84 L128 50 L194 84 Z" fill="#E96434"/>'
              '<path d="M128 90 C110 118 110 136 128 136 C146 136 146 118 128 90 Z" fill="#3C8DDB"/>'
              '<ellipse cx="122" cy="120" rx="5" ry="8" fill="#fff" opacity="0.6"/>')
    elif kind == "heart":
        s += (heart(128, 124, 2.6, "#C93A3F") + heart(128, 118, 2.5, "#E5484D")
              + '<rect x="116" y="90" width="24" height="64" rx="4" fill="#fff"/><rect x="96" y="110" width="64" height="24" rx="4" fill="#fff"/>'
              '<ellipse cx="84" cy="76" rx="16" ry="9" fill="#fff" opacity="0.45" transform="rotate(-35 84 76)"/>')
    return svg(256, 256, s)


def main():
    write("price_box", pill(230, 72, CREAM, GOLD))
    write("price_box_chosen", pill(230, 72, GOLD_LIGHT, GOLD_DARK))
    write("price_box_sale", pill(230, 66, LOSS, shade(LOSS, 0.8)))
    write("check_badge", check_badge())
    write("sold_ribbon", sold_ribbon())
    write("icon_close", icon_close())
    write("icon_profit", icon_profit())
    write("icon_bill", icon_bill())
    write("wallet_empty", wallet_empty())
    write("mentor", mentor())
    write("speech_bubble", speech_bubble())
    for level in range(5):
        write(f"confidence_{level}", face(level))
    for level in range(4):
        write(f"coins_{level}", coins(level))
    write("charity_heart", charity_heart())
    for kind in ("bird", "schoolbag", "blanket", "meal", "paw", "water", "heart"):
        write(f"cause_{kind}", cause(kind))


if __name__ == "__main__":
    main()
