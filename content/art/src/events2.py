#!/usr/bin/env python3
"""Draws the pictures of the finish, the challenge, the bridge, the chance cards and the purchase
plan as SVG into content/art. Same look as the interface kit: flat, rounded, a darker underside,
a soft drop shadow and a white highlight.

    python3 content/art/src/events2.py        # rewrites these pictures
"""
import math
import random

from board import shade
from svgkit import CREAM, GAIN, GOLD, GOLD_DARK, GOLD_LIGHT, INK, LOSS, WHITE, svg, write

FONT = 'font-family="Noto Sans, DejaVu Sans" font-weight="bold"'


def drop(cx, cy, rx, ry, opacity=0.16):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#000" opacity="{opacity}"/>'


def gloss(x, y, rx, ry, angle=-30, opacity=0.5):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#fff" opacity="{opacity}" transform="rotate({angle} {x} {y})"/>'


def coin(x, y, r):
    return (f'<circle cx="{x}" cy="{y + r * 0.12:.1f}" r="{r}" fill="#C9820A"/>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="{GOLD}"/>'
            f'<circle cx="{x}" cy="{y}" r="{r * 0.72:.1f}" fill="none" stroke="{GOLD_DARK}" stroke-width="{max(2, r * 0.1):.1f}"/>'
            + star(x, y, r * 0.42, GOLD_DARK))


def star(cx, cy, r, fill, inner=0.45):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * inner
        pts.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    return f'<path d="M{" L".join(pts)} Z" fill="{fill}"/>'


# ----------------------------------------------------------------------------------------------
# Finish: four rank pictures and the festive backdrop.


def ribbon_tails(cx, top, colour):
    dark = shade(colour, 0.75)
    return (f'<path d="M{cx - 70} {top} L{cx - 110} {top + 150} L{cx - 70} {top + 128} L{cx - 48} {top + 170} L{cx - 10} {top + 30} Z" fill="{colour}"/>'
            f'<path d="M{cx + 70} {top} L{cx + 110} {top + 150} L{cx + 70} {top + 128} L{cx + 48} {top + 170} L{cx + 10} {top + 30} Z" fill="{dark}"/>')


def medal(metal, rim, number, tail):
    inner = (ribbon_tails(200, 220, tail)
             + drop(200, 222, 150, 150, 0.18)
             + f'<circle cx="200" cy="212" r="150" fill="{shade(rim, 0.8)}"/>'
             + f'<circle cx="200" cy="204" r="146" fill="{rim}"/>'
             + f'<circle cx="200" cy="204" r="118" fill="{metal}"/>'
             + f'<circle cx="200" cy="204" r="104" fill="none" stroke="{shade(metal, 0.82)}" stroke-width="6" stroke-dasharray="4 10"/>'
             + f'<text x="200" y="258" {FONT} font-size="150" text-anchor="middle" fill="{shade(rim, 0.7)}">{number}</text>'
             + f'<text x="200" y="250" {FONT} font-size="150" text-anchor="middle" fill="{WHITE}">{number}</text>'
             + gloss(132, 120, 48, 22))
    return svg(400, 400, inner)


def trophy():
    gold, dark, light = GOLD, GOLD_DARK, GOLD_LIGHT
    inner = (drop(200, 372, 130, 18)
             + f'<path d="M96 92 C20 92 24 210 120 214" fill="none" stroke="{dark}" stroke-width="26" stroke-linecap="round"/>'
             + f'<path d="M304 92 C380 92 376 210 280 214" fill="none" stroke="{dark}" stroke-width="26" stroke-linecap="round"/>'
             + f'<path d="M88 56 L312 56 L300 170 C290 246 250 272 200 274 C150 272 110 246 100 170 Z" fill="{dark}"/>'
             + f'<path d="M96 50 L304 50 L294 166 C284 236 246 262 200 264 C154 262 116 236 106 166 Z" fill="{gold}"/>'
             + f'<rect x="176" y="262" width="48" height="46" fill="{dark}"/>'
             + f'<rect x="120" y="300" width="160" height="58" rx="14" fill="#8E5CC9"/>'
             + f'<rect x="120" y="300" width="160" height="22" rx="10" fill="#A57FE0"/>'
             + f'<rect x="140" y="286" width="120" height="24" rx="10" fill="{dark}"/>'
             + f'<text x="200" y="206" {FONT} font-size="130" text-anchor="middle" fill="{dark}">1</text>'
             + f'<text x="200" y="198" {FONT} font-size="130" text-anchor="middle" fill="{WHITE}">1</text>'
             + f'<path d="M126 70 C124 120 130 160 150 200" fill="none" stroke="{light}" stroke-width="16" stroke-linecap="round" opacity="0.8"/>'
             + star(58, 60, 22, GOLD_LIGHT) + star(350, 40, 16, GOLD_LIGHT) + star(352, 300, 12, GOLD_LIGHT))
    return svg(400, 400, inner)


