#!/usr/bin/env python3
"""Draws the viewer's background screen MAIN as `.ans` art (code page 437) into
viewer/screens/main.ans. The file is committed; the build only compiles it.

    python3 tools/artkit/viewer_screens.py [--out viewer/screens]

The layout is what the viewer's code writes into: the status labels and value fields of row 7,
the column headings of row 9 over the list rows 11 to 21, the key help of row 24."""

import argparse
import os

from artkit import Canvas, WHITE, LCYAN, CYAN, BLUE
from reader_logos import draw, edges, join

COLS, ROWS = 80, 25


def draw_frame(s):
    """A frame a half cell wide round the screen, bevelled: lit along the top and the left,
    in shade along the bottom and the right; a small corner piece inside each corner."""
    s.fill(2, 1, COLS - 1, 1, '▄', 0x09)
    s.fill(2, ROWS, COLS - 1, ROWS, '▀', 0x01)
    s.fill(1, 2, 1, ROWS - 1, '▐', 0x09)
    s.fill(COLS, 2, COLS, ROWS - 1, '▌', 0x01)
    s.put(1, 1, '▄', 0x09)
    s.put(COLS, 1, '▄', 0x01)
    s.put(1, ROWS, '▀', 0x09)
    s.put(COLS, ROWS, '▀', 0x01)
    for x, y, a, b in [(2, 2, '┌', '─'), (COLS - 1, 2, '┐', '─'), (2, ROWS - 1, '└', '─'),
                       (COLS - 1, ROWS - 1, '┘', '─')]:
        s.put(x, y, a, 0x01)
        s.put(x + (1 if x == 2 else -1), y, b, 0x01)
        s.put(x, y + (1 if y == 2 else -1), '│', 0x01)


# The viewer's own VORN, four rows tall: a thick left stroke and a thin right one in every
# letter, the V's thin arm leaning on the O.
LETTERS = join(
    (['###.....##',
      '###.....##',
      '.###...##.',
      '.###...##.',
      '..###.##..',
      '..#####...',
      '...####...',
      '....##....'], 0),
    (['..#####..',
      '.###..##.',
      '###....##',
      '###....##',
      '###....##',
      '###....##',
      '.###..##.',
      '..#####..'], 11),
    (['#######..',
      '###...##.',
      '###...##.',
      '#######..',
      '###.##...',
      '###..##..',
      '###...##.',
      '###....##'], 22),
    (['###....##',
      '####...##',
      '#####..##',
      '###.##.##',
      '###..####',
      '###...###',
      '###....##',
      '###....##'], 33))


def glass(mask, x, y):
    """Cut glass lit from above: the edges that face up catch it in white, the far side of
    each stroke falls off into cyan."""
    top, left, bottom, right = edges(mask, x, y)
    if top and y < 4:
        return WHITE
    if right or bottom:
        return CYAN
    return LCYAN


def draw_logo(s, left, first_row):
    draw(s, 'vorn', left, 2 * first_row - 1, mask=LETTERS, light=glass, drop=BLUE)
    s.flatten()


def draw_screen(s):
    draw_frame(s)
    draw_logo(s, 4, 2)
    s.text(48, 2, "the picture viewer", 0x0B)
    s.text(48, 3, "─" * 25, 0x01)
    s.text(74, 3, "kst!", 0x03)
    s.text(48, 4, "issue four", 0x07)
    s.text(61, 4, "winter 1993", 0x08)
    s.text(48, 5, "art of the scene, line by line", 0x03)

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
    draw_screen(s)
    with open(os.path.join(args.out, 'main.ans'), 'wb') as f:
        f.write(s.ans_screen())


if __name__ == '__main__':
    main()
