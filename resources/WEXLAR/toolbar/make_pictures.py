#!/usr/bin/env python3
"""Draws the pictures of the analysis window's toolbar buttons.

Each button has three pictures, 24 by 22 pixels, 24-bit BMP: raised (U), pressed (D, the
symbol one pixel down and right) and greyed (X, the symbol embossed in the shadow colour).
The face, shadow and light greys (192, 128, 223) are the ones the bitmap buttons redraw in the
system's colours. Run from this folder; the pictures are written beside it.
"""
import math
import struct

W, H = 24, 22
FACE, SHADOW, LIGHT, WHITE, BLACK = (192,) * 3, (128,) * 3, (223,) * 3, (255,) * 3, (0,) * 3
BLUE, RED, GREEN = (0, 0, 160), (176, 0, 0), (0, 112, 0)


class Symbol:
    """Pixels of a symbol in a 16 by 14 box, each with a colour."""

    def __init__(self):
        self.pixels = {}

    def dot(self, x, y, c=BLACK):
        if 0 <= x < 16 and 0 <= y < 14:
            self.pixels[(x, y)] = c

    def line(self, x0, y0, x1, y1, c=BLACK):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def rect(self, x0, y0, x1, y1, c=BLACK, fill=None):
        if fill:
            for y in range(y0 + 1, y1):
                for x in range(x0 + 1, x1):
                    self.dot(x, y, fill)
        self.line(x0, y0, x1, y0, c)
        self.line(x0, y1, x1, y1, c)
        self.line(x0, y0, x0, y1, c)
        self.line(x1, y0, x1, y1, c)

    def square(self, x, y, c=BLACK):
        for dx in (0, 1):
            for dy in (0, 1):
                self.dot(x + dx, y + dy, c)

    def arc(self, cx, cy, r, a0, a1, c=BLACK):
        for i in range(40):
            a = math.radians(a0 + (a1 - a0) * i / 39)
            self.dot(round(cx + r * math.cos(a)), round(cy - r * math.sin(a)), c)


