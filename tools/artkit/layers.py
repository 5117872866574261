#!/usr/bin/env python3
"""Turns a picture's hand-edited text layers into its `.ans` source. The layers are the
drawing; this script invents nothing, it only translates them and warns about every cell the
card cannot show as drawn.

    python3 tools/artkit/layers.py issue/pictures/layers/NAME [-o issue/pictures/NAME.ans]

A layer folder holds plain text files, 80 columns wide at most, read in this order:

- `pixels.txt`: the half-block layer, two text lines for every cell row. Each character is one
  "pixel" of half a cell: a hex digit 0-f is a colour (0 black, 1 blue, 4 red, 8 dark grey,
  e yellow, f white, in the text attribute's order), '.' or a blank is nothing. A cell whose
  two pixels agree becomes a full block; one that differs becomes an upper or lower half block,
  the darker colour as its background.
- `cells.txt`: characters placed over the pixels, one text line a cell row, as Unicode (code
  page 437's glyphs: ░ ▒ ▓ ▌ ▐ · ° ∙ ■ ─ │ letters...). A blank keeps what is under it; '`'
  places a real blank (to cut into the pixels).
- `fg.txt`: the text colour of a cell, a hex digit 0-f; a blank or '.' keeps it.
- `bg.txt`: the background of a cell, 0-7; a blank or '.' keeps it.

Any layer may be missing. A line may be shorter than 80 columns; the picture is as tall as its
tallest layer. The written source uses only what the picture packer accepts: characters, SGR
0/1/30-37/40-47, cursor forward, CR and LF."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import cp437, ANSI_ORDER, FULL, UPPER, LOWER  # noqa: E402

W = 80


def read_layer(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return []
    with open(path, encoding='utf-8') as f:
        lines = [line.rstrip('\n').rstrip('\r') for line in f]
    for i, line in enumerate(lines, 1):
        if len(line) > W:
            sys.exit('%s:%d: %d columns; a screen has %d' % (path, i, len(line), W))
    return lines


def hexcolour(ch, path, row, col, limit=15):
    try:
        v = int(ch, 16)
    except ValueError:
        sys.exit('%s:%d:%d: %r is not a colour digit' % (path, row, col, ch))
    if v > limit:
        sys.exit('%s:%d:%d: colour %d; a background is 0-7' % (path, row, col, v))
    return v


class Picture:
    def __init__(self, rows):
        # A cell: [character, foreground, background]
        self.cells = [[[0x20, 7, 0] for _ in range(W)] for _ in range(rows)]
        self.warnings = []

    def warn(self, row, col, what):
        self.warnings.append('row %d, column %d: %s' % (row + 1, col + 1, what))


def half_block(pic, y, x, top, bottom):
    """One cell of two pixels; None is nothing (black)."""
    t = 0 if top is None else top
    b = 0 if bottom is None else bottom
    if t == b:
        return [FULL, t, 0] if t else [0x20, 7, 0]
    if b < 8:
        return [UPPER, t, b]
    if t < 8:
        return [LOWER, b, t]
    pic.warn(y, x, 'two bright colours %x over %x cannot share a cell: the top one is kept' % (t, b))
    return [FULL, t, 0]


def build(folder):
    pixels = read_layer(folder, 'pixels.txt')
    chars = read_layer(folder, 'cells.txt')
    fgs = read_layer(folder, 'fg.txt')
    bgs = read_layer(folder, 'bg.txt')
    rows = max((len(pixels) + 1) // 2, len(chars), len(fgs), len(bgs))
    pic = Picture(rows)
    ppath = os.path.join(folder, 'pixels.txt')

    def pixel(py, x):
        if py >= len(pixels) or x >= len(pixels[py]):
            return None
        ch = pixels[py][x]
        if ch in '. ':
            return None
        return hexcolour(ch, ppath, py + 1, x + 1)

    for y in range(rows):
        for x in range(W):
            top, bottom = pixel(2 * y, x), pixel(2 * y + 1, x)
            if top is None and bottom is None:
                continue
            pic.cells[y][x] = half_block(pic, y, x, top, bottom)

    cpath = os.path.join(folder, 'cells.txt')
    for y, line in enumerate(chars):
        for x, ch in enumerate(line):
            if ch == ' ':
                continue
            if ch == '`':
                pic.cells[y][x][0] = 0x20
                continue
            try:
                code = cp437(ch)
            except KeyError:
                sys.exit('%s:%d:%d: %r is not in code page 437' % (cpath, y + 1, x + 1, ch))
            if code < 0x20 or code == 0x7F:
                sys.exit('%s:%d:%d: control character %#x' % (cpath, y + 1, x + 1, code))
            pic.cells[y][x][0] = code

    for name, lines, index, limit in (('fg.txt', fgs, 1, 15), ('bg.txt', bgs, 2, 7)):
        path = os.path.join(folder, name)
        for y, line in enumerate(lines):
            for x, ch in enumerate(line):
                if ch in '. ':
                    continue
                pic.cells[y][x][index] = hexcolour(ch, path, y + 1, x + 1, limit)
    return pic


def sgr(fg, bg):
    parts = ['0']
    if fg >= 8:
        parts.append('1')
    parts.append(str(30 + ANSI_ORDER[fg & 7]))
    parts.append(str(40 + ANSI_ORDER[bg]))
    return b'\x1b[' + ';'.join(parts).encode() + b'm'


def blank(cell):
    return cell[0] == 0x20 and cell[2] == 0


def write_ans(pic):
    out = bytearray(b'\x1b[0m')
    pen = (7, 0)
    for y, row in enumerate(pic.cells):
        last = W
        while last > 0 and blank(row[last - 1]):
            last -= 1
        x = 0
        while x < last:
            if blank(row[x]):
                run = x
                while run < last and blank(row[run]):
                    run += 1
                if run - x >= 4 or pen[1] != 0:
                    out += b'\x1b[%dC' % (run - x)
                else:
                    out += b' ' * (run - x)
                x = run
                continue
            ch, fg, bg = row[x]
            if (fg, bg) != pen:
                out += sgr(fg, bg)
                pen = (fg, bg)
            out.append(ch)
            x += 1
        if last < W and y < len(pic.cells) - 1:
            # The line feed scrolls a new row in with the pen as it stands: keep it black.
            if pen[1] != 0:
                out += b'\x1b[0m'
                pen = (7, 0)
            out += b'\r\n'
    out += b'\x1b[0m'
    return bytes(out)


def main():
    ap = argparse.ArgumentParser(description='text layers to a picture source')
    ap.add_argument('folder')
    ap.add_argument('-o', '--out', help='the .ans to write (default: print its size only)')
    args = ap.parse_args()
    pic = build(args.folder)
    for w in pic.warnings:
        print('%s: %s' % (args.folder, w), file=sys.stderr)
    data = write_ans(pic)
    if args.out:
        with open(args.out, 'wb') as f:
            f.write(data)
    print('%s: %d rows, %d bytes of source, %d warnings' % (
        args.folder, len(pic.cells), len(data), len(pic.warnings)))


if __name__ == '__main__':
    main()
