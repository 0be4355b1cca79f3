"""What the art scripts share: an SVG document around drawn shapes, written into content/art, and
the palette of the interface kit."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

INK, CREAM, WHITE = "#2E3A59", "#FFF6E0", "#FFFFFF"
GOLD, GOLD_DARK, GOLD_LIGHT = "#FFC83D", "#E8A317", "#FFD966"
GAIN, LOSS = "#4C915A", "#E96434"


def svg(w, h, inner):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + inner + "\n</svg>\n")


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)
