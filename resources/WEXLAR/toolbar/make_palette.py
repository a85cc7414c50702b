#!/usr/bin/env python3
"""Draws the Pinboard's drawing palette: six pictures of 16 by 15 pixels in one strip, 24-bit
BMP on the toolbar grey: line, rectangle, ellipse, filled rectangle, filled ellipse, text.
Run from this folder; the strip is written as ../palette.bmp."""
import struct

W, H, N = 16, 15, 6
GREY, BLACK, FILL = (192, 192, 192), (0, 0, 0), (0, 0, 160)
img = [[GREY] * (W * N) for _ in range(H)]


def dot(k, x, y, c=BLACK):
    if 0 <= x < W and 0 <= y < H:
        img[y][k * W + x] = c


def line(k, x0, y0, x1, y1):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        dot(k, round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n))


def rect(k, fill):
    for y in range(3, 12):
        for x in range(2, 14):
            edge = y in (3, 11) or x in (2, 13)
            if edge or fill:
                dot(k, x, y, BLACK if edge else FILL)


def ellipse(k, fill):
    cx, cy, rx, ry = 7.5, 7.0, 6.0, 4.5
    for y in range(H):
        for x in range(W):
            d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
            if 0.75 <= d <= 1.15:
                dot(k, x, y)
            elif d < 0.75 and fill:
                dot(k, x, y, FILL)


line(0, 2, 12, 13, 2)
rect(1, False)
ellipse(2, False)
rect(3, True)
ellipse(4, True)
# A capital A.
line(5, 4, 12, 8, 2)
line(5, 8, 2, 12, 12)
line(5, 6, 8, 10, 8)

row = (W * N * 3 + 3) & ~3
data = b"".join(
    b"".join(bytes((b, g, r)) for (r, g, b) in img[y]).ljust(row, b"\0") for y in reversed(range(H))
)
header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, W * N, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
with open("../palette.bmp", "wb") as f:
    f.write(header + info + data)
