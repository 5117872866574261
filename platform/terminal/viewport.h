// Which part of a screen larger than the terminal is shown: the part the user is working in,
// that is the rows and columns the program changed last (so a menu on the last row shows as
// soon as its highlight moves) and the cursor wherever it moved. The view moves no further than
// that needs, so what the user is looking at does not jump.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/present/frame.h"

namespace dos::terminal {

class Viewport {
  public:
    // Looks at a new frame shown in a terminal of `cols` x `rows` cells. When more rows changed
    // than it shows, those the program wrote last (`written_top` to `written_bottom`) decide.
    void follow(const present::Frame& f, int cols, int rows, int written_top = 0,
                int written_bottom = -1);

    // The screen's cell (0-based) shown at the view's top-left.
    int first_col() const { return first_col_; }
    int first_row() const { return first_row_; }

  private:
    std::vector<std::uint8_t> last_;  // the previous frame's cells
    int last_cols_ = 0, last_rows_ = 0;
    int last_cursor_x_ = -1, last_cursor_y_ = -1;
    int first_col_ = 0, first_row_ = 0;
};

// Moves a view of `view` cells over `size` so that the changed span [lo, hi] shows, as little as
// needed; a span larger than the view keeps the view inside it. Gives the view's first cell.
int follow_span(int first, int view, int size, int lo, int hi);

}  // namespace dos::terminal
