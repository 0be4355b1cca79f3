#!/usr/bin/env python3
"""Draws the character parts as SVG into content/art: bodies (body_NN.svg, 512 x 512, in greys so
the game's tint gives them their colour), eyes (eyes_NN.svg, 320 x 150) and mouths (mouth_NN.svg,
256 x 128), both drawn in their own colours and never tinted.

The three frames line up on the body's frame: the eyes frame is centred at (256, 205) and the mouth
frame at (256, 340) of the body's 512 x 512 picture (y down). Every body covers the face area
x 96..416, y 130..404, so any eyes and mouth fit any body.

    python3 content/art/src/characters.py        # rewrites the part pictures
"""
import math

from svgkit import GOLD, GOLD_DARK, INK, WHITE, svg, write

# Body greys: the tint multiplies them, so white shows the pure colour.
LIGHT, BASE, SHADE, DARK, DEEP = "#FFFFFF", "#E9E9E9", "#C9C9C9", "#ABABAB", "#8E8E8E"
# Face colours.
MOUTH, TONGUE, TEETH = "#7A2E3B", "#F27C95", "#FFFFFF"
BLUSH, PINK = "#FF8FA3", "#F25C8A"
SKY, ORANGE, PURPLE = "#3C8DDB", "#F2913D", "#8E6BBF"


# ----------------------------------------------------------------------------------------------
# Bodies


def body_svg(sil, behind="", details="", highlight=(170, 150, 70, 44, -30)):
    """sil: shapes (no fill) whose union is the body; behind: drawn before it; details: after."""
    s = "\n".join(sil)
    hx, hy, hrx, hry, ha = highlight
    inner = f"""<defs><clipPath id="s">{s}</clipPath></defs>
{behind}
<g fill="{SHADE}">{s}</g>
<g clip-path="url(#s)">
  <g fill="{BASE}" transform="translate(-16,-20)">{s}</g>
  <ellipse cx="{hx}" cy="{hy}" rx="{hrx}" ry="{hry}" fill="{LIGHT}" opacity="0.9" transform="rotate({ha} {hx} {hy})"/>
</g>
{details}"""
    return svg(512, 512, inner)


def feet(y=468, dx=78, rx=56, ry=28, fill=DARK):
    return (f'<ellipse cx="{256 - dx}" cy="{y}" rx="{rx}" ry="{ry}" fill="{fill}"/>'
            f'<ellipse cx="{256 + dx}" cy="{y}" rx="{rx}" ry="{ry}" fill="{fill}"/>')


def arms(y=318, x=62, rx=34, ry=56, a=24, fill=SHADE):
    return (f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{fill}" transform="rotate({a} {x} {y})"/>'
            f'<ellipse cx="{512 - x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{fill}" transform="rotate({-a} {512 - x} {y})"/>')


