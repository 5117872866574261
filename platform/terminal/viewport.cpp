/*
 * Finds the box of cells that differ from a saved copy of the previous frame, stretches it to a
 * cursor that moved, and turns it into the view's new first cell. Rows and columns are settled
 * separately, each by follow_span. The saved copy, size and cursor are replaced at the end of
 * follow, so each call compares with the one before it.
 */
#include "viewport.h"

#include <algorithm>
#include <cstring>

namespace dos::terminal {

int follow_span(int first, int view, int size, int lo, int hi) {
    if (view >= size) return 0;
    if (lo <= hi) {
        if (hi - lo + 1 <= view) {
            if (lo < first) first = lo;
            // With a view of 24 at 0 and row 24 changed, first becomes 24 - 24 + 1 = 1.
            if (hi >= first + view) first = hi - view + 1;
        } else {
            // For span 20 to 40 and a view of 10, first is held between 20 and 31.
            first = std::clamp(first, lo, hi - view + 1);
        }
    }
    return std::clamp(first, 0, size - view);
}

void Viewport::follow(const present::Frame& f, int cols, int rows, int written_top,
                      int written_bottom) {
    const std::size_t bytes = std::size_t(f.cols) * std::size_t(f.rows) * 2;
    int lo_row = f.rows, hi_row = -1, lo_col = f.cols, hi_col = -1;
    auto include = [&](int c, int r) {
        lo_row = std::min(lo_row, r);
        hi_row = std::max(hi_row, r);
        lo_col = std::min(lo_col, c);
        hi_col = std::max(hi_col, c);
    };
    if (f.cols == last_cols_ && f.rows == last_rows_ && last_.size() == bytes) {
        for (int r = 0; r < f.rows; ++r) {
            const std::uint8_t* now = f.cells + std::size_t(r) * std::size_t(f.cols) * 2;
            const std::uint8_t* was = last_.data() + std::size_t(r) * std::size_t(f.cols) * 2;
            if (std::memcmp(now, was, std::size_t(f.cols) * 2) == 0) continue;
            for (int c = 0; c < f.cols; ++c) {
                if (now[c * 2] != was[c * 2] || now[c * 2 + 1] != was[c * 2 + 1]) include(c, r);
            }
        }
    } else {
        // A new screen: all of it changed; from its top-left unless the rows written last say.
        first_col_ = first_row_ = 0;
        include(0, 0);
        include(f.cols - 1, f.rows - 1);
    }
    // A hidden cursor is remembered as -1, so one that reappears counts as moved even at its old
    // cell.
    if (f.cursor_visible && (f.cursor_x != last_cursor_x_ || f.cursor_y != last_cursor_y_)) {
        include(f.cursor_x, f.cursor_y);
    }
    if (hi_row - lo_row + 1 > rows && written_top <= written_bottom) {
        // If the two ranges do not meet, lo_row ends above hi_row and follow_span leaves the rows
        // where they are.
        lo_row = std::max(lo_row, written_top);
        hi_row = std::min(hi_row, written_bottom);
    }
    first_row_ = follow_span(first_row_, rows, f.rows, lo_row, hi_row);
    first_col_ = follow_span(first_col_, cols, f.cols, lo_col, hi_col);

    last_.assign(f.cells, f.cells + bytes);
    last_cols_ = f.cols;
    last_rows_ = f.rows;
    last_cursor_x_ = f.cursor_visible ? f.cursor_x : -1;
    last_cursor_y_ = f.cursor_visible ? f.cursor_y : -1;
}

}  // namespace dos::terminal
