#!/usr/bin/env python3
"""Preview of the theme images: each nine-patch stretched to a widget's size and
shown at 1x and 3x, the plain images at every density, on the window background.
Writes the PNG named on the command line (default: build/theme-sheet.png)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pnglib  # noqa: E402
from sheetlib import Sheet, ninepatch  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "..", "build", "theme-sheet.png")
    names = sorted(n for n in os.listdir(ROOT) if n.endswith(".9.png"))
    names += ["mdpi/" + n for n in sorted(os.listdir(os.path.join(ROOT, "mdpi"))) if n.endswith(".9.png")]
    plain = sorted(n for n in os.listdir(ROOT) if n.endswith(".png") and not n.endswith(".9.png"))
    sheet = Sheet(1100, 40 * ((len(names) + 1) // 2) + 60 + 70 * 3 + 40)
    for i, name in enumerate(names):
        _, _, _, px = pnglib.read(os.path.join(ROOT, name))
        x0 = 10 + (i % 2) * 550
        y0 = 10 + (i // 2) * 40
        w, h = len(px[0]) - 2, len(px) - 2
        tw, th = (90, 30) if h <= 30 else (60, 36)
        sheet.draw(x0, y0, ninepatch(px, tw, th))
        sheet.draw(x0 + 100, y0, [row[1:-1] for row in px[1:-1]], zoom=1)
        sheet.draw(x0 + 140, y0, ninepatch(px, 40, 12), zoom=3)
    y = 10 + ((len(names) + 1) // 2) * 40 + 20
    for density, prefix in enumerate(["", "hdpi/hdpi_", "xhdpi/xhdpi_"]):
        x = 10
        for name in plain:
            path = os.path.join(ROOT, prefix + name) if prefix else os.path.join(ROOT, name)
            if not os.path.exists(path):
                continue
            _, _, _, px = pnglib.read(path)
            sheet.draw(x, y, px, zoom=2 if density == 0 else 1)
            x += max(len(px[0]) * (2 if density == 0 else 1), 16) + 8
        y += 70
    sheet.save(out)
    print(out)


if __name__ == "__main__":
    main()