def rosette():
    colour = "#3C8DDB"
    petals = "".join(
        f'<circle cx="{200 + 118 * math.cos(a):.1f}" cy="{196 + 118 * math.sin(a):.1f}" r="44" fill="{colour if i % 2 else shade(colour, 1.25)}"/>'
        for i, a in enumerate(2 * math.pi * k / 16 for k in range(16)))
    inner = (ribbon_tails(200, 220, "#6DC27B") + drop(200, 214, 160, 150, 0.15) + petals
             + f'<circle cx="200" cy="196" r="112" fill="{shade(colour, 0.8)}"/>'
             + f'<circle cx="200" cy="192" r="104" fill="{CREAM}"/>'
             + star(200, 192, 84, GOLD, 0.5)
             + f'<text x="200" y="222" {FONT} font-size="86" text-anchor="middle" fill="{INK}">4</text>'
             + gloss(150, 130, 36, 16))
    return svg(400, 400, inner)


def finish_backdrop():
    rnd = random.Random(7)
    rays = "".join(
        f'<path d="M960 1180 L{960 + 2400 * math.cos(a - 0.05):.0f} {1180 - 2400 * math.sin(a - 0.05):.0f} '
        f'L{960 + 2400 * math.cos(a + 0.05):.0f} {1180 - 2400 * math.sin(a + 0.05):.0f} Z" fill="#fff" opacity="0.07"/>'
        for a in (math.pi * (0.08 + 0.84 * k / 13) for k in range(14)))
    colours = ["#FFC83D", "#E96434", "#4C915A", "#3C8DDB", "#A57FE0", "#F26D8F", "#6DC27B"]
    confetti = []
    for _ in range(150):
        x, y = rnd.uniform(0, 1920), rnd.uniform(0, 1080)
        c = rnd.choice(colours)
        r = rnd.uniform(0, 360)
        if rnd.random() < 0.5:
            confetti.append(f'<rect x="{x:.0f}" y="{y:.0f}" width="22" height="12" rx="3" fill="{c}" transform="rotate({r:.0f} {x:.0f} {y:.0f})" opacity="0.9"/>')
        else:
            confetti.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rnd.uniform(6, 10):.1f}" fill="{c}" opacity="0.85"/>')
    flags = []
    for row, (y0, sag) in enumerate(((0, 90), (0, 70))):
        x0, x1 = (-40, 1000) if row == 0 else (920, 1960)
        pts = 12
        flags.append(f'<path d="M{x0} {y0 + 20} Q{(x0 + x1) / 2} {y0 + 20 + 2 * sag} {x1} {y0 + 20}" fill="none" stroke="#FFF6E0" stroke-width="5"/>')
        for i in range(pts):
            t = (i + 0.5) / pts
            x = x0 + (x1 - x0) * t
            y = y0 + 20 + 2 * sag * 2 * t * (1 - t)
            c = colours[(i + row * 3) % len(colours)]
            flags.append(f'<path d="M{x - 30:.0f} {y:.0f} L{x + 30:.0f} {y:.0f} L{x:.0f} {y + 66:.0f} Z" fill="{c}"/>')
    inner = (f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5FB7EE"/>'
             f'<stop offset="1" stop-color="#BFE6FA"/></linearGradient></defs>'
             f'<rect width="1920" height="1080" fill="url(#sky)"/>' + rays
             + '<ellipse cx="380" cy="1120" rx="720" ry="220" fill="#8FD18F"/>'
             + '<ellipse cx="1560" cy="1130" rx="760" ry="240" fill="#7CC47F"/>'
             + "".join(confetti) + "".join(flags))
    return svg(1920, 1080, inner)


