#!/usr/bin/env python3
"""Writes the small 16-colour icon and bitmap that the drawing tests load.

Icon 7 holds two images so that size selection shows: 32 x 32 navy with a
white cross, 16 x 16 green; both leave a transparent ring at the edge.
Bitmap 9 is a 10 x 6 picture, red on the left half and blue on the right.
Bitmap 300, the picture of the window-layer tests' dialog, is not made here.
"""
import struct
from pathlib import Path

# The standard 16-colour palette, as (r, g, b).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
NAVY, GREEN, RED, BLUE, WHITE = 4, 10, 9, 12, 15


def pad4(row):
    return row + b"\0" * (-len(row) % 4)


def pixels4(rows):
    """Bottom-up rows of 4-bit pixel indexes, each row padded to 4 bytes."""
    out = b""
    for row in reversed(rows):
        packed = bytes((row[i] << 4) | (row[i + 1] if i + 1 < len(row) else 0) for i in range(0, len(row), 2))
        out += pad4(packed)
    return out


def mask1(rows):
    """Bottom-up 1-bit AND mask rows: 1 where transparent."""
    out = b""
    for row in reversed(rows):
        bits = bytearray((len(row) + 7) // 8)
        for x, transparent in enumerate(row):
            if transparent:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += pad4(bytes(bits))
    return out


def palette_bytes():
    return b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)


def icon_image(size, body, cross, ring):
    colours = [[body] * size for _ in range(size)]
    transparent = [[False] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if x < ring or y < ring or x >= size - ring or y >= size - ring:
                transparent[y][x] = True
                colours[y][x] = 0
            elif cross is not None and (x in (size // 2 - 1, size // 2) or y in (size // 2 - 1, size // 2)):
                colours[y][x] = cross
    xor = pixels4(colours)
    andm = mask1(transparent)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(andm), 0, 0, 16, 0)
    return header + palette_bytes() + xor + andm


def write_icon(path, images):
    count = len(images)
    offset = 6 + 16 * count
    head = struct.pack("<HHH", 0, 1, count)
    entries = b""
    for size, data in images:
        entries += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    path.write_bytes(head + entries + b"".join(d for _, d in images))


def write_bitmap(path, width, height):
    rows = [[RED if x < width // 2 else BLUE for x in range(width)] for _ in range(height)]
    bits = pixels4(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(bits), 0, 0, 16, 0)
    offset = 14 + len(info) + 64
    filehead = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    path.write_bytes(filehead + info + palette_bytes() + bits)


here = Path(__file__).resolve().parent / "resources"
write_icon(here / "icon" / "7.ico", [(32, icon_image(32, NAVY, WHITE, 2)), (16, icon_image(16, GREEN, None, 1))])
write_bitmap(here / "bitmap" / "9.bmp", 10, 6)
