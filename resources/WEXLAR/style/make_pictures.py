#!/usr/bin/env python3
"""Draws the pictures of the choice buttons of the graph style dialogs.

Base names: LINE1-5 (solid, dash, dot, dash-dot, dash-dot-dot), POINT1-8 (the eight marker
shapes), FILL1-8 (hollow, solid and the six hatches), MODE1-2 (axes only, closed frame),
MARK1-6 (tick marks outside, inside, none; in the two frame modes) and GRID1-15 (three grid
directions by five pens). Each in five states, 32 by 20 pixels, 24-bit BMP: raised (U), pressed
(D), focused with a dotted frame (F), greyed (X) and pressed and focused (FD). The face, shadow
and light greys (192, 128, 223) are the ones the bitmap buttons redraw in the system colours.
Run from this folder; the pictures are written beside it.
"""
import struct

W, H = 32, 20
FACE, SHADOW, LIGHT, WHITE, BLACK = (192,) * 3, (128,) * 3, (223,) * 3, (255,) * 3, (0,) * 3
SW, SH = 24, 12  # the symbol's box


class Symbol:
    def __init__(self):
        self.pixels = {}

    def dot(self, x, y, c=BLACK):
        if 0 <= x < SW and 0 <= y < SH:
            self.pixels[(x, y)] = c

    def line(self, x0, y0, x1, y1, c=BLACK, pattern=None):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            if pattern and not pattern[i % len(pattern)]:
                continue
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def rect(self, x0, y0, x1, y1, c=BLACK):
        self.line(x0, y0, x1, y0, c)
        self.line(x0, y1, x1, y1, c)
        self.line(x0, y0, x0, y1, c)
        self.line(x1, y0, x1, y1, c)


def line_styles():
    patterns = [None, [1] * 4 + [0] * 2, [1, 0], [1] * 4 + [0, 0, 1, 0, 0], [1] * 4 + [0, 0, 1, 0, 0, 1, 0, 0]]
    out = {}
    for k, p in enumerate(patterns):
        g = Symbol()
        g.line(1, 5, 22, 5, BLACK, p)
        g.line(1, 6, 22, 6, BLACK, p)
        out[f"LINE{k + 1}"] = g
    return out


def point_styles():
    out = {}
    cx, cy = 11, 5
    shapes = []
    # square, plus, cross, star, circle, triangle, diamond, inverted triangle
    g = Symbol(); g.rect(cx - 4, cy - 4, cx + 4, cy + 4); shapes.append(g)
    g = Symbol(); g.line(cx - 4, cy, cx + 4, cy); g.line(cx, cy - 4, cx, cy + 4); shapes.append(g)
    g = Symbol(); g.line(cx - 4, cy - 4, cx + 4, cy + 4); g.line(cx - 4, cy + 4, cx + 4, cy - 4); shapes.append(g)
    g = Symbol()
    g.line(cx - 4, cy, cx + 4, cy); g.line(cx, cy - 4, cx, cy + 4)
    g.line(cx - 3, cy - 3, cx + 3, cy + 3); g.line(cx - 3, cy + 3, cx + 3, cy - 3); shapes.append(g)
    g = Symbol()
    for x in range(-4, 5):
        for y in range(-4, 5):
            if 12 <= x * x + y * y <= 20:
                g.dot(cx + x, cy + y)
    shapes.append(g)
    g = Symbol(); g.line(cx - 4, cy + 4, cx + 4, cy + 4); g.line(cx - 4, cy + 4, cx, cy - 4); g.line(cx + 4, cy + 4, cx, cy - 4); shapes.append(g)
    g = Symbol(); g.line(cx, cy - 4, cx + 4, cy); g.line(cx + 4, cy, cx, cy + 4); g.line(cx, cy + 4, cx - 4, cy); g.line(cx - 4, cy, cx, cy - 4); shapes.append(g)
    g = Symbol(); g.line(cx - 4, cy - 4, cx + 4, cy - 4); g.line(cx - 4, cy - 4, cx, cy + 4); g.line(cx + 4, cy - 4, cx, cy + 4); shapes.append(g)
    for k, g in enumerate(shapes):
        out[f"POINT{k + 1}"] = g
    return out


