// The emulated text screen to terminal output. Keeps what the terminal shows, so a frame writes
// only the cells that changed, each with its own colours; places the screen in the middle of a
// larger terminal, or in a smaller one shows the part the user is working in.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/present/frame.h"
#include "term_colour.h"
#include "viewport.h"

namespace dos::terminal {

using present::Frame;
using present::Rgb6;
using present::palette_of;

class ScreenRenderer {
  public:
    explicit ScreenRenderer(ColorDepth depth) : depth_(depth) {}

    // The terminal's size in cells. A change repaints everything at the next frame.
    void set_terminal_size(int cols, int rows);
    int terminal_cols() const { return term_cols_; }
    int terminal_rows() const { return term_rows_; }

    // What the terminal shows is unknown (first frame, another program drew on it).
    void invalidate() {
        full_ = true;
        cursor_shown_ = true;
        cursor_shape_ = 0;
    }

    // Appends the bytes that bring the terminal from the last frame to this one. `written_top`
    // to `written_bottom`: the rows the program wrote last, which a smaller terminal shows.
    void render(const Frame& frame, std::string& out, int written_top = 0,
                int written_bottom = -1);

    // Where the screen's top-left cell sits in the terminal (0-based), as of the last frame;
    // before the terminal's top-left when a smaller terminal shows a later part.
    int origin_col() const { return origin_col_; }
    int origin_row() const { return origin_row_; }
    // The terminal row (0-based) just below the part of the screen shown.
    int row_below() const { return shown_top_ + visible_rows_; }
    bool too_small() const { return too_small_; }

  private:
    struct Shown {
        std::uint8_t ch = 0;
        bool valid = false;
        bool blink = false;
        std::uint32_t fg = 0, bg = 0;
        bool operator==(const Shown&) const = default;
    };
    void move_to(std::string& out, int col, int row);
    void set_pen(std::string& out, std::uint32_t fg, std::uint32_t bg, bool blink);
    void put_color(std::string& out, bool background, std::uint32_t c);
    bool rows_equal(int wanted_row, int shown_row, int cols) const;
    void scroll_if_cheaper(std::string& out, int cols, int rows);

    ColorDepth depth_;
    int term_cols_ = 80, term_rows_ = 25;
    bool full_ = true;
    std::vector<Shown> shown_;
    std::vector<Shown> wanted_;  // this frame, before it is compared
    int shown_cols_ = 0, shown_rows_ = 0;
    int origin_col_ = 0, origin_row_ = 0;
    int visible_cols_ = 0, visible_rows_ = 0;
    int shown_top_ = 0;  // the terminal row of the first row shown
    bool too_small_ = false;
    Viewport viewport_;

    // The terminal's own state as our output left it.
    bool pen_known_ = false;
    std::uint32_t pen_fg_ = 0, pen_bg_ = 0;
    bool pen_blink_ = false;
    int at_col_ = -1, at_row_ = -1;  // -1: unknown
    bool cursor_shown_ = true;       // assume the worst until we hide it
    int cursor_shape_ = 0;           // 0: not set yet
};

}  // namespace dos::terminal
