#!/usr/bin/env python3
"""Draws the viewer's background screen MAIN as `.ans` art (code page 437) into main.ans.
The file is committed; the build only compiles it.

    python3 viewer/screens/draw_main.py

The layout is what the viewer's code writes into: the status labels and value fields of row 7,
the column headings of row 9 over the list rows 11 to 21, the key help of row 24."""

import os

COLS, ROWS = 80, 25
BLANK = (' ', 0x07)

# Logo glyphs, 7 pixels by 8, drawn two pixel rows to a text row with half blocks.
GLYPHS = {
    'V': ["##...##", "##...##", "##...##", "##...##", ".##.##.", ".##.##.", "..###..", "...#..."],
    'O': [".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."],
    'R': ["######.", "##...##", "##...##", "######.", "##.##..", "##..##.", "##...##", "##...##"],
    'N': ["##...##", "###..##", "####.##", "##.####", "##..###", "##...##", "##...##", "##...##"],
}
LOGO_ROWS = [0x0F, 0x0B, 0x03, 0x09]  # white down to light blue, one colour per text row

ANSI_ORDER = [0, 4, 2, 6, 1, 5, 3, 7]  # attribute colour -> SGR colour number


class Screen:
    def __init__(self):
        self.cells = [[BLANK] * COLS for _ in range(ROWS)]

    def put(self, col, row, ch, attr):
        self.cells[row - 1][col - 1] = (ch, attr)

    def text(self, col, row, s, attr):
        for i, ch in enumerate(s):
            self.put(col + i, row, ch, attr)

    def fill(self, c1, r1, c2, r2, ch, attr):
        for r in range(r1, r2 + 1):
            for c in range(c1, c2 + 1):
                self.put(c, r, ch, attr)


def draw_frame(s):
    # Three rings of shading down each side, the outer one closing over the top and bottom.
    for row in range(1, ROWS + 1):
        for depth, ch in enumerate('▓▒░'):
            s.put(1 + depth, row, ch, 0x01)
            s.put(COLS - depth, row, ch, 0x01)
    s.fill(1, 1, COLS, 1, '▓', 0x01)
    s.fill(1, ROWS, COLS, ROWS, '▓', 0x01)
    s.fill(3, ROWS - 1, COLS - 2, ROWS - 1, '▒', 0x01)
    s.fill(4, ROWS - 2, COLS - 3, ROWS - 2, '░', 0x01)


def draw_logo(s, left, first_row):
    col = left
    for letter in "VORN":
        g = GLYPHS[letter]
        for trow in range(4):
            upper, lower = g[2 * trow], g[2 * trow + 1]
            for x in range(7):
                top, bottom = upper[x] == '#', lower[x] == '#'
                ch = '█' if top and bottom else '▀' if top else '▄' if bottom else None
                if ch:
                    s.put(col + x, first_row + trow, ch, LOGO_ROWS[trow])
        col += 9
    # Each letter's shadow, one cell right and dark, where the letter leaves the cell empty.
    for row in range(first_row, first_row + 4):
        for c in range(left + 35, left - 1, -1):
            if s.cells[row - 1][c - 1] == BLANK and s.cells[row - 1][c - 2][0] in '█▀▄':
                s.put(c, row, '░', 0x08)


def draw(s):
    draw_frame(s)
    draw_logo(s, 7, 2)
    s.text(47, 2, "the picture viewer", 0x0B)
    s.text(47, 3, "─" * 26, 0x01)
    s.text(47, 4, "issue four", 0x07)
    s.text(60, 4, "winter 1993", 0x08)
    s.text(47, 5, "art of the scene, line by line", 0x03)

    for row in (6, 8, 10):
        s.fill(4, row, COLS - 3, row, '─', 0x09)
        s.put(4, row, '■', 0x01)
        s.put(COLS - 3, row, '■', 0x01)

    s.text(6, 7, "Mode =", 0x07)
    s.fill(13, 7, 20, 7, ' ', 0x0F)
    s.text(21, 7, "Speed =", 0x07)
    s.fill(29, 7, 30, 7, ' ', 0x0F)
    s.text(34, 7, "Current Time =", 0x07)
    s.fill(49, 7, 56, 7, ' ', 0x0F)

    for col, word in ((6, "Filename"), (17, "Description"), (40, "Artist"), (60, "Group")):
        s.text(col, 9, word, 0x0F)

    s.text(23, 24, "F2 = Change View Mode  F3 = Change Speed", 0x70)


def sgr(attr):
    fg, bg = attr & 7, (attr >> 4) & 7
    parts = ['0']
    if attr & 8:
        parts.append('1')
    if attr & 0x80:
        parts.append('5')
    parts += [str(30 + ANSI_ORDER[fg]), str(40 + ANSI_ORDER[bg])]
    return '\x1b[' + ';'.join(parts) + 'm'


def encode(s):
    out = ['\x1b[0m\x1b[2J']
    current = None
    for r, row in enumerate(s.cells, start=1):
        if r == ROWS:
            out.append('\x1b[?7l')  # the last cell must not scroll the screen
        for ch, attr in row:
            if attr != current:
                out.append(sgr(attr))
                current = attr
            out.append(ch)
    out.append('\x1b[?7h\x1b[0m\x1a')
    return ''.join(out).encode('cp437')


def main():
    s = Screen()
    draw(s)
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, 'main.ans'), 'wb') as f:
        f.write(encode(s))


if __name__ == '__main__':
    main()