# ----------------------------------------------------------------------------------------------
# Challenge: the stopwatch, and the stopwatch whose time ran out.


def stopwatch(face_colour, hand_angle, mood):
    cx, cy, r = 150, 166, 110
    a = math.radians(hand_angle - 90)
    hx, hy = cx + 78 * math.cos(a), cy + 78 * math.sin(a)
    ticks = "".join(
        f'<line x1="{cx + 88 * math.cos(t):.1f}" y1="{cy + 88 * math.sin(t):.1f}" x2="{cx + 98 * math.cos(t):.1f}" '
        f'y2="{cy + 98 * math.sin(t):.1f}" stroke="{INK}" stroke-width="6" stroke-linecap="round" opacity="0.5"/>'
        for t in (2 * math.pi * k / 12 for k in range(12)))
    face = ""
    if mood == "sad":
        face = (f'<circle cx="{cx - 34}" cy="{cy + 6}" r="9" fill="{INK}"/><circle cx="{cx + 34}" cy="{cy + 6}" r="9" fill="{INK}"/>'
                f'<path d="M{cx - 30} {cy + 58} Q{cx} {cy + 34} {cx + 30} {cy + 58}" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                f'<path d="M{cx + 44} {cy + 22} q6 14 0 20 q-6 -6 0 -20 Z" fill="#5FB7EE"/>')
    inner = (drop(cx, 290, 110, 14)
             + f'<rect x="{cx - 24}" y="26" width="48" height="34" rx="10" fill="{shade(face_colour, 0.7)}"/>'
             + f'<rect x="{cx - 40}" y="14" width="80" height="26" rx="13" fill="{face_colour}"/>'
             + f'<rect x="{cx + 76}" y="62" width="34" height="24" rx="10" fill="{shade(face_colour, 0.7)}" transform="rotate(45 {cx + 93} 74)"/>'
             + f'<circle cx="{cx}" cy="{cy + 8}" r="{r + 6}" fill="{shade(face_colour, 0.7)}"/>'
             + f'<circle cx="{cx}" cy="{cy}" r="{r + 6}" fill="{face_colour}"/>'
             + f'<circle cx="{cx}" cy="{cy}" r="{r - 10}" fill="{CREAM}"/>' + ticks
             + (f'<path d="M{cx} {cy} L{cx} {cy - 92} A92 92 0 0 1 {cx + 92 * math.cos(a):.1f} {cy + 92 * math.sin(a):.1f} Z" fill="{GOLD_LIGHT}" opacity="0.7"/>' if mood != "sad" else "")
             + face
             + f'<line x1="{cx}" y1="{cy}" x2="{hx:.1f}" y2="{hy:.1f}" stroke="{LOSS}" stroke-width="10" stroke-linecap="round"/>'
             + f'<circle cx="{cx}" cy="{cy}" r="12" fill="{INK}"/>'
             + gloss(cx - 56, cy - 64, 30, 14))
    return svg(300, 310, inner)


# ----------------------------------------------------------------------------------------------
# Bridge: the river crossing and the two direction arrows.


def bridge_picture():
    wood, wood_dark, rail = "#C98A4B", "#8E5A2B", "#E7B07A"
    planks = "".join(
        f'<rect x="{x}" y="{178 - 46 * math.sin(math.pi * (x - 60 + 18) / 500):.0f}" width="34" height="26" rx="5" fill="{wood if i % 2 else shade(wood, 0.9)}"/>'
        for i, x in enumerate(range(60, 560, 38)))
    posts = "".join(
        f'<rect x="{x}" y="{126 - 46 * math.sin(math.pi * (x - 60 + 8) / 500):.0f}" width="12" height="60" rx="5" fill="{wood_dark}"/>'
        for x in range(70, 560, 76))
    inner = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#BFE6FA"/>'
             '<stop offset="1" stop-color="#E8F6FD"/></linearGradient></defs>'
             '<rect x="0" y="0" width="620" height="290" rx="36" fill="url(#sky)"/>'
             '<ellipse cx="120" cy="70" rx="60" ry="20" fill="#fff" opacity="0.8"/><ellipse cx="470" cy="50" rx="70" ry="22" fill="#fff" opacity="0.8"/>'
             '<path d="M0 200 Q120 150 200 205 L200 290 L0 290 Z" fill="#8FD18F"/>'
             '<path d="M420 205 Q500 150 620 200 L620 290 L420 290 Z" fill="#8FD18F"/>'
             '<path d="M160 230 Q310 200 460 230 L480 290 L140 290 Z" fill="#5FB7EE"/>'
             '<path d="M200 250 q20 -8 40 0 M320 262 q20 -8 40 0 M260 276 q20 -8 40 0" stroke="#fff" stroke-width="5" fill="none" stroke-linecap="round" opacity="0.8"/>'
             f'<path d="M60 200 Q310 90 560 200" fill="none" stroke="{wood_dark}" stroke-width="18" stroke-linecap="round"/>'
             + planks + posts
             + f'<path d="M64 130 Q310 24 556 130" fill="none" stroke="{rail}" stroke-width="10" stroke-linecap="round"/>'
             + '<rect x="0" y="0" width="620" height="290" rx="36" fill="none" stroke="#fff" stroke-width="8" opacity="0.6"/>')
    return svg(620, 290, inner)


