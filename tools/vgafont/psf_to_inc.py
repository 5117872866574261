#!/usr/bin/env python3
"""Turns PSF1 console fonts with Unicode tables into the pixel renderer's code page 437 font.

    F=/usr/share/consolefonts
    python3 tools/vgafont/psf_to_inc.py $F/FullGreek-VGA16.psf.gz $F/Uni2-VGA16.psf.gz \
        > platform/pixel/font_8x16.inc
    python3 tools/vgafont/psf_to_inc.py $F/FullGreek-VGA8.psf.gz $F/Uni2-VGA8.psf.gz \
        > platform/pixel/font_8x8.inc

Run once when the font changes (Debian's console-setup-linux has the fonts); the output is
committed, so the build needs neither the package nor Python. Each code page character is looked
up by its Unicode glyph (the table in platform/cp437.cpp) in the fonts in the order given. A font
with room for only 512 glyphs lends one glyph to several characters (single lines for double
ones): such a glyph is passed over, so every character gets a drawing of its own. The few no font
has are drawn below. Output: one C string of 8 pixels per scan line, '#' lit, by character.
"""
import gzip
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]

# The same shape under another name, where a font knows only that one.
ALTERNATES = {0x25BA: 0x25B6, 0x25C4: 0x25C0, 0x00A0: 0x0020}

# Drawn here: the fonts' Unicode tables lack these, or (8x8 α Γ Θ Ω φ) give them the shape of
# another character. The font's 8x16 upper half block is 7 lines over the lower one's 8, which
# leaves a dark line through half-block art; it is drawn to meet it. Keyed by Unicode, then by
# cell height.
DRAWN = {
    (0x2580, 16): ["########"] * 8 + ["........"] * 8,
    (0x03B1, 8): [
        "........",
        "........",
        ".###.##.",
        "##.###..",
        "##..#...",
        "##.###..",
        ".###.##.",
        "........",
    ],
    (0x0393, 8): [
        "#######.",
        "##...##.",
        "##......",
        "##......",
        "##......",
        "##......",
        "##......",
        "........",
    ],
    (0x0398, 8): [
        "..###...",
        ".##.##..",
        "##...##.",
        "#######.",
        "##...##.",
        ".##.##..",
        "..###...",
        "........",
    ],
    (0x03A9, 8): [
        "..###...",
        ".##.##..",
        "##...##.",
        "##...##.",
        ".##.##..",
        ".##.##..",
        "###.###.",
        "........",
    ],
    (0x03C6, 8): [
        "......##",
        ".....##.",
        ".######.",
        "##.#..##",
        "##..#.##",
        ".######.",
        ".##.....",
        "##......",
    ],
    (0x20A7, 8): [
        "##......",
        "#.#.....",
        "#.#..#..",
        "##..####",
        "#....#..",
        "#....#.#",
        "#.....#.",
        "........",
    ],
    (0x2310, 8): [
        "........",
        "........",
        "######..",
        "##......",
        "##......",
        "........",
        "........",
        "........",
    ],
    (0x221E, 8): [
        "........",
        "........",
        ".##.##..",
        "#..#..#.",
        "#..#..#.",
        ".##.##..",
        "........",
        "........",
    ],
    (0x2229, 8): [
        "........",
        "..###...",
        ".##.##..",
        "##...##.",
        "##...##.",
        "##...##.",
        "##...##.",
        "........",
    ],
    (0x2261, 8): [
        "........",
        "######..",
        "........",
        "######..",
        "........",
        "######..",
        "........",
        "........",
    ],
}


def cp437_table():
    source = (ROOT / "platform/cp437.cpp").read_text()
    body = re.search(r"kGlyphs = \{(.*?)\};", source, re.S).group(1)
    table = [int(v, 16) for v in re.findall(r"0x[0-9A-Fa-f]+", body)]
    if len(table) != 256:
        sys.exit(f"expected 256 glyphs in platform/cp437.cpp, found {len(table)}")
    return table


def read_psf1(path):
    data = gzip.open(path).read() if str(path).endswith(".gz") else open(path, "rb").read()
    if data[:2] != b"\x36\x04":
        sys.exit(f"{path}: not a PSF1 font")
    mode, height = data[2], data[3]
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * height : 4 + (i + 1) * height] for i in range(count)]
    if not mode & 2:
        sys.exit(f"{path}: the font has no Unicode table")
    by_unicode = {}
    pos, index = 4 + count * height, 0
    while index < count and pos + 1 < len(data):
        u = data[pos] | data[pos + 1] << 8
        pos += 2
        if u == 0xFFFF:
            index += 1
        elif u != 0xFFFE:
            by_unicode.setdefault(u, index)
    return height, glyphs, by_unicode


def rows_of(glyph):
    return ["".join("#" if b & (0x80 >> x) else "." for x in range(8)) for b in glyph]


def glyph_owners(by_unicode, table):
    """Glyph index -> the code page characters the font's table gives it."""
    owners = {}
    for u in set(table) - {0x00A0}:
        if u in by_unicode:
            owners.setdefault(by_unicode[u], set()).add(u)
    return owners


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: psf_to_inc.py FONT.psf[.gz]...")
    table = cp437_table()
    fonts = []
    for path in sys.argv[1:]:
        height, glyphs, by_unicode = read_psf1(path)
        fonts.append((height, glyphs, by_unicode, glyph_owners(by_unicode, table)))
    height = fonts[0][0]
    if any(f[0] != height for f in fonts):
        sys.exit("the fonts differ in height")

    def lookup(u):
        for _, glyphs, by_unicode, owners in fonts:
            for name in (u, ALTERNATES.get(u)):
                if name in by_unicode and len(owners.get(by_unicode[name], ())) <= 1:
                    return rows_of(glyphs[by_unicode[name]])
        return None

    names = " and ".join(pathlib.Path(p).name for p in sys.argv[1:])
    out = [
        f"// Code page 437 in 8x{height}, made by tools/vgafont/psf_to_inc.py from",
        f"// {names} (licence: FONT-LICENSE beside this file).",
    ]
    drawn = []
    for code, u in enumerate(table):
        rows = DRAWN.get((u, height)) or lookup(u)
        if (u, height) in DRAWN:
            drawn.append(code)
        if rows is None:
            sys.exit(f"no glyph for {code:02X}h (U+{u:04X}); draw it in DRAWN")
        if len(rows) != height or any(len(r) != 8 for r in rows):
            sys.exit(f"glyph {code:02X}h is not 8x{height}")
        out.append(f"// {code:02X}h U+{u:04X}")
        out.extend(f'"{r}",' for r in rows)
    # A shape that turns up twice is a font's stand-in, not a drawing of the character.
    shapes = {}
    for code in range(256):
        shape = "".join(out[3 + code * (height + 1) : 3 + code * (height + 1) + height])
        if "#" in shape and shape in shapes:
            sys.exit(f"{code:02X}h has the same shape as {shapes[shape]:02X}h; draw it in DRAWN")
        shapes.setdefault(shape, code)
    print("\n".join(out))
    print(f"drawn here: {' '.join(f'{c:02X}h' for c in drawn) or 'none'}", file=sys.stderr)


if __name__ == "__main__":
    main()
