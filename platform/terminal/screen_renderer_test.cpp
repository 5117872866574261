/*
 * Runs frames through ScreenRenderer and feeds the bytes it appends to a small model terminal,
 * whose cells are then compared with what the frame asks for. Screen owns the emulated cells and
 * the Frame pointing at them; a test edits them, clears the output string, renders again and
 * writes the new bytes. Where a test keeps one model across frames, it checks that the renderer's
 * memory of the terminal stays true; a fresh model checks that a repaint stands on its own.
 * Several tests also pin exact bytes or a size limit, since correct cells alone would not show
 * wasted output.
 */
#include "screen_renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "platform/cp437.h"
#include "platform/machine.h"

namespace dos::terminal {
namespace {

// Just enough of a terminal to check the renderer's output: CUP, CUF, ED 2, SGR, scrolling
// region, line feed and reverse index, cursor visibility and shape, UTF-8 text without wrap. Anything else it
// meets fails the test, so the renderer cannot start relying on a sequence unnoticed.
class ModelTerminal {
  public:
    // Colours are 64-bit so that -1, the terminal's default, cannot equal a 32-bit colour the
    // renderer sends. Margins can thus be told from cells painted black.
    struct Cell {
        char32_t u = U' ';
        std::int64_t fg = -1, bg = -1;  // -1: the terminal's default
        bool blink = false;
        bool operator==(const Cell&) const = default;
    };

    ModelTerminal(int cols, int rows) : cols_(cols), rows_(rows), cells_(cols * rows) {}

    // Expects whole sequences and whole UTF-8 characters, as nothing is carried over to the next
    // call. The pen, region and cursor do persist between calls, so output must be written in the
    // order it was rendered.
    void write(std::string_view s) {
        std::size_t i = 0;
        while (i < s.size()) {
            unsigned char c = s[i];
            if (c == 0x1B) {
                i = sequence(s, i);
            } else if (c == '\n') {
                line_feed();
                ++i;
            } else if (c < 0x20) {
                ADD_FAILURE() << "control byte " << int(c);
                ++i;
            } else {
                char32_t u = c;
                // The lead byte gives the length, and the mask keeps its payload bits. For E2 98
                // BA the length is 3 and the mask 0Fh: 2, then 98h, then 263Ah.
                int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                if (len > 1) u = c & (0x3F >> (len - 1));
                for (int k = 1; k < len; ++k) u = u << 6 | (s[i + k] & 0x3F);
                i += std::size_t(len);
                put(u);
            }
        }
    }

    // Zero-based, unlike Screen::put and expected, which count from 1.
    const Cell& at(int col, int row) const { return cells_[row * cols_ + col]; }
    // Starts visible, so a test that finds it hidden knows the renderer sent the sequence for it.
    bool cursor_visible = true;
    int cursor_col = 0, cursor_row = 0, cursor_shape = 0;

  private:
    void line_feed() {
        // Scrolls only from the region's bottom row; elsewhere it just moves down, stopping at the
        // last row. The column is kept in both cases.
        if (cursor_row != bottom_) {
            cursor_row = std::min(cursor_row + 1, rows_ - 1);
            return;
        }
        auto first = cells_.begin() + top_ * cols_;
        auto last = cells_.begin() + (bottom_ + 1) * cols_;
        std::copy(first + cols_, last, first);
        // The new row takes the pen's background across the terminal's full width, margins
        // included. This is what exposes a renderer that scrolls with a coloured pen while margins
        // show.
        std::fill(last - cols_, last, Cell{U' ', -1, bg_, false});  // erased in the background
    }

    void put(char32_t u) {
        // A fatal assertion returns from put, so a write outside the terminal fails the test
        // without touching cells_.
        ASSERT_LT(cursor_col, cols_);
        ASSERT_LT(cursor_row, rows_);
        cells_[cursor_row * cols_ + cursor_col] = {u, fg_, bg_, blink_};
        // With no wrap, the cursor stays on the last column and a further character would
        // overwrite it. The renderer must therefore place the cursor anew after drawing there.
        if (cursor_col < cols_ - 1) ++cursor_col;
    }

