#!/usr/bin/env python3
"""The off faces of the settings switches, ui/ic_{sound,music,vibration,fair}_off, all drawn one
way from their on faces: the white icon struck through by a white bar, with a gap cut either side
of the bar so the button's colour shows between them. Run after gen_ui.py and gen_fair_icon.py,
which draw the on faces.

    /usr/bin/python3 tools/assets/gen_off_icons.py [UI_DIR]     # default resources/ui
"""
import os
import sys

from PIL import Image, ImageChops, ImageDraw

SWITCHES = ("sound", "music", "vibration", "fair")
SS = 4  # the bar is drawn this many times over size and scaled down for smooth edges


def bar_mask(size, width):
    big = size * SS
    u = big / 24.0  # the icons' 24-unit grid
    im = Image.new("L", (big, big), 0)
    d = ImageDraw.Draw(im)
    a, b = (3 * u, 3 * u), (21 * u, 21 * u)
    d.line([a, b], fill=255, width=int(width * u))
    r = width * u / 2
    for x, y in (a, b):
        d.ellipse([x - r, y - r, x + r, y + r], fill=255)
    return im.resize((size, size), Image.LANCZOS)


def off_face(on):
    on = on.convert("RGBA")
    size = on.width
    gap, bar = bar_mask(size, 4.6), bar_mask(size, 2.0)
    alpha = ImageChops.multiply(on.getchannel("A"), ImageChops.invert(gap))
    alpha = ImageChops.lighter(alpha, bar)
    out = Image.new("RGBA", on.size, (255, 255, 255, 0))
    out.putalpha(alpha)
    return out


def main():
    ui = sys.argv[1] if len(sys.argv) > 1 else "resources/ui"
    for name in SWITCHES:
        on = Image.open(os.path.join(ui, f"ic_{name}_on.png"))
        off_face(on).save(os.path.join(ui, f"ic_{name}_off.png"), optimize=True)
    print("off switch faces ->", ui)


if __name__ == "__main__":
    main()
