#!/usr/bin/env python3
"""Draws the reader's screens as `.ans` art into reader/screens/ (the files are committed; the
build only compiles them).

    python3 tools/artkit/reader_screens.py --scrc build-screens/tools/scrc/scrc

With the screen compiler at hand, each screen is checked against its byte length as it is written.
The logos are in reader_logos.py."""

import argparse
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

# The moon of interface 1, lit from the sun beyond the right edge; its seas in grey.
MOON = ['...ffff...',
        '.fffffff7.',
        'ff77fffff7',
        'f777ffff77',
        'ff7fffff78',
        'ffffffff78',
        'ffffff7f78',
        '.ffffff778',
        '.ffffff77.',
        '...f7778..']

NIGHT_STARS = {'*': ('*', 0x0F), '+': ('+', 0x07), '.': ('·', 0x07), ',': ('·', 0x08),
               'o': ('°', 0x08), "'": ('∙', 0x0F)}



# The snow line of the back range, pixel rows below row 24, column by column: ragged where the
# gullies cut up into it and the ribs carry it down.
SNOW_LINE = ('00000000000000000001020100213020103102013021030120402130201031020103'
             '120302010200000')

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
    # The moon low on the left lights the ranges from that side: the faces toward it in grey
    # with snow on the peaks, the faces away from it in dark grey, the near hills black.
    paint(c, 13, 17, MOON)
    back = ridge([(0, 37), (5, 35), (9, 33), (13, 34), (17, 30), (21, 27), (24, 28), (27, 25),
                  (30, 21), (33, 23), (35, 22), (38, 26), (41, 24), (44, 20), (47, 17),
                  (50, 19), (52, 18), (56, 23), (59, 24), (62, 21), (65, 19), (68, 22),
                  (71, 25), (74, 23), (77, 26), (80, 28)])
    massif(c, back, [(9, 0.5), (21, 0.6), (30, 0.4), (35, 0.7), (47, 0.5), (52, 0.3),
                     (65, 0.5), (74, 0.6)],
           lit=GREY, shade=DGREY, snow=(WHITE, GREY), snow_line=(24, SNOW_LINE, 6), rim=WHITE,
           floor=39)
    middle = ridge([(0, 31), (3, 30), (6, 29), (10, 27), (12, 28), (15, 31), (19, 34), (23, 33),
                    (26, 32), (29, 31), (32, 33), (37, 35), (41, 32), (45, 28), (47, 29),
                    (49, 28), (53, 31), (56, 33), (60, 34), (64, 33), (67, 31), (70, 29),
                    (74, 27), (77, 29), (80, 30)])
    massif(c, middle, [(10, 0.5), (29, 0.3), (45, 0.7), (49, 0.4), (74, 0.5)],
           lit=DGREY, shade=DGREY, rim=GREY, floor=39)
    near = ridge([(0, 38), (6, 36), (12, 37), (20, 35), (27, 37), (33, 36), (40, 39), (47, 38),
                  (53, 36), (58, 37), (65, 38), (72, 36), (80, 38)])
    for x in range(1, 80):  # the near hills, a black silhouette
        for py in range(near[x], 39):
            c.pix(x, py, BLACK)
    # Pines on the near ridge, each its own height, black against the ranges.
    for cx, h in [(22, 6), (24, 4), (44, 4), (56, 6), (58, 4), (61, 3)]:
        top = near[cx] - h
        for py in range(top, near[cx] + 1):
            half = (py - top) // 2
            for x in range(cx - half, cx + half + 1):
                c.pix(x, py, BLACK)
        c.pix(cx, top - 1, BLACK)
    c.flatten()
    # Shading where the lit faces turn away from the moon: snow into grey, grey into dark.
    ramp_edges(c, 9, 19, {(GREY, DGREY): [('▒', 0x78), ('▓', 0x78)],
                          (WHITE, GREY): [('▓', 0x7F), ('░', 0x7F)],
                          (WHITE, DGREY): [('▒', 0x7F), ('▓', 0x78)]})
    c.text(x0, 2, 'the ansi & vga', 0x07)
    c.text(x0, 3, 'art scene magazine', 0x07)
    c.hline(x0, 79, 4, '─', 0x08)
    c.text(x0, 5, 'edited by ', 0x08)
    c.text(x0 + 10, 5, 'Marrow', 0x0F)
    c.text(x0, 6, 'art by ', 0x08)
    c.text(x0 + 7, 6, 'Kestrel', 0x0F)
    c.text(x0, 7, 'code ', 0x08)
    c.text(x0 + 5, 7, 'Bytewright', 0x0F)
    sky(c, 1, 8, [
        "  .        *     ,           +                 ,     .        ,     *   ,   ",
        "     ,            .     '         ,      +             ,                 . ",
        " +         ,              ,            .       ,              .     ,      ",
        "      .          ,    .         o                  .      ,                ",
        "  ,                                 ,        ,                             ",
        "           ,               ,                                            ,  ",
    ], NIGHT_STARS)
    c.text(49, 8, 'kst!', 0x08)
    c.fill(1, 20, 79, 22, ' ', 0x00)  # the lake: the moon's path on it, glints thinning out
    # The shore: the near hills' dark foot mirrored along the whole lake edge.
    c.hline(1, 79, 20, '▀', 0x08)
    # Under the moon its path: bright and narrow at the shore, broken wider toward the viewer.
    for x, y, ch, a in [(17, 20, '▀', 0x0F), (18, 20, '▀', 0x0F), (19, 20, '▀', 0x07),
                        (16, 20, '▀', 0x07), (20, 20, '▀', 0x07),
                        (15, 21, '─', 0x07), (17, 21, '─', 0x0F), (18, 21, '─', 0x0F),
                        (20, 21, '─', 0x07), (22, 21, '─', 0x08), (13, 21, '·', 0x08),
                        (11, 22, '─', 0x08), (13, 22, '─', 0x07), (14, 22, '─', 0x07),
                        (16, 22, '─', 0x0F), (17, 22, '─', 0x0F), (19, 22, '─', 0x07),
                        (21, 22, '─', 0x07), (24, 22, '─', 0x08), (26, 21, '·', 0x08),
                        (29, 22, '─', 0x08), (37, 21, '·', 0x08), (30, 21, '─', 0x08),
                        (46, 21, '─', 0x08), (47, 21, '─', 0x07), (48, 21, '─', 0x08),
                        (52, 22, '─', 0x08),
                        (66, 21, '·', 0x08), (75, 22, '·', 0x08)]:
        c.put(x, y, ch, a)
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
    return c