def rounded_poly(points, r):
    """A closed path through the points with each corner rounded by about r."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v0 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l0, l2 = math.hypot(*v0), math.hypot(*v2)
        k0, k2 = min(r, l0 / 2) / l0, min(r, l2 / 2) / l2
        a = (p1[0] + v0[0] * k0, p1[1] + v0[1] * k0)
        b = (p1[0] + v2[0] * k2, p1[1] + v2[1] * k2)
        d.append(("M" if i == 0 else "L") + f"{a[0]:.1f} {a[1]:.1f} Q{p1[0]:.1f} {p1[1]:.1f} {b[0]:.1f} {b[1]:.1f}")
    return '<path d="' + " ".join(d) + ' Z"/>'


def bodies():
    out = []
    # 0 Ball: a round friend with little arms and feet.
    out.append(body_svg(['<circle cx="256" cy="282" r="196"/>'], behind=feet() + arms()))
    # 1 Bean: a tall egg.
    out.append(body_svg(['<ellipse cx="256" cy="268" rx="168" ry="214"/>'],
                        behind=feet(476, 64, 50, 24) + arms(330, 88, 30, 50, 18), highlight=(180, 130, 56, 40, -25)))
    # 2 Cat: pointed ears and a curly tail.
    ear_l = rounded_poly([(92, 210), (108, 34), (236, 112)], 34)
    ear_r = rounded_poly([(420, 210), (404, 34), (276, 112)], 34)
    tail = f'<path d="M420 420 C520 400 520 280 470 250" fill="none" stroke="{SHADE}" stroke-width="34" stroke-linecap="round"/>'
    out.append(body_svg(['<circle cx="256" cy="290" r="188"/>', ear_l, ear_r], behind=tail + feet(470, 80, 54, 26),
                        details=f'<path d="M124 168 L130 76 L196 122 Z" fill="{DARK}" stroke="{DARK}" stroke-width="16" stroke-linejoin="round" opacity="0.8"/>'
                                f'<path d="M388 168 L382 76 L316 122 Z" fill="{DARK}" stroke="{DARK}" stroke-width="16" stroke-linejoin="round" opacity="0.8"/>',
                        highlight=(160, 200, 60, 40, -30)))
    # 3 Bunny: long ears.
    out.append(body_svg(['<ellipse cx="256" cy="300" rx="200" ry="182"/>',
                         '<ellipse cx="178" cy="108" rx="44" ry="104" transform="rotate(-12 178 108)"/>',
                         '<ellipse cx="334" cy="108" rx="44" ry="104" transform="rotate(12 334 108)"/>'],
                        behind=feet(472, 92, 62, 26) + arms(330, 64, 30, 48, 20),
                        details=f'<ellipse cx="180" cy="104" rx="20" ry="74" fill="{DARK}" opacity="0.7" transform="rotate(-12 180 104)"/>'
                                f'<ellipse cx="332" cy="104" rx="20" ry="74" fill="{DARK}" opacity="0.7" transform="rotate(12 332 104)"/>',
                        highlight=(150, 220, 60, 40, -30)))
    # 4 Bear: round ears.
    out.append(body_svg(['<circle cx="256" cy="290" r="192"/>', '<circle cx="110" cy="128" r="62"/>',
                         '<circle cx="402" cy="128" r="62"/>'], behind=feet() + arms(330),
                        details=f'<circle cx="112" cy="130" r="32" fill="{DARK}" opacity="0.75"/>'
                                f'<circle cx="400" cy="130" r="32" fill="{DARK}" opacity="0.75"/>',
                        highlight=(170, 190, 60, 38, -30)))
    # 5 Monster: a soft square with two horns.
    horn_l = f'<path d="M150 120 C120 70 120 36 150 14 C168 56 196 82 214 104 Z" fill="{DARK}"/>'
    horn_r = f'<path d="M362 120 C392 70 392 36 362 14 C344 56 316 82 298 104 Z" fill="{DARK}"/>'
    out.append(body_svg([rounded_poly([(62, 96), (450, 96), (468, 470), (44, 470)], 120)],
                        behind=horn_l + horn_r + feet(474, 100, 58, 24), highlight=(150, 170, 64, 40, -20)))
    # 6 Bug: antennae with bobbles.
    ant = (f'<path d="M196 110 C180 60 150 40 120 36" fill="none" stroke="{DARK}" stroke-width="14" stroke-linecap="round"/>'
           f'<path d="M316 110 C332 60 362 40 392 36" fill="none" stroke="{DARK}" stroke-width="14" stroke-linecap="round"/>'
           f'<circle cx="116" cy="36" r="26" fill="{SHADE}"/><circle cx="396" cy="36" r="26" fill="{SHADE}"/>'
           f'<circle cx="108" cy="28" r="9" fill="{LIGHT}"/><circle cx="388" cy="28" r="9" fill="{LIGHT}"/>')
    spots = (f'<circle cx="92" cy="340" r="16" fill="{DARK}" opacity="0.55"/><circle cx="420" cy="340" r="16" fill="{DARK}" opacity="0.55"/>'
             f'<circle cx="116" cy="410" r="11" fill="{DARK}" opacity="0.55"/><circle cx="396" cy="410" r="11" fill="{DARK}" opacity="0.55"/>')
    out.append(body_svg(['<ellipse cx="256" cy="292" rx="198" ry="188"/>'], behind=ant + feet(472, 70, 44, 24) + arms(320, 66, 28, 46, 30),
                        details=spots, highlight=(170, 180, 62, 40, -30)))
    # 7 Ghost: a dome with a wavy hem.
    hem = "M58 280 C58 150 150 60 256 60 C362 60 454 150 454 280 L454 448 " \
          "C430 488 400 488 378 454 C356 488 320 488 298 454 C276 488 236 488 214 454 " \
          "C192 488 156 488 134 454 C112 488 78 488 58 448 Z"
    out.append(body_svg([f'<path d="{hem}"/>'], behind=arms(300, 56, 30, 52, 40), highlight=(170, 150, 64, 40, -30)))
    # 8 Fluffy: a cloud of puffs.
    puffs = [(256, 290, 170), (120, 210, 84), (190, 130, 90), (300, 110, 96), (396, 190, 92), (430, 300, 78),
             (400, 400, 80), (300, 440, 82), (190, 440, 82), (96, 380, 82), (74, 290, 70)]
    out.append(body_svg([f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in puffs], behind=feet(486, 70, 46, 20),
                        highlight=(180, 120, 56, 36, -20)))
    # 9 Dino: back plates and a tail.
    plates = "".join(f'<path d="M{x - 30} {y + 30} L{x} {y - 34} L{x + 30} {y + 30} Z" fill="{DARK}" stroke="{DARK}" stroke-width="14" stroke-linejoin="round"/>'
                     for x, y in [(164, 86), (256, 56), (348, 86)])
    tail = f'<path d="M400 400 C470 420 500 380 506 330 C470 360 440 360 410 350 Z" fill="{SHADE}"/>'
    out.append(body_svg(['<ellipse cx="256" cy="286" rx="184" ry="200"/>'], behind=plates + tail + feet(474, 76, 56, 26) + arms(330, 78, 28, 44, 30),
                        details=f'<ellipse cx="256" cy="408" rx="110" ry="62" fill="{LIGHT}" opacity="0.55"/>',
                        highlight=(170, 160, 56, 40, -25)))
    # 10 Owl: ear tufts, wings and a feathered tummy.
    tuft_l = rounded_poly([(74, 150), (86, 38), (200, 96)], 24)
    tuft_r = rounded_poly([(438, 150), (426, 38), (312, 96)], 24)
    wings = (f'<path d="M70 220 C20 300 30 400 90 430 C100 360 100 290 70 220 Z" fill="{DARK}"/>'
             f'<path d="M442 220 C492 300 482 400 422 430 C412 360 412 290 442 220 Z" fill="{DARK}"/>')
    scallops = "".join(f'<path d="M{x - 22} {y} Q{x} {y + 22} {x + 22} {y}" fill="none" stroke="{SHADE}" stroke-width="8" stroke-linecap="round"/>'
                       for x, y in [(214, 418), (256, 418), (298, 418), (235, 444), (277, 444)])
    out.append(body_svg(['<ellipse cx="256" cy="290" rx="190" ry="196"/>', tuft_l, tuft_r],
                        behind=feet(480, 60, 40, 18, DEEP),
                        details=wings + f'<ellipse cx="256" cy="424" rx="96" ry="50" fill="{LIGHT}" opacity="0.6"/>' + scallops,
                        highlight=(170, 190, 56, 36, -25)))
    # 11 Robot: a rounded box with an antenna and bolts.
    antenna = (f'<rect x="246" y="34" width="20" height="70" rx="10" fill="{DARK}"/>'
               f'<circle cx="256" cy="34" r="28" fill="{SHADE}"/><circle cx="248" cy="26" r="9" fill="{LIGHT}"/>')
    bolts = (f'<rect x="22" y="240" width="44" height="100" rx="20" fill="{DARK}"/>'
             f'<rect x="446" y="240" width="44" height="100" rx="20" fill="{DARK}"/>')
    legs = (f'<rect x="150" y="440" width="70" height="50" rx="16" fill="{DARK}"/>'
            f'<rect x="292" y="440" width="70" height="50" rx="16" fill="{DARK}"/>')
    panel = (f'<rect x="196" y="408" width="120" height="36" rx="14" fill="{SHADE}"/>'
             f'<circle cx="222" cy="426" r="8" fill="{LIGHT}"/><circle cx="256" cy="426" r="8" fill="{DARK}"/><circle cx="290" cy="426" r="8" fill="{LIGHT}"/>')
    out.append(body_svg(['<rect x="58" y="96" width="396" height="362" rx="90"/>'], behind=antenna + bolts + legs,
                        details=panel, highlight=(150, 150, 66, 30, -15)))
    # 12 Drop: a jelly drop with a wobbly foot.
    drop = "M256 30 C300 110 460 220 460 320 C460 420 380 480 256 480 C132 480 52 420 52 320 C52 220 212 110 256 30 Z"
    drips = (f'<ellipse cx="130" cy="470" rx="44" ry="20" fill="{SHADE}"/><ellipse cx="380" cy="474" rx="52" ry="20" fill="{SHADE}"/>'
             f'<circle cx="450" cy="460" r="14" fill="{SHADE}"/>')
    out.append(body_svg([f'<path d="{drop}"/>'], behind=drips, highlight=(180, 200, 48, 70, -30),
                        details=f'<circle cx="150" cy="300" r="14" fill="{LIGHT}" opacity="0.8"/>'))
    return out


# ----------------------------------------------------------------------------------------------
# Eyes: 320 x 150, the pair centred at (160, 75).

L, R, Y = 104, 216, 78


def eye_pair(fn, **kw):
    return fn(L, Y, **kw) + fn(R, Y, **kw)


def dot(x, y, r=24, fill=INK, spark=True):
    s = f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}"/>'
    if spark:
        s += f'<circle cx="{x - r * 0.35:.1f}" cy="{y - r * 0.38:.1f}" r="{r * 0.3:.1f}" fill="{WHITE}"/>'
    return s


def sclera(x, y, rx, ry, px=0.0, py=0.0, pr=None, iris=None, stroke=True):
    pr = pr or min(rx, ry) * 0.55
    s = f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{WHITE}"' + (f' stroke="{INK}" stroke-width="5"' if stroke else "") + "/>"
    cx, cy = x + px * (rx - pr), y + py * (ry - pr)
    if iris:
        s += f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{pr * 1.35:.1f}" fill="{iris}"/>'
    s += f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{pr:.1f}" fill="{INK}"/>'
    s += f'<circle cx="{cx - pr * 0.35:.1f}" cy="{cy - pr * 0.4:.1f}" r="{pr * 0.33:.1f}" fill="{WHITE}"/>'
    return s


def arc(x, y, w=30, h=18, up=True, sw=12, color=INK):
    d = f"M{x - w} {y + (h if up else -h) / 2} Q{x} {y - h * 1.5 if up else y + h * 1.5} {x + w} {y + (h if up else -h) / 2}"
    return f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{sw}" stroke-linecap="round"/>'


def brow(x, y, tilt=0, w=30, sw=10):
    return (f'<path d="M{x - w} {y + tilt} Q{x} {y - 10} {x + w} {y - tilt}" fill="none" stroke="{INK}" '
            f'stroke-width="{sw}" stroke-linecap="round"/>')


def blush(y=128, dx=118, op=0.55):
    return (f'<ellipse cx="{160 - dx}" cy="{y}" rx="26" ry="14" fill="{BLUSH}" opacity="{op}"/>'
            f'<ellipse cx="{160 + dx}" cy="{y}" rx="26" ry="14" fill="{BLUSH}" opacity="{op}"/>')


def star(x, y, r, fill, stroke):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    return (f'<path d="M' + " L".join(f"{px:.1f} {py:.1f}" for px, py in pts) +
            f' Z" fill="{fill}" stroke="{stroke}" stroke-width="5" stroke-linejoin="round"/>')


def heart(x, y, s, fill):
    return (f'<path d="M{x} {y + s * 0.9} C{x - s * 1.4} {y} {x - s} {y - s * 0.9} {x} {y - s * 0.35} '
            f'C{x + s} {y - s * 0.9} {x + s * 1.4} {y} {x} {y + s * 0.9} Z" fill="{fill}"/>'
            f'<circle cx="{x - s * 0.45:.1f}" cy="{y - s * 0.35:.1f}" r="{s * 0.16:.1f}" fill="{WHITE}" opacity="0.8"/>')


def eyes():
    e = []
    e.append(eye_pair(dot))                                                          # 0 shiny dots
    e.append(eye_pair(lambda x, y: sclera(x, y, 36, 42, 0.2, 0.25)))                 # 1 round eyes
    e.append(eye_pair(lambda x, y: arc(x, y + 6, 32, 20)))                           # 2 happy arcs
    e.append(eye_pair(lambda x, y: sclera(x, y, 34, 30, 0, 0.4) +                   # 3 sleepy lids
                      f'<path d="M{x - 38} {y - 2} Q{x} {y - 46} {x + 38} {y - 2} Z" fill="{INK}"/>'))
    e.append(dot(L, Y, 26) + arc(R, Y + 6, 30, 18))                                  # 4 wink
    e.append(eye_pair(lambda x, y: f'<ellipse cx="{x}" cy="{y}" rx="34" ry="44" fill="{INK}"/>'  # 5 sparkly
                      f'<ellipse cx="{x}" cy="{y + 18}" rx="24" ry="20" fill="#4A5F9A"/>'
                      f'<circle cx="{x - 12}" cy="{y - 16}" r="13" fill="{WHITE}"/><circle cx="{x + 14}" cy="{y + 18}" r="6" fill="{WHITE}"/>'))
    e.append(eye_pair(lambda x, y: star(x, y, 40, GOLD, GOLD_DARK)))                 # 6 star eyes
    e.append(eye_pair(lambda x, y: heart(x, y, 36, PINK)))                           # 7 heart eyes
    e.append(sclera(160, 76, 58, 56, 0.1, 0.2, 26, iris="#5BB56A"))                  # 8 one big eye
    e.append(sclera(92, 86, 28, 30, 0, 0.3) + sclera(228, 86, 28, 30, 0, 0.3) +     # 9 three eyes
             sclera(160, 44, 26, 28, 0, 0.3))
    e.append(eye_pair(lambda x, y: dot(x, y, 16)) +                                  # 10 round glasses
             f'<circle cx="{L}" cy="{Y}" r="46" fill="{WHITE}" fill-opacity="0.35" stroke="{INK}" stroke-width="10"/>'
             f'<circle cx="{R}" cy="{Y}" r="46" fill="{WHITE}" fill-opacity="0.35" stroke="{INK}" stroke-width="10"/>'
             f'<path d="M150 72 Q160 62 170 72" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>')
    e.append(f'<path d="M46 52 L274 52 C280 52 282 58 280 66 C272 110 244 122 220 122 C196 122 178 100 168 76 '  # 11 sunglasses
             f'L152 76 C142 100 124 122 100 122 C76 122 48 110 40 66 C38 58 40 52 46 52 Z" fill="{INK}"/>'
             f'<path d="M66 66 L110 66 L80 104 Z" fill="{WHITE}" opacity="0.35"/><path d="M180 66 L224 66 L194 104 Z" fill="{WHITE}" opacity="0.35"/>')
    e.append(eye_pair(lambda x, y: sclera(x, y, 34, 38, 0.85, 0.1)))                 # 12 looking aside
    e.append(eye_pair(lambda x, y: sclera(x, y + 6, 32, 36, 0, -0.8)) +              # 13 looking up
             brow(L, 18, 6) + brow(R, 18, -6))
    e.append(eye_pair(lambda x, y: sclera(x, y + 4, 38, 42, 0, 0, 11)) +             # 14 surprised
             brow(L, 14, 0, 26) + brow(R, 14, 0, 26))
    e.append(eye_pair(lambda x, y: dot(x, y + 10, 22)) +                             # 15 determined
             f'<path d="M66 40 L136 58" stroke="{INK}" stroke-width="13" stroke-linecap="round"/>'
             f'<path d="M254 40 L184 58" stroke="{INK}" stroke-width="13" stroke-linecap="round"/>')
    e.append(eye_pair(lambda x, y: f'<path d="M{x - 42} {y} Q{x} {y - 44} {x + 42} {y} Q{x} {y + 44} {x - 42} {y} Z" '  # 16 cat eyes
                      f'fill="#C6E86A" stroke="{INK}" stroke-width="6"/>'
                      f'<ellipse cx="{x}" cy="{y}" rx="8" ry="24" fill="{INK}"/><circle cx="{x - 14}" cy="{y - 10}" r="6" fill="{WHITE}"/>'))
    e.append(sclera(96, 84, 30, 32, 0.5, 0.5) + sclera(216, 72, 46, 48, -0.4, 0.6))  # 17 googly
    e.append(eye_pair(lambda x, y: dot(x, y + 6, 26)) +                              # 18 lashes
             "".join(f'<path d="M{x + dx} {Y - 16} L{x + dx * 1.5} {Y - 36}" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                     for x in (L, R) for dx in (-18, 0, 18)))
    e.append(eye_pair(lambda x, y: arc(x, y - 4, 30, 18, up=False)) +                # 19 closed, content
             "".join(f'<path d="M{x + dx} {Y + 14} L{x + dx * 1.4} {Y + 30}" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
                     for x in (L, R) for dx in (-20, 20)) + blush(120))
    e.append(eye_pair(lambda x, y: f'<circle cx="{x}" cy="{y}" r="38" fill="{WHITE}" stroke="{INK}" stroke-width="5"/>'  # 20 dizzy
                      f'<path d="M{x} {y} m-4 0 a4 4 0 1 1 8 0 a10 10 0 1 1 -20 0 a16 16 0 1 1 32 0 a22 22 0 1 1 -44 0" '
                      f'fill="none" stroke="{PURPLE}" stroke-width="6" stroke-linecap="round"/>'))
    e.append(dot(70, 80, 15) + dot(250, 80, 15))                                     # 21 tiny, wide apart
    e.append(f'<path d="M20 60 C60 30 120 44 160 56 C200 44 260 30 300 60 C300 100 280 120 240 118 '  # 22 hero mask
             f'C210 116 180 100 160 96 C140 100 110 116 80 118 C40 120 20 100 20 60 Z" fill="{SKY}"/>'
             + eye_pair(lambda x, y: f'<ellipse cx="{x}" cy="{y + 2}" rx="26" ry="20" fill="{WHITE}"/>' + dot(x + 2, y + 4, 12, spark=True)))
    e.append(f'<rect x="10" y="62" width="300" height="18" rx="9" fill="{ORANGE}"/>'  # 23 goggles
             + eye_pair(lambda x, y: f'<circle cx="{x}" cy="{y}" r="48" fill="{ORANGE}"/>'
                        f'<circle cx="{x}" cy="{y}" r="36" fill="#BFE6FA"/>' + dot(x, y + 2, 16)
                        + f'<path d="M{x - 22} {y - 18} Q{x - 10} {y - 28} {x + 4} {y - 28}" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round"/>'))
    e.append(dot(L, Y + 4, 22) + sclera(R, Y, 34, 36, 0, 0.2) +                      # 24 monocle
             f'<circle cx="{R}" cy="{Y}" r="46" fill="none" stroke="{GOLD_DARK}" stroke-width="9"/>'
             f'<path d="M{R + 36} {Y + 30} Q{R + 60} {Y + 60} {R + 50} 146" fill="none" stroke="{GOLD_DARK}" stroke-width="5"/>'
             + brow(L, 34, 4))
    e.append(eye_pair(lambda x, y: f'<ellipse cx="{x}" cy="{y}" rx="36" ry="42" fill="{INK}"/>'  # 25 teary sparkle
                      f'<circle cx="{x - 12}" cy="{y - 14}" r="14" fill="{WHITE}"/><circle cx="{x + 12}" cy="{y + 2}" r="8" fill="{WHITE}"/>'
                      f'<circle cx="{x - 6}" cy="{y + 22}" r="5" fill="{WHITE}"/>'
                      f'<path d="M{x - 34} {y + 30} Q{x} {y + 50} {x + 34} {y + 30}" fill="none" stroke="#8FD3F4" stroke-width="7" stroke-linecap="round"/>'))
    e.append(eye_pair(lambda x, y: dot(x, y - 6, 24)) +                              # 26 freckles
             "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="#C9835A"/>' for x, y in
                     [(66, 120), (82, 132), (96, 118), (224, 118), (238, 132), (254, 120)]))
    e.append(eye_pair(lambda x, y: f'<rect x="{x - 40}" y="{y - 26}" width="80" height="52" rx="16" fill="{INK}"/>'  # 27 screen eyes
                      f'<rect x="{x - 26}" y="{y - 14}" width="52" height="28" rx="10" fill="#5CE1E6"/>'
                      f'<rect x="{x - 18}" y="{y - 8}" width="16" height="8" rx="4" fill="{WHITE}"/>'))
    e.append(sclera(L, Y + 6, 30, 36, 0.3, 0) + sclera(R, Y, 34, 42, 0.3, 0) +       # 28 curious brow
             brow(L, 30, 0, 26) + f'<path d="M186 18 Q216 -2 250 14" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>')
    e.append(eye_pair(lambda x, y: sclera(x, y, 36, 40, 0, 0.2, 16, iris=SKY)))      # 29 blue eyes
    e.append(eye_pair(lambda x, y: dot(x, y + 2, 18)) +                              # 30 square glasses
             f'<rect x="{L - 50}" y="{Y - 38}" width="100" height="76" rx="18" fill="{WHITE}" fill-opacity="0.3" stroke="{PURPLE}" stroke-width="11"/>'
             f'<rect x="{R - 50}" y="{Y - 38}" width="100" height="76" rx="18" fill="{WHITE}" fill-opacity="0.3" stroke="{PURPLE}" stroke-width="11"/>'
             f'<path d="M154 70 L166 70" stroke="{PURPLE}" stroke-width="11" stroke-linecap="round"/>')
    e.append(eye_pair(lambda x, y: sclera(x, y, 36, 30, -0.9, 0.3) +                 # 31 sly glance
                      f'<path d="M{x - 40} {y - 4} Q{x} {y - 40} {x + 40} {y - 4} L{x + 40} {y - 10} Q{x} {y - 50} {x - 40} {y - 10} Z" fill="{INK}"/>'
                      f'<path d="M{x - 38} {y - 2} L{x + 38} {y - 2}" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'))
    e.append(eye_pair(lambda x, y: f'<path d="M{x - 30} {y} L{x + 30} {y}" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>')  # 32 relaxed
             + blush(112, 112, 0.6))
    e.append(eye_pair(lambda x, y: heart(x, y + 2, 50, PINK) + dot(x, y, 14, spark=True)) +  # 33 heart glasses
             f'<path d="M146 66 Q160 56 174 66" fill="none" stroke="{PINK}" stroke-width="10" stroke-linecap="round"/>')
    # Drawn a little larger than laid out above: faces read better on the small board figures.
    return [svg(320, 150, f'<g transform="translate(160 75) scale(1.12) translate(-160 -75)">{s}</g>') for s in e]


# ----------------------------------------------------------------------------------------------
# Mouths: 256 x 128, centred at (128, 64).

C = 128


def mouths():
    m = []
    line = f'stroke="{INK}" stroke-width="12" stroke-linecap="round" fill="none"'
    m.append(f'<path d="M78 50 Q128 100 178 50" {line}/>')                                              # 0 smile
    m.append(f'<path d="M64 36 L192 36 Q192 116 128 116 Q64 116 64 36 Z" fill="{MOUTH}"/>'            # 1 big laugh
             f'<path d="M88 96 Q128 74 168 96 Q150 116 128 116 Q106 116 88 96 Z" fill="{TONGUE}"/>'
             f'<path d="M64 36 L192 36" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')
    m.append(f'<path d="M56 40 L200 40 Q196 104 128 104 Q60 104 56 40 Z" fill="{TEETH}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'  # 2 toothy grin
             f'<path d="M58 62 Q128 70 198 62" {line.replace("12", "6")}/>'
             + "".join(f'<path d="M{x} 42 L{x} {100 - abs(x - 128) // 5}" stroke="{INK}" stroke-width="5"/>' for x in (92, 128, 164)))
    m.append(f'<path d="M70 44 Q128 96 186 44" {line}/>'                                                # 3 buck teeth
             f'<rect x="104" y="62" width="23" height="30" rx="6" fill="{TEETH}" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="129" y="62" width="23" height="30" rx="6" fill="{TEETH}" stroke="{INK}" stroke-width="5"/>')
    m.append(f'<path d="M72 46 Q128 98 184 46" {line}/>'                                                # 4 one fang
             f'<path d="M146 64 L162 62 L154 92 Z" fill="{TEETH}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    m.append(f'<path d="M74 48 Q128 84 182 48" {line}/>'                                                # 5 tongue out
             f'<path d="M104 66 L154 66 L154 96 Q154 120 129 120 Q104 120 104 96 Z" fill="{TONGUE}" stroke="{INK}" stroke-width="6"/>'
             f'<path d="M129 72 L129 98" stroke="#D9536F" stroke-width="5" stroke-linecap="round"/>')
    m.append(f'<ellipse cx="128" cy="66" rx="34" ry="42" fill="{MOUTH}"/>'                              # 6 wow
             f'<ellipse cx="128" cy="90" rx="20" ry="12" fill="{TONGUE}"/>')
    m.append(f'<circle cx="128" cy="64" r="18" fill="{MOUTH}" stroke="{INK}" stroke-width="6"/>'         # 7 whistle
             f'<path d="M186 30 L186 60 M186 30 L204 26 L204 52" stroke="{INK}" stroke-width="5" fill="none" stroke-linecap="round"/>'
             f'<ellipse cx="180" cy="62" rx="8" ry="6" fill="{INK}"/><ellipse cx="198" cy="56" rx="8" ry="6" fill="{INK}"/>')
    m.append(f'<path d="M76 50 Q102 84 128 56 Q154 84 180 50" {line}/>')                                # 8 cat mouth
    m.append(f'<path d="M64 64 Q80 44 96 64 T128 64 T160 64 T192 64" {line}/>')                          # 9 squiggle
    m.append(f'<path d="M84 70 Q150 82 180 40" {line}/><path d="M172 44 L190 36" {line}/>')              # 10 smirk
    m.append(f'<path d="M128 92 C84 76 84 40 108 40 C118 40 124 46 128 52 C132 46 138 40 148 40 C172 40 172 76 128 92 Z" fill="{PINK}"/>'  # 11 kiss
             f'<path d="M104 62 Q128 70 152 62" stroke="#C23A67" stroke-width="5" fill="none" stroke-linecap="round"/>')
    m.append(f'<path d="M76 40 L180 40 Q160 94 128 104 Q96 94 76 40 Z" fill="{ORANGE}" stroke="#C96A1E" stroke-width="6" stroke-linejoin="round"/>'  # 12 beak
             f'<path d="M80 48 Q128 70 176 48" stroke="#C96A1E" stroke-width="6" fill="none"/>')
    m.append(f'<path d="M90 80 Q128 110 166 80" {line}/>'                                               # 13 moustache
             f'<path d="M128 52 C110 30 70 30 50 58 C70 52 84 62 96 66 C110 70 122 64 128 58 C134 64 146 70 160 66 '
             f'C172 62 186 52 206 58 C186 30 146 30 128 52 Z" fill="#6B4A3A"/>')
    m.append(f'<path d="M60 40 L196 40 Q192 100 128 100 Q64 100 60 40 Z" fill="{TEETH}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'  # 14 braces
             f'<path d="M62 62 L194 62" stroke="#9AA7BF" stroke-width="7"/>'
             + "".join(f'<rect x="{x - 7}" y="55" width="14" height="14" rx="3" fill="#7C8AA5"/>' for x in (86, 114, 142, 170)))
    m.append(f'<path d="M70 46 Q128 98 186 46" {line}/>'                                                # 15 yum
             f'<path d="M150 66 Q186 58 188 84 Q186 104 164 98 Q150 92 150 66 Z" fill="{TONGUE}" stroke="{INK}" stroke-width="5"/>')
    m.append(f'<path d="M62 40 L194 40 Q190 106 128 106 Q66 106 62 40 Z" fill="{MOUTH}"/>'              # 16 gap tooth
             f'<path d="M80 42 L118 42 L116 64 Q98 68 82 60 Z" fill="{TEETH}"/><path d="M138 42 L176 42 L174 60 Q158 68 140 64 Z" fill="{TEETH}"/>'
             f'<path d="M100 96 Q128 80 156 96 Q142 106 128 106 Q114 106 100 96 Z" fill="{TONGUE}"/>')
    m.append(f'<path d="M82 52 Q128 94 174 52" {line}/>'                                                # 17 blushing smile
             f'<ellipse cx="34" cy="48" rx="28" ry="16" fill="{BLUSH}" opacity="0.65"/><ellipse cx="222" cy="48" rx="28" ry="16" fill="{BLUSH}" opacity="0.65"/>')
    m.append(f'<path d="M54 30 Q128 44 202 30 Q196 124 128 124 Q60 124 54 30 Z" fill="{MOUTH}"/>'       # 18 big laugh
             f'<path d="M60 32 Q128 46 196 32 L192 50 Q128 62 64 50 Z" fill="{TEETH}"/>'
             f'<path d="M92 106 Q128 86 164 106 Q148 124 128 124 Q108 124 92 106 Z" fill="{TONGUE}"/>')
    m.append(f'<path d="M100 62 Q128 74 156 62" {line}/>')                                              # 19 calm
    m.append(f'<path d="M48 40 L208 40 Q200 110 128 110 Q56 110 48 40 Z" fill="{MOUTH}"/>'              # 20 monster teeth
             f'<path d="M52 42 L204 42 L196 56 L180 72 L166 56 L150 72 L136 56 L120 72 L106 56 L90 72 L76 56 L60 62 Z" fill="{TEETH}"/>'
             f'<path d="M96 108 L106 92 L118 106 L128 92 L138 106 L150 92 L160 108 Z" fill="{TEETH}"/>')
    m.append(f'<circle cx="150" cy="62" r="48" fill="#FF9ECF"/><circle cx="150" cy="62" r="48" fill="none" stroke="#E0609E" stroke-width="5"/>'  # 21 bubble gum
             f'<ellipse cx="132" cy="42" rx="14" ry="9" fill="{WHITE}" opacity="0.8" transform="rotate(-30 132 42)"/>'
             f'<path d="M70 64 Q86 76 104 66" {line}/>')
    m.append(f'<path d="M66 44 Q128 100 190 44" {line}/>'                                               # 22 two fangs
             f'<path d="M92 62 L108 70 L98 94 Z" fill="{TEETH}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M164 62 L148 70 L158 94 Z" fill="{TEETH}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    m.append(f'<rect x="66" y="38" width="124" height="56" rx="24" fill="{TEETH}" stroke="{INK}" stroke-width="8"/>'  # 23 eek
             f'<path d="M70 66 L186 66" stroke="{INK}" stroke-width="5"/>'
             + "".join(f'<path d="M{x} 42 L{x} 90" stroke="{INK}" stroke-width="5"/>' for x in (98, 128, 158)))
    m.append(f'<path d="M96 56 Q128 82 160 56" {line}/>'                                                # 24 dimples
             f'<path d="M80 50 Q88 56 86 66" {line.replace("12", "7")}/><path d="M176 50 Q168 56 170 66" {line.replace("12", "7")}/>')
    m.append(f'<path d="M92 44 L164 44 Q164 100 128 100 Q92 100 92 44 Z" fill="{MOUTH}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'  # 25 happy open
             f'<path d="M104 86 Q128 72 152 86 Q142 98 128 98 Q114 98 104 86 Z" fill="{TONGUE}"/>')
    m.append(f'<path d="M62 54 Q96 30 128 46 Q160 30 194 54 Q160 104 128 100 Q96 104 62 54 Z" fill="#E5484D"/>'  # 26 lipstick smile
             f'<path d="M68 56 Q128 76 188 56" stroke="#A8282F" stroke-width="6" fill="none" stroke-linecap="round"/>'
             f'<ellipse cx="104" cy="44" rx="12" ry="5" fill="{WHITE}" opacity="0.5"/>')
    m.append(f'<path d="M60 44 Q128 110 196 44" {line}/>'                                               # 27 goofy
             f'<rect x="112" y="70" width="26" height="26" rx="6" fill="{TEETH}" stroke="{INK}" stroke-width="5"/>'
             f'<path d="M160 66 Q176 96 196 86 Q206 66 184 56" fill="{TONGUE}" stroke="{INK}" stroke-width="5"/>')
    m.append(f'<path d="M70 40 Q150 40 190 30 Q186 104 124 104 Q74 100 70 40 Z" fill="{MOUTH}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'  # 28 lopsided grin
             f'<path d="M76 42 Q150 42 186 34 L182 54 Q140 62 80 58 Z" fill="{TEETH}"/>'
             f'<path d="M100 94 Q130 78 164 90 Q150 104 124 104 Q108 102 100 94 Z" fill="{TONGUE}"/>')
    return [svg(256, 128, f'<g transform="translate(128 64) scale(1.08) translate(-128 -64)">{s}</g>') for s in m]


def main():
    for i, s in enumerate(bodies()):
        write(f"body_{i:02d}", s)
    for i, s in enumerate(eyes()):
        write(f"eyes_{i:02d}", s)
    for i, s in enumerate(mouths()):
        write(f"mouth_{i:02d}", s)


if __name__ == "__main__":
    main()
