#!/usr/bin/env python3
"""Draws the seven screens of apply.exe as `.ans` art into apply/screens/ (the files are
committed; the build only compiles them).

    python3 tools/artkit/apply_screens.py [--out apply/screens] [--show]

The form screens become the pages of VORN.APP, so their labels, frames and colours sit exactly
where the forms' fields expect them; every label is checked against its field here."""

import argparse
import os

from artkit import (Canvas, attr, BLUE, CYAN, GREY, DGREY, LBLUE, LCYAN, WHITE, FULL,
                    UPPER, LOWER, LIGHT)
import fonts

# Code page 437 bytes for the frames and leaders.
H, V = 0xC4, 0xB3
TL, TR, BL, BR = 0xDA, 0xBF, 0xC0, 0xD9
LT, RT, TT, BT, CROSS = 0xC3, 0xB4, 0xC2, 0xC1, 0xC5
DOT = 0xFA


def screen():
    return Canvas(clip=False)


def rule(s, x1, x2, y):
    s.hline(x1, x2, y, H, attr(DGREY))


# --- the logo: block letters drawn at two pixels a cell row, in half blocks ------------------

def word_bitmap(word, gap, xscale, yscale):
    rows = []
    for py in range(10):
        line = ''
        for i, letter in enumerate(word):
            if i:
                line += '.' * gap
            for px, c in enumerate(fonts.FORM[letter][py]):
                line += c * xscale[px % len(xscale)]
        rows.extend([line] * yscale)
    return rows


def draw_logo(s, x0, y0, bitmap, colours):
    """Letters in half blocks shaded from top to bottom by `colours` (one a cell row), with a
    dark grey shadow on the right of every stroke."""
    height = len(bitmap) // 2
    width = len(bitmap[0])

    def filled(cx, cy):
        if not (0 <= cx < width and 0 <= cy < height):
            return False
        return bitmap[2 * cy][cx] == '#' or bitmap[2 * cy + 1][cx] == '#'

    for cy in range(height):
        for cx in range(width + 1):
            up = cx < width and bitmap[2 * cy][cx] == '#'
            low = cx < width and bitmap[2 * cy + 1][cx] == '#'
            x, y = x0 + cx, y0 + cy
            if up and low:
                s.put(x, y, FULL, attr(colours[cy]))
            elif up:
                s.put(x, y, UPPER, attr(colours[cy]))
            elif low:
                s.put(x, y, LOWER, attr(colours[cy]))
            elif filled(cx - 1, cy):
                s.put(x, y, LIGHT, attr(DGREY))


SHADE5 = [WHITE, LCYAN, CYAN, LBLUE, BLUE]


def small_logo(s):
    draw_logo(s, 3, 1, word_bitmap('VORN', 2, [1], 1), SHADE5)
    s.text(54, 2, 'The ANSi & VGA Art-Scene', attr(GREY))
    s.text(54, 3, 'Disk Magazine', attr(GREY))
    s.text(54, 4, 'Issue Four ', attr(WHITE))
    s.put(65, 4, DOT, attr(DGREY))
    s.text(67, 4, 'Winter 1993', attr(WHITE))
    for x in range(52, 79):
        s.put(x, 5, DOT if x % 2 == 0 else 0x20, attr(DGREY))


# --- frames and labels ------------------------------------------------------------------

def form_box(s, divider_col=None):
    s.put(1, 7, TL, attr(DGREY))
    rule(s, 2, 79, 7)
    s.put(80, 7, TR, attr(DGREY))
    for y in list(range(8, 9)) + list(range(10, 21)):
        s.put(1, y, V, attr(DGREY))
        s.put(80, y, V, attr(DGREY))
    s.put(1, 9, LT, attr(DGREY))
    rule(s, 2, 79, 9)
    s.put(80, 9, RT, attr(DGREY))
    s.put(1, 21, BL, attr(DGREY))
    rule(s, 2, 79, 21)
    s.put(80, 21, BR, attr(DGREY))
    if divider_col:
        s.put(divider_col, 7, TT, attr(DGREY))
        s.put(divider_col, 9, CROSS, attr(DGREY))
        s.put(divider_col, 21, BT, attr(DGREY))
        for y in list(range(8, 9)) + list(range(10, 21)):
            s.put(divider_col, y, V, attr(DGREY))