def symbols():
    s = {}
    # Input: a column of cells with an arrow into it.
    g = Symbol()
    g.rect(9, 0, 15, 13, BLACK, WHITE)
    for y in (3, 6, 9):
        g.line(10, y, 14, y, SHADOW)
    g.line(0, 7, 7, 7, BLUE)
    g.line(5, 5, 7, 7, BLUE)
    g.line(5, 9, 7, 7, BLUE)
    s["INPUT"] = g
    # Tabular options: a page of lines of figures.
    g = Symbol()
    g.rect(2, 0, 13, 13, BLACK, WHITE)
    for y in (3, 5, 7, 9, 11):
        g.line(4, y, 7 if y % 4 == 3 else 11, y, BLUE)
    s["STATS"] = g
    # Graphical options: bars on an axis.
    g = Symbol()
    g.line(1, 0, 1, 13)
    g.line(1, 13, 15, 13)
    for x, h in ((3, 6), (7, 10), (11, 4)):
        g.rect(x, 13 - h, x + 2, 13, BLACK, BLUE)
    s["PLOTS"] = g
    # Save results: an arrow from the window into the sheet's grid.
    g = Symbol()
    g.rect(7, 3, 15, 13, BLACK, WHITE)
    g.line(7, 8, 15, 8)
    g.line(11, 3, 11, 13)
    g.line(0, 1, 6, 6, RED)
    g.line(4, 6, 6, 6, RED)
    g.line(6, 4, 6, 6, RED)
    s["RESULTS"] = g
    # Added text: a letter A with a caret.
    g = Symbol()
    g.line(2, 12, 6, 1)
    g.line(6, 1, 10, 12)
    g.line(4, 8, 8, 8)
    g.line(12, 2, 12, 12, BLUE)
    g.line(11, 2, 13, 2, BLUE)
    g.line(11, 12, 13, 12, BLUE)
    s["ADDTEXT"] = g
    # Brushing: points, those in a band marked.
    g = Symbol()
    g.rect(0, 4, 15, 9, SHADOW)
    for x, y in ((1, 1), (4, 6), (7, 5), (10, 7), (13, 11), (12, 1), (3, 11)):
        g.square(x, y, RED if 4 < y < 9 else BLACK)
    s["BRUSH"] = g
    # Jitter: a column of points spread sideways.
    g = Symbol()
    for x, y in ((6, 0), (9, 2), (5, 4), (8, 6), (10, 8), (6, 9), (8, 11), (4, 12)):
        g.square(x, y, BLUE)
    g.line(0, 13, 15, 13)
    s["JITTER"] = g
    # Smoothing: points and a smooth curve through them.
    g = Symbol()
    prev = None
    for x in range(16):
        y = round(10 - 7 * math.sin(x / 15 * math.pi * 0.9))
        if prev:
            g.line(prev[0], prev[1], x, y, RED)
        prev = (x, y)
    for x, y in ((1, 7), (4, 6), (7, 1), (10, 4), (13, 2)):
        g.square(x, y)
    s["SMOOTH"] = g
    # Identify: a point with a label flag.
    g = Symbol()
    g.square(2, 10, RED)
    g.line(4, 9, 7, 5)
    g.rect(7, 1, 15, 6, BLACK, WHITE)
    g.line(9, 3, 13, 3, BLUE)
    s["IDENT"] = g
    # Exclude: a point crossed out.
    g = Symbol()
    g.square(7, 6)
    g.line(2, 1, 13, 12, RED)
    g.line(13, 1, 2, 12, RED)
    g.line(3, 1, 14, 12, RED)
    g.line(14, 1, 3, 12, RED)
    s["EXCLUDE"] = g
    # Locate: cross hairs on a point.
    g = Symbol()
    g.arc(7, 7, 5, 0, 360)
    g.line(7, 0, 7, 13)
    g.line(0, 7, 15, 7)
    g.square(7, 7, RED)
    s["LOCATE"] = g
    # Spin horizontally and vertically: a round arrow about the axis.
    g = Symbol()
    g.arc(7, 7, 6, 20, 340, BLUE)
    g.line(7, 0, 7, 13, SHADOW)
    g.line(12, 2, 13, 5, BLUE)
    g.line(10, 4, 13, 5, BLUE)
    s["SPINH"] = g
    g = Symbol()
    g.arc(7, 7, 6, 110, 430, BLUE)
    g.line(0, 7, 15, 7, SHADOW)
    g.line(2, 2, 5, 1, BLUE)
    g.line(4, 4, 5, 1, BLUE)
    s["SPINV"] = g
    return s


def picture(symbol, state):
    img = [[FACE] * W for _ in range(H)]
    pressed = state == "D"
    # The button's edges: light above and left, shadow below and right (swapped when pressed).
    top, bottom = (SHADOW, LIGHT) if pressed else (WHITE, SHADOW)
    for x in range(W):
        img[0][x] = top
        img[H - 1][x] = BLACK if not pressed else WHITE
        img[H - 2][x] = bottom
    for y in range(H):
        img[y][0] = top
        img[y][W - 1] = BLACK if not pressed else WHITE
        img[y][W - 2] = bottom
    ox, oy = (5, 5) if pressed else (4, 4)
    for (x, y), c in symbol.pixels.items():
        if state == "X":
            img[oy + y + 1][ox + x + 1] = WHITE
    for (x, y), c in symbol.pixels.items():
        img[oy + y][ox + x] = SHADOW if state == "X" else c
    return img


def write_bmp(path, img):
    row = (W * 3 + 3) & ~3
    data = bytearray()
    for y in range(H - 1, -1, -1):
        line = bytearray()
        for r, g, b in img[y]:
            line += bytes((b, g, r))
        data += line + b"\0" * (row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


if __name__ == "__main__":
    for name, symbol in symbols().items():
        for state in "UDX":
            write_bmp(f"{name.lower()}{state.lower()}.bmp", picture(symbol, state))
