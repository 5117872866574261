"""The four VORN logos of the reader's interfaces, one for each artist on the chooser, drawn as
half-block masks: '#' is ink, shaded by the artist's own light; a hex digit is a pixel placed in
that colour by hand, and wins over the shading. Each logo lists its rows top to bottom, two pixel
rows to a text row.

    python3 tools/artkit/reader_logos.py OUT.ans   # the four, one under another, to look at"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import Canvas  # noqa: E402


def rows(text):
    lines = [line for line in text.split('\n') if line.strip()]
    width = max(len(line) for line in lines)
    return [line.ljust(width, '.') for line in lines]


def join(*glyphs):
    """Letters set at their own columns; where two overlap, ink wins."""
    height = len(glyphs[0][0])
    width = max(x + len(g[0]) for g, x in glyphs)
    out = [['.'] * width for _ in range(height)]
    for g, x0 in glyphs:
        for y, line in enumerate(g):
            for x, ch in enumerate(line):
                if ch != '.':
                    out[y][x0 + x] = ch
    return [''.join(r) for r in out]


def tighten(mask, keep):
    """Runs of empty columns between letters cut to `keep`."""
    cols = list(zip(*mask))
    out, run = [], 0
    for col in cols:
        run = run + 1 if all(ch == '.' for ch in col) else 0
        if run <= keep:
            out.append(col)
    return [''.join(r) for r in zip(*out)]


def squash(mask, drop):
    """The same letters a few pixel rows shorter: the rows listed go."""
    return [line for i, line in enumerate(mask) if i not in drop]


# Kestrel: chiselled slabs in greys, thick left strokes and hairline right ones, lit from the
# upper left; the V's hairline leans on the O and the R's foot runs under the N.
KESTREL_LETTERS = (
    (['####.......##',
      '####.......##',
      '.####.....##.',
      '.####.....##.',
      '..####...##..',
      '..####...##..',
      '...####.##...',
      '...#######...',
      '....#####....',
      '....#####....',
      '.....###.....',
      '.....##......'], 0),
    (['....#####...',
      '..#########.',
      '.####...####',
      '####.....###',
      '####.....###',
      '####.....###',
      '####.....###',
      '####.....###',
      '####.....###',
      '.####...####',
      '..#########.',
      '....#####...'], 14),
    (['########....',
      '##########..',
      '####....###.',
      '####....###.',
      '####...###..',
      '#########...',
      '########....',
      '####.###....',
      '####..###...',
      '####..####..',
      '####...####.',
      '####....######'], 27),
    (['####.....##',
      '#####....##',
      '######...##',
      '##.####..##',
      '##..####.##',
      '##...######',
      '##....#####',
      '##.....####',
      '##......###',
      '##.......##',
      '##.......##',
      '##.......##'], 40))
KESTREL = join(*KESTREL_LETTERS)

# Kestrel's letters drawn again for a strip nine pixel rows high, not the big ones cut down: the
# O keeps an open counter, the R a bowl, the V's hairline still leans toward the O and the R's
# foot still runs under the N.
KESTREL_SMALL = join(
    (['###.....##',
      '###.....##',
      '.###...##.',
      '.###...##.',
      '..###.##..',
      '..######..',
      '...####...',
      '...###....',
      '....#.....'], 0),
    (['...####...',
      '.###..###.',
      '###....###',
      '###....###',
      '###....###',
      '###....###',
      '###....###',
      '.###..###.',
      '...####...'], 10),
    (['#######...',
      '###..###..',
      '###...###.',
      '###..###..',
      '#######...',
      '###.###...',
      '###..###..',
      '###...###.',
      '###....####'], 21),
    (['###.....##',
      '####....##',
      '#####...##',
      '##.###..##',
      '##..###.##',
      '##...#####',
      '##....####',
      '##.....###',
      '##......##'], 32))

# Tallowmere: tall condensed letters with wedge serifs, black against the sun, a rim of light
# along their tops.
TALLOWMERE = tighten(rows('''
#####....#####..######...#######.....####....####
.###......###..###..###...###..###....###.....##.
.###......###..###..###...###..###....####....##.
..###....###..###....###..###..###....#####...##.
..###....###..###....###..###..###....##.###..##.
..###....###..###....###..######......##..###.##.
...###..###...###....###..###.###.....##...#####.
...###..###...###....###..###..###....##....####.
....###.##.....###..###...###..###....##.....###.
....#####......###..###...###...###...##......##.
.....###........######...#####..####.####......#.
.....##.......................................##.
'''), 1)

# Tallowmere's letters again, condensed to stand in a header beside its panel: the same wedge
# serifs, the V's point and the N's foot hanging one row below the line.
TALLOWMERE_SMALL = join(
    (['#####...#####',
      '.###.....###.',
      '.###.....###.',
      '..###...###..',
      '..###...###..',
      '...###.###...',
      '...###.###...',
      '....#####....',
      '....#####....',
      '.....###.....',
      '.....###.....',
      '......#......'], 0),
    (['..#####..',
      '.###.###.',
      '###...###',
      '###...###',
      '###...###',
      '###...###',
      '###...###',
      '###...###',
      '###...###',
      '.###.###.',
      '..#####..',
      '.........'], 14),
    (['#######...',
      '.###.###..',
      '.###..###.',
      '.###..###.',
      '.###.###..',
      '.######...',
      '.###.###..',
      '.###..###.',
      '.###..###.',
      '.###..###.',
      '#####.####',
      '..........'], 24),
    (['####...####',
      '.###....##.',
      '.####...##.',
      '.#####..##.',
      '.##.###.##.',
      '.##..#####.',
      '.##...####.',
      '.##....###.',
      '.##.....##.',
      '.##.....##.',
      '####....##.',
      '.........#.'], 35))

# Rook: thin tall letters in strokes half a column wide, set cell by cell in the half blocks
# `▌ ▐ ▀ ▄`, so that a diagonal steps half a column a row; three columns of air between them.
ROOK = [
    ('▌        ▐',
     '▐        ▌',
     ' ▌      ▐ ',
     ' ▐      ▌ ',
     '  ▌    ▐  ',
     '  ▐    ▌  ',
     '   ▌  ▐   ',
     '   ▐  ▌   ',
     '    ▌▐    ',
     '    ▐▌    '),
    (' ▄▄▄▄▄ ',
     '▐     ▌',
     '▐     ▌',
     '▐     ▌',
     '▐     ▌',
     '▐     ▌',
     '▐     ▌',
     '▐     ▌',
     '▐     ▌',
     ' ▀▀▀▀▀ '),
    ('▐▄▄▄  ',
     '▐   ▌ ',
     '▐   ▌ ',
     '▐   ▌ ',
     '▐▀▀▀  ',
     '▐ ▐   ',
     '▐  ▌  ',
     '▐  ▐  ',
     '▐   ▌ ',
     '▐   ▐ '),
    ('▐    ▌',
     '▐▌   ▌',
     '▐▐   ▌',
     '▐ ▌  ▌',
     '▐ ▐  ▌',
     '▐  ▌ ▌',
     '▐  ▐ ▌',
     '▐   ▌▌',
     '▐   ▐▌',
     '▐    ▌'),
]


# Rook's letters at the height of a header: the same half-column strokes, six rows tall.
ROOK6 = [
    ('▌    ▐',
     '▐    ▌',
     ' ▌  ▐ ',
     ' ▐  ▌ ',
     '  ▌▐  ',
     '  ▐▌  '),
    (' ▄▄▄▄▄ ',
     '▐     ▌',
     '▐     ▌',
     '▐     ▌',
     '▐     ▌',
     ' ▀▀▀▀▀ '),
    ('▐▀▀▀▄ ',
     '▐   ▐ ',
     '▐▄▄▄▀ ',
     '▐  ▌  ',
     '▐  ▐  ',
     '▐   ▌ '),
    ('▐▌   ▌',
     '▐▐   ▌',
     '▐ ▌  ▌',
     '▐  ▌ ▌',
     '▐  ▐ ▌',
     '▐   ▐▌'),
]


def set_cells(c, x0, y0, letters, colour, gap=3):
    """Letters drawn as cells from column x0, row y0; colour(letter, column, row, width) gives
    each cell's text colour. Returns the width."""
    x = x0
    for i, letter in enumerate(letters):
        width = len(letter[0])
        for y, line in enumerate(letter):
            for dx, ch in enumerate(line):
                if ch != ' ':
                    c.put(x + dx, y0 + y, ch, colour(i, dx, y, width))
        x += width + gap
    return x - gap - x0


