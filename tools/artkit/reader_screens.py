#!/usr/bin/env python3
"""Draws the reader's screens as `.ans` art into reader/screens/ (the files are committed; the
build only compiles them).

    python3 tools/artkit/reader_screens.py --scrc build-screens/tools/scrc/scrc

With the screen compiler at hand, each screen is checked against its byte length as it is written.
The logos are in reader_logos.py."""

import argparse
import contextlib
import math
import os
import re
import subprocess
import tempfile

from artkit import (Canvas, attr, BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, GREY, DGREY,
                    LBLUE, LGREEN, LCYAN, LRED, LMAGENTA, YELLOW, WHITE, FULL, UPPER, LOWER, LEFT,
                    RIGHT, LIGHT, MEDIUM, DARK)
import reader_logos as logos

ITEMS = ['Vorn Stuff', 'Articles', 'Reviews', 'Interviews', 'Captures', 'Lit.', 'Stories', 'Quit ']
COLS_A = [3, 15, 26, 35, 48, 58, 64, 74]   # interface 1
COLS_B = [4, 16, 26, 35, 48, 58, 64, 74]   # interfaces 2 and 3
COLS_C = [4, 16, 26, 35, 46, 56, 61, 70]   # interface 4

def menu_row(c, y, cols, item_attr, fill=' ', fill_attr=0x00, last_col=80):
    """The eight main-menu texts at their columns, every cell between them alike, so that the
    gaps of two and three cells look the same."""
    c.fill(1, y, last_col, y, fill, fill_attr)
    for x, t in zip(cols, ITEMS):
        c.text(x, y, t, item_attr)


def sky(c, x0, y0, chart, colours):
    """Stars placed by hand: a chart of text rows from (x0, y0), each mark drawn in its colour
    (a blank is no star). Only the open sky takes them: what is drawn already stays in front."""
    for dy, line in enumerate(chart):
        for dx, ch in enumerate(line):
            if ch != ' ' and 1 <= x0 + dx <= c.w and 1 <= y0 + dy <= c.h and free(c, x0 + dx, y0 + dy):
                c.put(x0 + dx, y0 + dy, *colours[ch])


def paint(c, x0, py0, art, colours=None):
    """A small picture in half-block pixels, one hex digit a pixel, '.' nothing."""
    for dy, line in enumerate(art):
        for dx, ch in enumerate(line):
            if ch != '.':
                c.pix(x0 + dx, py0 + dy, int(ch, 16) if colours is None else colours[ch])


def ridge(points):
    """Pixel row of a skyline at every column 0..80, straight between the points given."""
    out = [0] * 82
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        for x in range(x1, x2 + 1):
            out[x] = round(y1 + (y2 - y1) * (x - x1) / max(1, x2 - x1))
    return out


def free(c, x, y):
    return c.get(x, y) is None


def solid(cell):
    """The one colour a cell shows all over, or None for a cell of two colours."""
    if cell is None:
        return None
    ch, a = cell
    if ch == FULL:
        return a & 15
    if ch == ' ':
        return (a >> 4) & 7
    return None


def ramp_edges(c, y1, y2, ramps):
    """Soften the borders between flat zones with shading: where a cell of one colour A stands
    beside a cell of colour B on a row, ramps[(A, B)] (characters and attributes, from the
    border into B) takes the place of B's first cells, mirrored when B lies to the left."""
    for y in range(y1, y2 + 1):
        row = [solid(c.get(x, y)) for x in range(1, c.w + 1)]
        for x in range(1, c.w):
            for a, b, step in ((row[x - 1], row[x], 1), (row[x], row[x - 1], -1)):
                ramp = ramps.get((a, b))
                if not ramp:
                    continue
                start = x + 1 if step == 1 else x
                for i, cell in enumerate(ramp):
                    xx = start + i * step
                    if not 1 <= xx <= c.w or row[xx - 1] != b:
                        break
                    c.put(xx, y, *cell)


# --------------------------------------------------------------------------------------------
# Interface 1: the classic, white and greys on black (INT3, HDR1).

KESTREL = logos.STYLES['kestrel']

# The moon of interface 1, waning: lit from the upper left like everything under it, the
# terminator bowed toward the dark limb, the dark side in earthshine.
MOON = ['...fff78...',
        '..ffff788..',
        '.ff77ff788.',
        'ff7777f7888',
        'ff777fff788',
        'fff7ffff788',
        'ffffff7f788',
        'fffff77f788',
        'fffffff7888',
        '.ff7fff788.',
        '..ffff788..',
        '...fff78...']

NIGHT_STARS = {'*': ('*', 0x0F), '+': ('+', 0x07), '.': ('·', 0x07), ',': ('·', 0x08),
               'o': ('°', 0x08), "'": ('∙', 0x0F)}

# The ranges and the lake from pixel row 15 (text row 8) to the foot of the screen, one digit a
# half-block pixel: faces toward the moon in grey under white snow, faces away in dark grey
# under grey snow, the firs of the shore black, and under them the range again, upside down,
# half as tall and all in dark grey but for its snow, cut by ripples that come closer together
# toward the viewer until only the tip of the big peak is left.
RANGE = [
    '............................................0000...............................',
    '............................................0f80...............................',
    '...........................................0ff870..............................',
    '..........................................0fff7770.............0...............',
    '.........................................0fffff8770.....f.....00...............',
    '................................00......0ff7fff87770...ff7..00f80..............',
    '...............................000.....0ff77fff877770.fff77.00f870.............',
    '..............................00f80...0fff7ffff8877780fff8777ff7770............',
    '..............................07ff80.0ffff7fff7f8777707778887fff8780.......0...',
    '.............................0f7ff880ffff7fff77f8777707778887fff888008....000..',
    '............................0f7fff800ffff8fff7ff8778887787887fff8888088880f800.',
    '.......................f7777ff7fff0077f778ff77ff8888887787887ff7888880888ff8800',
    '....................fff78888ff8ff707777787ff8fff88888878778877f778888808077f880',
    '..................ff77788888f77ff077777777f78fff78888887788877f7788888807777888',
    '................ff778888888878770777777787787ff7f888887778887777788888077777088',
    '....7777..777777778888888888777077777778778877f77888887788888777788888070777088',
    '7777888877888888888888888888700777777778078777f77888887888888777788080770700000',
    '0000000000000000000000000000707777777087070777777888888888880007778000700000000',
    '0000000000000000000000000000000777777080000777777788888888880007770000700000000',
    '0000000000000000000000000000000000000000000000000000000000000000000000000000000',
    '0000000000000000888888888880008888888888888888888888888888000888880000000000000',
    '0000000000000000088888888888888888800000888888880008888888888888888880000088888',
    '0000000000000000008888000000008888888800008888888888000008888888888888888800000',
    '0000000000000000000007788888778778888888888800000088888888888800000000088887880',
    '0000000000000000000000000000000000000007788888888888808800000777888008000000000',
    '0000000000000000000000000000000000000000778778878880000000888777880000000000000',
    '0000000000000000000000000000000000000000000877788880000778000000000000000000000',
    '0000000000000000000000000000000000000000000777780000000000000000000000000000000',
    '0000000000000000000000000000000000000000000007800000000000000000000000000000000',
    '0000000000000000000000000000000000000000000000000000000000000000000000000000000',
]


def massif(c, line, summits, lit, shade, floor, snow=None, snow_line=None, rim=None,
           outline=None, x_range=range(1, 80)):
    """A range of peaks under the skyline `line` (pixel rows by column). Each summit (column,
    lean) sends a ridge down, leaning `lean` columns a pixel row: the face left of it toward
    the light, the face right of it away. snow (lit, shaded) lies above the snow line (pixel
    row, ragged offsets by column, deepest drift); rim lines the lit crest; outline sets the
    crest off from what stands behind."""
    # Each summit owns the columns between the saddles either side of it.
    saddles = [max(range(a[0], b[0] + 1), key=lambda x: line[x])
               for a, b in zip(summits, summits[1:])]
    def face(x, py):
        k = sum(1 for sx in saddles if x > sx)
        sx, lean = summits[k]
        return x < sx + lean * (py - line[sx])
    for x in x_range:
        top = line[x]
        if outline is not None and c.pixels[top - 2][x - 1] is not None:
            c.pix(x, top - 1, outline)
        for py in range(top, floor):
            is_lit = face(x, py)
            colour = lit if is_lit else shade
            if snow and py < snow_line[0] + int(snow_line[1][x]) and py - top < snow_line[2]:
                colour = snow[0] if is_lit else snow[1]
            elif rim is not None and py == top and is_lit:
                colour = rim
            c.pix(x, py, colour)


