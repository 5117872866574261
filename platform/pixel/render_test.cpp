#include "render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "font.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/ports.h"
#include "platform/present/frame.h"

namespace dos::pixel {
namespace {

using Colour = std::array<int, 3>;

Colour at(const Image& image, int x, int y) {
    const std::uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    EXPECT_EQ(p[3], 255);
    return {p[0], p[1], p[2]};
}

// One cell's pixels as text: '#' foreground, '.' background, '?' anything else.
std::vector<std::string> cell_picture(const Image& image, int col, int row, int cell_h,
                                      Colour fg, Colour bg) {
    std::vector<std::string> lines;
    for (int l = 0; l < cell_h; ++l) {
        std::string line;
        for (int px = 0; px < kCellWidth; ++px) {
            Colour c = at(image, (col - 1) * kCellWidth + px, (row - 1) * cell_h + l);
            line += c == fg ? '#' : c == bg ? '.' : '?';
        }
        lines.push_back(line);
    }
    return lines;
}

constexpr Colour kBlack{0, 0, 0}, kBlue{0, 0, 0xAA}, kGrey{0xAA, 0xAA, 0xAA},
    kYellow{0xFF, 0xFF, 0x55}, kWhite{0xFF, 0xFF, 0xFF}, kBrown{0xAA, 0x55, 0};

class Render : public ::testing::Test {
protected:
    headless::Session session;
    Machine& m = session.machine();
    void put(int col, int row, std::uint8_t ch, std::uint8_t attr) {
        m.ch(col, row) = ch;
        m.attr(col, row) = attr;
    }
    Image shot(Phase phase = {}) { return render(present::snapshot(m), phase); }
};

TEST_F(Render, CellsAreNineBySixteenAndTheNinthColumnJoinsOnlyLineDrawing) {
    const Phase no_cursor{.blink_on = true, .cursor_on = false};
    auto picture = [&](std::uint8_t ch) {
        put(1, 1, ch, 0x07);
        Image image = shot(no_cursor);
        EXPECT_EQ(image.width, 720);
        EXPECT_EQ(image.height, 400);
        EXPECT_EQ(image.rgba.size(), 720u * 400 * 4);
        return cell_picture(image, 1, 1, 16, kGrey, kBlack);
    };
    const std::string full(9, '#'), none(9, '.');
    EXPECT_EQ(picture(0xDB), std::vector<std::string>(16, full));

    // The half blocks split the cell evenly and meet, the ninth column included.
    auto lower = picture(0xDC), upper = picture(0xDF);
    for (std::size_t l = 0; l < 16; ++l) {
        EXPECT_EQ(lower[l], l < 8 ? none : full) << l;
        EXPECT_EQ(upper[l], l < 8 ? full : none) << l;
    }

    // What the eighth column holds, and what the ninth shows: ─ (C4h) and the corners at either
    // end of the line-drawing range carry it over; the shade (B0h), 'A' and α (E0h) do not.
    struct Case {
        std::uint8_t ch;
        bool repeats;
    };
    for (const Case& c : std::vector<Case>{{0xC4, true}, {0xC0, true}, {0xDA, true},
                                           {0xB0, false}, {0xB2, false}, {'A', false}, {0xE0, false}}) {
        auto cell = picture(c.ch);
        int eighth = 0;
        for (std::size_t l = 0; l < 16; ++l) {
            eighth += cell[l][7] == '#';
            EXPECT_EQ(cell[l][8], c.repeats ? cell[l][7] : '.') << std::hex << int(c.ch) << " line " << l;
        }
        if (c.repeats || c.ch == 0xB0 || c.ch == 0xB2) {
            EXPECT_GT(eighth, 0) << std::hex << int(c.ch);
        }
    }
}

TEST_F(Render, ColoursComeThroughTheDac) {
    put(1, 1, 0xDC, 0x1E);  // yellow on blue
    EXPECT_EQ(at(shot(), 0, 0), kBlue);
    EXPECT_EQ(at(shot(), 0, 15), kYellow);
    // Blue (attribute colour 1) is DAC entry 1; give it a colour of its own.
    outportb(kDacWriteIndex, 1);
    for (int v : {63, 0, 21}) outportb(kDacData, static_cast<std::uint8_t>(v));
    EXPECT_EQ(at(shot(), 0, 0), (Colour{0xFF, 0, 0x55}));
    EXPECT_EQ(at(shot(), 0, 15), kYellow);
}

TEST_F(Render, BlinkingTextShowsOnlyInTheOnPhaseOverALowBackground) {
    put(1, 1, 0xDB, 0x9E);  // blink, background 1, foreground 14
    put(2, 1, 0xDB, 0x1E);  // the same without blink
    for (bool on : {true, false}) {
        Image image = shot({.blink_on = on, .cursor_on = true});
        EXPECT_EQ(at(image, 4, 4), on ? kYellow : kBlue) << on;
        EXPECT_EQ(at(image, 9 + 4, 4), kYellow) << on;
    }
    put(1, 1, ' ', 0xF0);  // bit 7 is blink, not a bright background
    EXPECT_EQ(at(shot(), 0, 0), kGrey);
}

TEST_F(Render, CursorUsesTheCardsScanLinesInTheCellsForeground) {
    put(5, 3, ' ', 0x1E);
    m.cursor_x = 4;
    m.cursor_y = 2;
    const std::string line(9, '#'), blank(9, '.');
    struct Case {
        int mode, shape;
        bool on;
        std::set<int> lines;
    };
    for (const Case& c : std::vector<Case>{{3, 2, true, {13, 14}},
                                           {3, 1, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
                                           {3, 2, false, {}},
                                           {3, 0, true, {}},
                                           {64, 2, true, {6, 7}}}) {
        if (m.mode != c.mode) {
            m.set_mode(c.mode);
            put(5, 3, ' ', 0x1E);
            m.cursor_x = 4;
            m.cursor_y = 2;
        }
        m.cursor_shape = c.shape;
        const int cell_h = c.mode == 64 ? 8 : 16;
        auto picture = cell_picture(shot({.blink_on = true, .cursor_on = c.on}), 5, 3, cell_h,
                                    kYellow, kBlue);
        for (int l = 0; l < cell_h; ++l) {
            EXPECT_EQ(picture[static_cast<std::size_t>(l)], c.lines.count(l) ? line : blank)
                << "mode " << c.mode << " shape " << c.shape << " line " << l;
        }
    }
}

TEST_F(Render, PointerCellTakesTheDriversMasks) {
    put(10, 5, 0xDC, 0x9F);  // blinking white on blue: the pointer shows it black on brown
    m.mouse.show_counter = 0;
    m.mouse_move_to(9 * 8, 4 * 8);
    Image image = shot({.blink_on = false, .cursor_on = false});
    EXPECT_EQ(at(image, 9 * 9, 4 * 16), kBrown);
    EXPECT_EQ(at(image, 9 * 9, 4 * 16 + 15), kBlack);  // blink is dropped: the glyph shows
    m.mouse.show_counter = -1;
    EXPECT_EQ(at(shot(), 9 * 9, 4 * 16 + 15), kWhite);
}

TEST_F(Render, FiftyRowsUseEightLineCellsOnTheSameCanvas) {
    m.set_mode(64);
    put(1, 2, 0xDB, 0x0F);
    put(80, 50, 'X', 0x70);
    Image image = shot({.blink_on = true, .cursor_on = false});
    EXPECT_EQ(image.width, 720);
    EXPECT_EQ(image.height, 400);
    EXPECT_EQ(at(image, 0, 7), kBlack);
    EXPECT_EQ(at(image, 0, 8), kWhite);
    EXPECT_EQ(at(image, 8, 15), kWhite);
    EXPECT_EQ(at(image, 0, 16), kBlack);
    EXPECT_EQ(at(image, 719, 399), kGrey);  // the last cell is the last 9x8 pixels
    EXPECT_EQ(at(image, 719, 392), kGrey);
    EXPECT_EQ(at(image, 719, 391), kBlack);
}

TEST_F(Render, RenderIntoMatchesRenderAfterAModeChange) {
    put(3, 3, 'Q', 0x4E);
    Image reused;
    render_into(present::snapshot(m), {}, reused);
    m.set_mode(64);
    put(3, 3, 'Q', 0x4E);
    render_into(present::snapshot(m), {}, reused);
    EXPECT_EQ(reused.rgba, shot().rgba);
}

// Every code page character has a drawing of its own (a font short of glyphs lends one shape to
// several, as single lines for double ones); only the blanks (00h, 20h, FFh) share theirs.
TEST(Font, EveryCharacterHasItsOwnGlyph) {
    for (const Font* font : {&font_8x16(), &font_8x8()}) {
        std::set<std::vector<std::uint8_t>> seen;
        for (int c = 0; c < 256; ++c) {
            std::vector<std::uint8_t> glyph(font->rows + c * font->height,
                                            font->rows + (c + 1) * font->height);
            bool blank = c == 0 || c == 0x20 || c == 0xFF;
            EXPECT_EQ(blank, std::all_of(glyph.begin(), glyph.end(), [](auto b) { return b == 0; }))
                << "8x" << font->height << " " << std::hex << c;
            if (!blank) {
                EXPECT_TRUE(seen.insert(glyph).second) << "8x" << font->height << " " << std::hex << c;
            }
        }
    }
}

}  // namespace
}  // namespace dos::pixel