def hdr1():
    c = Canvas()
    small = logos.squash(logos.KESTREL, {3, 6, 9})
    w = logos.draw(c, 'kestrel', 2, 2, mask=small, **KESTREL)
    x0 = 2 + w + 4
    # The snow peaks of the main screen, small, lit from the same moon on the left.
    peaks = ridge([(54, 11), (58, 8), (60, 9), (64, 6), (67, 9), (69, 8), (71, 10), (75, 5),
                   (78, 8), (80, 9)])
    massif(c, peaks, [(58, 0.3), (64, 0.4), (69, 0.3), (75, 0.5)],
           lit=GREY, shade=DGREY, snow=(WHITE, GREY), snow_line=(8, '0' * 66 + '10' * 8, 3),
           floor=11, x_range=range(54, 81))
    c.flatten()
    c.text(x0, 1, 'the article reader', 0x0F)
    c.text(x0, 2, 'issue four', 0x07)
    c.text(x0 + 11, 2, '·', 0x08)
    c.text(x0 + 13, 2, 'winter 1993', 0x07)
    c.text(x0 - 1, 3, 'kst!', 0x08)
    c.fill(1, 6, 80, 6, ' ', 0x00)
    c.text(1, 6, 'Author:', 0x07)
    c.text(44, 6, 'Title:', 0x07)
    c.fill(1, 8, 80, 8, ' ', 0x00)
    c.hline(2, 22, 8, '─', 0x08)  # a rule either side of the bar, ends set off
    c.put(1, 8, '■', 0x07)
    c.hline(50, 79, 8, '─', 0x08)
    c.put(80, 8, '■', 0x07)
    c.text(24, 8, 'read', 0x08)
    c.text(32, 8, '0', 0x07)
    c.text(45, 8, '100%', 0x07)
    c.hline(1, 80, 23, '─', 0x08)
    c.text(36, 23, '■ VORN ■', 0x07)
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


