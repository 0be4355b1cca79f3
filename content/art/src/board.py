#!/usr/bin/env python3
"""Draws the board's pictures as SVG into content/art: the square tiles with their icons, the
compulsory-stop ring, the path stones, the stop sign, the seat pin, shadows, clouds, hills and the
meadow's decorations. Same look as the interface kit: flat, rounded, a darker underside, a soft
drop shadow and a white highlight.

    python3 content/art/src/board.py        # rewrites the board pictures
"""
import math

from svgkit import CREAM, GAIN, GOLD, GOLD_DARK, GOLD_LIGHT, INK, LOSS, WHITE, svg, write


def shade(hex_colour, k):
    """Darker (k < 1) or lighter (k > 1, towards white) version of a colour."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if k <= 1:
        r, g, b = (int(c * k) for c in (r, g, b))
    else:
        t = k - 1
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"


# ----------------------------------------------------------------------------------------------
# Tiles: 256 x 256, a round cushion with a cream face for the icon, centred at (128, 116).


def chequer_rim():
    cells = []
    n = 24
    for i in range(n):
        a0, a1 = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
        for k, (r0, r1) in enumerate(((100, 112), (88, 100))):
            c = INK if (i + k) % 2 == 0 else WHITE
            pts = [(128 + r1 * math.cos(a0), 116 + r1 * math.sin(a0)), (128 + r1 * math.cos(a1), 116 + r1 * math.sin(a1)),
                   (128 + r0 * math.cos(a1), 116 + r0 * math.sin(a1)), (128 + r0 * math.cos(a0), 116 + r0 * math.sin(a0))]
            cells.append('<path d="M' + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + f' Z" fill="{c}"/>')
    return "".join(cells)


def tile(colour, icon, ring=None, size=256):
    s = size / 256
    dark = shade(colour, 0.72)
    light = shade(colour, 1.35)
    face_r = 84
    extra = ""
    if ring:
        extra = ring
    inner = f"""<defs><linearGradient id="t" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{colour}"/></linearGradient></defs>