def int3():
    c = Canvas()
    c.hline(2, 78, 1, '─', 0x08)  # top rule, set off at both ends, the issue on the right
    c.put(1, 1, '■', 0x07)
    c.put(79, 1, '■', 0x07)
    c.text(50, 1, ' issue four ', 0x07)
    c.text(62, 1, '■', 0x0F)
    c.text(63, 1, ' winter 1993 ', 0x07)

    w = logos.draw(c, 'kestrel', 3, 3, **KESTREL)
    x0 = 3 + w + 4
    paint(c, 7, 17, MOON)
    paint(c, 1, 15, RANGE)
    c.flatten()
    c.text(x0, 2, 'the ansi & vga', 0x07)
    c.text(x0, 3, 'art scene magazine', 0x07)
    c.hline(x0, 79, 4, '─', 0x08)
    c.text(x0, 5, 'edited by ', 0x08)
    c.text(x0 + 10, 5, 'Marrow', 0x0F)
    c.text(x0, 6, 'art by ', 0x08)
    c.text(x0 + 7, 6, 'Kestrel', 0x0F)
    c.text(x0, 7, 'code ', 0x08)
    c.text(x0 + 5, 7, 'Bytewright', 0x0F)
    # Stars, most of them high up and out in the open sky to the right, few near the ridges.
    sky(c, 1, 8, [
        "     '                 .      ,                         ,            *       ",
        "  +          ,                ,        '          .              .     '   , ",
        "                     ,             .                            ,       +     ",
        " ,                         .                                       ,          ",
        "                   ,                               ,                          ",
        "                                                                        ,     ",
    ], NIGHT_STARS)
    # The moon's path on the lake: narrow at the far shore, breaking up toward the viewer.
    for y, strokes in [(18, [(11, '▀▀', 0x0F)]), (19, [(10, '─', 0x07), (11, '──', 0x0F)]),
                       (20, [(9, '─', 0x08), (11, '─', 0x0F), (12, '─', 0x07), (14, '─', 0x08)]),
                       (21, [(8, '─', 0x08), (10, '──', 0x07), (13, '─', 0x0F), (15, '─', 0x08)]),
                       (22, [(7, '─', 0x08), (9, '─', 0x07), (12, '──', 0x0F), (16, '─', 0x07)])]:
        for x, t, a in strokes:
            c.text(x, y, t, a)
    c.text(75, 22, 'kst!', 0x08)
    c.fill(1, 23, 79, 23, ' ', 0x00)
    x = c.text(4, 23, 'The Glass Orchard WHQ', 0x07) + 2
    x = c.text(x, 23, '+1 (555) 013-4471', 0x08) + 2
    x = c.text(x, 23, '24 hours', 0x08) + 2
    x = c.text(x, 23, '14.4k', 0x08) + 3
    c.text(x, 23, 'guest VORNGUEST', 0x08)

    y = 24
    c.hline(1, 79, y, '─', 0x08)
    x = 3
    for key, what in [('F1', 'help'), ('F2', 'interface'), ('Left/Right', 'choose'),
                      ('Enter', 'open'), ('Esc', 'leave')]:
        x = c.text(x, y, ' %s ' % key, 0x0F)
        x = c.text(x, y, what + ' ', 0x07) + 3
    menu_row(c, 25, COLS_A, 0x08, fill='·', fill_attr=0x08, last_col=79)
    for yy in range(2, 22):  # the sky stays black where no star is
        for x in range(1, 80):
            if free(c, x, yy):
                c.put(x, yy, ' ', 0x00)
    c.economise()
    return c


# The header's view: one snow peak with its face turned to the moon on its right, standing on
# a ridge of foothills that the moon rims; the moon whole inside the screen (pixel rows from the
# top of the screen, columns from 47). Light and dark meet on cell rows, since the card cannot
# put white over dark grey in one cell.
HEADER_VIEW = ['..............f..................',
               '.............7ff.................',
               '............7fffff...............',
               '..........888ffffff..............',
               '.........888fffffffff............',
               '........8888ffff77777f...........',
               '..8....8888ff7787777777..........',
               '.888.88888877788777777777....7777',
               '888888888877777778777877777888888',
               '888888888888888888888888888888888']

HEADER_MOON = ['.fff.',
               'ff77f',
               'f77ff',
               'fffff',
               'ffff7',
               '.ff7.']


def header_rule(c, x1, x2, y, toward_right):
    """A rule that starts from a lit end in double strokes and thins out into single ones."""
    c.hline(x1, x2, y, '─', 0x08)
    end = x1 if toward_right else x2
    step = 1 if toward_right else -1
    c.put(end, y, '■', 0x0F)
    for i, a in enumerate((0x0F, 0x07, 0x07, 0x08)):
        c.put(end + step * (i + 1), y, '═', a)


def hdr1():
    c = Canvas()
    logos.draw(c, 'kestrel', 2, 2, mask=logos.KESTREL_SMALL, light=KESTREL['light'])
    paint(c, 47, 1, HEADER_VIEW)
    paint(c, 73, 1, HEADER_MOON)
    c.flatten()
    c.fill(1, 6, 80, 6, ' ', 0x00)
    c.text(76, 6, 'kst!', 0x08)
    c.text(1, 6, 'Author:', 0x07)
    c.text(44, 6, 'Title:', 0x07)
    c.fill(1, 8, 80, 8, ' ', 0x00)
    sky(c, 47, 1, ["     ,                 .          ", "  .                       '      ", "                    ,             "], NIGHT_STARS)
    header_rule(c, 1, 22, 8, True)
    header_rule(c, 50, 80, 8, False)
    c.text(24, 8, 'read', 0x08)
    c.text(32, 8, '0', 0x07)
    c.text(45, 8, '100%', 0x07)
    c.hline(1, 80, 23, '─', 0x08)
    header_rule(c, 1, 30, 23, True)
    header_rule(c, 51, 80, 23, False)
    c.text(36, 23, '■ VORN ■', 0x07)
    c.text(11, 23, ' the article reader ', 0x0F)
    c.text(49, 23, ' issue four · winter 1993 ', 0x07)
    c.fill(1, 24, 80, 25, ' ', 0x00)
    key_help(c, 24, KEYS[:3] + [('Esc', 'back to the list')], 0x0F, 0x08)
    c.text(2, 25, 'VORN', 0x07)
    c.text(7, 25, '· issue four · The Glass Orchard WHQ +1 (555) 013-4471', 0x08)
    c.text(65, 25, 'art ', 0x08)
    c.text(69, 25, 'Kestrel', 0x07)
    c.economise()
    return c


# --------------------------------------------------------------------------------------------
# Interface 2: a light-grey menu bar over a red and yellow sunset (INT1, HDR2).

TALLOWMERE = logos.STYLES['tallowmere']


def sunset_sky(c, x1, x2, py1, py2, cx, cpy, zones, rays, ray_colour):
    """A sky in flat zones of colour round a low sun at pixel (cx, cpy): zones (out to distance,
    colour) from the sun outward. The rays cross the next-to-last zone in ray_colour, so that the
    light fans out in spokes with stepped half-block edges and stops short of the dark."""
    for py in range(py1, py2 + 1):
        for x in range(x1, x2 + 1):
            dx, dy = (x - cx) * 0.9, py - cpy
            d = math.hypot(dx, dy)
            ang = math.degrees(math.atan2(dx, -dy))
            colour = zones[-1][1]
            for out, zone in zones:
                if d < out:
                    colour = zone
                    break
            if zones[-3][0] <= d < zones[-2][0] - 3 and any(abs(ang - a) < w for a, w in rays):
                colour = ray_colour
            c.pix(x, py, colour)


