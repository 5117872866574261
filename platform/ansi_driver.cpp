/*
 * Turns a stream of bytes into cells and cursor moves on a text screen the caller owns. write runs
 * each byte through a three-state machine: plain text goes to put_char, ESC and a bracket open a
 * sequence, digits and semicolons gather in params_, and the final byte is handed to run_sequence.
 * The parser state, attribute, wrap flag and saved position live in the driver while cells and
 * cursor live in the screen, so a sequence may be split across calls. The drawing helpers index
 * cells without a bounds check and rely on write clamping the cursor first.
 */
#include "ansi_driver.h"

#include <algorithm>
#include <cstring>

namespace dos {
namespace {

// ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white) to the attribute's.
constexpr std::uint8_t kAnsiToAttr[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kParamLimit = 9999;  // keeps huge parameters from overflowing

// Two bytes a cell: on 80 columns, column 5 of row 2 starts at byte (2 * 80 + 5) * 2 = 330.
std::uint8_t* cell(TextScreen& s, int x, int y) { return s.cells + (y * s.cols + x) * 2; }

// Both x0 and x1 are filled; x0 beyond x1 fills nothing.
void fill(TextScreen& s, int x0, int y, int x1, std::uint8_t attribute) {
    for (int x = x0; x <= x1; ++x) {
        std::uint8_t* c = cell(s, x, y);
        c[0] = ' ';
        c[1] = attribute;
    }
}

}  // namespace

void scroll_up(TextScreen& s, int left, int top, int right, int bottom, std::uint8_t attribute) {
    if (left > right || top > bottom) return;
    const std::size_t width = static_cast<std::size_t>(right - left + 1) * 2;
    // Goes from the top down so that each row is read before it is overwritten. With top equal to
    // bottom nothing is copied and the row is only blanked.
    for (int y = top; y < bottom; ++y) std::memmove(cell(s, left, y), cell(s, left, y + 1), width);
    fill(s, left, bottom, right, attribute);
}

// params_ may keep old values, since write zeroes it whenever a new sequence opens. on_bell stays
// connected.
void AnsiDriver::reset() {
    state_ = State::Text;
    param_count_ = 0;
    param_started_ = false;
    attribute_ = 0x07;
    wrap_ = true;
    saved_x_ = saved_y_ = 0;
}

// The column is kept; only CR returns to column 0.
void AnsiDriver::line_feed(TextScreen& s) {
    if (s.cursor_y + 1 >= s.rows) {
        scroll_up(s, 0, 0, s.cols - 1, s.rows - 1, attribute_);
        s.cursor_y = s.rows - 1;
    } else {
        ++s.cursor_y;
    }
}

void AnsiDriver::put_char(TextScreen& s, std::uint8_t c) {
    switch (c) {
        case 7:
            if (on_bell) on_bell();
            return;
        case 8:
            if (s.cursor_x > 0) --s.cursor_x;
            return;
        case 9:
            // With wrap off the cursor sticks at the last column, which no tab stop may follow.
            do {
                // Must be read before put_char moves the cursor. With wrap on, the space written
                // at the last column of 80 moves to column 0, which ends the loop as a tab stop.
                const bool last = s.cursor_x + 1 >= s.cols;
                put_char(s, ' ');
                if (last && !wrap_) return;
            } while (s.cursor_x % 8 != 0);
            return;
        case 10:
            line_feed(s);
            return;
        case 13:
            s.cursor_x = 0;
            return;
        default:
            break;
    }
    std::uint8_t* p = cell(s, s.cursor_x, s.cursor_y);
    p[0] = c;
    p[1] = attribute_;
    // The wrap comes with the character that fills the last column, not with the one after it, so
    // a full row followed by CR LF leaves a blank row.
    if (s.cursor_x + 1 < s.cols) {
        ++s.cursor_x;
    } else if (wrap_) {
        s.cursor_x = 0;
        line_feed(s);
    }
}

void AnsiDriver::run_sequence(TextScreen& s, std::uint8_t final_byte) {
    // A zero counts as missing, so ESC[0C moves one column just as ESC[C does.
    auto param = [&](int i, int missing) {
        return i < param_count_ && params_[i] != 0 ? params_[i] : missing;
    };
    switch (final_byte) {
        case 'A':
            s.cursor_y = std::max(0, s.cursor_y - param(0, 1));
            break;
        case 'B':
            s.cursor_y = std::min(s.rows - 1, s.cursor_y + param(0, 1));
            break;
        case 'C':
            s.cursor_x = std::min(s.cols - 1, s.cursor_x + param(0, 1));
            break;
        case 'D':
            s.cursor_x = std::max(0, s.cursor_x - param(0, 1));
            break;
        case 'H':
        case 'f': {
            int row = param(0, 1);
            // A column too large is clamped, unlike a row. Neither value can be below 1 here, so
            // the 0-based cursor never goes negative.
            int col = std::min(param(1, 1), s.cols);
            if (row <= s.rows) {  // a row beyond the screen: the sequence is ignored
                s.cursor_y = row - 1;
                s.cursor_x = col - 1;
            }
            break;
        }
        case 's':
            saved_x_ = s.cursor_x;
            saved_y_ = s.cursor_y;
            break;
        case 'u':
            // The screen passed now may be smaller than the one the position was saved on.
            s.cursor_x = std::min(saved_x_, s.cols - 1);
            s.cursor_y = std::min(saved_y_, s.rows - 1);
            break;
        case 'J':  // whatever the parameter
            for (int y = 0; y < s.rows; ++y) fill(s, 0, y, s.cols - 1, attribute_);
            s.cursor_x = s.cursor_y = 0;
            break;
        case 'K':
            fill(s, s.cursor_x, s.cursor_y, s.cols - 1, attribute_);
            break;
        case 'm':
            if (param_count_ == 0) attribute_ = 0x07;
            // Reads params_ directly because 0 means reset here, not missing. Codes apply in
            // order, each on the result of the last: 33;44 from 00h gives 06h, then 16h. Codes not
            // listed change nothing.
            for (int i = 0; i < param_count_; ++i) {
                int p = params_[i];
                if (p == 0) attribute_ = 0x07;
                else if (p == 1) attribute_ |= 0x08;
                else if (p == 5) attribute_ |= 0x80;
                else if (p == 7) attribute_ = static_cast<std::uint8_t>((attribute_ & 0xF8) | 0x70);
                else if (p == 8) attribute_ &= 0x88;
                else if (p >= 30 && p <= 37)
                    attribute_ = static_cast<std::uint8_t>((attribute_ & 0xF8) | kAnsiToAttr[p - 30]);
                else if (p >= 40 && p <= 47)
                    attribute_ =
                        static_cast<std::uint8_t>((attribute_ & 0x8F) | kAnsiToAttr[p - 40] << 4);
            }
            break;
        case 'h':
        case 'l':
            if (param(0, 0) == 7) wrap_ = final_byte == 'h';
            break;
        default:
            put_char(s, final_byte);  // unknown: the sequence ends and its final byte is printed
            break;
    }
}

void AnsiDriver::write(TextScreen& s, std::string_view bytes) {
    // Also keeps the clamps below valid, as std::clamp needs its upper bound to be no less than
    // its lower.
    if (!s.cells || s.cols <= 0 || s.rows <= 0) return;
    // The caller may have moved the cursor between calls, and put_char writes wherever it points.
    s.cursor_x = std::clamp(s.cursor_x, 0, s.cols - 1);
    s.cursor_y = std::clamp(s.cursor_y, 0, s.rows - 1);
    for (char ch : bytes) {
        auto c = static_cast<std::uint8_t>(ch);
        switch (state_) {
            case State::Text:
                if (c == 27) state_ = State::Escape;
                else put_char(s, c);
                break;
            case State::Escape:
                if (c == '[') {
                    state_ = State::Csi;
                    param_count_ = 0;
                    param_started_ = false;
                    // Digits accumulate onto the old value and skipped parameters must read as 0,
                    // so no leftovers may remain.
                    std::fill(std::begin(params_), std::end(params_), 0);
                } else if (c != 27) {  // a lone ESC is dropped; the byte is handled as usual
                    state_ = State::Text;
                    put_char(s, c);
                }
                break;
            case State::Csi:
                if (c >= '0' && c <= '9') {
                    if (!param_started_) {
                        if (param_count_ < kMaxParams) ++param_count_;
                        param_started_ = true;
                    }
                    // The first digit has already opened a parameter, so the count is at least 1
                    // and the index stays inside params_.
                    int& p = params_[param_count_ - 1];
                    p = std::min(kParamLimit, p * 10 + (c - '0'));
                } else if (c == ';') {
                    // A semicolon with no digits before it counts as an empty parameter: ";5H"
                    // stores 0 and 5, which means row 1, column 5.
                    if (!param_started_ && param_count_ < kMaxParams) ++param_count_;
                    param_started_ = false;
                } else if (c == '?') {
                    // private marker: ignored, as the DOS driver does
                } else if (c == 27) {
                    // An ESC inside a sequence abandons it and begins another.
                    state_ = State::Escape;
                } else {
                    state_ = State::Text;
                    run_sequence(s, c);
                }
                break;
        }
    }
}

}  // namespace dos
