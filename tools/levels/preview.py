#!/usr/bin/python3
"""Draws level maps as a contact sheet so a designer can see the piles at a glance.

    /usr/bin/python3 tools/levels/preview.py OUT.png resources/data/world_1/*.json
"""

import json
import os
import sys

from PIL import Image, ImageDraw

from pile import free_tiles
from playtest import layers_from_map

CELL = 9
PAD = 14
SHADES = [(236, 226, 200), (222, 206, 170), (206, 186, 144), (190, 166, 120), (174, 148, 100),
          (158, 130, 84), (142, 114, 70), (126, 98, 58), (112, 84, 48), (98, 72, 40)]


def draw_map(draw, ox, oy, layers):
    free = set(free_tiles(layers))
    for k, layer in enumerate(layers):
        lift = k * 2
        for r, c in sorted(layer):
            x, y = ox + c * CELL - lift, oy + r * CELL - lift
            face = SHADES[k % len(SHADES)]
            draw.rectangle([x + 2, y + 3, x + 2 * CELL + 2, y + 2 * CELL + 3], fill=(90, 70, 50))
            draw.rectangle([x, y, x + 2 * CELL - 1, y + 2 * CELL - 1], fill=face, outline=(80, 60, 40))
            if (k, (r, c)) in free:
                draw.ellipse([x + CELL - 3, y + CELL - 3, x + CELL + 3, y + CELL + 3], fill=(60, 150, 80))


def draw_sheet(out, items):
    """items: (label, layers) pairs, layers as lists of top-left cells."""
    cols = 5
    box = 28 * CELL + 2 * PAD
    rows = (len(items) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * box, rows * (box + 16)), (250, 246, 236))
    draw = ImageDraw.Draw(sheet)
    for i, (label, layers) in enumerate(items):
        cells = [cell for layer in layers for t in layer for cell in ((t[0], t[1]), (t[0] + 1, t[1] + 1))]
        rmin = min(r for r, _ in cells)
        cmin = min(c for _, c in cells)
        width = max(c for _, c in cells) - cmin + 1
        height = max(r for r, _ in cells) - rmin + 1
        shifted = [[(r - rmin, c - cmin) for r, c in layer] for layer in layers]
        bx, by = (i % cols) * box, (i // cols) * (box + 16)
        ox = bx + PAD + (28 - width) * CELL // 2
        oy = by + PAD + 16 + (28 - height) * CELL // 2
        draw.text((bx + PAD, by + 4), label, fill=(40, 30, 20))
        draw_map(draw, ox, oy, shifted)
    sheet.save(out)


def main():
    out, paths = sys.argv[1], sys.argv[2:]
    items = []
    for path in paths:
        with open(path) as f:
            level_map = json.load(f)
        layers = layers_from_map(level_map)
        items.append((f"{os.path.basename(path)}  {level_map['totalTile']} tiles, {len(layers)} layers, "
                      f"{level_map['totalArt']} pictures", layers))
    draw_sheet(out, items)
    return 0


if __name__ == "__main__":
    sys.exit(main())