def arrow(direction):
    body = '<path d="M14 40 L62 40 L62 20 L104 60 L62 100 L62 80 L14 80 Z" fill="#fff" stroke="#fff" stroke-width="8" stroke-linejoin="round"/>'
    if direction == "back":
        body = f'<g transform="translate(120 0) scale(-1 1)">{body}</g>'
    return svg(120, 120, body)


# ----------------------------------------------------------------------------------------------
# Chance cards: 330 x 330 pictures on a soft rounded tile, the gift options and the four business
# projects.

W = 330


def tile_bg(colour, inner):
    return svg(W, W, f'<rect x="10" y="14" width="310" height="310" rx="56" fill="{shade(colour, 0.8)}"/>'
                     f'<rect x="10" y="6" width="310" height="310" rx="56" fill="{colour}"/>'
                     f'<circle cx="250" cy="80" r="90" fill="#fff" opacity="0.18"/>' + inner)


def car(x, y, colour, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<ellipse cx="0" cy="58" rx="110" ry="12" fill="#000" opacity="0.15"/>'
            f'<path d="M-100 30 L-100 0 Q-96 -14 -78 -16 L-50 -18 L-26 -54 Q-18 -62 -4 -62 L44 -62 Q58 -62 66 -50 L88 -18 Q104 -14 106 4 L106 30 Q106 40 96 40 L-90 40 Q-100 40 -100 30 Z" fill="{colour}"/>'
            f'<path d="M-18 -48 L-36 -20 L10 -20 L10 -48 Z M22 -48 L22 -20 L74 -20 L58 -46 Q54 -50 46 -50 Z" fill="#BFE6FA"/>'
            f'<circle cx="-56" cy="40" r="22" fill="{INK}"/><circle cx="-56" cy="40" r="9" fill="#C9D3DE"/>'
            f'<circle cx="60" cy="40" r="22" fill="{INK}"/><circle cx="60" cy="40" r="9" fill="#C9D3DE"/>'
            f'<rect x="90" y="0" width="14" height="10" rx="4" fill="{GOLD_LIGHT}"/></g>')


def heart(x, y, r, fill):
    return (f'<path d="M{x} {y + r * 0.9} C{x - r * 1.6} {y - r * 0.1} {x - r * 0.9} {y - r * 1.3} {x} {y - r * 0.45} '
            f'C{x + r * 0.9} {y - r * 1.3} {x + r * 1.6} {y - r * 0.1} {x} {y + r * 0.9} Z" fill="{fill}"/>')


def bubbles(points):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff" opacity="0.85"/><circle cx="{x - r * 0.3:.0f}" cy="{y - r * 0.3:.0f}" r="{r * 0.25:.0f}" fill="#fff"/>' for x, y, r in points)


