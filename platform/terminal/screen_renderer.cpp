#include "screen_renderer.h"

#include "platform/machine.h"

#include <algorithm>
#include <charconv>

#include "platform/cp437.h"

namespace dos::terminal {

namespace {

void append_int(std::string& out, unsigned v) {
    char buf[12];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, end);
}

}  // namespace

void ScreenRenderer::set_terminal_size(int cols, int rows) {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    if (cols != term_cols_ || rows != term_rows_) full_ = true;
    term_cols_ = cols;
    term_rows_ = rows;
}

void ScreenRenderer::move_to(std::string& out, int col, int row) {
    if (row == at_row_ && col == at_col_) return;
    if (row == at_row_ && at_col_ >= 0 && col > at_col_ && col - at_col_ < 100) {
        // Forward on the same row is shorter as CUF.
        out += "\x1b[";
        if (col - at_col_ > 1) append_int(out, unsigned(col - at_col_));
        out += 'C';
    } else {
        out += "\x1b[";
        append_int(out, unsigned(row + 1));
        out += ';';
        append_int(out, unsigned(col + 1));
        out += 'H';
    }
    at_col_ = col;
    at_row_ = row;
}

void ScreenRenderer::put_color(std::string& out, bool background, std::uint32_t c) {
    out += background ? "48;" : "38;";
    if (depth_ == ColorDepth::TrueColor) {
        out += "2;";
        append_int(out, c >> 16 & 0xFF);
        out += ';';
        append_int(out, c >> 8 & 0xFF);
        out += ';';
        append_int(out, c & 0xFF);
    } else {
        out += "5;";
        append_int(out, c);
    }
}

void ScreenRenderer::set_pen(std::string& out, std::uint32_t fg, std::uint32_t bg, bool blink) {
    if (pen_known_ && fg == pen_fg_ && bg == pen_bg_ && blink == pen_blink_) return;
    out += "\x1b[";
    if (!pen_known_) {
        out += blink ? "0;5;" : "0;";
        put_color(out, false, fg);
        out += ';';
        put_color(out, true, bg);
    } else {
        bool first = true;
        auto sep = [&] {
            if (!first) out += ';';
            first = false;
        };
        if (blink != pen_blink_) {
            sep();
            out += blink ? "5" : "25";
        }
        if (fg != pen_fg_) {
            sep();
            put_color(out, false, fg);
        }
        if (bg != pen_bg_) {
            sep();
            put_color(out, true, bg);
        }
    }
    out += 'm';
    pen_known_ = true;
    pen_fg_ = fg;
    pen_bg_ = bg;
    pen_blink_ = blink;
}

bool ScreenRenderer::rows_equal(int wanted_row, int shown_row, int cols) const {
    auto w = wanted_.begin() + std::ptrdiff_t(wanted_row) * cols;
    auto h = shown_.begin() + std::ptrdiff_t(shown_row) * cols;
    return std::equal(w, w + cols, h);
}

// Text streaming off the bottom of the screen (the pictures) moves every row up; an article
// paged by a line moves a band of rows up or down. Scrolling that band of the terminal's copy
// along, then drawing what still differs, costs a row instead of every row of the band.
void ScreenRenderer::scroll_if_cheaper(std::string& out, int cols, int rows) {
    int changed = 0;
    for (int r = 0; r < rows && changed < 2; ++r) changed += !rows_equal(r, r, cols);
    if (changed < 2) return;

    // The shift (positive: up) and the band of wanted rows [top, bottom] that it brings into
    // place; gain counts the band's rows it saves drawing. Two at least, or it is not worth it.
    int best_gain = 1, best_shift = 0, best_top = 0, best_bottom = 0;
    for (int shift = 1 - rows; shift < rows; ++shift) {
        if (shift == 0) continue;
        int top = -1, gain = 0;
        for (int r = std::max(0, -shift); r < std::min(rows, rows - shift); ++r) {
            if (!rows_equal(r, r + shift, cols)) {
                top = -1;
                continue;
            }
            if (top < 0) {
                top = r;
                gain = 0;
            }
            gain += !rows_equal(r, r, cols);
            if (gain > best_gain) {
                best_gain = gain;
                best_shift = shift;
                best_top = top;
                best_bottom = r;
            }
        }
    }
    if (best_shift == 0) return;

    const int up = std::max(best_shift, 0), down = std::max(-best_shift, 0);
    const int region_top = best_top - down, region_bottom = best_bottom + up;
    out += "\x1b[";
    append_int(out, unsigned(origin_row_ + region_top + 1));
    out += ';';
    append_int(out, unsigned(origin_row_ + region_bottom + 1));
    out += 'r';
    at_col_ = at_row_ = -1;  // setting the region homes the cursor
    // Lines scrolled in take the pen's background: the terminal's own where margins show it.
    if (term_cols_ > cols) {
        out += "\x1b[0m";
        pen_known_ = false;
    }
    if (up > 0) {  // line feeds at the region's bottom
        move_to(out, 0, origin_row_ + region_bottom);
        out.append(std::size_t(up), '\n');
    } else {  // reverse index at its top
        move_to(out, 0, origin_row_ + region_top);
        for (int k = 0; k < down; ++k) out += "\x1bM";
    }
    out += "\x1b[r";
    at_col_ = at_row_ = -1;

    auto row_of = [&](int r) { return shown_.begin() + std::ptrdiff_t(r) * cols; };
    if (up > 0) {
        std::copy(row_of(best_top + up), row_of(region_bottom + 1), row_of(best_top));
        std::fill(row_of(best_bottom + 1), row_of(region_bottom + 1), Shown{});
    } else {
        std::copy_backward(row_of(region_top), row_of(best_bottom - down + 1),
                           row_of(best_bottom + 1));
        std::fill(row_of(region_top), row_of(best_top), Shown{});
    }
}