# The rays of the setting sun: (angle from straight up, degrees; half width), placed by hand
# so that no two are alike.
SUN_RAYS = [(-74, 7), (-47, 5), (-22, 8), (9, 5), (33, 9), (62, 6)]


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


# Where the sky's zones meet, rings of shading run out from the sun: (from distance, to
# distance, the colour they lie on, the cells from the inner side outward). The letters and
# the land, in black, keep their edges.
SKY_RINGS = [(9.5, 11.5, LRED, [('▓', 0x4E)]),
             (26, 31, RED, [('▓', 0x4C), ('▒', 0x4C), ('░', 0x4C)]),
             (42, 47, BLACK, [('▓', 0x04), ('▒', 0x04), ('░', 0x04)])]


def sky_rings(c, cx, cpy):
    for y in range(2, 17):
        for x in range(1, 81):
            cell = c.get(x, y)
            if cell is None:
                continue
            d = math.hypot((x - cx) * 0.9, 2 * y - 0.5 - cpy)
            for d1, d2, under, ramp in SKY_RINGS:
                ch, a = cell
                shows = {a & 15, (a >> 4) & 7} if ch in (UPPER, LOWER) else {solid(cell)}
                if (d1 <= d < d2 and shows <= {under, LRED, RED, BLACK} and under in shows
                        and (under == BLACK or BLACK not in shows)):
                    c.put(x, y, *ramp[min(len(ramp) - 1, int((d - d1) / (d2 - d1) * len(ramp)))])
                    break


def sunset_letters(toward, lit=YELLOW, far=LRED, reach=20):
    """Letters standing black against a low sun at mask column `toward`: their undersides catch
    the light, in `lit` nearest the sun, `far` further out."""
    def light(m, x, y):
        if logos.ink(m, x, y + 1) or y < len(m) // 2:
            return BLACK
        return lit if abs(x - toward) < reach else far
    return light


def int1():
    c = Canvas()
    menu_row(c, 1, COLS_B, 0x70, fill=' ', fill_attr=0x70)
    c.text(1, 1, '≡', 0x74)
    sun_x, sun_py = 40.5, 32.5
    sunset_sky(c, 1, 80, 3, 32, sun_x, sun_py,
               [(9.5, YELLOW), (10.5, RED), (26, LRED), (42, RED), (99, BLACK)], SUN_RAYS, LRED)
    # Thin cloud drawn across the sun, longer toward the right where the wind takes it.
    for py, x1, x2 in [(25, 33, 43), (28, 30, 38), (28, 41, 53), (30, 44, 58)]:
        for x in range(x1, x2 + 1):
            c.pix(x, py, RED)
    # A dark headland on the left and a low island on the right make the horizon a shore.
    for x1, x2, top in [(1, 6, 28), (7, 10, 29), (11, 14, 30), (15, 19, 31), (20, 24, 32),
                        (61, 63, 32), (64, 69, 31), (70, 74, 32)]:
        for x in range(x1, x2 + 1):
            for py in range(top, 33):
                c.pix(x, py, BLACK)
    # The letters, and under them their depth in dark red, toward the viewer.
    mask = logos.TALLOWMERE
    lx, lpy = 16, 7
    for y, line in enumerate(mask):
        for x, ch in enumerate(line):
            if ch != '.' and not logos.ink(mask, x, y + 1):
                c.pix(lx + x, lpy + y + 1, RED)
    logos.draw(c, 'tallowmere', lx, lpy, light=sunset_letters(sun_x - lx))
    c.flatten()
    sky_rings(c, sun_x, sun_py)
    # The white heat low in the sun, where it touches the sea.
    for y, x1, x2 in [(14, 39, 42), (15, 37, 44), (16, 35, 46)]:
        c.hline(x1, x2, y, '█', 0x0F)
    c.fill(1, 17, 80, 24, ' ', 0x00)
    sea_glitter(c, sun_x)
    c.text(73, 24, 'tlw/hl', 0x04)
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