# Rook's letters again at the height of a header: hairline strokes one column wide, eight rows
# and the line.
ROOK_SMALL = join(
    (['#.....#',
      '#.....#',
      '#.....#',
      '.#...#.',
      '.#...#.',
      '..#.#..',
      '..#.#..',
      '...#...'], 0),
    (['.####.',
      '#....#',
      '#....#',
      '#....#',
      '#....#',
      '#....#',
      '#....#',
      '.####.'], 9),
    (['#####.',
      '#....#',
      '#....#',
      '#####.',
      '#.#...',
      '#..#..',
      '#...#.',
      '#....#'], 17),
    (['#.....#',
      '##....#',
      '#.#...#',
      '#..#..#',
      '#...#.#',
      '#....##',
      '#.....#',
      '#.....#'], 25)) + ['#' * 32]

# Kelpie: round fat letters pressed into one another, a deep drop behind them.
KELPIE = rows('''
.####....####...######....######.....####...###.
.####....####.##########..#########..#####..###.
.####....###.####....####.####..####.######.###.
..####..####.###......###.####..####.###.######.
..####..###..###......###.#########..###..#####.
...########..###......###.########...###...####.
...#######...####....####.####.####..###....###.
....#####.....##########..####..####.###....###.
.....###........######....####...###.###....###.
''')

