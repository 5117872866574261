"""The art toolkit for the programs' screens: a text-mode canvas of 80 columns of (character,
attribute) cells, a cell left as None until something is drawn there, and a half-block pixel
layer (two pixels a cell) for smooth letters and shapes. It writes code page 437 `.ans` in the
three forms the screens are kept in:

- ans(): every run of drawn cells placed with a cursor move and a SAUCE record after Ctrl-Z,
  so that cells left alone stay as they were (the reader's screens);
- ans_rows(): row after row, trailing blanks dropped, a full row wrapping instead of a line
  break (the application form's screens, which become its file's pages);
- ans_screen(): every cell of the screen, wrap off for the last row so that it does not scroll
  (the viewer's background).

The drawing scripts beside it (reader_screens.py, apply_screens.py, viewer_screens.py) write
the committed `.ans` files; the build compiles those files and needs no Python."""

import struct

W = 80

# Attribute colours (the text-mode order).
BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, GREY = range(8)
DGREY, LBLUE, LGREEN, LCYAN, LRED, LMAGENTA, YELLOW, WHITE = range(8, 16)

FULL, UPPER, LOWER, LEFT, RIGHT = 0xDB, 0xDF, 0xDC, 0xDD, 0xDE
LIGHT, MEDIUM, DARK = 0xB0, 0xB1, 0xB2
SHADES = [0x20, LIGHT, MEDIUM, DARK, FULL]

ANSI_ORDER = [0, 4, 2, 6, 1, 5, 3, 7]  # attribute colour -> SGR colour offset

UNICODE_TO_CP437 = {
    '─': 0xC4, '│': 0xB3, '┌': 0xDA, '┐': 0xBF, '└': 0xC0, '┘': 0xD9, '├': 0xC3, '┤': 0xB4,
    '┬': 0xC2, '┴': 0xC1, '┼': 0xC5, '═': 0xCD, '║': 0xBA, '╔': 0xC9, '╗': 0xBB, '╚': 0xC8,
    '╝': 0xBC, '╠': 0xCC, '╣': 0xB9, '╦': 0xCB, '╩': 0xCA, '╬': 0xCE, '╒': 0xD5, '╕': 0xB8,
    '╘': 0xD4, '╛': 0xBE, '╓': 0xD6, '╖': 0xB7, '╙': 0xD3, '╜': 0xBD, '╞': 0xC6, '╡': 0xB5,
    '╤': 0xD1, '╧': 0xCF, '░': 0xB0, '▒': 0xB1, '▓': 0xB2, '█': 0xDB, '▀': 0xDF, '▄': 0xDC,
    '▌': 0xDD, '▐': 0xDE, '■': 0xFE, '·': 0xFA, '∙': 0xF9, '°': 0xF8, '•': 0x07, '◄': 0x11,
    '►': 0x10, '▲': 0x1E, '▼': 0x1F, '↑': 0x18, '↓': 0x19, '→': 0x1A, '←': 0x1B, '♪': 0x0D,
    '♫': 0x0E, '☼': 0x0F, '≡': 0xF0, '±': 0xF1, '÷': 0xF6, '²': 0xFD, '√': 0xFB, '∞': 0xEC,
    '¤': 0x0F, '♦': 0x04, '♣': 0x05, '♠': 0x06, '«': 0xAE, '»': 0xAF, '¡': 0xAD, '¿': 0xA8,
    'ε': 0xEE, '∩': 0xEF, '≈': 0xF7, 'º': 0xA7, 'ª': 0xA6, '½': 0xAB, '¼': 0xAC, '⌐': 0xA9,
    '¬': 0xAA, 'Ω': 0xEA, 'δ': 0xEB, 'φ': 0xED, 'τ': 0xE7, 'π': 0xE3, 'Σ': 0xE4, 'σ': 0xE5,
    'µ': 0xE6, 'Φ': 0xE8, 'Θ': 0xE9, 'α': 0xE0, 'ß': 0xE1, 'Γ': 0xE2, '⌠': 0xF4, '⌡': 0xF5,
    '☺': 0x01, '☻': 0x02, '♥': 0x03, '◘': 0x08, '○': 0x09, '◙': 0x0A, '♂': 0x0B, '♀': 0x0C,
}


def cp437(ch):
    if isinstance(ch, int):
        return ch
    if ord(ch) < 0x80:
        return ord(ch)
    return UNICODE_TO_CP437[ch]


def attr(fg, bg=BLACK, blink=False):
    return (fg & 15) | ((bg & 7) << 4) | (0x80 if blink else 0)


BLANK = (0x20, 0x07)  # what an untouched cell shows


