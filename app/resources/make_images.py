#!/usr/bin/env python3
"""Draws the program's icon (icon-128.ico: 32x32 and 16x16, 16 colours), the
same padlock for the desktop's icon theme (../../packaging/icons: PNGs from
16 to 256 px and an SVG) and the noise picture (bitmap-129.bmp: 244x144,
4 bits per pixel, four greys).

The output is deterministic; run it again after changing the artwork and
commit the images it writes. With --check it writes nothing and fails when
a committed image differs from what it would draw."""
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# The standard 16-colour palette, in its usual order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, OLIVE, NAVY, SILVER, GREY, YELLOW, WHITE = 0, 1, 3, 4, 7, 8, 11, 15


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)


def pack_4bpp_rows(pixels, width, height):
    """Bottom-up rows of 4-bit indices, each padded to a multiple of 4 bytes."""
    stride = ((width * 4 + 31) // 32) * 4
    out = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(0, width, 2):
            hi = pixels[y][x]
            lo = pixels[y][x + 1] if x + 1 < width else 0
            row.append((hi << 4) | lo)
        row.extend(b"\0" * (stride - len(row)))
        out += row
    return bytes(out)


def pack_mask_rows(mask, width, height):
    """Bottom-up 1-bit AND mask (1 = transparent), rows padded to 4 bytes."""
    stride = ((width + 31) // 32) * 4
    out = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            if mask[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def info_header(width, height, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image_size, 0, 0, 16, 0)


class Shuffler:
    """A fixed generator, so the picture never changes between runs."""

    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        x = self.state  # xorshift32: no visible pattern in the picture
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x % n


def noise_picture():
    width, height = 244, 144
    total = width * height
    shares = [(BLACK, 0.20), (GREY, 0.22), (SILVER, 0.41)]
    values = []
    for index, share in shares:
        values += [index] * round(total * share)
    values += [WHITE] * (total - len(values))
    rng = Shuffler(129)
    for i in range(total - 1, 0, -1):  # Fisher-Yates
        j = rng.below(i + 1)
        values[i], values[j] = values[j], values[i]
    pixels = [values[y * width:(y + 1) * width] for y in range(height)]
    bits = pack_4bpp_rows(pixels, width, height)
    header = info_header(width, height, len(bits))
    offset = 14 + len(header) + 64
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    return file_header + header + palette_bytes() + bits


# The padlock on a 32-unit grid, drawn back to front: a grey shackle, a
# yellow body shaded olive, a black keyhole, and three navy dots on a white
# field for a hidden password. An arch is the upper half of a ring around
# (16, 13) between two radii; a rect spans [x0, x1) x [y0, y1). The fourth
# field, where given, is the colour at 16 px, where black would be lost.
SHACKLE_CENTRE = (16, 13)
PADLOCK = [
    ("arch", (8, 10), GREY, None),
    ("arch", (6, 8), SILVER, None),
    ("rect", (6, 13, 10, 16), GREY, None),
    ("rect", (22, 13, 26, 16), GREY, None),
    ("rect", (3, 15, 29, 31), BLACK, None),
    ("rect", (4, 16, 28, 30), YELLOW, None),
    ("rect", (4, 27, 28, 30), OLIVE, None),
    ("rect", (6, 18, 26, 24), WHITE, None),
    ("rect", (8, 19.5, 11, 22.5), NAVY, None),
    ("rect", (14.5, 19.5, 17.5, 22.5), NAVY, None),
    ("rect", (21, 19.5, 24, 22.5), NAVY, None),
    ("rect", (15, 25, 17, 29), BLACK, MAROON),
]
# The sizes of the 16-colour icon, drawn pixel by pixel without smoothing.
PIXEL_SIZES = (32, 16)
# Sizes of the desktop's icon theme; the larger ones are smoothed.
THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SMOOTHING = 4  # samples per pixel along each axis


def colour_at(shape, size):
    _, _, colour, small = shape
    return small if small is not None and size == 16 else colour


def in_arch(radii, x, y):
    cx, cy = SHACKLE_CENTRE
    d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    return y <= cy and radii[0] <= d <= radii[1]


def padlock(size):
    """Palette indices and transparency mask at one of the icon's sizes:
    rectangles snapped to whole pixels, arches tested at pixel centres."""
    s = size / 32.0
    img = [[None] * size for _ in range(size)]

    def fill(x0, y0, x1, y1, colour):
        ys, xs = round(y0 * s), round(x0 * s)
        for y in range(ys, max(ys + 1, round(y1 * s))):
            for x in range(xs, max(xs + 1, round(x1 * s))):
                if 0 <= x < size and 0 <= y < size:
                    img[y][x] = colour

    for shape in PADLOCK:
        kind, where, _, _ = shape
        colour = colour_at(shape, size)
        if kind == "rect":
            fill(*where, colour)
            continue
        for y in range(size):
            for x in range(size):
                if in_arch(where, (x + 0.5) / s, (y + 0.5) / s):
                    img[y][x] = colour
    pixels = [[c if c is not None else BLACK for c in row] for row in img]
    mask = [[c is None for c in row] for row in img]
    return pixels, mask


def padlock_smooth(size):
    """RGBA rows at any size: each pixel averages SMOOTHING^2 samples of the
    shapes, so edges blend into the background as in the SVG."""
    n = size * SMOOTHING
    unit = n / 32.0
    samples = [[None] * n for _ in range(n)]

    def span(a, b):  # samples whose centres lie in [a, b) units
        return range(max(0, math.ceil(a * unit - 0.5)), min(n, math.ceil(b * unit - 0.5)))

    for shape in PADLOCK:
        kind, where, _, _ = shape
        colour = colour_at(shape, size)
        if kind == "rect":
            x0, y0, x1, y1 = where
            for y in span(y0, y1):
                row = samples[y]
                for x in span(x0, x1):
                    row[x] = colour
            continue
        cx, cy = SHACKLE_CENTRE
        r = where[1]
        for y in span(cy - r, cy + 1):
            for x in span(cx - r, cx + r + 1):
                if in_arch(where, (x + 0.5) / unit, (y + 0.5) / unit):
                    samples[y][x] = colour
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            hits = [samples[y * SMOOTHING + j][x * SMOOTHING + i]
                    for j in range(SMOOTHING) for i in range(SMOOTHING)]
            hits = [PALETTE[c] for c in hits if c is not None]
            if not hits:
                row.append((0, 0, 0, 0))
                continue
            r, g, b = (round(sum(c[k] for c in hits) / len(hits)) for k in range(3))
            row.append((r, g, b, round(255 * len(hits) / SMOOTHING ** 2)))
        rows.append(row)
    return rows


def padlock_svg():
    """The same shapes as a scalable icon."""
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 32 32">']
    cx, cy = SHACKLE_CENTRE
    for kind, where, colour, _ in PADLOCK:
        hex_colour = "#%02x%02x%02x" % PALETTE[colour]
        if kind == "rect":
            x0, y0, x1, y1 = where
            out.append('  <rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
                       % (x0, y0, x1 - x0, y1 - y0, hex_colour))
        else:
            r0, r1 = where
            out.append('  <path d="M %g %g A %g %g 0 0 1 %g %g L %g %g A %g %g 0 0 0 %g %g Z" fill="%s"/>'
                       % (cx - r1, cy, r1, r1, cx + r1, cy, cx + r0, cy, r0, r0, cx - r0, cy, hex_colour))
    out.append("</svg>")
    return ("\n".join(out) + "\n").encode("ascii")


def icon_file():
    images = []
    for size in PIXEL_SIZES:
        pixels, mask = padlock(size)
        xor = pack_4bpp_rows(pixels, size, size)
        andm = pack_mask_rows(mask, size, size)
        header = info_header(size, size * 2, len(xor) + len(andm))
        images.append((size, header + palette_bytes() + xor + andm))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    return out


def png_file(rows):
    """RGBA rows as a PNG."""
    size = len(rows)
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def theme_icon(size):
    """Sizes of the 16-colour icon look exactly as it does; others are smooth."""
    if size not in PIXEL_SIZES:
        return png_file(padlock_smooth(size))
    pixels, mask = padlock(size)
    return png_file([[PALETTE[p] + (0 if m else 255,) for p, m in zip(prow, mrow)]
                     for prow, mrow in zip(pixels, mask)])


def images():
    """Every file this script draws, by path."""
    icons = os.path.join(HERE, "..", "..", "packaging", "icons")
    out = {
        os.path.join(HERE, "bitmap-129.bmp"): noise_picture(),
        os.path.join(HERE, "icon-128.ico"): icon_file(),
        os.path.join(icons, "quilra.svg"): padlock_svg(),
    }
    for size in THEME_SIZES:
        out[os.path.join(icons, "quilra-%d.png" % size)] = theme_icon(size)
    return out


def main():
    check = sys.argv[1:] == ["--check"]
    stale = []
    for path, data in images().items():
        path = os.path.normpath(path)
        if not check:
            with open(path, "wb") as f:
                f.write(data)
            continue
        try:
            with open(path, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if not same:
            stale.append(path)
    for path in stale:
        print("%s: differs from what make_images.py draws; run it and commit the result" % path)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