void ScreenRenderer::render(const Frame& f, std::string& out, int written_top,
                            int written_bottom) {
    int cols = std::max(f.cols, 1), rows = std::max(f.rows, 1);
    bool fits = term_cols_ >= cols && term_rows_ >= rows;
    // A dimension that fits is centred; one that does not shows the part the viewport follows.
    viewport_.follow(f, term_cols_, term_rows_, written_top, written_bottom);
    int first_col = viewport_.first_col(), first_row = viewport_.first_row();
    int ox = cols <= term_cols_ ? (term_cols_ - cols) / 2 : 0;
    int oy = rows <= term_rows_ ? (term_rows_ - rows) / 2 : 0;
    int vis_cols = std::min(cols, term_cols_);
    int vis_rows = std::min(rows, term_rows_);
    if (cols != shown_cols_ || rows != shown_rows_ || ox - first_col != origin_col_ ||
        oy - first_row != origin_row_ || vis_cols != visible_cols_ || vis_rows != visible_rows_) {
        full_ = true;
    }

    std::string cells_out;
    if (full_) {
        // Margins get the terminal's own background; the screen's cells are each painted below
        // with their own colours.
        cells_out += "\x1b[0m\x1b[2J";
        pen_known_ = false;
        at_col_ = at_row_ = -1;
        shown_.assign(std::size_t(cols) * std::size_t(rows), Shown{});
        shown_cols_ = cols;
        shown_rows_ = rows;
        origin_col_ = ox - first_col;
        origin_row_ = oy - first_row;
        visible_cols_ = vis_cols;
        visible_rows_ = vis_rows;
        shown_top_ = oy;
    }
    too_small_ = !fits;

    std::array<std::uint32_t, 16> colors;
    for (int i = 0; i < 16; ++i) {
        colors[i] = term_color(depth_, f.palette[i].r, f.palette[i].g, f.palette[i].b);
    }

    wanted_.resize(shown_.size());
    for (int r = first_row; r < first_row + vis_rows; ++r) {
        const std::uint8_t* row = f.cells + std::size_t(r) * std::size_t(cols) * 2;
        for (int c = first_col; c < first_col + vis_cols; ++c) {
            std::uint8_t ch = row[c * 2];
            std::uint8_t attr = row[c * 2 + 1];
            if (c + 1 == f.pointer_col && r + 1 == f.pointer_row) attr = present::pointer_attribute(attr);
            wanted_[std::size_t(r) * std::size_t(cols) + std::size_t(c)] =
                Shown{ch, true, (attr & 0x80) != 0, colors[attr & 15], colors[attr >> 4 & 7]};
        }
    }
    if (!full_ && fits) scroll_if_cheaper(cells_out, cols, rows);

    for (int r = first_row; r < first_row + vis_rows; ++r) {
        for (int c = first_col; c < first_col + vis_cols; ++c) {
            std::size_t i = std::size_t(r) * std::size_t(cols) + std::size_t(c);
            const Shown& want = wanted_[i];
            Shown& have = shown_[i];
            if (have == want) continue;
            have = want;
            move_to(cells_out, origin_col_ + c, origin_row_ + r);
            set_pen(cells_out, want.fg, want.bg, want.blink);
            char32_t u = cp437_to_unicode(want.ch);
            append_utf8(cells_out, u < 0x20 ? U' ' : u);
            // Wrap is off, so the last column keeps the cursor in place.
            at_col_ = origin_col_ + c + 1 < term_cols_ ? origin_col_ + c + 1 : -1;
        }
    }
    full_ = false;

    if (!cells_out.empty() && cursor_shown_) {
        out += "\x1b[?25l";
        cursor_shown_ = false;
    }
    out += cells_out;

    bool cursor_on = f.cursor_visible && f.cursor_x >= first_col &&
                     f.cursor_x < first_col + vis_cols && f.cursor_y >= first_row &&
                     f.cursor_y < first_row + vis_rows;
    if (cursor_on) {
        move_to(out, origin_col_ + f.cursor_x, origin_row_ + f.cursor_y);
        int shape = f.cursor_shape == 1 ? 2 : 4;  // steady block for solid, underline for normal
        if (shape != cursor_shape_) {
            out += "\x1b[";
            append_int(out, unsigned(shape));
            out += " q";
            cursor_shape_ = shape;
        }
        if (!cursor_shown_) {
            out += "\x1b[?25h";
            cursor_shown_ = true;
        }
    } else if (cursor_shown_) {
        out += "\x1b[?25l";
        cursor_shown_ = false;
    }
}

}  // namespace dos::terminal
