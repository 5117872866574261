/*
 * Decides from the terminal's present size and the size the screen needs when to write a resize
 * request, and remembers the last one so that later calls can tell whether the terminal took it.
 */
#include "size_request.h"

#include <algorithm>

#include "terminal_modes.h"

namespace dos::terminal {

std::string SizeRequest::update(int cols, int rows, int need_cols, int need_rows) {
    std::string out;
    bool small = cols < need_cols || rows < need_rows;
    if (small && (need_cols != need_cols_ || need_rows != need_rows_)) {
        // Only the first request saves the old size, so later ones cannot overwrite it with a size
        // that a request produced.
        if (!asked_) {
            old_cols_ = cols;
            old_rows_ = rows;
        }
        asked_ = true;
        need_cols_ = need_cols;
        need_rows_ = need_rows;
        asked_cols_ = std::max(cols, need_cols);  // never smaller than it is in either direction
        asked_rows_ = std::max(rows, need_rows);
        out = resize_request(asked_cols_, asked_rows_);
    }
    // Worked out anew on each call and false on the one that asks: from 80x24, asking for 80x25,
    // it turns true once a later call sees 80x25.
    give_back_ = asked_ && cols == asked_cols_ && rows == asked_rows_ &&
                 (cols != old_cols_ || rows != old_rows_);
    return out;
}

std::string size_title(int cols, int rows, int need_cols, int need_rows) {
    if (cols >= need_cols && rows >= need_rows) return {};
    return "Please enlarge the terminal to " + std::to_string(need_cols) + "x" +
           std::to_string(need_rows) + " (it is " + std::to_string(cols) + "x" +
           std::to_string(rows) + ")";
}

}  // namespace dos::terminal
