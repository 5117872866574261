/*
 * Replays a picture through the ANSI driver onto an 80-column screen in memory and returns the
 * cells with the final cursor and sequence state.
 */
#include "tools/picgen/play.h"

namespace picgen {

Played play(std::string_view picture, int rows) {
    Played p;
    p.rows = rows;
    p.cells.assign(std::size_t(rows) * 80 * 2, 0);
    for (std::size_t i = 1; i < p.cells.size(); i += 2) p.cells[i] = 0x00;  // black on black
    for (std::size_t i = 0; i < p.cells.size(); i += 2) p.cells[i] = ' ';
    dos::TextScreen s;
    s.cells = p.cells.data();
    s.cols = 80;
    s.rows = rows;
    dos::AnsiDriver driver;
    std::size_t from = 0;
    while (from < picture.size()) {
        std::size_t end = picture.find("\r\n", from);
        // Each write carries one line with its CR LF; without a further CR LF the rest goes out in
        // one piece and ends the loop.
        std::size_t stop = end == std::string_view::npos ? picture.size() : end + 2;
        driver.write(s, picture.substr(from, stop - from));
        from = stop;
    }
    p.unfinished = driver.in_sequence();
    p.cursor_x = s.cursor_x;
    p.cursor_y = s.cursor_y;
    return p;
}

}  // namespace picgen
