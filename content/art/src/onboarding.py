"""The in-match tutorial's pointing hand, tilted a little: the fingertip is at (59, 15) of the
176 x 200 picture, which the overlay places on the control it shows."""
from svgkit import svg, write, INK


def hand_pointer():
    skin, shade, cuff = "#FFD9B8", "#F2B98C", "#8E6BC9"
    return svg(176, 200, '<g transform="translate(14 6) rotate(-18 75 100)">'
               # three curled fingers, knuckles to the right of the pointing finger
               f'<rect x="64" y="70" width="30" height="52" rx="15" fill="{skin}" stroke="{INK}" stroke-width="5"/>'
               f'<rect x="88" y="76" width="28" height="50" rx="14" fill="{skin}" stroke="{INK}" stroke-width="5"/>'
               f'<rect x="110" y="84" width="26" height="46" rx="13" fill="{skin}" stroke="{INK}" stroke-width="5"/>'
               # the palm
               f'<path d="M30 96 L30 150 Q30 168 52 168 L112 168 Q136 168 136 144 L136 112 L30 104 Z" fill="{skin}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
               # the index finger, pointing up from the palm's left side; its tip is the top centre
               f'<rect x="59" y="4" width="32" height="112" rx="16" fill="{skin}" stroke="{INK}" stroke-width="5"/>'
               f'<ellipse cx="75" cy="20" rx="8" ry="5" fill="#FFFFFF" opacity="0.6"/>'
               # the thumb across the palm
               f'<path d="M32 112 Q16 96 22 84 Q30 76 44 92 L64 118" fill="{skin}" stroke="{INK}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
               f'<path d="M96 150 q12 -4 24 0" fill="none" stroke="{shade}" stroke-width="5" stroke-linecap="round"/>'
               # the cuff
               f'<rect x="34" y="160" width="96" height="26" rx="10" fill="{cuff}" stroke="{INK}" stroke-width="5"/>'
               '</g>')


def main():
    write("hand_pointer", hand_pointer())


if __name__ == "__main__":
    main()