def fill_styles():
    out = {}
    tests = [
        None,
        lambda x, y: True,
        lambda x, y: y % 3 == 0,
        lambda x, y: x % 3 == 0,
        lambda x, y: (x + y) % 4 == 0,
        lambda x, y: (x - y) % 4 == 0,
        lambda x, y: x % 3 == 0 or y % 3 == 0,
        lambda x, y: (x + y) % 4 == 0 or (x - y) % 4 == 0,
    ]
    for k, t in enumerate(tests):
        g = Symbol()
        if t:
            for x in range(3, 21):
                for y in range(1, 11):
                    if t(x, y):
                        g.dot(x, y, (0, 0, 160))
        g.rect(2, 0, 21, 11)
        out[f"FILL{k + 1}"] = g
    return out


def frame_styles():
    out = {}
    g = Symbol(); g.line(4, 0, 4, 10); g.line(4, 10, 22, 10); out["MODE1"] = g
    g = Symbol(); g.rect(4, 0, 22, 10); out["MODE2"] = g
    for mode in (0, 1):
        for k, inside in enumerate(("out", "in", None)):
            g = Symbol()
            g.line(4, 0, 4, 10)
            g.line(4, 10, 22, 10)
            if mode:
                g.line(4, 0, 22, 0)
                g.line(22, 0, 22, 10)
            for x in (9, 14, 19):
                if inside == "out":
                    g.line(x, 10, x, 11)
                elif inside == "in":
                    g.line(x, 8, x, 10)
            out[f"MARK{3 * mode + k + 1}"] = g
    return out


def grid_styles():
    out = {}
    patterns = [None, [1, 1, 0, 0], [1, 0], [1, 1, 1, 0, 1, 0], [1, 1, 1, 0, 1, 0, 1, 0]]
    for family in range(3):
        for row, p in enumerate(patterns):
            g = Symbol()
            g.rect(2, 0, 21, 11, SHADOW)
            if family in (0, 2):
                for y in (3, 6, 9):
                    g.line(3, y, 20, y, BLACK, p)
            if family in (1, 2):
                for x in (7, 12, 17):
                    g.line(x, 1, x, 10, BLACK, p)
            out[f"GRID{5 * family + row + 1}"] = g
    return out


def picture(symbol, state):
    img = [[FACE] * W for _ in range(H)]
    pressed = state in ("D", "FD")
    top, bottom = (SHADOW, LIGHT) if pressed else (WHITE, SHADOW)
    for x in range(W):
        img[0][x] = top
        img[H - 1][x] = WHITE if pressed else BLACK
        img[H - 2][x] = bottom
    for y in range(H):
        img[y][0] = top
        img[y][W - 1] = WHITE if pressed else BLACK
        img[y][W - 2] = bottom
    if pressed:
        for y in range(2, H - 2):
            for x in range(2, W - 2):
                if (x + y) % 2 == 0:
                    img[y][x] = LIGHT
    ox, oy = (5, 5) if pressed else (4, 4)
    if state == "X":
        for (x, y), c in symbol.pixels.items():
            img[oy + y + 1][ox + x + 1] = WHITE
    for (x, y), c in symbol.pixels.items():
        img[oy + y][ox + x] = SHADOW if state == "X" else c
    if state in ("F", "FD"):
        for x in range(3, W - 3, 2):
            img[3][x] = BLACK
            img[H - 4][x] = BLACK
        for y in range(3, H - 3, 2):
            img[y][3] = BLACK
            img[y][W - 4] = BLACK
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


def all_symbols():
    s = {}
    for part in (line_styles(), point_styles(), fill_styles(), frame_styles(), grid_styles()):
        s.update(part)
    return s


if __name__ == "__main__":
    import sys

    symbols = all_symbols()
    if len(sys.argv) > 1 and sys.argv[1] == "--rc":
        for name in symbols:
            for state in ("U", "D", "F", "X", "FD"):
                print(f'{name}{state} BITMAP "style/{name.lower()}{state.lower()}.bmp"')
        sys.exit(0)
    for name, symbol in symbols.items():
        for state in ("U", "D", "F", "X", "FD"):
            write_bmp(f"{name.lower()}{state.lower()}.bmp", picture(symbol, state))
