#!/usr/bin/env python3
"""Draws the program's icon (icon-128.ico: 32x32 and 16x16, 16 colours; the
same as PNGs in ../desktop for desktop menus) and the noise picture
(bitmap-129.bmp: 244x144, 4 bits per pixel, four greys).

The output is deterministic; run it again after changing the artwork and
commit the images it writes next to itself."""
import os
import struct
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


def padlock(size):
    """A padlock: grey shackle, yellow body shaded olive, black keyhole,
    three white dots for a hidden password. Drawn on a 32-unit grid."""
    s = size / 32.0
    img = [[None] * size for _ in range(size)]

    def fill(x0, y0, x1, y1, colour):
        ys, xs = round(y0 * s), round(x0 * s)
        for y in range(ys, max(ys + 1, round(y1 * s))):
            for x in range(xs, max(xs + 1, round(x1 * s))):
                if 0 <= x < size and 0 <= y < size:
                    img[y][x] = colour

    # Shackle: an arch of grey with a transparent inside.
    for y in range(size):
        for x in range(size):
            cx, cy = (x + 0.5) / s, (y + 0.5) / s
            d = ((cx - 16) ** 2 + (cy - 13) ** 2) ** 0.5
            if cy <= 13 and 6 <= d <= 10:
                img[y][x] = GREY if d > 8 else SILVER
    fill(6, 13, 10, 16, GREY)
    fill(22, 13, 26, 16, GREY)
    # Body with an outline and a darker lower edge.
    fill(3, 15, 29, 31, BLACK)
    fill(4, 16, 28, 30, YELLOW)
    fill(4, 27, 28, 30, OLIVE)
    # The hidden password: three dots on a white field.
    fill(6, 18, 26, 24, WHITE)
    for x0 in (8, 14.5, 21):
        fill(x0, 19.5, x0 + 3, 22.5, NAVY)
    # Keyhole below the field.
    fill(15, 25, 17, 29, MAROON if size == 16 else BLACK)
    pixels = [[c if c is not None else BLACK for c in row] for row in img]
    mask = [[c is None for c in row] for row in img]
    return pixels, mask


def icon_file():
    images = []
    for size in (32, 16):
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


def png_file(pixels, mask):
    """The icon as an RGBA PNG, for desktop menus."""
    size = len(pixels)
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # no filter
        for x in range(size):
            r, g, b = PALETTE[pixels[y][x]]
            raw += bytes((r, g, b, 0 if mask[y][x] else 255))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def main():
    with open(os.path.join(HERE, "bitmap-129.bmp"), "wb") as f:
        f.write(noise_picture())
    with open(os.path.join(HERE, "icon-128.ico"), "wb") as f:
        f.write(icon_file())
    for size in (32, 16):
        with open(os.path.join(HERE, "..", "desktop", "quilra-%d.png" % size), "wb") as f:
            f.write(png_file(*padlock(size)))


if __name__ == "__main__":
    main()
