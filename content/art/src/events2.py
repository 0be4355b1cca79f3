#!/usr/bin/env python3
"""Draws the pictures of the finish, the challenge, the bridge, the chance cards and the purchase
plan as SVG into content/art. Same look as the interface kit: flat, rounded, a darker underside,
a soft drop shadow and a white highlight.

    python3 content/art/src/events2.py        # rewrites these pictures
"""
import math
import random

from svgkit import CREAM, GAIN, GOLD, GOLD_DARK, GOLD_LIGHT, INK, LOSS, WHITE, svg, write

FONT = 'font-family="Noto Sans, DejaVu Sans" font-weight="bold"'


def shade(hex_colour, k):
    """Darker (k < 1) or lighter (k > 1, towards white) version of a colour."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if k <= 1:
        r, g, b = (int(c * k) for c in (r, g, b))
    else:
        t = k - 1
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"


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


if __name__ == "__main__":
    main()