# The sun's path on the sea, placed stroke by stroke: (pixel row under the horizon, offset from
# the sun's column, length, colour). Wide and doubled near the horizon, then shorter, thinner
# and further apart toward the viewer, each row broken in its own place.
SEA_PATH = [
    (0, -6, 13, 'e'), (0, -9, 3, 'c'), (0, 7, 3, 'c'),
    (1, -4, 9, 'e'), (1, -8, 3, 'c'), (1, 6, 2, 'c'),
    (3, -7, 5, 'c'), (3, -1, 4, 'e'), (3, 4, 3, 'c'),
    (4, -3, 3, 'e'), (4, 1, 5, 'e'),
    (6, -9, 4, 'c'), (6, -4, 6, 'e'), (6, 3, 2, 'e'), (6, 6, 4, 'c'),
    (8, -12, 3, '4'), (8, -8, 5, 'c'), (8, -2, 3, 'e'), (8, 2, 6, 'c'),
    (10, -6, 2, 'e'), (10, -3, 7, 'e'), (10, 5, 3, 'c'),
    (11, -13, 5, 'c'), (11, 8, 5, 'c'),
    (13, -10, 4, 'c'), (13, -5, 3, 'e'), (13, 0, 8, 'e'),
    (14, 13, 4, '4'),
    (15, -8, 6, 'c'), (15, -1, 2, 'e'), (15, 3, 4, 'c'),
]
# A few far glints either side, short near the horizon, longer and rarer toward the viewer:
# (pixel row, column, length).
SEA_SWELL = [(0, 20, 2), (0, 58, 1), (1, 27, 1), (2, 64, 2), (5, 12, 3), (9, 66, 4), (12, 6, 5)]


def sea_glitter(c, cx):
    """The sun's path on the water, and the far swell either side catching the sky's red."""
    for i, off, n, colour in SEA_PATH:
        for x in range(int(cx) + off, int(cx) + off + n):
            c.pix(x, 33 + i, int(colour, 16))
    for i, x, n in SEA_SWELL:
        for k in range(n):
            c.pix(x + k, 33 + i, RED)
    c.flatten()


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


def hdr4():
    # While an article is read, colour 5 shows orange: this header leaves it out. The planet and
    # its ring are the main screen's, the far side of the ring in blue as there.
    c = Canvas()
    starts = [0, 8, 17, 25]
    def lit(letter, x, y, width):
        """Main screen's light: the left half of each letter toward the far sun at the upper
        left, white at the top falling to cyan; the right half in blue."""
        far = y + (starts[letter] + x) / 8
        if x < width / 2:
            return WHITE if far < 3 else LCYAN if far < 6 else CYAN
        return LBLUE if far < 5 else BLUE
    logos.set_cells(c, 2, 2, logos.ROOK6, lit, gap=2)
    ring_pixels(c, 72, 6, 8.4, 1.7, -0.1, BLUE, False)
    ball(c, 72, 6, 4.6, [(0.05, BLUE), (0.3, LBLUE), (0.62, LCYAN), (0.9, WHITE)])
    ring_pixels(c, 72, 6, 8.4, 1.7, -0.1, LMAGENTA, True)
    for lit in (WHITE, LCYAN, LBLUE):  # the ring's shadow on the globe, just behind it
        give_way(c, lit, BLUE, against=LMAGENTA)
    c.flatten()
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
    sky(c, 1, 1, ["      ,                    .                                         ,    ",
                  "                                                          .",
                  "                                                                               ",
                  "                                        ,                     '          . ",
                  "",
                  "",
                  "         ,           ",
                  "              .     ",
                  ], SPACE_STARS)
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

