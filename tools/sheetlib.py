"""Drawing helpers for the preview sheets: alpha compositing, nearest-neighbour
zoom and nine-patch stretching onto an RGB canvas (Python standard library only)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pnglib  # noqa: E402

BACKGROUND = (0x38, 0x36, 0x3F)


class Sheet:
    def __init__(self, width, height, colour=BACKGROUND):
        self.width, self.height = width, height
        self.px = [[colour] * width for _ in range(height)]

    def fill(self, x0, y0, w, h, colour):
        for y in range(max(0, y0), min(self.height, y0 + h)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.width, x0 + w)):
                row[x] = colour

    def put(self, x, y, rgba):
        if 0 <= x < self.width and 0 <= y < self.height:
            a = rgba[3]
            if a == 255:
                self.px[y][x] = rgba[:3]
            elif a:
                base = self.px[y][x]
                self.px[y][x] = tuple((c * a + b * (255 - a) + 127) // 255 for c, b in zip(rgba[:3], base))

    def draw(self, x0, y0, pixels, zoom=1):
        for y, row in enumerate(pixels):
            for x, p in enumerate(row):
                for dy in range(zoom):
                    for dx in range(zoom):
                        self.put(x0 + x * zoom + dx, y0 + y * zoom + dy, p)

    def save(self, path):
        pnglib.write(path, self.width, self.height, [[p + (255,) for p in row] for row in self.px], adaptive=False)


def markers(line):
    idx = [i for i, p in enumerate(line) if p[3] == 255 and p[:3] == (0, 0, 0)]
    return (idx[0], idx[-1]) if idx else (0, len(line) - 1)


def ninepatch(pixels, width, height):
    """The picture of a nine-patch stretched to width x height (corners kept)."""
    h, w = len(pixels) - 2, len(pixels[0]) - 2
    pic = [row[1:-1] for row in pixels[1:-1]]
    sx = markers(pixels[0][1:-1])
    sy = markers([row[0] for row in pixels[1:-1]])

    def mapping(size, target, run):
        a, b = run
        fixed_lo, fixed_hi = a, size - 1 - b
        out = []
        middle = max(0, target - fixed_lo - fixed_hi)
        for t in range(target):
            if t < fixed_lo:
                out.append(t)
            elif t >= target - fixed_hi:
                out.append(size - (target - t))
            else:
                out.append(a + ((t - fixed_lo) * (b - a + 1)) // max(1, middle))
        return out

    mx, my = mapping(w, width, sx), mapping(h, height, sy)
    return [[pic[y][x] for x in mx] for y in my]
