"""Minimal PNG reading and writing for the art scripts (Python standard library only).

Only what the project's images use: 8 bits per channel, colour type 6 (RGBA)
or 2 (RGB), not interlaced. Pixels are lists of rows, each row a list of
(r, g, b, a) tuples; RGB files read back with alpha 255.
"""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filter_row(kind, row, prev, bpp):
    if kind == 0:
        return bytes(row)
    if kind == 2 and row == prev:
        return bytes(len(row))
    out = bytearray(len(row))
    for i, x in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        if kind == 1:
            p = a
        elif kind == 2:
            p = b
        elif kind == 3:
            p = (a + b) >> 1
        else:
            p = _paeth(a, b, c)
        out[i] = (x - p) & 0xFF
    return bytes(out)


def encode(width, height, pixels, colour_type=6, text=None, adaptive=True):
    """PNG bytes of the pixels. Rows are filtered by the usual minimum-sum
    heuristic when adaptive, else with the Up filter (best for flat images)."""
    if colour_type not in (2, 6):
        raise ValueError("colour type must be 2 or 6")
    if len(pixels) != height or any(len(r) != width for r in pixels):
        raise ValueError("pixel array does not match %dx%d" % (width, height))
    bpp = 4 if colour_type == 6 else 3
    raw = bytearray()
    prev = bytes(width * bpp)
    for r in pixels:
        row = bytearray()
        for p in r:
            if any(not 0 <= v <= 255 for v in p):
                raise ValueError("channel out of range: %r" % (p,))
            row.extend(p[:bpp])
        row = bytes(row)
        if adaptive:
            best = None
            for kind in range(5):
                f = _filter_row(kind, row, prev, bpp)
                cost = sum(v if v < 128 else 256 - v for v in f)
                if best is None or cost < best[0]:
                    best = (cost, kind, f)
            kind, f = best[1], best[2]
        else:
            kind = 2
            f = _filter_row(2, row, prev, bpp)
        raw.append(kind)
        raw.extend(f)
        prev = bytes(row)
    out = SIGNATURE
    out += _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    if text:
        for key, value in text:
            out += _chunk(b"tEXt", key.encode("latin-1") + b"\0" + value.encode("latin-1"))
    out += _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    out += _chunk(b"IEND", b"")
    return out


def write(path, width, height, pixels, colour_type=6, text=None, adaptive=True):
    data = encode(width, height, pixels, colour_type, text, adaptive)
    with open(path, "wb") as f:
        f.write(data)
    return data


def decode(data):
    """(width, height, colour_type, pixels) of PNG bytes; raises ValueError."""
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG file")
    pos = len(SIGNATURE)
    header = None
    idat = bytearray()
    seen_end = False
    while pos < len(data):
        if pos + 8 > len(data):
            raise ValueError("truncated chunk header")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = data[pos + 8 + length:pos + 12 + length]
        if len(body) != length or len(crc) != 4:
            raise ValueError("truncated chunk")
        if struct.unpack(">I", crc)[0] != zlib.crc32(kind + body) & 0xFFFFFFFF:
            raise ValueError("bad CRC in %r" % kind)
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            seen_end = True
            break
    if header is None or not seen_end:
        raise ValueError("missing IHDR or IEND")
    width, height, depth, ctype, _, _, interlace = header
    if depth != 8 or ctype not in (2, 6) or interlace != 0:
        raise ValueError("unsupported PNG layout %r" % (header,))
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(bytes(idat))
    stride = width * bpp
    if len(raw) != height * (stride + 1):
        raise ValueError("image data has the wrong size")
    pixels = []
    prev = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 0:
                p = 0
            elif kind == 1:
                p = a
            elif kind == 2:
                p = b
            elif kind == 3:
                p = (a + b) >> 1
            elif kind == 4:
                p = _paeth(a, b, c)
            else:
                raise ValueError("bad filter type %d" % kind)
            row[i] = (row[i] + p) & 0xFF
        if bpp == 4:
            pixels.append([tuple(row[i:i + 4]) for i in range(0, stride, 4)])
        else:
            pixels.append([tuple(row[i:i + 3]) + (255,) for i in range(0, stride, 3)])
        prev = row
    return width, height, ctype, pixels


def read(path):
    with open(path, "rb") as f:
        return decode(f.read())


def hex_colour(text, alpha=255):
    """(r, g, b, a) of "#RRGGBB"."""
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def blend(c1, c2, t):
    """The colour at t in [0, 1] between c1 and c2, channel by channel, rounded."""
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))