    void reverse_index() {
        if (cursor_row != top_) {
            cursor_row = std::max(cursor_row - 1, 0);
            return;
        }
        auto first = cells_.begin() + top_ * cols_;
        auto last = cells_.begin() + (bottom_ + 1) * cols_;
        // The rows move down onto themselves, so they are copied from the end; a forward copy
        // would repeat the first row through the region.
        std::copy_backward(first, last - cols_, last);
        std::fill(first, first + cols_, Cell{U' ', -1, bg_, false});
    }

    // Handles the sequence whose ESC is at i and returns the index just past it, where write goes
    // on.
    std::size_t sequence(std::string_view s, std::size_t i) {
        EXPECT_LT(i + 1, s.size());
        if (i + 1 < s.size() && s[i + 1] == 'M') {
            reverse_index();
            return i + 2;
        }
        EXPECT_EQ(s[i + 1], '[');
        std::size_t j = i + 2;
        std::string params;
        while (j < s.size() && (s[j] < 0x40 || s[j] > 0x7E)) params += s[j++];
        if (j >= s.size()) {
            ADD_FAILURE() << "unterminated sequence";
            return j;
        }
        char f = s[j];
        std::vector<int> v;
        bool priv = !params.empty() && params[0] == '?';
        std::string digits = priv ? params.substr(1) : params;
        // The cursor shape sequence has a space before its final q. It is dropped here for the
        // number parsing, but stays in params, where the branch for q looks for it.
        if (!digits.empty() && digits.back() == ' ') digits.pop_back();
        int n = 0;
        bool any = false;
        // The added semicolon flushes the last number: "10;21" gives {10, 21}. An empty list gives
        // {0}, so a bare ESC[m reads as a reset.
        for (char c : digits + ";") {
            if (c == ';') {
                v.push_back(any ? n : 0);
                n = 0;
                any = false;
            } else {
                n = n * 10 + (c - '0');
                any = true;
            }
        }
        // A missing or zero parameter takes the default, so ESC[C moves by one and ESC[r covers
        // all rows.
        auto p = [&](std::size_t k, int def) { return k < v.size() && v[k] ? v[k] : def; };
        if (priv && (f == 'h' || f == 'l') && v == std::vector{25}) {
            cursor_visible = f == 'h';
        } else if (f == 'q' && params.ends_with(' ')) {
            cursor_shape = p(0, 0);
        } else if (f == 'H') {
            cursor_row = p(0, 1) - 1;
            cursor_col = p(1, 1) - 1;
        } else if (f == 'r' && !priv) {
            // Converts the 1-based inclusive rows to 0-based ones. Setting or clearing the region
            // also homes the cursor, so the renderer has to forget its position after both.
            top_ = p(0, 1) - 1;
            bottom_ = p(1, rows_) - 1;
            cursor_row = cursor_col = 0;
        } else if (f == 'C') {
            cursor_col = std::min(cursor_col + p(0, 1), cols_ - 1);
        } else if (f == 'J' && v == std::vector{2}) {
            // The clear fills with the pen's current colours and leaves the cursor where it is.
            // Margins come out as -1 only if the pen was reset beforehand.
            cells_.assign(cells_.size(), Cell{U' ', fg_, bg_, false});
        } else if (f == 'm') {
            sgr(v);
        } else {
            ADD_FAILURE() << "unexpected sequence ESC[" << params << f;
        }
        return j + 1;
    }

    // Applies the codes from left to right. An attribute not mentioned keeps its value, which lets
    // the renderer send only what differs from its last pen.
    void sgr(const std::vector<int>& v) {
        for (std::size_t k = 0; k < v.size(); ++k) {
            int code = v[k];
            if (code == 0) {
                fg_ = bg_ = -1;
                blink_ = false;
            } else if (code == 5) {
                blink_ = true;
            } else if (code == 25) {
                blink_ = false;
            } else if ((code == 38 || code == 48) && k + 1 < v.size()) {
                std::int64_t c;
                if (v[k + 1] == 2 && k + 4 < v.size()) {
                    // Packs the three parts as 0xRRGGBB, the layout the renderer splits them from:
                    // 255;255;85 becomes FFFF55h.
                    c = v[k + 2] << 16 | v[k + 3] << 8 | v[k + 4];
                    // Skips the arguments just used. Otherwise the 5 in 38;5;n would be taken as
                    // blink on the next round.
                    k += 4;
                } else if (v[k + 1] == 5 && k + 2 < v.size()) {
                    c = v[k + 2];
                    k += 2;
                } else {
                    ADD_FAILURE() << "bad colour";
                    return;
                }
                (code == 38 ? fg_ : bg_) = c;
            } else {
                ADD_FAILURE() << "unexpected SGR " << code;
            }
        }
    }