def label(s, x, y, text):
    """First character dark grey, second light grey, the rest white; a hint in parentheses
    (one that follows a blank) light grey between dark grey parentheses; the colon that ends
    the label dark grey."""
    assert text.endswith(':'), text
    body = text[:-1]
    hint = body.rfind(' (')
    in_hint = [False] * len(body)
    if hint >= 0 and body.endswith(')'):
        for i in range(hint + 1, len(body)):
            in_hint[i] = True
    for i, c in enumerate(body):
        if in_hint[i]:
            fg = DGREY if c in '()' else GREY
        elif i == 0:
            fg = DGREY
        elif i == 1:
            fg = GREY
        else:
            fg = WHITE
        s.put(x + i, y, c, attr(fg))
    s.put(x + len(body), y, ':', attr(DGREY))
    return x + len(text) - 1  # the label's last column


def form(s, title_parts, questions):
    """questions: (label or None for a dash line, label row, label col, field row, field first
    col, width). Checks that each field sits where its label leaves room for it."""
    for text, col, fg in title_parts:
        s.text(col, 8, text, attr(fg))
    for text, lrow, lcol, frow, first, width in questions:
        if text is None:
            s.put(lcol, lrow, '-', attr(DGREY))
            end = lcol
        else:
            end = label(s, lcol, lrow, text)
        if frow == lrow:
            assert first > end, (text, end, first)
        for x in range(first, first + width):
            assert s.char(x, frow) == 0x20, (text, x, frow)
        # the field's window reaches one column further; it must hold nothing of the art
        assert s.char(first + width, frow) == 0x20, (text, first + width, frow)


def dash(row, col, first, width):
    return (None, row, col, row, first, width)


# --- the screens ------------------------------------------------------------------------

