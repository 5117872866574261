#!/usr/bin/env python3
"""Draws the viewer's background screen MAIN as `.ans` art (code page 437) into
viewer/screens/main.ans. The file is committed; the build only compiles it.

    python3 tools/artkit/viewer_screens.py [--out viewer/screens]

The layout is what the viewer's code writes into: the status labels and value fields of row 7,
the column headings of row 9 over the list rows 11 to 21, the key help of row 24."""

import argparse
import os

from artkit import Canvas, FULL, UPPER, LOWER
import fonts

COLS, ROWS = 80, 25

LOGO_ROWS = [0x0F, 0x0B, 0x03, 0x09]  # white down to light blue, one colour per text row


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
        g = fonts.LIST[letter]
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
            left_of = s.get(c - 1, row)
            if s.get(c, row) is None and left_of and left_of[0] in (FULL, UPPER, LOWER):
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


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', default=os.path.join(here, '..', '..', 'viewer', 'screens'))
    args = ap.parse_args()
    s = Canvas(ROWS, COLS, clip=False)
    draw(s)
    with open(os.path.join(args.out, 'main.ans'), 'wb') as f:
        f.write(s.ans_screen())


if __name__ == '__main__':
    main()