def gift(x, y, w, h, box, ribbon):
    return (f'<rect x="{x - w / 2}" y="{y - h / 2 + 20}" width="{w}" height="{h - 20}" rx="12" fill="{box}"/>'
            f'<rect x="{x - w / 2 - 8}" y="{y - h / 2}" width="{w + 16}" height="34" rx="10" fill="{shade(box, 1.2)}"/>'
            f'<rect x="{x - 12}" y="{y - h / 2}" width="24" height="{h}" fill="{ribbon}"/>'
            f'<path d="M{x} {y - h / 2} C{x - 50} {y - h / 2 - 50} {x - 60} {y - h / 2 - 6} {x} {y - h / 2}" fill="{ribbon}"/>'
            f'<path d="M{x} {y - h / 2} C{x + 50} {y - h / 2 - 50} {x + 60} {y - h / 2 - 6} {x} {y - h / 2}" fill="{ribbon}"/>')


def tag(text, colour):
    return (f'<g transform="rotate(-14 165 170)"><path d="M70 110 L200 110 L270 170 L200 230 L70 230 Q56 230 56 216 L56 124 Q56 110 70 110 Z" fill="{colour}"/>'
            f'<circle cx="212" cy="170" r="14" fill="#fff"/>'
            f'<text x="124" y="190" {FONT} font-size="50" text-anchor="middle" fill="#fff">{text}</text></g>')