class Poster:
    """A picture in half-block pixels, kept apart from the canvas until it is laid down, so that
    every cell where two bright colours would meet is found and named rather than guessed at."""

    def __init__(self, x1, x2, py1, py2, colour):
        self.x1, self.x2, self.py1, self.py2 = x1, x2, py1, py2
        self.p = {(x, py): colour for x in range(x1, x2 + 1) for py in range(py1, py2 + 1)}

    def get(self, x, py):
        return self.p.get((x, py))

    def set(self, x, py, colour):
        if (x, py) in self.p:
            self.p[(x, py)] = colour

    def span(self, py, x1, x2, colour):
        for x in range(x1, x2 + 1):
            self.set(x, py, colour)

    def strokes(self, table):
        """(pixel row, first column, last column, colour), each placed by hand."""
        for py, x1, x2, colour in table:
            self.span(py, x1, x2, colour)

    def below(self, line, colour, py_end=None):
        """Everything from a skyline (pixel row per column, None for none) down."""
        for x in range(self.x1, self.x2 + 1):
            top = line.get(x)
            if top is not None:
                for py in range(top, (py_end or self.py2) + 1):
                    self.set(x, py, colour)

    def lay(self, c):
        clashes = []
        for (x, py), colour in self.p.items():
            c.pix(x, py, colour)
            other = self.get(x, py + 1 if py % 2 else py - 1)
            if py % 2 and other is not None and colour >= 8 and other >= 8 and colour != other:
                clashes.append((x, (py + 1) // 2))
        if clashes:
            raise SystemExit('two bright colours in one cell at %s' % sorted(clashes))


def profile(points):
    """A skyline through hand-placed (column, pixel row) points, straight between them."""
    line = {}
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        for x in range(x1, x2 + 1):
            line[x] = round(y1 + (y2 - y1) * (x - x1) / max(1, x2 - x1))
    return line


def rim_lit(m, x, y):
    """Tallowmere's letters stand black against the low sun: the undersides of their lower
    half catch it, the steps of a diagonal as well as the feet."""
    return YELLOW if y >= len(m) // 2 and not logos.ink(m, x, y + 1) else BLACK


def letters_on(c, mask, lx, lpy, depth, light):
    """The black letters, their lit bevel, and under them a pixel of depth toward the viewer."""
    for y, line in enumerate(mask):
        for x, ch in enumerate(line):
            if ch != '.' and not logos.ink(mask, x, y + 1):
                c.pix(lx + x, lpy + y + 1, depth)
    logos.draw(c, 'tallowmere', lx, lpy, mask=mask, light=light, darker={14: RED, 12: RED})


# INT1: a sun half down into a dark-red sea beside a headland with its lantern; the letters
# stand black in the salmon sky above, lit from under by the sun.
DUSK_SUN = (59, 33.5, 12)
DUSK_SEA = 34
DUSK_SURF = [(29, 31), (38, 42), (47, 49), (52, 66), (70, 72), (77, 78)]
# The lantern on its knoll: cap, lamp room alight, gallery, tower with a lit window, footing.
LANTERN = [(16, 6, 6, BLACK), (17, 5, 7, BLACK), (18, 5, 7, YELLOW), (19, 4, 8, BLACK),
           (20, 5, 7, BLACK), (21, 5, 5, BLACK), (21, 6, 6, RED), (21, 7, 7, BLACK),
           (22, 5, 7, BLACK), (23, 4, 8, BLACK)]
# The headland: its crest climbs from the sea to the lantern's knoll at the left edge.
HEADLAND = profile([(1, 25), (2, 24), (9, 24), (11, 25), (12, 26), (14, 26), (16, 27),
                    (17, 28), (18, 28), (19, 29), (20, 31), (21, 33), (22, 34)])
HEADLAND_SLOPE = 10
# Two rocks off the cliff's foot, the far one smaller.
ROCKS = [(30, 24, 24, BLACK), (31, 23, 24, BLACK), (31, 25, 25, YELLOW), (32, 23, 25, BLACK),
         (32, 26, 26, RED), (33, 22, 26, BLACK), (33, 27, 27, YELLOW), (33, 31, 32, BLACK)]
# Marram grass on the near dune, black against the water, taller where the dune is higher.
MARRAM = [(25, ',|/', ' |'), (33, "\\|'/", ''), (44, ',/|', '  ,'), (71, "'|\\", ''),
          (77, '|/', "'")]
# And on its crest in front of the headland, catching the light against the dark.
LIT_MARRAM = [(2, ",|'", 'CEC'), (10, "'/,", 'CEC'), (17, '|\\', 'EC')]
# The near dune: high on the left in front of the headland, low along the bottom.
SHORE = profile([(1, 31), (4, 31), (9, 33), (15, 36), (21, 38), (26, 40), (32, 42), (40, 43),
                 (48, 44), (56, 45), (64, 45), (70, 44), (76, 43), (80, 43)])
# Thin cloud drawn across the sun and the sky beside it, tapering at both ends.
DUSK_CLOUDS = [(7, 67, 75, RED), (8, 61, 79, RED), (9, 64, 70, RED),
               (13, 72, 80, RED), (14, 68, 80, RED),
               (18, 36, 49, RED), (19, 31, 56, RED), (20, 41, 50, RED),
               (23, 64, 78, RED), (24, 61, 80, RED),
               (27, 43, 47, RED), (28, 39, 60, RED)]
# The sun's path, the sun upside down and shorter, broken by ripples that open up toward the
# viewer: (pixel row, first column, last column, colour).
DUSK_PATH = [(35, 51, 67, YELLOW), (36, 52, 57, YELLOW), (36, 59, 66, YELLOW),
             (35, 55, 63, WHITE), (36, 55, 57, WHITE), (36, 59, 63, WHITE),
             (37, 54, 64, LRED), (38, 53, 60, LRED), (38, 62, 65, LRED),
             (39, 55, 63, LRED),
             (41, 54, 58, LRED), (41, 60, 63, LRED),
             (42, 56, 61, LRED)]
# Far glints either side, catching the sky's red.
DUSK_GLINTS = [(35, 44, 46, LRED), (35, 72, 73, LRED), (37, 47, 48, LRED), (37, 70, 72, LRED),
               (39, 40, 42, LRED), (40, 68, 71, LRED)]


# The sun, cell by cell from column 47, row 11 down to the sea: a white core low on the water,
# yellow round it, its curve rounded by half blocks and held by a half cell of dark red against
# the salmon sky; toward the limb the yellow thins into the red. Where the cloud bars of rows
# 12 and 14 cross it, the chart carries them on in front.
SUN_CELLS = {'Y': (FULL, 0x0E), 'W': (FULL, 0x0F), 'v': (LOWER, 0x4E), '^': (UPPER, 0x4E),
             'M': (UPPER, 0x4F), '_': (UPPER, 0x4C), 'r': (FULL, 0x04), '2': (MEDIUM, 0x4E),
             '3': (DARK, 0x4E), ')': (LEFT, 0x4C), '(': (RIGHT, 0x4C)}
DUSK_SUN_CHART = ['........_vvvvvvv_........',
                  '....._v3YYYYYY^^^rrr.....',
                  '..._v3YYYYYYYYYYYYY3v_...',
                  '.._r^^^^^^MMMMWYYYYY3v_..',
                  '..23YYYWWWWWWWWWWWYYY32..',
                  '.)23YYWWWWWWWWWWWWWYY32(.',
                  '.r^^^^MMMMMMMMMMMMM^^^^r.']


def chart(c, x0, y0, rows, legend):
    """Cells placed by hand from a chart, '.' leaving what is there."""
    for dy, line in enumerate(rows):
        for dx, ch in enumerate(line):
            if ch != '.':
                c.put(x0 + dx, y0 + dy, *legend[ch])


def int1():
    c = Canvas()
    menu_row(c, 1, COLS_B, 0x70, fill=' ', fill_attr=0x70)
    c.text(1, 1, '≡', 0x74)
    p = Poster(1, 80, 3, 48, LRED)
    p.below({x: DUSK_SEA for x in range(1, 81)}, RED)
    cx, cpy, _ = DUSK_SUN
    for py, x1, x2, colour in DUSK_CLOUDS:
        p.span(py, x1, x2, colour)
    # Near the sun the clouds' undersides catch it, where the lit edge closes a cell, but not
    # hard against the disc, whose yellow they would run on.
    cloud = {(x, py) for py, x1, x2, _ in DUSK_CLOUDS for x in range(x1, x2 + 1)}
    for x, py in cloud:
        if (py % 2 == 0 and (x, py - 1) in cloud and (x, py + 1) not in cloud
                and 10 <= abs(x - cx) < 24 and 12 <= py < cpy - 4):
            p.set(x, py, YELLOW)
    p.strokes(DUSK_PATH)
    p.strokes(DUSK_GLINTS)
    p.below(HEADLAND, BLACK)
    p.below(SHORE, BLACK)
    p.strokes(ROCKS)
    # The crest and the cliff's face catch the last light: dark red on the flat top, yellow
    # where the slope turns toward the sun, held under a pixel of dark red wherever it would
    # share a cell with the sky.
    for x in HEADLAND:
        edge = [HEADLAND[x]] + [py for py in range(HEADLAND[x] + 1, DUSK_SEA + 1)
                                if p.get(x + 1, py) not in (BLACK, RED)]
        for py in edge:
            p.set(x, py, RED)
        if x < HEADLAND_SLOPE:
            continue
        for py in edge:
            if p.get(x, py + 1 if py % 2 else py - 1) in (BLACK, RED, YELLOW):
                p.set(x, py, YELLOW)
            elif p.get(x, py + 1) == BLACK:
                p.set(x, py + 1, YELLOW)
    # The near dune's crest, lit, runs on across the foot of the headland behind it.
    for x in range(1, 29):
        if p.get(x, SHORE[x] - 1) == BLACK:
            p.set(x, SHORE[x], RED)
    # Surf where the near shore meets the water, brightest in the sun's path.
    for x1, x2 in DUSK_SURF:
        for x in range(x1, x2 + 1):
            p.set(x, SHORE[x] - 1, LRED)
    p.strokes(LANTERN)
    # Each tuft of grass stands on a hummock that reaches the top of a cell.
    tufts = []
    for x0, blades, tips in MARRAM:
        for x in range(x0, x0 + len(blades)):
            top = SHORE[x] if SHORE[x] % 2 else SHORE[x] - 1
            p.set(x, top, BLACK)
        y = (SHORE[x0] - 1) // 2 if SHORE[x0] % 2 else (SHORE[x0] - 2) // 2
        tufts.append((x0, y, blades))
        tufts += [(x0 + i, y - 1, tip) for i, tip in enumerate(tips) if tip != ' ']
    p.lay(c)
    letters_on(c, logos.TALLOWMERE, 9, 5, RED, rim_lit)
    c.flatten()
    chart(c, 47, 11, DUSK_SUN_CHART, SUN_CELLS)
    for x, y, blades in tufts:
        c.text(x, y, blades, 0x40)
    for x0, blades, colours in LIT_MARRAM:
        for i, blade in enumerate(blades):
            crest = SHORE[x0 + i]
            c.put(x0 + i, crest // 2 if crest % 2 == 0 else (crest - 1) // 2, blade,
                  int(colours[i], 16))
    c.text(74, 24, 'tlw/hl', 0x04)
    c.economise()
    c.fill(1, 25, 80, 25, ' ', 0x70)
    c.text(2, 25, 'VORN', 0x74)
    c.text(7, 25, 'issue four', 0x70)
    c.text(18, 25, '│', 0x78)
    c.text(20, 25, 'winter 1993', 0x70)
    c.text(32, 25, '│', 0x78)
    x = 34
    for key, what in [('F1', 'Help'), ('F2', 'Interface'), ('Enter', 'Open'), ('Esc', 'Quit')]:
        x = c.text(x, 25, key, 0x74) + 1
        x = c.text(x, 25, what, 0x70) + 2
    return c


def sunset_letters(toward, lit=YELLOW, far=LRED, reach=20):
    """Letters standing black against a low sun at mask column `toward`: their undersides catch
    the light, in `lit` nearest the sun, `far` further out."""
    def light(m, x, y):
        if logos.ink(m, x, y + 1) or y < len(m) // 2:
            return BLACK
        return lit if abs(x - toward) < reach else far
    return light


def hdr2():
    c = Canvas()
    # The sun of the main screen going down under the letters, white while the page is read:
    # the same rings and rays round it, the letters black against them, their feet lit.
    sx, spy = 25.5, 18.5
    sunset_sky(c, 1, 48, 1, 17, sx, spy,
               [(4.5, WHITE), (5.5, RED), (21, LRED), (31, RED), (99, BLACK)],
               [(-58, 9), (-20, 7), (34, 9)], LRED)
    mask = logos.squash(logos.TALLOWMERE_SMALL, {2, 8})
    x0, py0 = 2, 2
    for y, line in enumerate(mask):
        for x, ch in enumerate(line):
            if ch != '.' and not logos.ink(mask, x, y + 1):
                c.pix(x0 + x, py0 + y + 1, RED)
    logos.draw(c, 'tallowmere', x0, py0, mask=mask,
               light=sunset_letters(sx - x0, lit=WHITE, reach=12))
    c.flatten()
    c.put(49, 1, ' ', 0x00)
    c.fill(50, 1, 80, 8, ' ', 0x00)
    c.text(51, 2, 'Title:', 0x0C)
    c.text(50, 4, 'Author:', 0x0C)
    c.text(51, 6, 'read', 0x04)
    c.text(56, 6, '0', 0x0C)
    c.text(69, 6, '100%', 0x0C)
    c.hline(51, 80, 7, '─', 0x04)
    c.text(52, 8, 'VORN', 0x0C)
    c.text(57, 8, 'issue four · winter 1993', 0x04)
    c.hline(49, 80, 9, '▀', 0x04)  # the horizon runs on under the panel
    c.text(42, 8, 'tlw/hl', 0x40)
    c.hline(1, 80, 23, '▄', 0x04)
    c.fill(1, 24, 80, 25, ' ', 0x00)
    key_help(c, 24, KEYS, 0x0C, 0x04)
    c.text(2, 25, 'The Glass Orchard WHQ  +1 (555) 013-4471', 0x04)
    c.economise()
    return c


# --------------------------------------------------------------------------------------------
# Interface 3: purple and magenta, a ringed planet in a field of stars (INT2, HDR4).

def ball(c, cx, cpy, r, zones, light=(-0.6, -0.55, 0.58)):
    """A ball in half-block pixels, lit from the upper left: flat zones of colour that step
    toward the light, the dark side left black against the sky. zones: (least light, colour)."""
    lx, ly, lz = light
    for py in range(int(cpy - r) - 1, int(cpy + r) + 2):
        for x in range(int(cx - r) - 1, int(cx + r) + 2):
            dx, dy = (x - cx) / r, (py - cpy) / r
            d2 = dx * dx + dy * dy
            if d2 > 1:
                continue
            t = dx * lx + dy * ly + math.sqrt(1 - d2) * lz
            colour = None
            for least, zone in zones:
                if t >= least:
                    colour = zone
            if colour is not None:
                c.pix(x, py, colour)


SPACE_STARS = {'*': ('*', 0x0F), '+': ('+', 0x0D), '.': ('·', 0x09), ',': ('·', 0x01),
               'o': ('°', 0x05), "'": ('∙', 0x0F), '-': ('·', 0x05)}


def int2():
    c = Canvas()
    starts = [0, 13, 23, 32]
    def lit(letter, x, y, width):
        """The left half of each letter faces the far sun at the upper left; further from it,
        down and to the right, the strokes fall off toward blue."""
        far = y + (starts[letter] + x) / 7
        if x < width / 2:
            return WHITE if far < 5 else LCYAN if far < 10 else CYAN
        return LBLUE if far < 8 else BLUE
    w = logos.set_cells(c, 4, 2, logos.ROOK, lit)
    c.hline(2, 4 + w + 3, 12, '─', 0x09)
    c.text(4 + w + 5, 12, 'rk/9f', 0x05)
    ring_pixels(c, 63, 27, 16, 2.6, -0.1, BLUE, False)
    ball(c, 63, 27, 10, [(0.08, BLUE), (0.3, LBLUE), (0.62, LCYAN), (0.9, WHITE)])
    ring_pixels(c, 63, 27, 16, 2.6, -0.1, LMAGENTA, True)
    ring_pixels(c, 63, 28, 15, 2.4, -0.1, MAGENTA, True)
    # A small moon of the planet, lit from the same side, low in the field.
    ball(c, 40, 39, 3.2, [(0.05, BLUE), (0.45, LBLUE), (0.85, WHITE)])
    c.flatten()
    x = 4
    for i, word in enumerate(['ansi', 'vga', 'words', 'packs']):
        if i:
            x = c.text(x, 14, '·', 0x09) + 1
        x = c.text(x, 14, word, 0x0F) + 1
    c.text(4, 15, 'issue four, winter 1993', 0x0B)
    c.text(4, 17, 'a magazine of the art scene, from', 0x09)
    c.text(4, 18, 'the glass orchard whq, 24 hours', 0x09)
    sky(c, 1, 1, [
        "                                                            .       *        ",
        "                                                        ,               ,    ",
        "                                                 '                +          ",
        "                                                              ,         .    ",
        "                                                   ,                         ",
        "                                                                   ",
        "                                                             ",
        "                                                 .     ",
        "                                                   +",
        "                                                     .",
        " ,                                               ",
        "                                                   ,        .",
        "                                           ,",
        "                                      .                                      ,",
        "                                                ,          ",
        "                                    *                  .         ,         .  ",
        "                                 ,            ,                              ",
        "     +                    .                            ,                  ,  ",
        "                ,                                           .                ",
        "   ,        .           '      ,                   ,              +        , ",
        "        ,                                                   ,                ",
    ], SPACE_STARS)
    c.hline(1, 80, 22, '▄', 0x01)
    c.hline(1, 80, 23, '▀', 0x09)
    for x in range(1, 81, 8):
        c.put(x, 23, '■', 0x1D)
    menu_row(c, 24, COLS_B, 0x08, fill='─', fill_attr=0x01)
    for y in range(1, 22):
        for x in range(1, 81):
            if free(c, x, y):
                c.put(x, y, ' ', 0x00)
    c.economise()
    return c


# Few and placed: one bright star near the planet, the rest smaller and dimmer away from it.
HDR4_STARS = [(60, 2, '*', 0x0F), (37, 1, '·', 0x07), (36, 4, '+', 0x0D)]


def rook_edged(c, x0, y0, gap=2):
    """Rook's hairline letters, each stroke a lit half facing the light at the upper left
    and a blue half behind it, so the strokes stay thin but stand off the black."""
    x = x0
    for i, letter in enumerate(logos.ROOK6):
        for dy, line in enumerate(letter):
            lit = WHITE if dy < 3 else LCYAN
            for dx, ch in enumerate(line):
                cx, cy = x + dx, y0 + dy
                if ch == '▌':
                    c.put(cx, cy, '▌', attr(lit, BLUE))
                elif ch == '▀':
                    c.put(cx, cy, '▀', attr(lit, BLUE))
                elif ch == '▐':
                    c.put(cx, cy, '▐', attr(lit, BLACK))
                    if i and (dx + 1 >= len(line) or line[dx + 1] == ' '):
                        c.put(cx + 1, cy, '▌', attr(BLUE, BLACK))
                elif ch == '▄':
                    c.put(cx, cy, '▄', attr(lit, BLACK))
                    if dy + 1 < len(letter) and letter[dy + 1][dx] == ' ':
                        c.put(cx, cy + 1, '▀', attr(BLUE, BLACK))
        x += len(letter[0]) + gap


def hdr4():
    # While an article is read, colour 5 shows orange: this header leaves it out.
    c = Canvas()
    cx, cy = 71.5, 6.5
    # The globe lit from the upper left like the logo; the ring whole beside it, its far arc
    # dimmer, and where it passes behind the globe's dark side the globe's shadow lies on it.
    def ring(front):
        for i in range(720):
            ang = math.radians(i / 2)
            if (math.sin(ang) > 0) != front:
                continue
            x = int(round(cx + 7.0 * math.cos(ang)))
            py = int(round(cy + 1.8 * math.sin(ang) - 0.12 * 7.0 * math.cos(ang)))
            if front:
                colour = WHITE if x <= 65 else LMAGENTA
            else:
                colour = BLUE if x >= 78 else DGREY if x >= 75 else LMAGENTA
            c.pix(x, py, colour)
    ring(False)
    ball(c, cx, cy, 4.0, [(-1, BLUE), (0.2, LBLUE), (0.55, LCYAN), (0.85, WHITE)])
    ring(True)
    for lit in (WHITE, LCYAN, LBLUE):  # the ring's shadow on the globe, just behind it
        give_way(c, lit, BLUE, against=LMAGENTA)
    c.flatten()
    rook_edged(c, 2, 2)
    c.text(34, 7, 'rk/9f', 0x09)
    x0 = 40
    c.text(x0, 1, 'issue four', 0x0D)
    c.text(x0, 2, 'winter 1993', 0x09)
    c.text(x0, 3, 'the article reader', 0x0D)
    c.fill(35, 5, 62, 6, ' ', 0x00)
    c.text(35, 5, 'Title:', 0x0D)
    c.text(35, 6, 'Author:', 0x0D)
    c.hline(40, 80, 7, '─', 0x01)
    c.fill(21, 8, 80, 8, ' ', 0x00)
    c.text(22, 8, 'read', 0x09)
    c.text(30, 8, '0', 0x0D)
    c.text(43, 8, '100%', 0x0D)
    for x, y, ch, a in HDR4_STARS:
        if free(c, x, y):
            c.put(x, y, ch, a)
    c.hline(1, 80, 23, '▄', 0x01)
    c.fill(1, 24, 80, 25, ' ', 0x00)
    key_help(c, 24, KEYS, 0x0D, 0x09)
    c.text(2, 25, 'VORN', 0x0D)
    c.text(7, 25, '∙ The Glass Orchard WHQ +1 (555) 013-4471', 0x09)
    c.economise()
    return c



# --------------------------------------------------------------------------------------------
# Interface 4: green, a pine forest at dusk with fireflies (INT4, HDR3).

KELPIE = logos.STYLES['kelpie']

DUSK_STARS = {'.': ('·', 0x0E), ',': ('·', 0x0A), 'o': ('°', 0x07), "'": ('∙', 0x0E),
              '*': ('*', 0x0F), '-': ('·', 0x02), '+': ('+', 0x07), ':': ('∙', 0x0F),
              '`': ('·', 0x07), '_': ('·', 0x08)}

# Over the forest, each star placed: the bright and the big ones high, fewer and dimmer toward
# the treeline, none in the moon's glare.
FOREST_STARS = [(9, 1, '_'), (38, 1, '*'), (63, 1, '+'), (52, 2, '`'), (55, 4, "'"), (53, 6, '`'), (32, 7, '+'), (55, 8, '_'),
                (41, 8, ','), (29, 9, 'o'), (43, 10, ':'), (40, 12, '`'), (56, 11, ','),
                (31, 12, '_'), (23, 13, ','), (17, 14, '_'), (45, 14, '-'), (27, 15, '_'),
                (72, 14, '_'), (64, 15, '-'), (4, 14, '-')]


def fir(c, cx, base, h, body, lit, light_x, spread=0.42):
    """One fir in pixels: tiers that widen downward, lit on the side toward light_x."""
    top = base - h
    for py in range(top, base + 1):
        k = py - top
        half = max(0.0, k * spread - (1.1 if k % 4 == 0 and k > 3 else 0))
        left, right = int(round(cx - half)), int(round(cx + half))
        for x in range(left, right + 1):
            edge = x == (right if light_x > cx else left)
            c.pix(x, py, lit if edge and k > 1 else body)


def give_way(c, colour, to=BLACK, against=None):
    """Where a pixel of `colour` shares a cell with another bright colour (or with `against`
    alone, if given), which the card cannot show, it turns `to`: black for an outline where what
    is behind meets what is in front, a dark shade for a shadow cast across."""
    for y in range(c.h):
        for x in range(c.w):
            pair = [c.pixels[2 * y][x], c.pixels[2 * y + 1][x]]
            for i in (0, 1):
                other = pair[1 - i]
                if pair[i] == colour and other is not None and other >= 8 and other != colour and (
                        against is None or other == against):
                    c.pixels[2 * y + i][x] = to


def tiered_fir(c, cx, base, tiers, light_x, colours, lean=0.0, top=2, trunk=BROWN):
    """A fir standing on pixel row `base`, built of tiers of branches from the top down: each
    (rows, widest half width) widens from the tier above and ends in drooping tips, one side
    longer than the other by `lean`. Each tier is lit on its upper side toward the moon at
    light_x and falls into shade below and away: colours are (shade, body, lit)."""
    shade, body, lit = colours
    toward = 1 if light_x > cx else -1
    rows = [(0.0, 0, 1)] * top
    start = 0.6
    for n, widest in tiers:
        for k in range(n):
            rows.append((start + (widest - start) * (k + 1) / n, k, n))
        start = widest * 0.35
    py = base - len(rows)
    for half, k, n in rows:
        left = int(round(cx - half * (1 + lean)))
        right = int(round(cx + half * (1 - lean)))
        last = k == n - 1 and n > 1
        for x in range(left, right + 1):
            side = (x - cx) * toward / max(1.0, half)  # -1 away from the moon .. 1 toward it
            if last:
                colour = lit if side > 0.7 else shade if side < -0.45 else body
            else:
                colour = lit if side > 0.35 + 0.25 * k / n else body
            c.pix(x, py, colour)
        if last:  # the branch ends droop half a cell below the tier
            for x, out in ((left - 1, -1), (right + 1, 1)):
                c.pix(x, py, lit if out == toward else shade)
                c.pix(x - out, py + 1, lit if out == toward else shade)
        py += 1
    c.pix(cx, base, trunk)


# The near firs, pixel by pixel ('2' the needles, 'a' the side the moon lights, '6' trunk and
# roots): each drawn for itself. Their outline is drawn where they stand against the firs
# behind, so a tier's edge never shows those through gaps.
OLD_FIR = [  # the tall one left of the moon, its tiers broken
    '.........a.........',
    '.........a.........',
    '........2a.........',
    '........2aa........',
    '.......22a.........',
    '.......222a........',
    '......2222aa.......',
    '........222aa......',
    '........22a........',
    '.......222aa.......',
    '......2222aaa......',
    '.....222222aaa.....',
    '........2222a......',
    '........2222a......',
    '......222222aa.....',
    '.....2222222aaa....',
    '....222222222aaa...',
    '......2222222aaa...',
    '.......222222a.....',
    '.....222222222aa...',
    '....2222222222aaa..',
    '...222222222222aaa.',
    '..22222222222222aaa',
    '.......2222222aaa..',
    '.........22226.....',
    '..........2666.....',
    '........6666.......',
    '.......6...66......',
]
LEANING_FIR = [  # right of the moon, its top bent toward it by the wind, lit on its left
    '...a.........',
    '...aa........',
    '...a2........',
    '..a222.......',
    '.aa222.......',
    '...a222......',
    '..aa2222.....',
    '.aa22222.....',
    '....a2222....',
    '...aa22222...',
    '..aa2222222..',
    '.aa222222222.',
    '.....a2222222',
    '....aa22222..',
    '...aa..62....',
    '......66.6...',
]
EDGE_FIR = [  # at the left edge, old and broad
    '.....a....',
    '....2a....',
    '....2a....',
    '...22a....',
    '..222aa...',
    '...22aaa..',
    '..222aa...',
    '.2222aaa..',
    '22222aaaa.',
    '..222aaaaa',
    '.22222aa..',
    '222222aaa.',
    '2222222aaa',
    '22222222aa',
    '..222222aa',
    '...2262...',
    '...626....',
    '..6...6...',
]
# One of the middle rank stands under the moon, clear of it, drawn out: '3' needles, 'b' moonlit.
MOON_FIRS = [(48, 27, [
    '.....b.....',
    '.....b.....',
    '....b33....',
    '....b33....',
    '...b3333...',
    '..b333333..',
    '.b33333333.',
    '...b3333...',
    '..b333333..',
    '.b33333333.',
    'b3333333333',
    '..b333333..',
    '.b33333333.',
    'b3333333333',
])]

# The rest of the middle rank, away from the moon: only the tips and tier ends catch it.
MIDDLE_FIRS = [(clear_x, 39 - len(art), art) for clear_x, art in [
    (2, ['...3....',
         '..33b...',
         '..333...',
         '...33b..',
         '..3333..',
         '.33333b.',
         '..33333b',
         '..3333..',
         '.333333.']),
    (8, ['....3.....',
         '....3.....',
         '...33b....',
         '...333....',
         '..3333b...',
         '...3333b..',
         '...333b...',
         '..33333b..',
         '.3333333b.',
         '...3333...',
         '..333333b.',
         '.33333333b',
         '..333333..',
         '...3333...']),
    (16, ['.....3...',  # its top leaning toward the moon
          '....33b..',
          '....333..',
          '...333b..',
          '....333b.',
          '...3333b.',
          '..333333b',
          '...3333..',
          '..333333.',
          '.3333333b',
          '...333...']),
    (56, ['....3....',
          '....3....',
          '...b33...',
          '...333...',
          '..b3333..',
          '.b3333...',
          '...b333..',
          '..b33333.',
          '.b33333..',
          '...b3333.',
          '..b333333',
          '.b33333..',
          '...333...']),
    (74, ['...3...',
          '..b3...',
          '..333..',
          '.b333..',
          '..b333.',
          '.b3333.',
          'b3333..',
          '..b333.',
          '.b33333',
          '...33..'])]]

YOUNG_FIR = [  # a sapling by the path
    '...a...',
    '..aa...',
    '..a2...',
    '.aa22..',
    'aaa220.',
    '.a.22..',
    '...6...',
]

FIREFLIES = [(14, 20, '∙'), (17, 19, '·'), (22, 21, '°'), (41, 19, '∙'), (44, 21, '·'),
             (53, 20, '*'), (55, 18, '·'), (62, 21, '∙'), (79, 20, '·')]


# The moon, lit from the sun below the horizon at the left: its seas grey, its far side a
# crescent of shadow that thickens at the middle and ends in a dark limb.
MOON_DISC = ['..ffff7..',
             '.ffffff7.',
             'fff7fff78',
             'ff77fff78',
             'fff7ff778',
             'ffffff778',
             'ffff7f778',
             'fffffff78',
             '.fffff78.',
             '..ffff7..']


# The ground from pixel row 39 down, placed column by column from the first: a bank that climbs
# to the left edge, a path that winds in from the front toward the moon, the shadows the firs
# throw toward us ('0'), moonlit grass ('a'), earth ('6') and its moonlit middle ('7').
GROUND = [
    '22aaaaaaaa222' + '2' * 10 + '0' * 10 + '2' * 13 + '6' + '2' * 8 + '0' * 6 + '2' * 12 + '0' * 7,
    '2222222222222aaaa2' + '2' * 27 + '67' + '2' * 15 + '2aaa222' + '2' * 11,
    '0222222222222222' + '2' * 27 + '2677' 'aaa2aaa' + '2' * 26,
    '000' + '2' * 25 + '0' * 8 + '2222' '266777' + '2' * 8 + '000' + '2' * 8 + '0' * 7 + '2' * 8,
    '0' * 7 + '2' * 20 + '0' * 10 + '2' '26677776' + '2' * 7 + '0' * 5 + '2' * 6 + '0' * 10
    + '2' * 6,
    '0' * 9 + '2' * 17 + '0' * 12 + '666777766' + '2' * 5 + '0' * 7 + '2' * 4 + '0' * 12 + '2' * 5,
]


def ground(c):
    for x in range(1, c.w + 1):  # the meadow runs back to the foot of the firs behind
        if c.pixels[37][x - 1] is None:
            c.pix(x, 38, GREEN)
    for dy, line in enumerate(GROUND):
        for dx, ch in enumerate(line[:80]):
            if ch != ' ':
                c.pix(1 + dx, 39 + dy, {'0': BLACK, '2': GREEN, 'a': LGREEN, '6': BROWN,
                                        '7': GREY}[ch])


# Blades of grass in the lit and the shaded green, thicker toward us.
GRASS = [(13, 22, '"', 0x2A), (16, 22, ',', 0x20), (20, 22, "'", 0x2A), (24, 22, '"', 0x20),
         (11, 21, ',', 0x2A), (18, 21, "'", 0x20), (25, 21, ',', 0x2A), (52, 22, '"', 0x2A),
         (57, 21, "'", 0x20), (62, 22, ',', 0x2A), (64, 21, '"', 0x20), (77, 22, "'", 0x2A),
         (79, 21, ',', 0x20), (50, 21, "'", 0x2A)]


@contextlib.contextmanager
def outlined(c, behind):
    """What is drawn inside the block gets a dark edge where it stands in front of the colours
    `behind`: the pixels of those next to it turn black."""
    before = [row[:] for row in c.pixels]
    yield
    drawn = {(x, y) for y, row in enumerate(c.pixels) for x, p in enumerate(row)
             if p is not None and p != before[y][x]}
    for x, y in drawn:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            xx, yy = x + dx, y + dy
            if (xx, yy) not in drawn and 0 <= yy < len(c.pixels) and 0 <= xx < c.w and \
                    c.pixels[yy][xx] in behind:
                c.pixels[yy][xx] = BLACK


def halves(cell):
    """The colours of a cell's upper and lower half, or None for a cell of text or shading."""
    if cell is None:
        return BLACK, BLACK
    ch, a = cell
    fg, bg = a & 15, (a >> 4) & 7
    return {0x20: (bg, bg), FULL: (fg, fg), UPPER: (fg, bg), LOWER: (bg, fg)}.get(ch)


def cast_shadows(c, y1, y2, grass):
    """Where the firs' shadows reach toward us over the grass, the grass shows through them
    darkened, so the ground ends in one piece at the rule instead of in black holes."""
    for y in range(y1, y2 + 1):
        for x in range(1, c.w + 1):
            h = halves(c.get(x, y))
            if h in ((BLACK, BLACK), (BLACK, grass), (grass, BLACK)):
                c.put(x, y, DARK, attr(grass, BLACK))
            elif h and BLACK in h:  # a root or a stone: the grass goes on around it
                top, bottom = (grass if p == BLACK else p for p in h)
                if bottom < 8:
                    c.put(x, y, UPPER, attr(top, bottom))
                else:
                    c.put(x, y, LOWER, attr(bottom, top))


def glow(c, x, y, ch, colour):
    """A mark in a cell, on the cell's own dark ground."""
    cell = c.get(x, y)
    bg = solid(cell)
    if cell and cell[0] == DARK and cell[1] & 15 < 8:  # grass in shadow: on the grass
        bg = cell[1] & 15
    if bg is None or bg >= 8:
        bg = (cell[1] >> 4) & 7 if cell else BLACK
    c.put(x, y, ch, attr(colour, bg))


def int4():
    c = Canvas()
    # Where the drop falls under the white shine, a black nick reads cleaner than a grey chip.
    logos.draw(c, 'kelpie', 4, 3, **KELPIE, darker={**logos.DARKER, DGREY: BLACK})
    c.flatten()
    c.text(43, 7, 'kelpie/nj', 0x02)
    c.frame(57, 2, 80, 13, 0x02, 'double')
    c.text(61, 2, ' in this issue ', 0x0A)
    lines = [('Vorn Stuff', 'news'), ('Articles', 'the scene'), ('Reviews', 'packs'),
             ('Interviews', 'talks'), ('Captures', 'logs'), ('Lit.', 'poems'),
             ('Stories', 'tales')]
    for i, (a, b) in enumerate(lines):
        c.text(59, 3 + i, a, 0x0A)
        c.text(79 - len(b), 3 + i, b, 0x02)
        for x in range(59 + len(a) + 1, 78 - len(b)):
            c.put(x, 3 + i, '·', 0x08)
    c.hline(58, 79, 10, '─', 0x02)
    c.text(59, 11, 'issue four', 0x0F)
    c.text(70, 11, 'winter 93', 0x07)
    c.text(58, 12, 'art ', 0x02)
    c.text(62, 12, 'Kelpie', 0x0A)
    c.text(69, 12, 'of', 0x02)
    c.text(72, 12, 'Nightjar', 0x0A)
    c.text(4, 8, 'issue four', 0x0F)
    c.text(15, 8, '·', 0x02)
    c.text(17, 8, 'winter 1993', 0x07)
    c.text(4, 9, 'from the glass orchard', 0x02)
    c.text(4, 10, 'an ansi & vga magazine', 0x02)
    x = c.text(4, 11, 'greets', 0x0A) + 1
    c.text(x, 11, 'Hollow Lantern', 0x02)
    x = c.text(x, 12, 'Ninefold', 0x02)
    x = c.text(x + 1, 12, '·', 0x08)
    c.text(x + 1, 12, 'Cinder Guild', 0x02)
    moon_x = 50
    paint(c, moon_x - 4, 16, MOON_DISC)
    for x0, py0, art in MOON_FIRS + MIDDLE_FIRS:
        paint(c, x0, py0, art, {'3': CYAN, 'b': LCYAN})
    ground(c)
    needles = {'0': BLACK, '2': GREEN, 'a': LGREEN, '6': BROWN}
    with outlined(c, (DGREY, GREY, CYAN, LCYAN)):
        paint(c, 27, 15, OLD_FIR, needles)
        paint(c, 65, 27, LEANING_FIR, needles)
        paint(c, 1, 25, EDGE_FIR, needles)
        paint(c, 55, 36, YOUNG_FIR, needles)
    far_rim(c, 1, 38, {GREEN: DGREY, CYAN: BLUE}, moon_x)
    give_way(c, DGREY)
    give_way(c, LCYAN, CYAN)
    c.flatten()
    cast_shadows(c, 20, 22, GREEN)
    needle_ramp(c, 6, 19, LGREEN, GREEN)
    needle_ramp(c, 6, 19, LCYAN, CYAN)
    for x, y, mark in FOREST_STARS:
        if free(c, x, y):
            c.put(x, y, *DUSK_STARS[mark])
    for x, y, ch, a in GRASS:
        if solid(c.get(x, y)) == GREEN:
            c.put(x, y, ch, a)
    for x, y, ch in FIREFLIES:
        glow(c, x, y, ch, YELLOW)
    c.hline(1, 80, 23, '─', 0x02)
    for x in (2, 79):
        c.put(x, 23, '■', 0x0A)
    menu_row(c, 24, COLS_C, 0x08, fill='─', fill_attr=0x02)
    for y in range(1, 23):
        for x in range(1, 81):
            if free(c, x, y):
                c.put(x, y, ' ', 0x00)
    return c


# The header's firs, small and each its own, lit from the moon at the left: 'b' the lit side,
# '3' the needles, '1' the shade under a tier and down the far side, '6' the trunk.
HEADER_FIRS = [(7, 2, [  # tall and narrow, three tiers
    '....b....',
    '...b31...',
    '..b3331..',
    '.bb33311.',
    '...b111..',
    '..b33311.',
    '.b333331.',
    'bb3333311',
    '..b11111.',
    '.b3333311',
    'bb3333331',
    '....66...',
]), (1, 9, [  # short and broad, below the moon
    '...b...',
    '..b31..',
    '.bb331.',
    '..b111.',
    '.b33311',
    'bb33331',
]), (67, 2, [  # two tiers, the lower one broad
    '....b....',
    '...b31...',
    '..bb331..',
    '.b33331..',
    '...b111..',
    '..b333311',
    '.b3333331',
    'bb3333311',
    '....6....',
]), (74, 5, [  # leaning out of the wind
    '....b..',
    '...b31.',
    '..bb331',
    '..b111.',
    '.b33331',
    'bb33311',
    '...6...',
])]


def needle_ramp(c, y1, y2, lit, body, x1=1, x2=80):
    """Moonlight sinks into the needles: the first cells of body colour behind a lit edge
    shade from it (▒ then ░) instead of meeting it in one step."""
    for y in range(y1, y2 + 1):
        row = [halves(c.get(x, y)) for x in range(1, c.w + 1)]
        for x in range(x1, x2 + 1):
            for out in (-1, 1):  # the lit edge on this side of the cell
                if not 1 <= x + out <= c.w or lit not in (row[x + out - 1] or ()):
                    continue
                for i, ch in enumerate((MEDIUM, LIGHT)):
                    xx = x - out * i
                    if not 1 <= xx <= c.w or row[xx - 1] != (body, body):
                        break
                    c.put(xx, y, ch, attr(lit, body))
                    row[xx - 1] = None


def far_rim(c, py1, py2, rims, moon_x):
    """The side of each fir away from the moon ends in a dark edge of its own hue against the
    night behind it."""
    for py in range(py1, py2 + 1):
        row = c.pixels[py - 1]
        for x in range(1, c.w + 1):
            away = -1 if x < moon_x else 1
            outside = row[x + away - 1] if 1 <= x + away <= c.w else None
            inside = row[x - away - 1] if 1 <= x - away <= c.w else None
            # a tip or a drooping branch end one pixel wide keeps its colour
            if row[x - 1] in rims and outside in (None, BLACK) and inside not in (None, BLACK):
                row[x - 1] = rims[row[x - 1]]


def hdr3():
    # While an article is read, colour 2 shows lilac: this header keeps it for the rules; the
    # firs and the logo are light green shaded in cyan.
    c = Canvas()
    # One pixel row shorter, so that a row of night stands above the letters.
    logos.draw(c, 'kelpie', 16, 3, light=logos.puffy(WHITE, LGREEN, CYAN), drop=DGREY,
               darker={**logos.DARKER, LGREEN: CYAN, DGREY: BLACK},
               mask=logos.squash(logos.KELPIE, {4}))
    paint(c, 2, 1, ['.fff.', 'ffff7', 'f7f77', 'fff77', 'ffff7', '.ff7.'])
    for x, top in enumerate([14, 14, 14, 13, 13, 12, 12, 11, 11, 11, 12, 12, 13, 14, 14], 1):
        for py in range(top, 15):  # the knoll the firs stand on
            c.pix(x, py, GREY if py == top and x < 9 else DGREY)
    for x in range(67, 81):  # and the one on the right
        top = 11 - (x > 68) - (70 < x < 79)
        for py in range(top, 12):
            c.pix(x, py, GREY if py == top and x < 75 else DGREY)
    for x0, py0, art in HEADER_FIRS:
        paint(c, x0, py0, art, {'1': BLUE, '3': CYAN, 'b': LGREEN, '6': BROWN})
    c.flatten()
    needle_ramp(c, 1, 7, LGREEN, CYAN)
    c.fill(21, 6, 80, 7, ' ', 0x00)
    c.text(22, 6, 'Title:', 0x0A)
    c.text(22, 7, 'Author:', 0x0A)
    c.hline(1, 80, 8, '─', 0x02)
    c.text(27, 8, ' issue four · winter 1993 · the article reader ', 0x0A)
    c.fill(1, 9, 80, 9, ' ', 0x00)
    c.text(24, 9, 'read', 0x0A)
    c.text(32, 9, '0', 0x0A)
    c.text(45, 9, '100%', 0x0A)
    c.text(70, 9, 'kelpie/nj', 0x03)
    for x, y, ch in [(67, 3, '·'), (79, 2, '∙'), (12, 1, '·')]:
        glow(c, x, y, ch, YELLOW)
    c.hline(1, 80, 23, '▄', 0x02)
    c.fill(1, 24, 80, 25, ' ', 0x00)
    key_help(c, 24, KEYS, 0x0A, 0x07)
    c.text(2, 25, 'VORN', 0x0A)
    c.text(7, 25, '· The Glass Orchard WHQ +1 (555) 013-4471', 0x07)
    c.economise()
    return c



# --------------------------------------------------------------------------------------------
# Shared screens: the chooser, help, the closing screen, the section box.

# Kestrel's VORN for the chooser and help: the V and the N lean one column every half cell, so
# their diagonals step in half blocks; the O and the R as in the full-size letters, two rows shorter.
KESTREL_SMOOTH_LETTERS = (
    (['####..............##',
      '####.............##.',
      '.####...........##..',
      '..####.........##...',
      '...####.......##....',
      '....####.....##.....',
      '.....####...##......',
      '......####.##.......',
      '.......#####........',
      '........###.........'], 0),
    (logos.squash(logos.KESTREL_LETTERS[1][0], {5, 6}), 17),
    (logos.squash(logos.KESTREL_LETTERS[2][0], {3, 8}), 29),
    (['####.......##',
      '#####......##',
      '######.....##',
      '##.####....##',
      '##..####...##',
      '##...####..##',
      '##....####.##',
      '##.....######',
      '##......#####',
      '##.......####'], 41))
KESTREL_SMOOTH = logos.join(*KESTREL_SMOOTH_LETTERS)
# Help sets the same letters a little apart, each clear of the next.
KESTREL_SMOOTH_OPEN = logos.join(*[(glyph, x) for (glyph, _), x in
                                   zip(KESTREL_SMOOTH_LETTERS, (0, 18, 31, 44))])


EXTRUDE_DEPTH = 2


def extrude(c, mask, x0, py0, depth, colour, floor=50):
    """The letters' depth, pushed back away from the light at the upper left, down to pixel
    row `floor`."""
    for y, line in enumerate(mask):
        for x, ch in enumerate(line):
            if ch != '.':
                for d in range(1, depth + 1):
                    if not logos.ink(mask, x + d, y + d) and py0 + y + d <= floor:
                        c.pix(x0 + x + d, py0 + y + d, colour)


def bevel_each(letters, lit, body, dark):
    """Chiselled as logos.chisel does, but each letter on its own, so that where two letters
    touch the seam shows: the dark right edge of one against the lit left edge of the next."""
    owner = {}
    for i, (glyph, x0) in enumerate(letters):
        for y, line in enumerate(glyph):
            for x, ch in enumerate(line):
                if ch != '.':
                    owner[(x0 + x, y)] = i

    def light(mask, x, y):
        me = owner[(x, y)]
        mine = lambda dx, dy: owner.get((x + dx, y + dy)) == me
        if not mine(-1, 0):
            return lit
        if not mine(1, 0) or not mine(0, 1):
            return dark
        if not mine(0, -1) and not mine(-1, -1):
            return lit
        return body
    return light

# The chooser's four little pictures, one for each interface, 15 columns by ten half-block rows:
# each its artist's main screen in little, lit from its own moon or sun.
THUMB_PEAK = ['.ff......f.....',
              'ffff....ff7....',
              'ffff...fff77...',
              '.ff...fffff77..',
              '.....ffff7f778.',
              '....f77f7f78888',
              '...f77f77778888',
              '..f77f777778888',
              '.f7777777777888',
              'f77777777777888']
THUMB_SUN = ['...............',
             '....ccccccc....',
             '...cc66666cc...',
             '..c66eeeee66c..',
             '.4c6eeeeeee6c4.',
             '446eeeeeeeee644',
             '111911111111111',
             '11116eeeee61111',
             '1111116e6111991',
             '99916e1111e6111']
THUMB_PLANET = ['......dd5......',
                '....5ddd555....',
                '...5dd555551...',
                '...5d5555511333',
                '...555555111.bb',
                '.335555511bbb..',
                'bb.555bbbb11...',
                '..bbbb51111....',
                '.....11111.....',
                '...............']
THUMB_FIRS = ['...a....ff.....',
              '..2a...ffff....',
              '..2aa..ffff.a..',
              '.22aa...ff..a2.',
              '..2a...a...aa2.',
              '.22aa.2a...a22.',
              '222aa.2aa..a222',
              '.22a.22a..aa22.',
              '2222222aa.a2222',
              '...6..6.....6..']


def intsel():
    c = Canvas()
    c.hline(1, 80, 1, '▄', 0x08)
    c.text(34, 1, ' issue four ', 0x07)
    # The rule turns down at the screen's edges and ends in posts at its title.
    for x in (33, 46):
        c.put(x, 1, FULL, 0x08)
    for y in (2, 3):
        c.put(1, y, LEFT, 0x08)
        c.put(80, y, RIGHT, 0x08)
    extrude(c, KESTREL_SMOOTH, 13, 5, EXTRUDE_DEPTH, BLUE, floor=15)
    logos.draw(c, 'kestrel', 13, 5, mask=KESTREL_SMOOTH,
               light=bevel_each(KESTREL_SMOOTH_LETTERS, WHITE, GREY, GREY))
    c.flatten()
    c.text(71, 7, 'kst!', 0x08)
    for i, art in enumerate([THUMB_PEAK, THUMB_SUN, THUMB_PLANET, THUMB_FIRS]):
        paint(c, 12 + i * 16, 17, art)
    tags = [('kst!', 0x07), ('tlw/hl', 0x0C), ('rk/9f', 0x0D), ('kelpie', 0x0A)]
    for i, (tag, a) in enumerate(tags):
        c.text(12 + i * 16 + (15 - len(tag)) // 2, 14, tag, a)
    c.flatten()
    c.hline(1, 80, 16, '▄', 0x08)
    c.fill(1, 17, 80, 17, ' ', 0x00)
    c.text(25, 17, 'S e l e c t   I n t e r f a c e', 0x0F)
    c.put(1, 17, LEFT, 0x08)
    c.put(80, 17, RIGHT, 0x08)
    c.hline(1, 80, 18, '─', 0x08)
    c.put(23, 18, '┬', 0x08)
    c.put(57, 18, '┬', 0x08)
    for y in range(19, 23):
        c.fill(1, y, 57, y, ' ', 0x00)
        c.put(23, y, '│', 0x08)
        c.put(57, y, '│', 0x08)
    c.hline(1, 80, 23, '─', 0x08)
    c.put(23, 23, '┴', 0x08)
    c.put(57, 23, '┴', 0x08)
    c.fill(1, 24, 80, 24, ' ', 0x00)
    c.text(26, 24, 'F2 in Mag to Change Interface', 0x08)
    c.economise()
    sky(c, 1, 2, ["                                                                         ."],
        NIGHT_STARS)
    sky(c, 12, 9, ["      ,                          .          ,",
                   "",
                   "                                                           ."], NIGHT_STARS)
    return c


SEA_STARS = {'*': ('*', 0x0F), '+': ('+', 0x0B), '.': ('·', 0x03), ',': ('·', 0x01),
             "'": ('∙', 0x0B)}


def help_screen():
    c = Canvas()
    c.frame(6, 2, 75, 22, 0x09, 'double')
    # Studs on the corners and the title set into the frame's top edge.
    for x, y in [(6, 2), (75, 2), (6, 22), (75, 22)]:
        c.put(x, y, '■', 0x0B)
    c.text(34, 2, '╡ h e l p ╞', 0x09)
    c.text(36, 2, 'h e l p', 0x0F)
    logos.draw(c, 'kestrel', 12, 7, mask=KESTREL_SMOOTH_OPEN,
               light=logos.chisel(WHITE, CYAN, LBLUE))
    c.flatten()
    c.hline(11, 70, 9, '─', 0x01)
    c.text(27, 9, ' the keys of the magazine ', 0x0B)
    lines = ['F1 = This Help Screen', 'F2 = Change Interface', 'Up = Move Highlight Bar Up',
             'Down = Move Highlight Bar Down', 'Enter = Select Article/Column',
             'ESC = Exit VORN']
    for i, t in enumerate(lines):
        y = 12 + i
        c.put(14, y, '»', 0x09)
        key, _, rest = t.partition(' = ')
        c.text(16, y, key, 0x0F)
        c.text(16 + len(key), y, ' = ' + rest, 0x07)
    c.put(14, 19, '»', 0x09)
    c.text(16, 19, 'To Change Music, Reload the Magazine', 0x0B)
    c.text(14, 21, 'the mouse:', 0x03)
    c.text(25, 21, 'left picks, right leaves', 0x07)
    # Three keys of the keyboard in one cluster, lit from the upper left.
    for x, y, cap in [(54, 12, 'F1'), (63, 12, 'F2'), (57, 15, 'Enter')]:
        w = len(cap) + 5
        c.text(x, y, '▄' * w, 0x0F)
        c.put(x, y + 1, '▐', 0x0F)
        c.text(x + 1, y + 1, '  ' + cap + ' ', 0x70)
        c.put(x + w - 1, y + 1, '▌', 0x78)
        c.text(x, y + 2, '▀' * w, 0x08)
    c.text(69, 21, 'kst!', 0x03)
    return c


def close_screen():
    c = Canvas()
    c.hline(1, 80, 4, '▄', 0x01)
    logos.draw(c, 'kestrel', 15, 11, light=logos.chisel(WHITE, LCYAN, CYAN), drop=BLUE)
    c.flatten()
    c.text(67, 11, 'kst!', 0x03)
    c.text(15, 13, 'an ansi & vga art scene magazine', 0x0B)
    c.text(15, 14, 'issue four', 0x0F)
    c.text(26, 14, '·', 0x03)
    c.text(28, 14, 'winter 1993', 0x03)
    c.text(15, 16, 'Thanks for reading. The next issue waits at', 0x07)
    c.text(15, 17, 'The Glass Orchard WHQ', 0x0F)
    c.text(37, 17, '+1 (555) 013-4471', 0x0B)
    c.text(55, 17, '24h', 0x03)
    c.text(59, 17, '14.4k', 0x03)
    c.text(15, 18, 'guest log-on', 0x03)
    c.text(28, 18, 'VORNGUEST', 0x0F)
    c.text(38, 18, '/', 0x03)
    c.text(40, 18, 'MOTH', 0x0F)
    c.text(15, 19, 'see you in issue five', 0x09)
    c.hline(1, 80, 20, '▀', 0x01)
    sky(c, 1, 5, ["   ,                                                   *            .     ",
                  "        '                                                                  +",
                  "",
                  "                                                                         ,",
                  "    +",
                  "",
                  ",                                                                       '",
                  "",
                  "",
                  "                                                                   +      ",
                  "                                                                        .",
                  "",
                  "      '",
                  "",
                  "                                                                         *"],
        SEA_STARS)
    return c


def box():
    c = Canvas(23, 42)
    c.fill(1, 1, 42, 23, ' ', 0x00)
    c.frame(1, 1, 42, 23, 0x08, 'double')
    for y in range(2, 23):  # a fade from the frame inwards
        for k, ch in enumerate('▓▒░'):
            c.put(2 + k, y, ch, 0x08)
            c.put(41 - k, y, ch, 0x08)
    c.text(7, 2, '▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄', 0x08)
    c.text(14, 2, ' VORN ', 0x0F)
    c.text(20, 2, '■ contents ', 0x07)
    # The bevel round the panel: light above and left, dark below and right.
    c.hline(6, 37, 3, '▄', 0x0F)
    c.vline(6, 4, 20, '▐', 0x0F)
    c.vline(37, 4, 20, '▌', 0x08)
    c.hline(6, 37, 21, '▀', 0x08)
    c.fill(7, 4, 36, 20, ' ', 0x7F)
    c.text(8, 22, ' Enter read · Esc back ', 0x07)
    c.put(1, 1, '■', 0x0F)
    c.put(42, 23, '■', 0x0F)
    return c

def ring_pixels(c, cx, cpy, rx, ry, tilt, colour, front):
    for i in range(720):
        ang = math.radians(i / 2)
        if (math.sin(ang) > 0) != front:
            continue
        x = int(round(cx + rx * math.cos(ang)))
        py = int(round(cpy + ry * math.sin(ang) + tilt * rx * math.cos(ang)))
        c.pix(x, py, colour)


def key_help(c, y, keys, key_attr, what_attr):
    x = 2
    for key, what in keys:
        x = c.text(x, y, key, key_attr) + 1
        x = c.text(x, y, what, what_attr) + 4


KEYS = [('Up/Down', 'line'), ('PgUp/PgDn', 'page'), ('Home/End', 'top, end'), ('Esc', 'back')]



SCREENS = [
    # name, file, drawing, byte length or None for a raw block
    ('INTSEL', 'intsel.ans', intsel, 943),
    ('INT3', 'int3.ans', int3, 2206),
    ('INT1', 'int1.ans', int1, 1600),
    ('INT2', 'int2.ans', int2, 1978),
    ('INT4', 'int4.ans', int4, 2518),
    ('HDR1', 'hdr1.ans', hdr1, 775),
    ('HDR2', 'hdr2.ans', hdr2, 723),
    ('HDR4', 'hdr4.ans', hdr4, 564),
    ('HDR3', 'hdr3.ans', hdr3, 781),
    ('HELP', 'help.ans', help_screen, 982),
    ('CLOSE', 'close.ans', close_screen, 858),
    ('BOX', 'box.ans', box, None),
]

TITLES = {'INTSEL': 'VORN 4: choose an interface', 'INT3': 'VORN 4: main, night',
          'INT1': 'VORN 4: main, sunset', 'INT2': 'VORN 4: main, ringed planet',
          'INT4': 'VORN 4: main, pine forest', 'HDR1': 'VORN 4: reader header, night',
          'HDR2': 'VORN 4: reader header, sunset', 'HDR4': 'VORN 4: reader header, planet',
          'HDR3': 'VORN 4: reader header, forest', 'HELP': 'VORN 4: help',
          'CLOSE': 'VORN 4: goodbye', 'BOX': 'VORN 4: section box'}


# Who drew each screen, for its SAUCE record; the rest are Kestrel's.
AUTHORS = {'INT1': ('Tallowmere', 'Hollow Lantern'), 'HDR2': ('Tallowmere', 'Hollow Lantern'),
           'INT2': ('Rook', 'Ninefold'), 'HDR4': ('Rook', 'Ninefold'),
           'INT4': ('Kelpie', 'Nightjar'), 'HDR3': ('Kelpie', 'Nightjar')}


def needed(scrc, name, art):
    """Crunched size of the art, by the screen compiler itself."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'a.ans')
        with open(path, 'wb') as f:
            f.write(art)
        r = subprocess.run([scrc, '--report', '--header', os.path.join(tmp, 'a.h'), '--source',
                            os.path.join(tmp, 'a.cpp'), '--namespace', 'x', 'crunched', name,
                            path, '65535'], capture_output=True, text=True)
        if r.returncode != 0:
            raise SystemExit(r.stderr)
        return int(re.match(r'\S+\s+(\d+)', r.stdout).group(1))


def main():
    p = argparse.ArgumentParser()
    p.add_argument('--scrc', help='screen compiler, to check each screen against its length')
    p.add_argument('--out', default=os.path.join(os.path.dirname(__file__), '..', '..', 'reader',
                                                 'screens'))
    p.add_argument('--only', help='one screen by name')
    args = p.parse_args()
    for name, file, draw, length in SCREENS:
        if args.only and name != args.only:
            continue
        canvas = draw()
        art = canvas.ans(TITLES[name], *AUTHORS.get(name, ('Kestrel', 'VORN')))
        if length and args.scrc:
            size = needed(args.scrc, name, art)
            if size > length:
                raise SystemExit('%s needs %d bytes; it has %d' % (name, size, length))
            print('%-7s %4d of %4d bytes' % (name, size, length))
        with open(os.path.join(args.out, file), 'wb') as f:
            f.write(art)


if __name__ == '__main__':
    main()