DUSK_STARS = {'.': ('·', 0x0E), ',': ('·', 0x0A), 'o': ('°', 0x0A), "'": ('∙', 0x0E),
              '*': ('*', 0x0F), '-': ('·', 0x02)}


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


def int4():
    c = Canvas()
    for x in range(1, 81):  # a zigzag border along the top
        c.put(x, 1, '▄' if x % 4 < 2 else '▀', 0x02)
    logos.draw(c, 'kelpie', 4, 4, **KELPIE)
    c.flatten()
    c.text(48, 8, 'kelpie/nj', 0x02)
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
    c.text(4, 10, 'issue four', 0x0F)
    c.text(15, 10, '·', 0x02)
    c.text(17, 10, 'winter 1993', 0x07)
    c.text(29, 10, '·', 0x02)
    c.text(31, 10, 'from the glass orchard', 0x02)
    c.text(4, 12, 'an ansi & vga magazine', 0x02)
    x = c.text(4, 13, 'greets', 0x0A) + 2
    for i, g in enumerate(['Hollow Lantern', 'Ninefold', 'Cinder Guild']):
        if i:
            x = c.text(x, 13, '·', 0x08) + 1
        x = c.text(x, 13, g, 0x02) + 1
    # Dusk over the forest, brightest where the moon comes up between the firs.
    moon_x = 53
    paint(c, moon_x - 4, 27, ['...fff...', '.ffffff7.', 'fffffff77', 'ffffff777', 'fffff7778',
                              '.fff7778.', '...778...'])
    # The far firs, flat grey shapes in the dusk behind the near ones.
    for cx, base, tiers, lean in [
            (3, 40, [(3, 1.5), (3, 2.5), (4, 3.5)], 0.1),
            (11, 39, [(2, 1.2), (3, 2.2), (3, 3)], -0.1),
            (19, 40, [(3, 1.6), (4, 2.8), (4, 4)], 0.0), (29, 39, [(2, 1.4), (3, 2.4)], 0.2),
            (36, 40, [(3, 1.5), (3, 2.6), (4, 3.4)], -0.15), (46, 39, [(2, 1.2), (3, 2)], 0.1),
            (60, 40, [(3, 1.4), (3, 2.5), (4, 3.6)], 0.1), (66, 39, [(2, 1.3), (3, 2.3)], -0.2),
            (73, 40, [(3, 1.6), (4, 2.7), (4, 3.8)], 0.05), (79, 39, [(3, 1.5), (3, 2.5)], 0.0)]:
        tiered_fir(c, cx, base, tiers, moon_x, (DGREY, DGREY, DGREY), lean, top=1, trunk=DGREY)
    # The near firs, each its own: tall and narrow, broad and old, young, one the wind leaned.
    for cx, tiers, lean, top in [
            (6, [(2, 1.4), (3, 2.4), (3, 3.4), (3, 4.4), (3, 5.4)], 0.1, 1),
            (16, [(2, 1.2), (3, 2.2), (3, 3.2)], -0.1, 1),
            (25, [(3, 2.0), (3, 3.2), (4, 4.6), (4, 6.0)], 0.05, 1),
            (35, [(2, 1.4), (3, 2.4), (3, 3.4), (3, 4.2)], 0.25, 2),
            (44, [(2, 1.0), (2, 1.8), (3, 2.6)], -0.1, 1),
            (63, [(2, 1.5), (3, 2.5), (3, 3.5), (3, 4.6), (3, 5.4)], -0.1, 1),
            (71, [(2, 1.2), (3, 2.3), (4, 3.2)], 0.15, 1),
            (78, [(2, 1.8), (3, 3.0), (4, 4.2), (4, 5.0)], -0.05, 1)]:
        tiered_fir(c, cx, 42, tiers, moon_x, (BLACK, GREEN, LGREEN), lean, top)
    give_way(c, DGREY)
    c.flatten()
    sky(c, 1, 14, [
        "                                        ,                         '",
        "      .                  o                                ,         ",
        "                                   ,                                     .",
        "               '                                    ",
        "  ,                                  .                   ",
        "                          .                   ,              ,       ",
        "           ,                                                ",
    ], DUSK_STARS)
    c.hline(1, 80, 22, '▀', 0x06)
    for x in (5, 11, 19, 24, 33, 41, 47, 55, 63, 68, 74):  # roots and stones in the path
        c.put(x, 22, '▓' if x % 3 else '▄', 0x06 if x % 2 else 0x08)
    c.hline(1, 80, 23, '─', 0x02)
    for x in (2, 79):
        c.put(x, 23, '■', 0x0A)
    menu_row(c, 24, COLS_C, 0x08, fill='─', fill_attr=0x02)
    for y in range(2, 22):
        for x in range(1, 81):
            if free(c, x, y):
                c.put(x, y, ' ', 0x00)
    return c