def chance_pictures():
    pics = {}
    pics["chance_car_wash"] = tile_bg("#7CC4F0", car(160, 180, "#E96434", 1.05) + bubbles([(80, 90, 22), (120, 60, 14), (250, 100, 18), (220, 130, 10)])
                                      + f'<rect x="206" y="232" width="70" height="50" rx="10" fill="{GOLD}"/><path d="M212 232 Q241 200 270 232" fill="none" stroke="{INK}" stroke-width="6"/>')
    toys = (f'<rect x="60" y="170" width="210" height="110" rx="16" fill="#C98A4B"/><rect x="50" y="156" width="230" height="30" rx="12" fill="#E7B07A"/>'
            f'<circle cx="120" cy="130" r="36" fill="#F26D8F"/><circle cx="120" cy="130" r="14" fill="#fff" opacity="0.6"/>'
            f'<rect x="170" y="96" width="70" height="70" rx="10" fill="{GOLD}"/><text x="205" y="148" {FONT} font-size="44" text-anchor="middle" fill="{INK}">A</text>'
            + coin(250, 250, 30) + coin(80, 255, 24))
    pics["chance_toy_sale"] = tile_bg("#A57FE0", toys)
    grandma = (f'<circle cx="165" cy="120" r="56" fill="#F4C9A8"/><path d="M110 110 Q112 54 165 56 Q218 54 220 110 Q200 80 165 84 Q130 80 110 110 Z" fill="#E6E6EE"/>'
               f'<circle cx="165" cy="58" r="24" fill="#E6E6EE"/><circle cx="145" cy="120" r="7" fill="{INK}"/><circle cx="185" cy="120" r="7" fill="{INK}"/>'
               f'<circle cx="145" cy="120" r="15" fill="none" stroke="{INK}" stroke-width="4"/><circle cx="185" cy="120" r="15" fill="none" stroke="{INK}" stroke-width="4"/>'
               f'<path d="M148 146 Q165 160 182 146" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
               f'<path d="M100 290 Q104 186 165 182 Q226 186 230 290 Z" fill="#8E5CC9"/>'
               + f'<rect x="196" y="200" width="90" height="60" rx="8" fill="#6DC27B"/><circle cx="241" cy="230" r="16" fill="#4C915A"/>'
               + heart(84, 214, 26, "#F26D8F"))
    pics["chance_grandma"] = tile_bg("#FFD966", grandma)
    bike = (f'<circle cx="95" cy="210" r="58" fill="none" stroke="{INK}" stroke-width="14"/><circle cx="240" cy="210" r="58" fill="none" stroke="{INK}" stroke-width="14" stroke-dasharray="30 10"/>'
            f'<path d="M95 210 L150 130 L220 130 L240 210 M150 130 L175 210 L95 210 M214 110 L236 110" fill="none" stroke="#E96434" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M135 118 L168 118" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M262 148 l18 -22 l4 20 l20 -6 l-14 18 Z" fill="{GOLD}"/>')
    pics["chance_bike"] = tile_bg("#F5894F", bike)
    tooth = (f'<path d="M104 96 Q100 60 140 62 Q165 66 190 62 Q230 60 226 96 Q224 140 210 180 Q200 250 186 260 Q172 262 170 220 Q165 196 160 220 Q158 262 144 260 Q130 250 120 180 Q106 140 104 96 Z" fill="#fff"/>'
             f'<path d="M126 92 Q130 78 148 80" fill="none" stroke="#BFE6FA" stroke-width="10" stroke-linecap="round"/>'
             f'<circle cx="145" cy="140" r="8" fill="{INK}"/><circle cx="185" cy="140" r="8" fill="{INK}"/><path d="M148 168 Q165 180 182 168" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
             + star(252, 92, 22, GOLD_LIGHT) + star(80, 230, 14, GOLD_LIGHT))
    pics["chance_dentist"] = tile_bg("#6DC27B", tooth)
    pipe = (f'<rect x="40" y="130" width="250" height="56" rx="10" fill="#9AA8B8"/><rect x="150" y="118" width="40" height="80" rx="8" fill="#7A8898"/>'
            f'<path d="M176 198 q16 30 0 44 q-16 -14 0 -44 Z" fill="#5FB7EE"/><path d="M150 230 q12 22 0 32 q-12 -10 0 -32 Z" fill="#5FB7EE"/>'
            f'<ellipse cx="165" cy="286" rx="80" ry="14" fill="#5FB7EE" opacity="0.7"/>'
            f'<g transform="rotate(-35 210 90)"><rect x="170" y="80" width="120" height="22" rx="10" fill="{INK}"/><path d="M166 60 a32 32 0 1 0 0 60 l0 -20 l-14 0 l0 -20 l14 0 Z" fill="{INK}"/></g>')
    pics["chance_pipe"] = tile_bg("#BFE6FA", pipe)
    phone = (f'<rect x="105" y="50" width="120" height="230" rx="22" fill="{INK}"/><rect x="117" y="72" width="96" height="180" rx="8" fill="#7CC4F0"/>'
             f'<path d="M140 90 L170 150 L150 170 L190 230 M170 150 L200 130" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
             f'<circle cx="165" cy="266" r="7" fill="#fff" opacity="0.6"/>' + star(262, 90, 22, GOLD) + star(70, 240, 16, GOLD))
    pics["chance_phone"] = tile_bg("#F26D8F", phone)
    lift = (car(165, 190, "#3C8DDB", 1.1) + f'<rect x="40" y="262" width="250" height="12" rx="6" fill="#fff" opacity="0.5"/>'
            f'<rect x="236" y="60" width="56" height="80" rx="10" fill="#E96434"/><rect x="244" y="70" width="40" height="26" rx="4" fill="#fff"/>'
            f'<path d="M292 80 q18 6 16 30 l0 30" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>' + coin(90, 90, 30))
    pics["chance_lift"] = tile_bg("#8FD18F", lift)
    needs = (f'<path d="M70 150 L165 80 L260 150 L260 260 L70 260 Z" fill="#F5894F"/><path d="M50 160 L165 70 L280 160" fill="none" stroke="#C9466A" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>'
             f'<rect x="140" y="190" width="50" height="70" rx="6" fill="#8E5A2B"/><rect x="90" y="170" width="36" height="36" rx="4" fill="#BFE6FA"/><rect x="204" y="170" width="36" height="36" rx="4" fill="#BFE6FA"/>'
             + star(165, 140, 30, GOLD) + f'<rect x="40" y="240" width="60" height="18" rx="4" fill="#3C8DDB"/><rect x="44" y="222" width="56" height="18" rx="4" fill="#6DC27B"/>')
    pics["chance_needs"] = tile_bg("#FFD966", needs)
    cake = (f'<rect x="80" y="170" width="170" height="100" rx="14" fill="#F7A1B8"/><path d="M80 190 q21 20 42 0 q21 20 42 0 q21 20 42 0 q22 20 44 0 L250 184 L80 184 Z" fill="#fff"/>'
            f'<rect x="60" y="266" width="210" height="18" rx="8" fill="#fff"/>'
            + "".join(f'<rect x="{x}" y="124" width="14" height="50" rx="5" fill="{c}"/><path d="M{x + 7} 104 q10 12 0 20 q-10 -8 0 -20 Z" fill="{GOLD}"/>' for x, c in ((112, "#3C8DDB"), (158, "#6DC27B"), (204, "#A57FE0")))
            + gift(270, 110, 60, 60, "#3C8DDB", GOLD))
    pics["chance_birthday"] = tile_bg("#A57FE0", cake)
    kindness = (heart(165, 170, 80, "#F26D8F") + heart(165, 170, 50, "#F7A1B8")
                + f'<path d="M60 250 Q90 210 140 236 L190 236 Q206 240 200 254 L150 256 M60 250 L60 290" fill="#F4C9A8" stroke="#D9A27E" stroke-width="6" stroke-linejoin="round"/>'
                + coin(260, 250, 26) + coin(80, 90, 20) + star(260, 80, 18, GOLD_LIGHT))
    pics["chance_kindness"] = tile_bg("#FFD966", kindness)
    thanks = (f'<rect x="60" y="130" width="210" height="150" rx="10" fill="#fff"/><path d="M50 130 L280 130 L264 80 L66 80 Z" fill="#E96434"/>'
              + "".join(f'<path d="M{66 + 33 * k} 80 L{66 + 33 * (k + 1)} 80 L{60 + 33 * (k + 1)} 130 L{50 + 33 * k} 130 Z" fill="#fff" opacity="0.45"/>' for k in range(0, 7, 2))
              + f'<rect x="90" y="170" width="60" height="110" rx="6" fill="#3C8DDB"/><rect x="176" y="166" width="70" height="50" rx="6" fill="#BFE6FA"/>'
              + heart(235, 230, 34, "#F26D8F"))
    pics["chance_thanks"] = tile_bg("#8FD18F", thanks)
    pics["chance_sale_20"] = tile_bg("#7CC4F0", tag("-20%", "#E96434") + star(268, 262, 20, GOLD_LIGHT))
    pics["chance_sale_50"] = tile_bg("#F26D8F", tag("-50%", "#4C915A") + star(268, 262, 20, GOLD_LIGHT))
    return pics