def choice():
    s = screen()
    bitmap = word_bitmap('VORN', 2, [2, 1], 2)
    width = len(bitmap[0])
    colours = [WHITE, WHITE, LCYAN, LCYAN, CYAN, CYAN, LBLUE, LBLUE, BLUE, BLUE]
    draw_logo(s, (80 - width) // 2 + 1, 2, bitmap, colours)
    for y in (12, 14, 20):
        rule(s, 1, 80, y)
    title = 'The Vorn Application Form'
    assert len(title) == 25
    s.text(28, 13, title, attr(WHITE))
    for x in (25, 54):
        for y in (16, 17, 18):
            s.put(x, y, '[' if x == 25 else ']', attr(DGREY))
    return s


def info():
    s = screen()
    heading = 'Important Info, please read!'
    s.text(25, 1, heading, attr(WHITE))
    s.text(25, 2, '-' * len(heading), attr(DGREY))
    lines = [
        '',
        'If you only want to send us a single piece and not become a member, do',
        'NOT fill in this form. Call our WHQ, The Glass Orchard, +1 (555) 013-4471',
        '(24 hours, 14.4k), log on as VORNGUEST, password MOTH, and upload it there.',
        '',
        'If you want to contribute to Vorn on a regular basis, fill in the member',
        'application and send the finished VORN.APP to our WHQ.',
        '',
        'Dist sites and couriers MUST fill in their application and upload it to',
        'our WHQ, or they cannot be accepted.',
        '',
    ]
    assert len(lines) == 11
    for i, t in enumerate(lines):
        s.text(4, 3 + i, t, attr(CYAN))
    s.text(25, 20, '-= Press Any Key To Continue =-', attr(DGREY))
    return s


def common():
    s = screen()
    small_logo(s)
    form_box(s, divider_col=31)
    form(s, [('General Information', 3, WHITE), ('Personal Information', 33, WHITE)], [
        ('Handle:', 10, 3, 10, 11, 18),
        ('Current Affils:', 11, 3, 12, 5, 24),
        dash(12, 3, 5, 24),
        dash(13, 3, 5, 24),
        ('User References:', 14, 3, 15, 5, 24),
        dash(15, 3, 5, 24),
        dash(16, 3, 5, 24),
        ('Board References:', 17, 3, 18, 5, 24),
        dash(18, 3, 5, 24),
        dash(19, 3, 5, 24),
        dash(20, 3, 5, 24),
        ('Real Name:', 10, 33, 10, 44, 34),
        ('Address:', 11, 33, 11, 42, 36),
        ('City/State:', 12, 33, 12, 45, 33),
        ('Voice Phone #:', 13, 33, 13, 48, 30),
        ('Data Phone #:', 14, 33, 14, 47, 31),
        ('Age:', 15, 33, 15, 38, 40),
        ('Modem Speed/Type:', 16, 33, 16, 51, 27),
        ('Enter a Quick Comment About Yourself:', 17, 33, 18, 35, 43),
        dash(18, 33, 35, 43),
        dash(19, 33, 35, 43),
        dash(20, 33, 35, 43),
    ])
    return s


def member():
    s = screen()
    small_logo(s)
    form_box(s)
    form(s, [('Vorn Member Application', 29, WHITE)], [
        ('What Will You Do For Vorn? (Art/Articles/Music):', 10, 4, 10, 53, 24),
        ('What type of art do you do? (ANSi/VGA):', 14, 4, 14, 45, 32),
        ('What type of music do you do? (MOD/669):', 15, 4, 15, 45, 32),
        ('What subject of articles do you write?:', 16, 4, 16, 45, 32),
        ('How many pieces of work will you do per month?:', 18, 4, 18, 52, 25),
        ('What software(s) do you use for your work?:', 19, 4, 19, 47, 32),
    ])
    s.text(4, 12, 'Enter "N/A" if you do not fit in to one of the categories asked below.', attr(CYAN))
    return s


def courier():
    s = screen()
    small_logo(s)
    form_box(s)
    form(s, [('Courier Application', 30, WHITE)], [
        ('Do You Pay for LD Calls?:', 10, 4, 10, 30, 48),
        ('Will You call the WHQ at least once a week?:', 11, 4, 11, 48, 30),
        ('Enter Below, a list of Boards you can Courier to (5+):', 12, 4, 13, 6, 72),
        dash(13, 4, 6, 72),
        dash(14, 4, 6, 72),
        dash(15, 4, 6, 72),
        ('Enter a comment below about yourself and your courier abilities. :):',
         16, 4, 17, 6, 72),
        dash(17, 4, 6, 72),
        dash(18, 4, 6, 72),
        dash(19, 4, 6, 72),
        dash(20, 4, 6, 72),
    ])
    return s


def dist():
    s = screen()
    small_logo(s)
    form_box(s)
    form(s, [('Dist. Site Application', 28, WHITE)], [
        ('Board Name:', 10, 4, 10, 16, 62),
        ('Board #:', 11, 4, 11, 13, 65),
        ('Location (City/State):', 12, 4, 12, 27, 51),
        ('Current Board Affils:', 13, 4, 13, 26, 52),
        ('CoSysOps (If Any):', 14, 4, 14, 23, 55),
        ('Networks:', 15, 4, 15, 14, 64),
        ('Software:', 16, 4, 16, 14, 64),
        ('Total Meggage:', 17, 4, 17, 19, 59),
        ('Modem Type/Speed:', 18, 4, 18, 22, 56),
        ('# of Users:', 19, 4, 19, 16, 62),
        ('BBS Theme (Warez/Art):', 20, 4, 20, 27, 51),
    ])
    return s


def final():
    s = screen()
    small_logo(s)
    form_box(s)
    # the form box's title row is a plain row here; the dividing line sits lower
    s.put(1, 9, V, attr(DGREY))
    s.put(80, 9, V, attr(DGREY))
    for x in range(2, 80):
        s.put(x, 9, 0x20, attr(GREY))
    s.put(1, 15, LT, attr(DGREY))
    rule(s, 2, 79, 15)
    s.put(80, 15, RT, attr(DGREY))

    def centre(y, t, fg):
        s.text(41 - len(t) // 2, y, t, attr(fg))

    centre(9, 'Upload your finished VORN.APP to our WHQ, The Glass Orchard,', GREY)
    centre(10, '+1 (555) 013-4471  -  24 hours, 14.4k  -  guest log-on VORNGUEST / MOTH', CYAN)
    centre(11, 'The senior members of Vorn will look your application over,', GREY)
    centre(12, 'and you will hear from us within a week.', GREY)
    centre(13, 'Good luck, and thanks for wanting to be a part of Vorn!', WHITE)
    centre(16, 'Credits', WHITE)
    credits = [
        ('Application program', 'Bytewright'),
        ('Screens and logo', 'Kestrel'),
        ('Questions and forms', 'Marrow & Lowtide'),
    ]
    for i, (what, who) in enumerate(credits):
        y = 17 + i
        s.text(18, y, what, attr(GREY))
        for x in range(18 + len(what) + 1, 48):
            s.put(x, y, DOT, attr(DGREY))
        s.text(49, y, who, attr(WHITE))
    centre(20, 'Vorn  -  Issue Four  -  Winter 1993', DGREY)
    return s


SCREENS = {'choice': choice, 'info': info, 'common': common, 'member': member,
           'courier': courier, 'dist': dist, 'final': final}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', default=os.path.join(here, '..', '..', 'apply', 'screens'))
    ap.add_argument('--show', action='store_true', help='print the screens as text')
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in SCREENS.items():
        s = make()
        with open(os.path.join(args.out, name + '.ans'), 'wb') as f:
            f.write(s.ans_rows())
        if args.show:
            print(f'--- {name}')
            s.show()


if __name__ == '__main__':
    main()
