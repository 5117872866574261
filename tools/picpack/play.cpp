/*
 * Turns picture text into an 80-column grid of characters and attributes by feeding it to the ANSI
 * driver, and puts the look of a cell into words, so that screens can be compared by what they
 * show.
 */
#include "tools/picpack/play.h"

namespace picpack {

std::string look(std::uint8_t ch, std::uint8_t attr) {
    const int fg = attr & 15, bg = (attr >> 4) & 7;
    auto n = [](int v) { return std::to_string(v); };
    if (ch == ' ' || ch == 0 || ch == 0xFF) return "solid " + n(bg);
    if (ch == 0xDB) return "solid " + n(fg);
    // With equal colours no glyph can be seen: 0xDF with attribute 0x11 is "solid 1".
    if (fg == bg) return "solid " + n(bg);
    switch (ch) {
        case 0xDF:
            return "top " + n(fg) + " bottom " + n(bg);
        case 0xDC:
            return "top " + n(bg) + " bottom " + n(fg);
        case 0xDD:
            return "left " + n(fg) + " right " + n(bg);
        case 0xDE:
            return "left " + n(bg) + " right " + n(fg);
        default:
            return "glyph " + n(ch) + " " + n(fg) + " on " + n(bg);
    }
}

Played play(std::string_view picture, int rows) {
    Played p;
    p.rows = rows;
    p.cells.assign(std::size_t(rows) * 80 * 2, 0);
    for (std::size_t i = 1; i < p.cells.size(); i += 2) p.cells[i] = 0x00;  // black on black
    for (std::size_t i = 0; i < p.cells.size(); i += 2) p.cells[i] = ' ';
    dos::TextScreen s;
    // The driver draws straight into `p.cells`, so the vector must not be resized from here on.
    s.cells = p.cells.data();
    s.cols = 80;
    s.rows = rows;
    dos::AnsiDriver driver;
    std::size_t from = 0;
    while (from < picture.size()) {
        std::size_t end = picture.find("\r\n", from);
        // Text after the last CR LF still goes out, as one last piece.
        std::size_t stop = end == std::string_view::npos ? picture.size() : end + 2;
        driver.write(s, picture.substr(from, stop - from));
        from = stop;
    }
    p.unfinished = driver.in_sequence();
    p.cursor_x = s.cursor_x;
    p.cursor_y = s.cursor_y;
    return p;
}

}  // namespace picpack
