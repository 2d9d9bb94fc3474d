#!/usr/bin/env python3
"""Draws Notefall's pixel art (speaker pictures and program icon) and writes them as palette PNGs."""
# Run from anywhere: python3 ui/resources/make_art.py. Only the standard library is needed, so the
# pictures can be redrawn on any machine; the PNGs it writes are committed beside it.
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, rows, palette, transparent_index):
    """rows: list of lists of palette indexes; palette: list of (r, g, b)."""
    height, width = len(rows), len(rows[0])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    alphas = bytes(0 if i == transparent_index else 255 for i in range(transparent_index + 1))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    png += chunk(b"tRNS", alphas)
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---------------------------------------------------------------- speaker, 17 x 26
# Eight entries; #FF0000 is the see-through colour and the last two are never used.
SPEAKER_PALETTE = [(0, 0, 0), (255, 255, 0), (128, 128, 128), (192, 192, 192),
                   (255, 255, 255), (255, 0, 0), (0, 0, 0), (0, 0, 0)]
K, Y, G, S, W, T = 0, 1, 2, 3, 4, 5


def speaker_left():
    w, h = 17, 26
    img = [[T] * w for _ in range(h)]
    # The magnet body: a short box on the left, outlined in black, grey with a silver shine.
    for y in range(8, 18):
        for x in range(0, 6):
            edge = y in (8, 17) or x == 0
            img[y][x] = K if edge else (S if y in (10, 11) else G)
    # The cone flares from the body's height at x = 5 to the full picture height at the rim.
    for x in range(5, w):
        t = (x - 5) / (w - 1 - 5)
        top = round(8 - 8 * t)
        bottom = h - 1 - top
        for y in range(top, bottom + 1):
            if y in (top, bottom) or x == w - 1:
                img[y][x] = K
            elif x == 5:
                img[y][x] = G
            else:
                img[y][x] = Y if ((x // 2) + (y // 2)) % 2 == 0 else W
    return img


# ---------------------------------------------------------------- icon, 32 x 32, 16 colours
ICON_PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
                (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
                (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
(I_BLACK, _, _, _, I_NAVY, _, _, I_SILVER, I_GREY, I_RED, _, I_YELLOW, I_BLUE, I_CLEAR, _,
 I_WHITE) = range(16)

FONT = {  # 3 x 5 capitals
    "N": ["X..X", "XX.X", "X.XX", "X..X", "X..X"],  # the one letter four wide
    "O": ["XXX", "X.X", "X.X", "X.X", "XXX"],
    "T": ["XXX", ".X.", ".X.", ".X.", ".X."],
    "E": ["XXX", "X..", "XX.", "X..", "XXX"],
    "F": ["XXX", "X..", "XX.", "X..", "X.."],
    "A": [".X.", "X.X", "XXX", "X.X", "X.X"],
    "L": ["X..", "X..", "X..", "X..", "XXX"],
}


def icon():
    n = 32
    img = [[I_CLEAR] * n for _ in range(n)]

    def inside_ellipse(x, y, cx, cy, rx, ry):
        return ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0

    face = lambda x, y: inside_ellipse(x, y, 16, 14, 8.5, 9.0)
    # Neck under the chin.
    for y in range(21, 25):
        for x in range(13, 19):
            img[y][x] = I_YELLOW
    for y in range(n):
        for x in range(n):
            if face(x, y):
                img[y][x] = I_YELLOW
    # Hair: the top of the head plus five spikes that lean outwards.
    spikes = [(6, 0, -2), (10, 1, -1), (16, 0, 0), (22, 1, 1), (26, 0, 2)]
    hair = set()
    for y in range(n):
        for x in range(n):
            if face(x, y) and y < 10:
                hair.add((x, y))
    for base_x, apex_y, lean in spikes:
        for y in range(apex_y, 9):
            t = (y - apex_y) / (8 - apex_y)
            half = 0.5 + 2.5 * t
            cx = base_x + lean * (1 - t)
            for x in range(n):
                if abs(x + 0.5 - cx) <= half:
                    hair.add((x, y))
    for x, y in hair:
        img[y][x] = I_BLUE
    for x, y in hair:  # a navy edge keeps the spikes readable against any background
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if (x + dx, y + dy) not in hair and not face(x + dx, y + dy):
                img[y][x] = I_NAVY
    # Headband: a grey arc from ear to ear over the hair.
    for y in range(0, 12):
        for x in range(n):
            d = ((x + 0.5 - 16) / 13.0) ** 2 + ((y + 0.5 - 13) / 10.0) ** 2
            if 0.80 <= d <= 1.0:
                img[y][x] = I_GREY if d > 0.9 else I_SILVER
    # Ear cups.
    for x0 in (2, 26):
        for y in range(10, 19):
            for x in range(x0, x0 + 4):
                corner = (y in (10, 18)) and (x in (x0, x0 + 3))
                if corner:
                    continue
                edge = y in (10, 18) or x in (x0, x0 + 3)
                img[y][x] = I_BLACK if edge else (I_SILVER if x in (x0 + 1,) else I_GREY)
    # Eyes, nose and a grin.
    for ex in (11, 19):
        for y in range(11, 15):
            for x in range(ex, ex + 3):
                img[y][x] = I_WHITE
        img[12][ex + 1] = img[13][ex + 1] = I_BLACK
    img[16][16] = I_BLACK
    for x in range(13, 20):
        img[19][x] = I_RED
    img[18][12] = img[18][20] = I_RED
    # Face outline where yellow meets the background.
    for y in range(n):
        for x in range(n):
            if img[y][x] == I_YELLOW:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < n and 0 <= yy < n and img[yy][xx] == I_CLEAR:
                        img[y][x] = I_BLACK
    # The name in small red capitals.
    x = 0
    for letter in "NOTEFALL":
        for dy, line in enumerate(FONT[letter]):
            for dx, ch in enumerate(line):
                if ch == "X":
                    img[26 + dy][x + dx] = I_RED
        x += len(FONT[letter][0]) + 1
    return img


def main():
    left = speaker_left()
    right = [list(reversed(row)) for row in left]
    write_png(os.path.join(HERE, "speaker_left.png"), left, SPEAKER_PALETTE, T)
    write_png(os.path.join(HERE, "speaker_right.png"), right, SPEAKER_PALETTE, T)
    write_png(os.path.join(HERE, "notefall.png"), icon(), ICON_PALETTE, I_CLEAR)


if __name__ == "__main__":
    main()