LOGOS = {'kestrel': KESTREL, 'tallowmere': TALLOWMERE, 'rook': ROOK_SMALL, 'kelpie': KELPIE}


def ink(mask, x, y):
    return 0 <= y < len(mask) and 0 <= x < len(mask[y]) and mask[y][x] != '.'


def edges(mask, x, y):
    """Which sides of an inked pixel face the air: (top, left, bottom, right)."""
    return (not ink(mask, x, y - 1), not ink(mask, x - 1, y), not ink(mask, x, y + 1),
            not ink(mask, x + 1, y))


def chisel(lit, body, dark):
    """Lit from the upper left: each run of ink starts bright and ends dark, the tops of the
    strokes catch the light and their feet fall into shade."""
    def light(mask, x, y):
        top, left, bottom, right = edges(mask, x, y)
        if left:
            return lit
        if right or bottom:
            return dark
        if top and not ink(mask, x - 1, y - 1):
            return lit
        return body
    return light


def rim(body, glow, toward, reach):
    """A silhouette against a low light at column `toward`: the undersides within `reach` of
    it catch the light, and the sides that face it near the feet."""
    def light(mask, x, y):
        top, left, bottom, right = edges(mask, x, y)
        near = abs(x - toward) <= reach
        low = y >= len(mask) // 2
        if near and (bottom or (low and ((left and x > toward) or (right and x < toward)))):
            return glow
        return body
    return light


def hairline(lit, mid, low, base):
    """Thin strokes lit on their left, the colour falling from the top down; the base line."""
    def light(mask, x, y):
        if y == len(mask) - 1:
            return base
        top, left, bottom, right = edges(mask, x, y)
        t = y / (len(mask) - 2)
        if left and t < 0.5:
            return lit
        return mid if t < 0.6 else low
    return light


def puffy(shine, body, low):
    """Round letters: a shine along the top and left, the lower third in shade."""
    def light(mask, x, y):
        top, left, bottom, right = edges(mask, x, y)
        if top and y < len(mask) // 2 or (left and y < 3):
            return shine
        return low if y >= len(mask) * 2 // 3 else body
    return light


DARKER = {8: 7, 9: 1, 10: 2, 11: 3, 12: 4, 13: 5, 14: 6, 15: 7}


def draw(c, name, x0, py0, light, drop=None, drop_offset=(1, 1), mask=None, darker=None):
    """Draws a logo with its top-left pixel at column x0, pixel row py0 (odd rows start a cell).
    light(mask, x, y) gives the colour of each inked pixel; drop, if given, is the colour of its
    shadow, cast down and to the right; mask, if given, is a shortened form of the letters. Where two bright colours would meet in one cell, the
    lower takes the dark form of its hue (or what `darker` gives), since the card cannot show both."""
    mask = mask or LOGOS[name]
    placed = {}
    if drop is not None:
        dx, dy = drop_offset
        for y, line in enumerate(mask):
            for x, ch in enumerate(line):
                if ch != '.':
                    for k in range(1, dx + 1):
                        if not ink(mask, x + k, y + dy):
                            placed[(x + k, y + dy)] = drop
    for y, line in enumerate(mask):
        for x, ch in enumerate(line):
            if ch != '.':
                placed[(x, y)] = int(ch, 16) if ch != '#' else light(mask, x, y)
    for (x, y), colour in placed.items():
        py = py0 + y
        partner = (x, y + 1) if (py - 1) % 2 == 0 else (x, y - 1)
        other = placed.get(partner)
        if other is not None and other != colour and other >= 8 and colour >= 8 and colour != 15 and (
                other == 15 or partner[1] < y):
            colour = (darker or DARKER)[colour]
        c.pix(x0 + x, py, colour)
    return len(mask[0])


STYLES = {
    'kestrel': dict(light=chisel(15, 7, 8), drop=8),
    'tallowmere': dict(light=rim(0, 12, 24, 14)),
    'rook': dict(light=hairline(15, 13, 5, 9)),
    'kelpie': dict(light=puffy(15, 10, 2), drop=8),
}


def main():
    c = Canvas()
    for i, name in enumerate(LOGOS):
        if name == 'tallowmere':
            c.fill(1, 1 + 6 * i, 60, 6 + 6 * i, ' ', 0x40)
        draw(c, name, 2, 1 + 12 * i, **STYLES[name])
    c.flatten()
    with open(sys.argv[1], 'wb') as f:
        f.write(c.ans('logos'))


if __name__ == '__main__':
    main()
