/*
 * Builds the frame that front-ends draw from and answers which attribute a cell shows. The palette
 * and cursor are copied, but the cells stay a pointer into the machine, so later writes to video
 * memory show through an existing frame.
 */
#include "frame.h"

#include "platform/machine.h"

namespace dos::present {

std::array<Rgb6, 16> palette_of(const Machine& m) {
    std::array<Rgb6, 16> p{};
    for (int c = 0; c < 16; ++c) {
        Rgb rgb = m.color_rgb(c);
        p[static_cast<std::size_t>(c)] = {rgb.r, rgb.g, rgb.b};
    }
    return p;
}

std::uint8_t shown_attribute(const Frame& f, int col, int row) {
    // Column 3, row 2 of 80 columns: (80 + 2) * 2 + 1 = byte 165.
    std::uint8_t attr = f.cells[(std::size_t(row - 1) * std::size_t(f.cols) + std::size_t(col - 1)) * 2 + 1];
    return col == f.pointer_col && row == f.pointer_row ? pointer_attribute(attr) : attr;
}

Frame snapshot(const Machine& m) {
    Frame f;
    f.cells = m.video();
    f.cols = m.cols();
    f.rows = m.rows();
    f.palette = palette_of(m);
    // A hidden pointer keeps 0, 0, which matches no 1-based cell.
    if (m.mouse.visible()) {
        f.pointer_col = m.mouse.col();
        f.pointer_row = m.mouse.row();
    }
    f.cursor_visible = m.cursor_visible();
    f.cursor_x = m.cursor_x;
    f.cursor_y = m.cursor_y;
    f.cursor_shape = m.cursor_shape;
    return f;
}

}  // namespace dos::present
