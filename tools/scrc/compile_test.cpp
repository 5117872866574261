/*
 * Checks the way from art text to bytes in two layers. The Render tests look at single cells that
 * `render_ans` returns, above all at which ones count as touched. The Compile tests go through the
 * public functions and compare whole byte vectors or error texts, and one plays the result back
 * with `decode`.
 */
#include "tools/scrc/compile.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tools/scrc/crunch.h"
#include "tools/scrc/render.h"

namespace scrc {
namespace {

// Columns and rows count from 1, as in the cursor codes of the art: column 5, row 3 is index 164.
const Cell& at(const std::vector<Cell>& cells, int col, int row) {
    return cells[static_cast<std::size_t>((row - 1) * kCols + col - 1)];
}

TEST(Render, MarksOnlyWhatTheArtWrote) {
    // Cursor moves and a CR LF touch nothing; a written black-on-black NUL still counts.
    using namespace std::string_view_literals;
    // The `sv` suffix keeps the length, since a plain C string would end at the NUL in the middle.
    // The X lands in column 6; after the CR LF the cursor moves two columns right, so the Y lands
    // in column 3 of row 4.
    const auto cells = render_ans("\x1b[3;5H\x1b[0;30;40m\x00X\r\n\x1b[2C\x1b[1;33;44mY"sv);
    EXPECT_TRUE(at(cells, 5, 3).touched);
    EXPECT_EQ(at(cells, 5, 3).ch, 0x00);
    EXPECT_EQ(at(cells, 5, 3).attr, 0x00);
    EXPECT_TRUE(at(cells, 6, 3).touched);
    EXPECT_FALSE(at(cells, 4, 3).touched);
    EXPECT_FALSE(at(cells, 1, 4).touched);
    EXPECT_FALSE(at(cells, 2, 4).touched);
    EXPECT_TRUE(at(cells, 3, 4).touched);
    EXPECT_EQ(at(cells, 3, 4).attr, 0x1E);
}

TEST(Render, StopsAtCtrlZSoASauceRecordIsNotDrawn) {
    std::string art = "AB";
    art += '\x1a';
    art += "SAUCE00 title that must not show";
    const auto cells = render_ans(art);
    EXPECT_TRUE(at(cells, 2, 1).touched);
    EXPECT_FALSE(at(cells, 3, 1).touched);
}

TEST(Render, AFullLastRowDoesNotScrollThePictureAway) {
    // The 80th `#` fills the last cell of row 25. A scroll at that moment would push `top` off row
    // 1, which the first check would notice.
    std::string art = "\x1b[1;1Htop\x1b[25;1H" + std::string(80, '#');
    const auto cells = render_ans(art);
    EXPECT_EQ(at(cells, 1, 1).ch, 't');
    EXPECT_EQ(at(cells, 80, 25).ch, '#');
    EXPECT_FALSE(at(cells, 1, 26).touched);
}

TEST(Render, ATabAtTheRightEdgeWithWrapOffEndsThere) {
    // The `a` and `b` take columns 79 and 80. The tab has nowhere further to go, so the `c`
    // replaces the `b`.
    const auto cells = render_ans("\x1b[?7l\x1b[1;79Hab\tc");
    EXPECT_EQ(at(cells, 80, 1).ch, 'c');
    EXPECT_FALSE(at(cells, 1, 2).touched);
}

TEST(CompileCrunched, PadsWithNewLinesToTheExactLength) {
    const Compiled c = compile_crunched("HI", "hi.ans", "\x1b[1;37;44mHi", 10);
    ASSERT_EQ(c.error, "");
    EXPECT_EQ(c.needed, 4u);
    // Bright white on blue is 0x1F: text colour 15, then background 16 + 1 = 17. With the two
    // letters that makes 4 bytes, and six new-line codes fill up to 10.
    const std::vector<std::uint8_t> expected = {15, 17, 'H', 'i', 24, 24, 24, 24, 24, 24};
    EXPECT_EQ(c.bytes, expected);
}

TEST(CompileCrunched, AnExactFitNeedsNoPadding) {
    const Compiled c = compile_crunched("HI", "hi.ans", "\x1b[1;37;44mHi", 4);
    ASSERT_EQ(c.error, "");
    EXPECT_EQ(c.bytes.size(), 4u);
    EXPECT_EQ(c.bytes.back(), 'i');
}

TEST(CompileCrunched, ArtThatNeedsMoreThanItsLengthFailsWithNameAndSizes) {
    const Compiled c = compile_crunched("HDR9", "art/hdr9.ans", "\x1b[1;37;44mHi", 3);
    EXPECT_TRUE(c.bytes.empty());
    EXPECT_EQ(c.error, "HDR9 (art/hdr9.ans) needs 4 bytes, 3 allowed");
}

TEST(CompileCrunched, ArtBelowRow25IsRefused) {
    const Compiled c = compile_crunched("TALL", "tall.ans", "\x1b[30;1Hlost", 100);
    EXPECT_TRUE(c.bytes.empty());
    EXPECT_NE(c.error.find("below row 25"), std::string::npos) << c.error;
}

TEST(CompileCrunched, AClearedScreenIsEveryCellInTheClearingColour) {
    const Compiled c = compile_crunched("CLS", "cls.ans", "\x1b[0;44m\x1b[2J", 40);
    ASSERT_EQ(c.error, "");
    // The filler 0xEE differs from the expected 0x20 and 0x17, so a cell the decoder leaves out
    // fails the test.
    std::vector<std::uint8_t> screen(80 * 25 * 2, 0xEE);
    decode(c.bytes, screen);
    for (std::size_t i = 0; i < screen.size(); i += 2) {
        ASSERT_EQ(screen[i], 0x20);
        ASSERT_EQ(screen[i + 1], 0x17);
    }
}

TEST(CompileRaw, IsTheTopLeftBlockWithUntouchedCellsBlank) {
    // The `#` goes to column 6 of row 1, outside the 3 x 2 block, and must not show up in the
    // bytes.
    const Compiled c = compile_raw("BLK", "blk.ans", "\x1b[0;31mab\r\nc\x1b[1;1H\x1b[5C#", 3, 2);
    ASSERT_EQ(c.error, "");
    const std::vector<std::uint8_t> expected = {'a', 0x04, 'b', 0x04, ' ', 0x07,
                                                'c', 0x04, ' ', 0x07, ' ', 0x07};
    EXPECT_EQ(c.bytes, expected);
}

TEST(CompileRaw, RefusesABlockWiderThanTheScreen) {
    const Compiled c = compile_raw("W", "w.ans", "x", 81, 1);
    EXPECT_TRUE(c.bytes.empty());
    EXPECT_NE(c.error.find("81 x 1"), std::string::npos) << c.error;
}

}  // namespace
}  // namespace scrc