<g transform="scale({s})">
<ellipse cx="128" cy="150" rx="118" ry="100" fill="#000" opacity="0.16"/>
<circle cx="128" cy="128" r="114" fill="{dark}"/>
<circle cx="128" cy="116" r="114" fill="url(#t)"/>
{extra}
<circle cx="128" cy="118" r="{face_r + 6}" fill="{dark}" opacity="0.35"/>
<circle cx="128" cy="116" r="{face_r}" fill="{CREAM}"/>
<path d="M58 64 A90 90 0 0 1 110 26" fill="none" stroke="#fff" stroke-width="12" stroke-linecap="round" opacity="0.45"/>
<g transform="translate(128 116)">{icon}</g>
</g>"""
    return svg(size, size, inner)


def coin(x, y, r, star=True):
    s = (f'<circle cx="{x}" cy="{y + r * 0.12:.1f}" r="{r}" fill="{GOLD_DARK}"/>'
         f'<circle cx="{x}" cy="{y}" r="{r}" fill="{GOLD}"/>'
         f'<circle cx="{x}" cy="{y}" r="{r * 0.7:.1f}" fill="{GOLD_LIGHT}" stroke="{GOLD_DARK}" stroke-width="{max(2, r * 0.1):.1f}"/>')
    if star:
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = r * 0.45 if i % 2 == 0 else r * 0.2
            pts.append(f"{x + rr * math.cos(a):.1f} {y + rr * math.sin(a):.1f}")
        s += f'<path d="M{" L".join(pts)} Z" fill="{GOLD_DARK}"/>'
    return s


def coin_stack(x, y, n, r=22):
    s = ""
    for i in range(n):
        cy = y - i * 9
        s += (f'<ellipse cx="{x}" cy="{cy + 5}" rx="{r}" ry="{r * 0.45:.1f}" fill="{GOLD_DARK}"/>'
              f'<ellipse cx="{x}" cy="{cy}" rx="{r}" ry="{r * 0.45:.1f}" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>')
    return s


def label(text, y, size=34, colour=INK):
    return (f'<text x="0" y="{y}" font-family="Noto Sans, DejaVu Sans, sans-serif" font-weight="bold" '
            f'font-size="{size}" text-anchor="middle" fill="{colour}">{text}</text>')


ICONS = {}

# Start: a green flag with a star, on a pole.
ICONS["start"] = (f'<rect x="-34" y="-50" width="9" height="96" rx="4" fill="#7A5A3A"/>'
                  f'<ellipse cx="-30" cy="48" rx="24" ry="7" fill="#000" opacity="0.15"/>'
                  f'<path d="M-26 -48 C0 -60 18 -36 46 -46 L46 6 C18 16 0 -8 -26 4 Z" fill="{GAIN}"/>'
                  f'<path d="M-26 -48 C0 -60 18 -36 46 -46 L46 -30 C18 -20 0 -44 -26 -32 Z" fill="#6DBE7B"/>'
                  f'<path d="M10 -36 L15 -25 L27 -25 L18 -18 L21 -6 L10 -13 L-1 -6 L2 -18 L-7 -25 L5 -25 Z" fill="#FFF6E0"/>'
                  f'<circle cx="-29.5" cy="-52" r="8" fill="{GOLD}"/>')

# Buy: a shopping bag with a heart.
ICONS["buy"] = (f'<path d="M-22 -20 C-22 -54 22 -54 22 -20" fill="none" stroke="#B85F1E" stroke-width="9" stroke-linecap="round"/>'
                f'<path d="M-46 -24 L46 -24 L52 46 Q52 52 46 52 L-46 52 Q-52 52 -52 46 Z" fill="#F2913D"/>'
                f'<path d="M-46 -24 L46 -24 L47 -10 L-47 -10 Z" fill="#F7B26E"/>'
                f'<path d="M0 34 C-30 16 -24 -4 -10 -4 C-4 -4 0 0 0 4 C0 0 4 -4 10 -4 C24 -4 30 16 0 34 Z" fill="#FFF6E0"/>'
                f'<circle cx="-22" cy="-20" r="5" fill="#B85F1E"/><circle cx="22" cy="-20" r="5" fill="#B85F1E"/>')

# +150 and +200: coins and the amount.
ICONS["cell150"] = coin_stack(-20, 6, 3, 24) + coin(22, -10, 26) + label("+150", 50, 34)
ICONS["cell200"] = coin_stack(-30, 8, 4, 22) + coin_stack(28, 8, 3, 22) + coin(0, -22, 26) + label("+200", 52, 34)

# Charity: a heart held in two cupped hands.
ICONS["charity"] = (f'<path d="M0 16 C-46 -12 -38 -52 -14 -52 C-5 -52 0 -45 0 -39 C0 -45 5 -52 14 -52 C38 -52 46 -12 0 16 Z" fill="#F25C8A"/>'
                    f'<ellipse cx="-15" cy="-37" rx="9" ry="6" fill="#fff" opacity="0.6" transform="rotate(-30 -15 -37)"/>'
                    f'<path d="M-60 0 C-58 30 -34 50 -4 52 L-4 38 C-26 36 -42 22 -44 2 Q-52 -8 -60 0 Z" fill="#F4B183"/>'
                    f'<path d="M60 0 C58 30 34 50 4 52 L4 38 C26 36 42 22 44 2 Q52 -8 60 0 Z" fill="#F4B183"/>'
                    f'<path d="M-44 2 C-42 22 -26 36 -4 38 L-4 44 C-30 42 -48 26 -50 6 Z" fill="#E0915C"/>'
                    f'<path d="M44 2 C42 22 26 36 4 38 L4 44 C30 42 48 26 50 6 Z" fill="#E0915C"/>')

# Challenge: a stopwatch with a lightning bolt.
ICONS["challenge"] = (f'<rect x="-10" y="-58" width="20" height="14" rx="4" fill="#9E2F33"/>'
                      f'<rect x="30" y="-48" width="14" height="12" rx="4" fill="#9E2F33" transform="rotate(40 37 -42)"/>'
                      f'<circle cx="0" cy="2" r="50" fill="#E5484D"/>'
                      f'<circle cx="0" cy="2" r="40" fill="#FFF6E0"/>'
                      f'<path d="M6 -30 L-16 8 L0 8 L-6 34 L18 -6 L2 -6 Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="3" stroke-linejoin="round"/>')

# Chance: a card with a question mark.
ICONS["chance"] = (f'<rect x="-40" y="-52" width="80" height="104" rx="14" fill="#2F74BE" transform="rotate(-8)"/>'
                   f'<rect x="-40" y="-52" width="80" height="104" rx="14" fill="#3C8DDB" transform="rotate(6)"/>'
                   f'<rect x="-30" y="-42" width="60" height="84" rx="10" fill="#62A9EE" transform="rotate(6)"/>'
                   + label("?", 24, 72, "#FFF6E0").replace('x="0"', 'x="4" transform="rotate(6)"'))

# Bills and profits: a bill with an arrow up and an arrow down.
ICONS["bills"] = (f'<path d="M-38 -52 L26 -52 L26 46 L18 54 L10 46 L2 54 L-6 46 L-14 54 L-22 46 L-30 54 L-38 46 Z" fill="#FFFFFF" stroke="#8E6BBF" stroke-width="6" stroke-linejoin="round"/>'
                  + "".join(f'<rect x="-28" y="{y}" width="{w}" height="7" rx="3.5" fill="#C9B8E6"/>' for y, w in [(-38, 44), (-24, 34), (-10, 44), (4, 28)])
                  + f'<circle cx="-12" cy="28" r="10" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="3"/>'
                  f'<path d="M44 -44 L60 -22 L50 -22 L50 -2 L38 -2 L38 -22 L28 -22 Z" fill="{GAIN}"/>'
                  f'<path d="M44 44 L60 22 L50 22 L50 2 L38 2 L38 22 L28 22 Z" fill="{LOSS}"/>')

# Bridge: a wooden arch over water.
ICONS["bridge"] = (f'<path d="M-60 30 Q0 10 60 30 L60 50 Q0 40 -60 50 Z" fill="#62A9EE"/>'
                   f'<path d="M-48 40 Q-40 36 -32 40 M8 36 Q16 32 24 36" stroke="#fff" stroke-width="4" fill="none" stroke-linecap="round"/>'
                   f'<path d="M-62 24 Q0 -50 62 24 L50 24 Q0 -30 -50 24 Z" fill="#B07A4A"/>'
                   f'<path d="M-62 24 Q0 -50 62 24" fill="none" stroke="#8A5A32" stroke-width="6"/>'
                   + "".join(f'<rect x="{x - 4}" y="{-18 + abs(x) * 0.5 - 18}" width="8" height="{22}" rx="3" fill="#8A5A32"/>' for x in (-36, -12, 12, 36))
                   + f'<path d="M-58 4 Q0 -56 58 4" fill="none" stroke="#D9A06B" stroke-width="6" stroke-linecap="round"/>')

# Finish: a trophy in front of a chequered flag.
cheq = "".join(f'<rect x="{-6 + 14 * c}" y="{-56 + 14 * r}" width="14" height="14" fill="{INK if (r + c) % 2 == 0 else WHITE}"/>'
               for r in range(4) for c in range(4))
ICONS["finish"] = (f'<rect x="-12" y="-60" width="6" height="80" rx="3" fill="#7A5A3A"/>'
                   f'<g>{cheq}</g><rect x="-6" y="-56" width="56" height="56" fill="none" stroke="{INK}" stroke-width="3"/>'
                   f'<path d="M-46 -14 L2 -14 L0 10 Q-22 30 -44 10 Z" fill="{GOLD}" transform="translate(0 8)"/>'
                   f'<path d="M-46 -6 Q-62 -6 -58 8 Q-54 18 -44 16" fill="none" stroke="{GOLD_DARK}" stroke-width="5" transform="translate(0 2)"/>'
                   f'<path d="M2 -6 Q18 -6 14 8 Q10 18 0 16" fill="none" stroke="{GOLD_DARK}" stroke-width="5" transform="translate(0 2)"/>'
                   f'<rect x="-30" y="34" width="16" height="12" fill="{GOLD_DARK}"/><rect x="-40" y="44" width="36" height="10" rx="3" fill="#7A5A3A"/>'
                   f'<ellipse cx="-30" cy="0" rx="6" ry="10" fill="#fff" opacity="0.5"/>')

# A square without an event: footprints.
ICONS["plain"] = (f'<ellipse cx="-18" cy="10" rx="13" ry="20" fill="#9AA7BF"/><ellipse cx="18" cy="-14" rx="13" ry="20" fill="#9AA7BF"/>'
                  + "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="#9AA7BF"/>' for x, y in
                            [(-28, -16), (-18, -19), (-8, -16), (8, -40), (18, -43), (28, -40)]))

TILES = {
    "start": ("#4C915A", "start"),
    "buy": ("#F2913D", "buy"),
    "cell150": ("#FFC83D", "cell150"),
    "cell200": ("#41BFA0", "cell200"),
    "charity": ("#F27CA8", "charity"),
    "challenge": ("#E5484D", "challenge"),
    "chance": ("#3C8DDB", "chance"),
    "bills": ("#8E6BBF", "bills"),
    "bridge": ("#B07A4A", "bridge"),
    "finish": ("#FFC83D", "finish"),
    "plain": ("#9AA7BF", "plain"),
}


def stop_badge(x, y, r):
    pts = " ".join(f"{x + r * math.cos(math.pi / 8 + i * math.pi / 4):.1f},{y + r * math.sin(math.pi / 8 + i * math.pi / 4):.1f}" for i in range(8))
    ri = r * 0.8
    pts_i = " ".join(f"{x + ri * math.cos(math.pi / 8 + i * math.pi / 4):.1f},{y + ri * math.sin(math.pi / 8 + i * math.pi / 4):.1f}" for i in range(8))
    hand = (f'<g transform="translate({x} {y}) scale({r / 40:.3f})">'
            f'<rect x="-14" y="-20" width="8" height="26" rx="4" fill="#fff"/><rect x="-5" y="-26" width="8" height="32" rx="4" fill="#fff"/>'
            f'<rect x="4" y="-24" width="8" height="30" rx="4" fill="#fff"/><rect x="13" y="-18" width="7" height="24" rx="3.5" fill="#fff"/>'
            f'<path d="M-16 0 Q-26 -8 -24 4 Q-18 22 0 24 Q18 24 20 6 L20 0 Z" fill="#fff"/></g>')
    return (f'<polygon points="{pts}" fill="#B3262B"/><polygon points="{pts_i}" fill="#E5484D"/>' + hand)


def compulsory_ring():
    # Drawn under a compulsory-stop tile: a red and white ring, and a stop badge on top.
    dashes = "".join(
        f'<path d="M{128 + 124 * math.cos(a):.1f} {128 + 124 * math.sin(a):.1f} A124 124 0 0 1 {128 + 124 * math.cos(a + math.pi / 12):.1f} {128 + 124 * math.sin(a + math.pi / 12):.1f}" '
        f'fill="none" stroke="#FFFFFF" stroke-width="16"/>' for a in [i * math.pi / 6 for i in range(12)])
    inner = (f'<circle cx="128" cy="128" r="124" fill="none" stroke="#E5484D" stroke-width="16"/>' + dashes)
    return svg(256, 256, inner)


def stop_badge_svg():
    return svg(96, 96, f'<ellipse cx="48" cy="86" rx="30" ry="6" fill="#000" opacity="0.18"/>' + stop_badge(48, 44, 40))


def stop_sign():
    inner = (f'<ellipse cx="64" cy="236" rx="34" ry="9" fill="#000" opacity="0.2"/>'
             f'<rect x="56" y="96" width="16" height="140" rx="6" fill="#9AA7BF"/><rect x="56" y="96" width="6" height="140" rx="3" fill="#C3CCDB"/>'
             + stop_badge(64, 62, 58) +
             f'<path d="M30 30 A48 48 0 0 1 70 14" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.5"/>')
    return svg(128, 248, inner)


def stone():
    inner = (f'<ellipse cx="64" cy="84" rx="52" ry="28" fill="#000" opacity="0.16"/>'
             f'<ellipse cx="64" cy="72" rx="54" ry="40" fill="#BDB2A0"/>'
             f'<ellipse cx="64" cy="64" rx="54" ry="38" fill="#E3D9C6"/>'
             f'<ellipse cx="48" cy="52" rx="20" ry="10" fill="#fff" opacity="0.55"/>'
             f'<circle cx="84" cy="70" r="5" fill="#CFC3AE"/><circle cx="72" cy="80" r="3" fill="#CFC3AE"/>')
    return svg(128, 112, inner)


def pin_base():
    # The seat's pin, in greys for the tint: a drop with a round window for the character.
    inner = (f'<path d="M80 236 C70 200 18 160 18 96 C18 50 46 18 80 18 C114 18 142 50 142 96 C142 160 90 200 80 236 Z" fill="#BDBDBD"/>'
             f'<path d="M80 226 C70 194 22 156 22 94 C22 50 48 14 80 14 C112 14 138 50 138 94 C138 156 90 194 80 226 Z" fill="#FFFFFF"/>'
             f'<path d="M40 52 A50 50 0 0 1 78 26" fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round"/>')
    return svg(160, 244, inner)


def pin_outline():
    # A white edge and a soft shadow around the pin, so every colour stands out on the meadow.
    drop = "M80 240 C68 204 12 162 12 96 C12 46 42 10 80 10 C118 10 148 46 148 96 C148 162 92 204 80 240 Z"
    return svg(160, 244, f'<path d="{drop}" fill="#2E3A59" opacity="0.18" transform="translate(0 3)"/><path d="{drop}" fill="#FFFFFF"/>')


def pin_face():
    return svg(128, 128, f'<circle cx="64" cy="64" r="60" fill="#2E3A59" opacity="0.18"/><circle cx="64" cy="62" r="58" fill="#FFF6E0"/>')


def shadow():
    return svg(256, 96, '<ellipse cx="128" cy="48" rx="120" ry="40" fill="#000" opacity="0.22"/>'
                        '<ellipse cx="128" cy="48" rx="84" ry="26" fill="#000" opacity="0.12"/>')


def turn_ring():
    # A soft glowing ring under the standing character of the player whose turn it is.
    return svg(256, 128, '<ellipse cx="128" cy="64" rx="118" ry="54" fill="#FFF6E0" opacity="0.45"/>'
                         '<ellipse cx="128" cy="64" rx="118" ry="54" fill="none" stroke="#FFFFFF" stroke-width="8"/>')


# ----------------------------------------------------------------------------------------------
# Scenery


def cloud(kind):
    if kind == 0:
        puffs = [(90, 96, 46), (150, 74, 60), (214, 92, 48), (262, 108, 34)]
        w, h = 320, 160
    elif kind == 1:
        puffs = [(70, 90, 36), (120, 66, 48), (184, 60, 54), (246, 78, 44), (300, 96, 32)]
        w, h = 360, 150
    else:
        puffs = [(70, 72, 32), (116, 52, 40), (162, 72, 30)]
        w, h = 220, 112
    base_y = max(y + r for x, y, r in puffs) - 8
    body = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in puffs)
    x0, x1 = min(x - r for x, y, r in puffs) + 10, max(x + r for x, y, r in puffs) - 10
    inner = (f'<defs><clipPath id="c">{body}<rect x="{x0}" y="{base_y - 40}" width="{x1 - x0}" height="40" rx="20"/></clipPath></defs>'
             f'<g fill="#D6ECFA">{body}<rect x="{x0}" y="{base_y - 40}" width="{x1 - x0}" height="40" rx="20"/></g>'
             f'<g clip-path="url(#c)"><g fill="#FFFFFF" transform="translate(0 -10)">{body}<rect x="{x0}" y="{base_y - 40}" width="{x1 - x0}" height="40" rx="20"/></g></g>')
    return svg(w, h, inner)


def hills(kind):
    # A strip of rounded hills whose ends meet the next strip at the same height.
    if kind == 0:  # far, bluish green
        d = "M0 140 L0 70 C70 20 150 16 230 56 C310 10 420 6 512 70 L512 140 Z"
        fill, top = "#8BCDA6", "#A4DBB8"
    else:  # near
        d = "M0 140 L0 76 C60 40 150 36 224 70 C300 30 420 36 512 76 L512 140 Z"
        fill, top = "#93CF7C", "#A9DC92"
    # The near strip's foot fades into the meadow's own green.
    foot = "#9ED58B" if kind == 1 else top
    inner = (f'<defs><linearGradient id="f" x1="0" y1="0" x2="0" y2="1"><stop offset="0.55" stop-color="{top}"/>'
             f'<stop offset="1" stop-color="{foot}"/></linearGradient></defs>'
             f'<path d="{d}" fill="{fill}"/>'
             f'<path d="{d}" fill="url(#f)" transform="translate(0 8)"/>'
             f'<rect x="0" y="120" width="512" height="20" fill="{foot}"/>')
    return svg(512, 140, inner)


def meadow_patch(colour):
    # A soft blob of lighter or darker grass on the meadow (drawn in its colour: untinted pictures
    # are the cheapest to draw).
    return svg(256, 96, '<path d="M20 60 C10 30 60 14 110 22 C150 6 220 12 238 40 C256 66 220 88 170 82 '
                        f'C130 92 70 92 40 80 C28 76 22 70 20 60 Z" fill="{colour}"/>')


def tree(kind):
    if kind == 0:  # round tree
        inner = (f'<ellipse cx="80" cy="208" rx="46" ry="10" fill="#000" opacity="0.16"/>'
                 f'<rect x="70" y="130" width="20" height="78" rx="8" fill="#8A5A32"/>'
                 f'<circle cx="80" cy="92" r="64" fill="#3E8E52"/><circle cx="72" cy="84" r="56" fill="#57A86A"/>'
                 f'<circle cx="56" cy="64" r="16" fill="#7BC48A" opacity="0.8"/>'
                 f'<circle cx="108" cy="100" r="7" fill="#E5484D"/><circle cx="58" cy="118" r="7" fill="#E5484D"/><circle cx="94" cy="56" r="7" fill="#E5484D"/>')
        return svg(160, 220, inner)
    if kind == 1:  # pine
        inner = (f'<ellipse cx="64" cy="226" rx="40" ry="9" fill="#000" opacity="0.16"/>'
                 f'<rect x="56" y="180" width="16" height="46" rx="6" fill="#8A5A32"/>'
                 f'<path d="M64 10 L112 90 L92 90 L122 146 L96 146 L124 196 L4 196 L32 146 L6 146 L36 90 L16 90 Z" fill="#2F7A4B" stroke="#2F7A4B" stroke-width="10" stroke-linejoin="round"/>'
                 f'<path d="M64 20 L96 84 L64 74 Z M64 96 L104 150 L64 140 Z M64 150 L110 196 L64 190 Z" fill="#3F9460"/>')
        return svg(128, 240, inner)
    # bush
    inner = (f'<ellipse cx="80" cy="92" rx="70" ry="10" fill="#000" opacity="0.15"/>'
             f'<circle cx="44" cy="64" r="32" fill="#4F9E5E"/><circle cx="80" cy="50" r="40" fill="#5BAE6A"/><circle cx="118" cy="66" r="30" fill="#4F9E5E"/>'
             f'<rect x="20" y="60" width="120" height="32" rx="16" fill="#4F9E5E"/>'
             f'<circle cx="70" cy="36" r="12" fill="#7BC48A" opacity="0.8"/>'
             f'<circle cx="40" cy="58" r="6" fill="#FFF6E0"/><circle cx="100" cy="48" r="6" fill="#FFD966"/><circle cx="120" cy="70" r="6" fill="#F27CA8"/>')
    return svg(160, 104, inner)


def flower(colour):
    petals = "".join(f'<circle cx="{32 + 12 * math.cos(a):.1f}" cy="{26 + 12 * math.sin(a):.1f}" r="9" fill="{colour}"/>'
                     for a in [i * 2 * math.pi / 5 - math.pi / 2 for i in range(5)])
    inner = (f'<path d="M32 36 Q30 50 34 62" stroke="#3E8E52" stroke-width="4" fill="none" stroke-linecap="round"/>'
             f'<ellipse cx="40" cy="52" rx="8" ry="4" fill="#57A86A" transform="rotate(-30 40 52)"/>'
             + petals + f'<circle cx="32" cy="26" r="7" fill="{GOLD}"/>')
    return svg(64, 64, inner)


def tuft():
    inner = ('<path d="M10 40 Q14 18 20 8 Q22 24 24 40 Z" fill="#6FB85E"/><path d="M22 40 Q28 12 38 2 Q36 24 34 40 Z" fill="#7CC46A"/>'
             '<path d="M32 40 Q40 20 52 14 Q44 28 44 40 Z" fill="#6FB85E"/>')
    return svg(60, 44, inner)


def rock():
    inner = ('<ellipse cx="48" cy="58" rx="42" ry="8" fill="#000" opacity="0.15"/>'
             '<path d="M10 56 C6 34 24 16 44 18 C64 12 86 28 86 50 C86 58 78 60 48 60 C22 60 12 60 10 56 Z" fill="#A7A9B8"/>'
             '<path d="M20 40 C24 28 36 22 48 24" stroke="#D2D4DF" stroke-width="6" fill="none" stroke-linecap="round"/>')
    return svg(96, 68, inner)


def pond():
    inner = ('<ellipse cx="200" cy="110" rx="190" ry="92" fill="#6FB85E"/>'
             '<ellipse cx="200" cy="104" rx="176" ry="80" fill="#5AAFE0"/>'
             '<ellipse cx="200" cy="98" rx="160" ry="66" fill="#7CC6F0"/>'
             '<path d="M90 86 Q120 76 150 86 M230 120 Q260 110 290 120" stroke="#fff" stroke-width="6" fill="none" stroke-linecap="round" opacity="0.8"/>'
             '<ellipse cx="290" cy="80" rx="26" ry="12" fill="#4C915A"/><path d="M290 80 L312 72" stroke="#7CC6F0" stroke-width="6"/>'
             '<circle cx="284" cy="76" r="6" fill="#F27CA8"/>'
             '<ellipse cx="130" cy="124" rx="20" ry="9" fill="#4C915A"/>')
    return svg(400, 210, inner)


def house(roof, wall):
    inner = (f'<ellipse cx="100" cy="190" rx="88" ry="10" fill="#000" opacity="0.16"/>'
             f'<rect x="28" y="88" width="144" height="100" rx="10" fill="{wall}"/>'
             f'<rect x="28" y="88" width="144" height="22" fill="{shade(wall, 0.9)}"/>'
             f'<path d="M14 96 L100 20 L186 96 Z" fill="{roof}" stroke="{roof}" stroke-width="14" stroke-linejoin="round"/>'
             f'<path d="M36 86 L100 30 L120 48" fill="none" stroke="{shade(roof, 1.3)}" stroke-width="7" stroke-linecap="round"/>'
             f'<rect x="84" y="126" width="34" height="62" rx="10" fill="#8A5A32"/><circle cx="110" cy="158" r="4" fill="{GOLD}"/>'
             f'<rect x="44" y="118" width="28" height="28" rx="6" fill="#BFE6FA" stroke="#fff" stroke-width="5"/>'
             f'<rect x="130" y="118" width="28" height="28" rx="6" fill="#BFE6FA" stroke="#fff" stroke-width="5"/>'
             f'<rect x="134" y="30" width="20" height="40" rx="4" fill="#B07A4A"/>')
    return svg(200, 204, inner)


def bank():
    # The treasure house beside the finish: a little bank with a coin on its roof.
    cols = "".join(f'<rect x="{x}" y="96" width="18" height="78" rx="5" fill="#FFFFFF"/>' for x in (44, 84, 124, 164))
    inner = (f'<ellipse cx="120" cy="204" rx="110" ry="12" fill="#000" opacity="0.16"/>'
             f'<rect x="26" y="172" width="188" height="24" rx="8" fill="#D9C8A9"/>'
             f'<rect x="34" y="88" width="172" height="90" rx="6" fill="#F2E6CF"/>' + cols +
             f'<path d="M16 92 L120 30 L224 92 Z" fill="#8E6BBF" stroke="#8E6BBF" stroke-width="12" stroke-linejoin="round"/>'
             f'<rect x="20" y="86" width="200" height="14" rx="6" fill="#6F52A0"/>'
             + coin(120, 28, 24) +
             f'<rect x="102" y="132" width="36" height="42" rx="14" fill="#8A5A32"/>')
    return svg(240, 220, inner)


def windmill():
    inner = (f'<ellipse cx="90" cy="250" rx="60" ry="10" fill="#000" opacity="0.16"/>'
             f'<path d="M60 250 L72 100 L108 100 L120 250 Z" fill="#F2E6CF"/><path d="M60 250 L72 100 L84 100 L78 250 Z" fill="#E3D2B3"/>'
             f'<path d="M64 104 L90 70 L116 104 Z" fill="#E5484D" stroke="#E5484D" stroke-width="8" stroke-linejoin="round"/>'
             f'<rect x="80" y="200" width="20" height="50" rx="8" fill="#8A5A32"/>'
             f'<g transform="translate(90 100) rotate(20)">'
             + "".join(f'<g transform="rotate({a})"><rect x="-5" y="-86" width="10" height="86" fill="#8A5A32"/>'
                       f'<rect x="5" y="-82" width="26" height="62" rx="4" fill="#FFF6E0" stroke="#C9B28A" stroke-width="3"/></g>' for a in (0, 90, 180, 270))
             + f'</g><circle cx="90" cy="100" r="10" fill="#8A5A32"/>')
    return svg(180, 264, inner)


def fence():
    posts = "".join(f'<rect x="{x}" y="10" width="14" height="54" rx="5" fill="#D9A06B"/><path d="M{x} 16 L{x + 7} 6 L{x + 14} 16 Z" fill="#D9A06B"/>'
                    for x in (8, 58, 108, 158))
    inner = (f'<rect x="4" y="24" width="176" height="10" rx="4" fill="#B07A4A"/><rect x="4" y="44" width="176" height="10" rx="4" fill="#B07A4A"/>'
             + posts)
    return svg(184, 70, inner)


def mushroom():
    inner = ('<ellipse cx="32" cy="58" rx="22" ry="5" fill="#000" opacity="0.15"/>'
             '<rect x="22" y="30" width="20" height="28" rx="8" fill="#FFF6E0"/>'
             '<path d="M4 34 C4 6 60 6 60 34 Z" fill="#E5484D"/>'
             '<circle cx="20" cy="22" r="5" fill="#fff"/><circle cx="40" cy="16" r="4" fill="#fff"/><circle cx="46" cy="28" r="3" fill="#fff"/>')
    return svg(64, 64, inner)


def sun():
    rays = "".join(f'<rect x="118" y="6" width="20" height="44" rx="10" fill="#FFD966" transform="rotate({a} 128 128)"/>' for a in range(0, 360, 30))
    inner = (rays + '<circle cx="128" cy="128" r="70" fill="#FFC83D"/><circle cx="128" cy="128" r="58" fill="#FFD966"/>'
             '<circle cx="104" cy="104" r="16" fill="#fff" opacity="0.5"/>')
    return svg(256, 256, inner)


def hint_swipe():
    # A hand swiping sideways between two arrows: the customisation window's swipe hint.
    inner = (f'<path d="M30 70 L60 46 L60 60 L100 60 L100 80 L60 80 L60 94 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M226 70 L196 46 L196 60 L156 60 L156 80 L196 80 L196 94 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M116 150 L116 72 Q116 58 128 58 Q140 58 140 72 L140 112 L144 104 Q150 94 160 100 L162 106 Q170 98 178 106 L180 112 '
             f'Q188 106 194 116 L194 150 Q194 186 164 196 L140 196 Q124 190 112 172 L96 146 Q90 132 102 130 Q110 130 116 140 Z" '
             f'fill="#FFE0BD" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    return svg(256, 210, inner)


def main():
    for name, (colour, icon) in TILES.items():
        write(f"tile_{name}", tile(colour, ICONS[icon], chequer_rim() if name == "finish" else None))
    write("tile_stop_ring", compulsory_ring())
    write("stop_badge", stop_badge_svg())
    write("stop_sign", stop_sign())
    write("path_stone", stone())
    write("pin_base", pin_base())
    write("pin_face", pin_face())
    write("pin_outline", pin_outline())
    write("shadow", shadow())
    write("turn_ring", turn_ring())
    write("meadow_light", meadow_patch("#A9DC96"))
    write("meadow_dark", meadow_patch("#94CC80"))
    for k in range(3):
        write(f"cloud_{k}", cloud(k))
    for k in range(2):
        write(f"hills_{k}", hills(k))
    for k, n in enumerate(("tree_round", "tree_pine", "bush")):
        write(n, tree(k))
    for n, c in (("flower_pink", "#F27CA8"), ("flower_white", "#FFFFFF"), ("flower_blue", "#7CB7F0")):
        write(n, flower(c))
    write("grass_tuft", tuft())
    write("rock", rock())
    write("pond", pond())
    write("house_red", house("#E5484D", "#FFF6E0"))
    write("house_blue", house("#3C8DDB", "#FDE9C9"))
    write("bank", bank())
    write("windmill", windmill())
    write("fence", fence())
    write("mushroom", mushroom())
    write("sun", sun())
    write("hint_swipe", hint_swipe())


if __name__ == "__main__":
    main()