class Canvas:
    def __init__(self, height=25, width=W, clip=True):
        """With clip, drawing outside the canvas is dropped (art may overshoot); without it,
        it is a mistake and stops the script."""
        self.w = width
        self.h = height
        self.clip = clip
        self.cells = [[None] * width for _ in range(height)]
        self.pixels = [[None] * width for _ in range(height * 2)]

    # --- cells, 1-based column and row as the console counts them ---
    def put(self, x, y, ch, a):
        ch = cp437(ch)
        # The control range would act on the driver (Ctrl-Z even ends the art): never drawn.
        assert ch >= 0x20, 'control-range character %#x' % ch
        if 1 <= x <= self.w and 1 <= y <= self.h:
            self.cells[y - 1][x - 1] = (ch, a)
        else:
            assert self.clip, 'drawn outside the canvas: %d,%d' % (x, y)

    def get(self, x, y):
        return self.cells[y - 1][x - 1]

    def char(self, x, y):
        """The character a cell shows, a blank where nothing was drawn."""
        return (self.cells[y - 1][x - 1] or BLANK)[0]

    def text(self, x, y, s, a):
        for i, ch in enumerate(s):
            self.put(x + i, y, ch, a)
        return x + len(s)

    def fill(self, x1, y1, x2, y2, ch, a):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.put(x, y, ch, a)

    def hline(self, x1, x2, y, ch, a):
        self.fill(x1, y, x2, y, ch, a)

    def vline(self, x, y1, y2, ch, a):
        self.fill(x, y1, x, y2, ch, a)

    def frame(self, x1, y1, x2, y2, a, style='single', fill=None):
        h, v, tl, tr, bl, br = {
            'single': '─│┌┐└┘', 'double': '═║╔╗╚╝', 'dh': '═│╒╕╘╛', 'dv': '─║╓╖╙╜'}[style]
        self.hline(x1 + 1, x2 - 1, y1, h, a)
        self.hline(x1 + 1, x2 - 1, y2, h, a)
        self.vline(x1, y1 + 1, y2 - 1, v, a)
        self.vline(x2, y1 + 1, y2 - 1, v, a)
        self.put(x1, y1, tl, a)
        self.put(x2, y1, tr, a)
        self.put(x1, y2, bl, a)
        self.put(x2, y2, br, a)
        if fill is not None:
            self.fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, ' ', fill)

    def shade(self, x, y, level, fg, bg=BLACK):
        """level 0..4 from all background to all foreground."""
        level = max(0, min(4, level))
        if level == 0:
            self.put(x, y, ' ', attr(fg, bg))
        elif level == 4:
            self.put(x, y, FULL, attr(fg, bg))
        else:
            self.put(x, y, SHADES[level], attr(fg, bg))

    # --- pixels: column 1..W, pixel row 1..2*height ---
    def pix(self, x, py, colour):
        if 1 <= x <= self.w and 1 <= py <= self.h * 2:
            self.pixels[py - 1][x - 1] = colour

    def bitmap(self, x0, py0, rows, colour_of_row, ink='#'):
        """Draws a bitmap of strings; colour_of_row(i) gives the colour of its i-th row."""
        for i, row in enumerate(rows):
            for j, ch in enumerate(row):
                if ch in ink:
                    self.pix(x0 + j, py0 + i, colour_of_row(i) if ch == '#' else colour_of_row(-1))

    def disc(self, cx, cpy, r, colour_of_row):
        for py in range(int(cpy - r) - 1, int(cpy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x - cx) ** 2 + (py - cpy) ** 2 <= r * r:
                    self.pix(x, py, colour_of_row(py))

    def flatten(self, background=BLACK):
        """Turns the pixel layer into half-block cells over whatever cells are there."""
        for y in range(1, self.h + 1):
            for x in range(1, self.w + 1):
                t = self.pixels[2 * y - 2][x - 1]
                b = self.pixels[2 * y - 1][x - 1]
                if t is None and b is None:
                    continue
                under = self.get(x, y)
                bg = (under[1] >> 4) & 7 if under else background
                if t == b:
                    self.put(x, y, FULL, attr(t, bg))
                elif b is None:
                    self.put(x, y, UPPER, attr(t, bg))
                elif t is None:
                    self.put(x, y, LOWER, attr(b, bg))
                elif b < 8:
                    self.put(x, y, UPPER, attr(t, b))
                elif t < 8:
                    self.put(x, y, LOWER, attr(b, t))
                else:  # two bright colours cannot share a cell: the top one wins
                    self.put(x, y, FULL, attr(t, bg))
        self.pixels = [[None] * self.w for _ in range(self.h * 2)]

    def economise(self):
        """Each cell in whichever of its look-alike forms (a half block the other way up, a full
        block as a blank of its colour, a blank's unseen text colour) keeps the colours of the
        cell before it, so that a screen spends its bytes on drawing, not on colour codes."""
        for row in self.cells:
            x = 0
            while x < len(row):
                if row[x] is None:
                    x += 1
                    continue
                end = x
                while end < len(row) and row[end] is not None:
                    end += 1
                row[x:end] = _fewest_changes(row[x:end])
                x = end

    # --- output ---
    def ans(self, title, author='Kestrel', group='VORN'):
        """CP437 ANSI: every run of touched cells placed with a cursor move, so untouched cells
        stay untouched; a SAUCE record after Ctrl-Z."""
        out = bytearray(b'\x1b[0m')
        current = 0x07
        for y in range(1, self.h + 1):
            x = 1
            while x <= self.w:
                if self.cells[y - 1][x - 1] is None:
                    x += 1
                    continue
                out += b'\x1b[%d;%dH' % (y, x)
                while x <= self.w and self.cells[y - 1][x - 1] is not None:
                    ch, a = self.cells[y - 1][x - 1]
                    if a != current:
                        out += sgr(a)
                        current = a
                    out.append(ch)
                    x += 1
        out += b'\x1b[0m'
        body_size = len(out)
        out += b'\x1a'
        out += sauce(title, author, group, body_size, self.h)
        return bytes(out)

    def ans_rows(self):
        """Rows with trailing blanks dropped; a full row relies on the wrap at column 80 rather
        than a line break, which would leave a blank row."""
        out = bytearray(b'\x1b[0m\x1b[2J')
        current = 0x07
        for y in range(self.h):
            row = [c or BLANK for c in self.cells[y]]
            last = self.w
            while last > 0 and row[last - 1] == BLANK:
                last -= 1
            for ch, a in row[:last]:
                if a != current:
                    out += sgr(a)
                    current = a
                out.append(ch)
            if last < self.w and y < self.h - 1:
                if current != 0x07:
                    out += b'\x1b[0m'
                    current = 0x07
                out += b'\r\n'
        out += b'\x1b[0m'
        return bytes(out)

    def ans_screen(self):
        """Every cell, the colours set before the first; wrap off for the last row, whose last
        cell must not scroll the screen; Ctrl-Z at the end."""
        out = bytearray(b'\x1b[0m\x1b[2J')
        current = None
        for y in range(self.h):
            if y == self.h - 1:
                out += b'\x1b[?7l'
            for ch, a in (c or BLANK for c in self.cells[y]):
                if a != current:
                    out += sgr(a)
                    current = a
                out.append(ch)
        out += b'\x1b[?7h\x1b[0m\x1a'
        return bytes(out)

    def show(self):
        """The screen as text on the terminal, colours aside."""
        for row in self.cells:
            print(bytes((c or BLANK)[0] for c in row).decode('cp437'))

    def touched_rows(self):
        return [y for y in range(1, self.h + 1) if any(c is not None for c in self.cells[y - 1])]


def _lookalikes(cell):
    """The forms that look the same on the card as a cell (character, attribute)."""
    ch, a = cell
    fg, bg, blink = a & 15, (a >> 4) & 7, a & 0x80
    if blink:
        return [cell]
    def solid(colour):
        forms = [(FULL, colour | (b << 4)) for b in range(8)]
        if colour < 8:
            forms += [(0x20, f | (colour << 4)) for f in range(16)]
        return forms
    if ch == 0x20:
        return solid(bg)
    if ch == FULL:
        return solid(fg)
    if ch in (UPPER, LOWER):
        if fg == bg:
            return solid(fg)
        forms = [cell]
        if fg < 8:
            forms.append((LOWER if ch == UPPER else UPPER, bg | (fg << 4)))
        return forms
    return [cell]


def _fewest_changes(cells):
    """A run of cells, each in the look-alike form that needs the fewest colour codes in all."""
    def step(p, f):
        return ((p[1] & 15) != (f[1] & 15)) + ((p[1] & 0xF0) != (f[1] & 0xF0))
    layers = [{f: (0, None) for f in _lookalikes(cells[0])}]
    for cell in cells[1:]:
        prev = layers[-1]
        layer = {}
        for f in _lookalikes(cell):
            p = min(prev, key=lambda k: prev[k][0] + step(k, f))
            layer[f] = (prev[p][0] + step(p, f), p)
        layers.append(layer)
    f = min(layers[-1], key=lambda k: layers[-1][k][0])
    out = []
    for layer in reversed(layers):
        out.append(f)
        f = layer[f][1]
    return out[::-1]


def sgr(a):
    fg, bg = a & 7, (a >> 4) & 7
    parts = ['0']
    if a & 0x08:
        parts.append('1')
    if a & 0x80:
        parts.append('5')
    parts.append(str(30 + ANSI_ORDER[fg]))
    parts.append(str(40 + ANSI_ORDER[bg]))
    return b'\x1b[' + ';'.join(parts).encode() + b'm'


def sauce(title, author, group, size, rows):
    def field(s, n):
        return s.encode('ascii')[:n].ljust(n, b' ')
    rec = b'SAUCE00' + field(title, 35) + field(author, 20) + field(group, 20) + b'19931221'
    rec += struct.pack('<IBBHHHHBB', size, 1, 1, 80, rows, 0, 0, 0, 0)
    rec += bytes(22)
    assert len(rec) == 128
    return rec