def gift_pictures():
    flowers = ("".join(f'<path d="M165 250 Q{165 + dx * 0.4} 180 {165 + dx} {150 + dy}" fill="none" stroke="#4C915A" stroke-width="8"/>' for dx, dy in ((-60, -10), (0, -40), (60, -10)))
               + "".join("".join(f'<circle cx="{165 + dx + 18 * math.cos(a):.0f}" cy="{150 + dy + 18 * math.sin(a):.0f}" r="16" fill="{c}"/>' for a in (2 * math.pi * k / 5 for k in range(5)))
                         + f'<circle cx="{165 + dx}" cy="{150 + dy}" r="12" fill="{GOLD}"/>' for (dx, dy), c in (((-60, -10), "#F26D8F"), ((0, -40), "#A57FE0"), ((60, -10), "#F5894F")))
               + f'<path d="M110 240 L220 240 L196 300 L134 300 Z" fill="#3C8DDB"/><rect x="104" y="232" width="122" height="20" rx="8" fill="#5FA8EA"/>')
    book = (f'<path d="M60 110 Q110 90 165 116 L165 270 Q110 246 60 266 Z" fill="#3C8DDB"/><path d="M270 110 Q220 90 165 116 L165 270 Q220 246 270 266 Z" fill="#2F77C0"/>'
            f'<path d="M74 120 Q115 106 158 126 L158 256 Q115 238 74 252 Z" fill="#fff"/><path d="M256 120 Q215 106 172 126 L172 256 Q215 238 256 252 Z" fill="#F4F4F8"/>'
            + "".join(f'<path d="M88 {150 + 24 * k} Q115 {142 + 24 * k} 146 {156 + 24 * k}" stroke="#BFC8D6" stroke-width="5" fill="none"/>' for k in range(4))
            + star(214, 176, 30, GOLD))
    toy_car = car(165, 190, "#F26D8F", 1.1) + star(70, 90, 18, GOLD) + star(270, 100, 14, GOLD)
    return {"gift_flowers": svg(W, W, drop(165, 300, 110, 14) + flowers),
            "gift_book": svg(W, W, drop(165, 286, 120, 14) + book),
            "gift_toy_car": svg(W, W, toy_car)}