def hdr3():
    # While an article is read, colour 2 shows lilac: this header keeps it for the rules; the
    # firs and the logo are light green shaded in cyan.
    c = Canvas()
    logos.draw(c, 'kelpie', 17, 2, light=logos.puffy(WHITE, LGREEN, CYAN), drop=DGREY,
               darker={**logos.DARKER, LGREEN: CYAN})
    # Fir tops either side, as on the main screen, lit on the side toward the letters.
    for cx, tiers, lean in [(4, [(2, 1.2), (3, 2.4), (2, 3.0)], 0.1),
                            (9, [(2, 1.0), (2, 1.8)], -0.1),
                            (13, [(2, 1.2), (3, 2.2)], 0.0),
                            (68, [(2, 1.2), (3, 2.1)], -0.05),
                            (72, [(2, 1.0), (2, 1.7)], 0.15),
                            (77, [(2, 1.3), (2, 2.2), (3, 3.0)], 0.0)]:
        tiered_fir(c, cx, 9, tiers, 40, (BLACK, CYAN, LGREEN), lean, top=1)
    c.flatten()
    c.hline(1, 16, 5, '▀', 0x06)
    c.hline(65, 80, 5, '▀', 0x06)
    c.fill(1, 6, 80, 7, ' ', 0x00)
    c.text(22, 6, 'Title:', 0x0A)
    c.text(22, 7, 'Author:', 0x0A)
    c.hline(1, 80, 8, '─', 0x02)
    c.text(27, 8, ' issue four · winter 1993 · the article reader ', 0x0A)
    c.fill(1, 9, 80, 9, ' ', 0x00)
    c.text(24, 9, 'read', 0x0A)
    c.text(32, 9, '0', 0x0A)
    c.text(45, 9, '100%', 0x0A)
    sky(c, 1, 9, ["                    '                                                ' "],
        DUSK_STARS)
    c.text(70, 6, 'kelpie/nj', 0x03)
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
    (['....#####...',
      '..#########.',
      '.####...####',
      '####.....###',
      '####.....###',
      '####.....###',
      '####.....###',
      '.####...####',
      '..#########.',
      '....#####...'], 17),
    (['########....',
      '##########..',
      '####....###.',
      '####...###..',
      '#########...',
      '########....',
      '####.###....',
      '####..####..',
      '####...####.',
      '####....######'], 29),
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