    int cols_, rows_;
    // The initialiser reads rows_, so rows_ must stay declared before bottom_.
    int top_ = 0, bottom_ = rows_ - 1;
    std::vector<Cell> cells_;
    std::int64_t fg_ = -1, bg_ = -1;
    bool blink_ = false;
};

// The default text-mode colours, as the machine's DAC starts.
std::array<Rgb6, 16> vga_palette() {
    // Built once and shared, as each Screen asks for the palette and only reads it.
    static const Machine power_on;
    return palette_of(power_on);
}

// An 80-column screen of blanks in one attribute, with a Frame that points into it. The vector
// must not be resized, and a copied Screen would still have its frame on the first one's cells.
struct Screen {
    std::vector<std::uint8_t> cells;
    Frame frame;
    explicit Screen(int rows = 25, std::uint8_t attr = 0x07) : cells(std::size_t(80 * rows * 2)) {
        for (std::size_t i = 0; i < cells.size(); i += 2) {
            cells[i] = ' ';
            cells[i + 1] = attr;
        }
        frame.cells = cells.data();
        frame.rows = rows;
        frame.palette = vga_palette();
    }
    // Takes 1-based positions. Column 10, row 5 is cell 4 * 80 + 9 = 329, so the glyph goes to
    // byte 658 and the attribute to 659.
    void put(int col, int row, std::uint8_t ch, std::uint8_t attr) {
        std::size_t i = std::size_t(((row - 1) * 80 + (col - 1)) * 2);
        cells[i] = ch;
        cells[i + 1] = attr;
    }
    void text(int col, int row, std::string_view s, std::uint8_t attr) {
        for (char c : s) put(col++, row, std::uint8_t(c), attr);
    }
};

// What the terminal must show for a cell of the frame (1-based).
ModelTerminal::Cell expected(const Frame& f, ColorDepth depth, int col, int row) {
    // Worked out from the frame's bytes alone, with none of the renderer's state. The glyph,
    // colour and pointer helpers are the renderer's own, so their results are pinned by the
    // literal values in the tests instead.
    std::size_t i = std::size_t(((row - 1) * f.cols + (col - 1)) * 2);
    std::uint8_t ch = f.cells[i], attr = f.cells[i + 1];
    if (col == f.pointer_col && row == f.pointer_row) attr = present::pointer_attribute(attr);
    auto color = [&](int c) {
        return std::int64_t(term_color(depth, f.palette[c].r, f.palette[c].g, f.palette[c].b));
    };
    // The attribute splits into blink in bit 7, background in bits 4 to 6 and text colour in the
    // low four. 8Ah is colour 10 on 0, blinking.
    return {cp437_to_unicode(ch), color(attr & 15), color(attr >> 4 & 7), (attr & 0x80) != 0};
}

// Compares the whole frame, placed with its top-left cell at terminal column ox and row oy, so it
// suits frames that fit. The first mismatch ends this helper but not the test that called it.
void expect_shows(const ModelTerminal& t, const Frame& f, ColorDepth depth, int ox = 0,
                  int oy = 0) {
    for (int row = 1; row <= f.rows; ++row) {
        for (int col = 1; col <= f.cols; ++col) {
            ASSERT_EQ(t.at(ox + col - 1, oy + row - 1), expected(f, depth, col, row))
                << "cell " << col << "," << row;
        }
    }
}

TEST(ScreenRenderer, FirstFramePaintsEveryCellWithItsOwnColours) {
    Screen s;
    s.text(1, 1, "VORN", 0x1E);
    // The last cell of the screen, where the cursor cannot advance after the glyph.
    s.put(80, 25, 0xDB, 0x4F);
    s.put(2, 2, 0x01, 0x8A);  // a control-range glyph, blinking
    s.put(3, 2, 0x00, 0x70);  // NUL shows blank
    ScreenRenderer r(ColorDepth::TrueColor);
    std::string out;
    r.render(s.frame, out);
    ModelTerminal t(80, 25);
    t.write(out);
    expect_shows(t, s.frame, ColorDepth::TrueColor);
    EXPECT_EQ(t.at(1, 1).u, U'\u263A');
    EXPECT_TRUE(t.at(1, 1).blink);
    EXPECT_EQ(t.at(0, 0).fg, 0xFFFF55);  // yellow on blue
    EXPECT_EQ(t.at(0, 0).bg, 0x0000AA);
    EXPECT_FALSE(t.cursor_visible);
}

TEST(ScreenRenderer, UnchangedFrameWritesNothing) {
    Screen s;
    s.frame.cursor_visible = true;
    // With the cursor on, the first frame ends by leaving it at its place. The second must
    // recognise that position and shape too, not just the cells.
    s.frame.cursor_x = 5;
    s.frame.cursor_y = 3;
    ScreenRenderer r(ColorDepth::TrueColor);
    std::string out;
    r.render(s.frame, out);
    out.clear();
    r.render(s.frame, out);
    EXPECT_EQ(out, "");
}

// Where the byte counts come from: CUP to row 5, column 10 and the glyph; the pen is still the
// one the first frame ended with, as every cell has the same attribute.
TEST(ScreenRenderer, OneChangedCellIsOneMoveAndOneGlyph) {
    // A uniform attribute keeps the pen the same wherever the first frame stopped. With one
    // changed row the scroll search gives up at once, so the bytes below can be exact.
    Screen s(25, 0x1F);
    ScreenRenderer r(ColorDepth::TrueColor);
    std::string out;
    r.render(s.frame, out);
    s.put(10, 5, 'B', 0x1F);
    out.clear();
    r.render(s.frame, out);
    EXPECT_EQ(out, "\x1b[5;10HB");

    // The last glyph left the cursor at column 11, and the cell lies behind it, so a full position
    // is needed again. The background is unchanged and stays out of the colour sequence.
    s.put(10, 5, 'B', 0x1E);  // only the text colour changes
    out.clear();
    r.render(s.frame, out);
    EXPECT_EQ(out, "\x1b[5;10H\x1b[38;2;255;255;85mB");
}

TEST(ScreenRenderer, ChangedRowIsOneMoveAndItsGlyphs) {
    Screen s(25, 0x07);
    ScreenRenderer r(ColorDepth::TrueColor);
    std::string out;
    r.render(s.frame, out);
    for (int c = 1; c <= 80; ++c) s.put(c, 12, std::uint8_t('A' + c % 26), 0x07);
    out.clear();
    r.render(s.frame, out);
    EXPECT_EQ(out.substr(0, 6), "\x1b[12;1");
    // ESC[12;1H is 7 bytes, and the 80 letters are one byte each.
    EXPECT_EQ(out.size(), 7u + 80u);
}

TEST(ScreenRenderer, NearbyChangesOnARowMoveForward) {
    Screen s(25, 0x07);
    ScreenRenderer r(ColorDepth::TrueColor);
    std::string out;
    r.render(s.frame, out);
    s.put(3, 4, 'x', 0x07);
    s.put(7, 4, 'y', 0x07);
    out.clear();
    r.render(s.frame, out);
    // After x in column 3 the cursor stands in column 4, so reaching column 7 takes a forward move
    // of 3.
    EXPECT_EQ(out, "\x1b[4;3Hx\x1b[3Cy");
}

TEST(ScreenRenderer, PaletteChangeRepaintsOnlyThatColour) {
    Screen s(25, 0x07);
    s.text(1, 1, "blue", 0x01);
    ScreenRenderer r(ColorDepth::TrueColor);
    std::string out;
    r.render(s.frame, out);
    ModelTerminal t(80, 25);
    t.write(out);
    // No cell byte changes here. The renderer remembers resolved colours, not attribute numbers,
    // so the four letters differ and the rest do not: 6 bytes to move, 15 for the colour and 4
    // glyphs make 25.
    s.frame.palette[1] = {63, 0, 0};
    out.clear();
    r.render(s.frame, out);
    t.write(out);
    expect_shows(t, s.frame, ColorDepth::TrueColor);
    EXPECT_LT(out.size(), 40u);
    EXPECT_NE(out.find("38;2;255;0;0"), std::string::npos);
}

TEST(ScreenRenderer, PointerCellIsInvertedAndFollowsTheMouse) {
    Screen s(25, 0x9F);
    s.frame.pointer_col = 3;
    s.frame.pointer_row = 2;
    ScreenRenderer r(ColorDepth::TrueColor);
    std::string out;
    r.render(s.frame, out);
    ModelTerminal t(80, 25);
    t.write(out);
    EXPECT_EQ(t.at(2, 1).fg, 0x000000);  // 9Fh AND 77h XOR 77h = 60h: black on brown, steady
    EXPECT_EQ(t.at(2, 1).bg, 0xAA5500);
    EXPECT_FALSE(t.at(2, 1).blink);
    EXPECT_TRUE(t.at(3, 1).blink);
    // Nothing erases the old pointer explicitly. Its cell is compared in its plain attribute
    // again, differs from what is shown and gets redrawn, here back on blue.
    s.frame.pointer_col = 4;
    out.clear();
    r.render(s.frame, out);
    t.write(out);
    expect_shows(t, s.frame, ColorDepth::TrueColor);
    EXPECT_EQ(t.at(2, 1).bg, 0x0000AA);
}

TEST(ScreenRenderer, CursorShownWhereTheEmulatedCursorIs) {
    Screen s;
    s.frame.cursor_visible = true;
    s.frame.cursor_x = 0;
    s.frame.cursor_y = 23;
    // Shape 2 becomes the steady underline, which the terminal calls 4; shape 1 would give the
    // steady block, 2.
    s.frame.cursor_shape = 2;
    ScreenRenderer r(ColorDepth::TrueColor);
    std::string out;
    r.render(s.frame, out);
    ModelTerminal t(80, 25);
    t.write(out);
    EXPECT_TRUE(t.cursor_visible);
    EXPECT_EQ(t.cursor_col, 0);
    EXPECT_EQ(t.cursor_row, 23);
    EXPECT_EQ(t.cursor_shape, 4);

    // Drawing elsewhere hides the cursor while it moves, then puts it back.
    s.put(40, 3, '*', 0x07);
    out.clear();
    r.render(s.frame, out);
    EXPECT_TRUE(out.starts_with("\x1b[?25l"));
    // The shape was sent with the first frame and has not changed, so nothing comes between the
    // move and the show.
    EXPECT_TRUE(out.ends_with("\x1b[24;1H\x1b[?25h"));
    s.frame.cursor_visible = false;
    out.clear();
    r.render(s.frame, out);
    EXPECT_EQ(out, "\x1b[?25l");
}

TEST(ScreenRenderer, CentredInALargerTerminal) {
    Screen s(25, 0x07);
    s.text(1, 1, "corner", 0x0F);
    ScreenRenderer r(ColorDepth::TrueColor);
    r.set_terminal_size(100, 31);
    std::string out;
    r.render(s.frame, out);
    // Half of what is left over on each axis: (100 - 80) / 2 = 10 columns and (31 - 25) / 2 = 3
    // rows, rounded down.
    EXPECT_EQ(r.origin_col(), 10);
    EXPECT_EQ(r.origin_row(), 3);
    ModelTerminal t(100, 31);
    t.write(out);
    expect_shows(t, s.frame, ColorDepth::TrueColor, 10, 3);
    EXPECT_EQ(t.at(9, 3).fg, -1);  // the margin is left to the terminal
    EXPECT_EQ(t.at(10, 2).fg, -1);
}

TEST(ScreenRenderer, SmallerTerminalShowsThePartLastChangedWithNothingOverIt) {
    Screen s(25, 0x07);
    s.text(1, 1, "top", 0x0F);
    s.text(75, 1, "edge", 0x0F);
    ScreenRenderer r(ColorDepth::TrueColor);
    r.set_terminal_size(60, 20);
    std::string out;
    r.render(s.frame, out);
    EXPECT_TRUE(r.too_small());
    ModelTerminal t(60, 20);
    t.write(out);  // the model fails on any write beyond its 60x20
    EXPECT_EQ(t.at(0, 0).u, U't');
    EXPECT_EQ(t.at(0, 19), expected(s.frame, ColorDepth::TrueColor, 1, 20));  // no notice over it

    // A menu on row 25 changes: the view moves down to it, no further than it needs.
    s.text(70, 25, "MENU", 0x1F);
    out.clear();
    r.render(s.frame, out);
    // A fresh model works here because moving the view changes the origin, which forces a full
    // repaint.
    ModelTerminal moved(60, 20);
    moved.write(out);
    // Row 25 must land on the last of 20 rows, so 5 rows are hidden above. MENU ends in column 73,
    // and 73 - 60 hides 13 columns.
    EXPECT_EQ(r.origin_row(), -5);
    EXPECT_EQ(r.origin_col(), -13);       // as far as "MENU" needs, no further
    EXPECT_EQ(moved.at(56, 19).u, U'M');  // screen cell 70,25
    EXPECT_EQ(r.row_below(), 20);

    // Back to a size that fits: everything again, centred.
    r.set_terminal_size(80, 25);
    out.clear();
    r.render(s.frame, out);
    EXPECT_FALSE(r.too_small());
    ModelTerminal big(80, 25);
    big.write(out);
    expect_shows(big, s.frame, ColorDepth::TrueColor);
}

TEST(ScreenRenderer, ModeChangeAndInvalidateRepaintInFull) {
    Screen s25(25, 0x07);
    Screen s50(50, 0x17);
    ScreenRenderer r(ColorDepth::Palette256);
    // The 25-row screen sits centred from row 12, the 50-row one from row 0. Both the size and the
    // origin change, so leftovers of the first frame have to be cleared.
    r.set_terminal_size(80, 50);
    std::string out;
    r.render(s25.frame, out);
    out.clear();
    r.render(s50.frame, out);
    ModelTerminal t(80, 50);
    t.write(out);
    expect_shows(t, s50.frame, ColorDepth::Palette256);

    out.clear();
    // The frame is the same as before, so without this call the render would write nothing.
    r.invalidate();
    r.render(s50.frame, out);
    EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
    ModelTerminal again(80, 50);
    again.write(out);
    expect_shows(again, s50.frame, ColorDepth::Palette256);
}

// Where the bound comes from: one line scrolled in costs the region, a line feed and the new
// bottom row (about 100 bytes), where a repaint of the screen costs thousands.
TEST(ScreenRenderer, TextScrollingOffTheTopScrollsTheTerminal) {
    Screen s(25, 0x07);
    // Different text and colour on neighbouring rows, so a row matches its old copy only after a
    // shift.
    for (int r = 1; r <= 25; ++r)
        s.text(1, r, "line " + std::to_string(r), std::uint8_t(r % 15 + 1));
    ScreenRenderer r(ColorDepth::TrueColor);
    r.set_terminal_size(90, 27);
    std::string out;
    r.render(s.frame, out);
    ModelTerminal t(90, 27);
    t.write(out);
    for (int k = 0; k < 3; ++k) {
        // 160 bytes are one row. The copy leaves the old last row in place, so it is blanked
        // before the new text goes in.
        std::copy(s.cells.begin() + 160, s.cells.end(), s.cells.begin());
        for (int c = 1; c <= 80; ++c) s.put(c, 25, ' ', 0x07);
        s.text(1, 25, "new line " + std::to_string(k), 0x1E);
        out.clear();
        r.render(s.frame, out);
        t.write(out);
        expect_shows(t, s.frame, ColorDepth::TrueColor, 5, 1);
        // The screen starts at terminal row 1 counting from 0, so its 25 rows are the terminal's
        // rows 2 to 26.
        EXPECT_NE(out.find("\x1b[2;26r"), std::string::npos);
        EXPECT_LT(out.size(), 200u);
    }
    // The region spans the terminal's full width, so scrolling with the pen left by the last frame
    // would paint these columns black.
    for (int row = 0; row < 27; ++row) {  // margins untouched by the scrolling
        EXPECT_EQ(t.at(0, row).bg, -1) << row;
        EXPECT_EQ(t.at(89, row).bg, -1) << row;
    }
}

// An article paged by one line: the text rows move as a band under a header and over a footer
// that stay, down a line and back up, in a terminal of the screen's size and in a wider one.
TEST(ScreenRenderer, ABandOfRowsMovedByALineScrollsOnlyThatBand) {
    auto line = [](int n) {
        return "Line " + std::to_string(n) + " of an article that runs on for sixty-odd columns.";
    };
    // At 80 columns there are no margins and the pen can stay as it is for the scroll; at 90 it
    // must be reset first. Both paths are run.
    for (int width : {80, 90}) {
        Screen s(25, 0x07);
        for (int r = 1; r <= 9; ++r) s.text(1, r, "header " + std::to_string(r), 0x1E);
        for (int r = 22; r <= 25; ++r) s.text(1, r, "footer " + std::to_string(r), 0x4F);
        auto page = [&](int top) {
            for (int r = 10; r <= 21; ++r) {
                for (int c = 1; c <= 80; ++c) s.put(c, r, ' ', 0x07);
                s.text(1, r, line(top + r - 10), 0x07);
            }
        };
        page(0);
        ScreenRenderer r(ColorDepth::TrueColor);
        r.set_terminal_size(width, 25);
        std::string out;
        r.render(s.frame, out);
        ModelTerminal t(width, 25);
        t.write(out);
        const int ox = (width - 80) / 2;
        // The first two steps move the text up, by line feeds at the region's bottom; the last two
        // move it down, by reverse index at its top.
        for (int top : {1, 2, 1, 0}) {
            page(top);
            out.clear();
            r.render(s.frame, out);
            t.write(out);
            expect_shows(t, s.frame, ColorDepth::TrueColor, ox, 0);
            // Eleven of the twelve rows are reused, yet the region covers all twelve in both
            // directions: the row scrolled out lies inside it, next to the band that is kept.
            EXPECT_NE(out.find("\x1b[10;21r"), std::string::npos) << width << " " << top;
            // Room for the scroll and one redrawn row of 80 cells, but not for two.
            EXPECT_LT(out.size(), 150u) << width << " " << top;
        }
        for (int row = 0; row < 25 && ox > 0; ++row) {  // margins untouched by the scrolling
            EXPECT_EQ(t.at(0, row).bg, -1) << row;
            EXPECT_EQ(t.at(width - 1, row).bg, -1) << row;
        }
    }
}

// Many frames of random changes: after each, the terminal shows exactly the frame.
TEST(ScreenRenderer, RandomFramesStayInStep) {
    for (ColorDepth depth : {ColorDepth::TrueColor, ColorDepth::Palette256}) {
        // The fixed seed repeats the same run for both depths and from one run to the next.
        std::mt19937 rng(4);
        Screen s;
        ScreenRenderer r(depth);
        // Two columns and one row to spare put the screen at column 1, row 0, so a mix-up of
        // screen and terminal coordinates shows.
        r.set_terminal_size(82, 26);
        ModelTerminal t(82, 26);
        for (int frame = 0; frame < 300; ++frame) {
            if (rng() % 5 == 0) {  // text streaming off the top
                // Shifts by one to three rows. The bottom rows keep their old content, so repeated
                // rows occur, and the random changes below can break up the band the scroll search
                // is looking for.
                std::size_t k = 1 + rng() % 3;
                std::copy(s.cells.begin() + std::ptrdiff_t(160 * k), s.cells.end(),
                          s.cells.begin());
            }
            int changes = int(rng() % 50);
            for (int k = 0; k < changes; ++k) {
                s.put(int(rng() % 80) + 1, int(rng() % 25) + 1, std::uint8_t(rng()),
                      std::uint8_t(rng()));
            }
            if (rng() % 10 == 0) {
                s.frame.palette[rng() % 16] = {std::uint8_t(rng() % 64), std::uint8_t(rng() % 64),
                                               std::uint8_t(rng() % 64)};
            }
            // Pointer positions count from 1, so a 0 in either one matches no cell and gives
            // frames without a pointer.
            s.frame.pointer_col = int(rng() % 81);
            s.frame.pointer_row = int(rng() % 26);
            s.frame.cursor_visible = rng() % 2;
            s.frame.cursor_x = int(rng() % 80);
            s.frame.cursor_y = int(rng() % 25);
            std::string out;
            r.render(s.frame, out);
            // The same model lives through all 300 frames, so a wrong idea of the pen, the
            // position or a scrolled row carries over and shows up in a later comparison.
            t.write(out);
            expect_shows(t, s.frame, depth, 1, 0);
            ASSERT_EQ(t.cursor_visible, s.frame.cursor_visible);
            if (t.cursor_visible) {
                // Only the column has an offset, the one-cell left margin.
                ASSERT_EQ(t.cursor_col, s.frame.cursor_x + 1);
                ASSERT_EQ(t.cursor_row, s.frame.cursor_y);
            }
        }
    }
}

}  // namespace
}  // namespace dos::terminal