def project_pictures():
    stand = (f'<rect x="70" y="160" width="190" height="110" rx="10" fill="#C98A4B"/><rect x="70" y="160" width="190" height="30" fill="#E7B07A"/>'
             f'<path d="M50 100 L280 100 L260 150 L70 150 Z" fill="#FFD966"/>'
             + "".join(f'<path d="M{50 + 46 * k} 100 L{73 + 46 * k} 100 L{70 + 38 * k + 8} 150 L{70 + 38 * k} 150 Z" fill="#E96434"/>' for k in range(0, 5, 2))
             + f'<rect x="80" y="150" width="10" height="120" fill="{INK}"/><rect x="240" y="150" width="10" height="120" fill="{INK}"/>'
             f'<rect x="120" y="120" width="40" height="60" rx="8" fill="#FFE066" opacity="0.9"/><circle cx="200" cy="140" r="24" fill="#FFD23F"/>')
    bakery = (f'<rect x="60" y="140" width="210" height="140" rx="8" fill="#F7E1C8"/><path d="M44 140 L165 70 L286 140 Z" fill="#C9466A"/>'
              f'<rect x="130" y="200" width="70" height="80" rx="6" fill="#8E5A2B"/><rect x="80" y="170" width="40" height="40" rx="6" fill="#BFE6FA"/><rect x="210" y="170" width="40" height="40" rx="6" fill="#BFE6FA"/>'
              f'<ellipse cx="165" cy="120" rx="40" ry="20" fill="#E7B07A"/><path d="M140 114 l10 10 M160 110 l10 10 M180 114 l10 10" stroke="#C98A4B" stroke-width="5"/>')
    workshop = (f'<rect x="50" y="130" width="230" height="150" rx="10" fill="#9AA8B8"/><path d="M40 136 L165 80 L290 136 Z" fill="#3C8DDB"/>'
                f'<rect x="100" y="180" width="130" height="100" fill="#E6E6EE"/>' + "".join(f'<rect x="100" y="{190 + 18 * k}" width="130" height="6" fill="#C9D3DE"/>' for k in range(5))
                + f'<circle cx="240" cy="110" r="30" fill="{GOLD}"/><circle cx="240" cy="110" r="12" fill="#9AA8B8"/>'
                + "".join(f'<rect x="234" y="72" width="12" height="20" rx="3" fill="{GOLD}" transform="rotate({a} 240 110)"/>' for a in range(0, 360, 45)))
    factory = (f'<rect x="40" y="160" width="250" height="120" rx="8" fill="#6DC27B"/><path d="M40 160 L90 120 L90 160 L140 120 L140 160 L190 120 L190 160 Z" fill="#4C915A"/>'
               f'<rect x="220" y="70" width="34" height="90" fill="#9AA8B8"/><circle cx="250" cy="50" r="18" fill="#fff" opacity="0.8"/><circle cx="272" cy="34" r="12" fill="#fff" opacity="0.7"/>'
               + "".join(f'<rect x="{64 + 56 * k}" y="190" width="36" height="36" rx="5" fill="#FFE066"/>' for k in range(4))
               + f'<rect x="140" y="236" width="50" height="44" rx="4" fill="#2E7D47"/>')
    colours = ["#FFD966", "#F7A1B8", "#7CC4F0", "#8FD18F"]
    return {f"project_{k + 1}": tile_bg(colours[k], body) for k, body in enumerate((stand, bakery, workshop, factory))}


def main():
    write("rank_badge_1", trophy())
    write("rank_badge_2", medal("#C9D3DE", "#9AA8B8", 2, "#3C8DDB"))
    write("rank_badge_3", medal("#E6A06A", "#B8703E", 3, "#E96434"))
    write("rank_badge_4", rosette())
    write("finish_backdrop", finish_backdrop())
    write("challenge_clock", stopwatch("#3C8DDB", 130, "happy"))
    write("challenge_timeup", stopwatch("#9AA8B8", 0, "sad"))
    write("bridge_picture", bridge_picture())
    write("arrow_forward", arrow("forward"))
    write("arrow_back", arrow("back"))
    for name, text in {**chance_pictures(), **gift_pictures(), **project_pictures()}.items():
        write(name, text)


if __name__ == "__main__":
    main()
