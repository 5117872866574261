// The DOS console driver's behaviour, case by case, as the real driver is known to act.
#include "ansi_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace dos {
namespace {

// An 80-column screen with its own buffer. s points into cells, so cells must be declared first to
// be initialised first, and a copied Screen would still draw on the original's buffer.
struct Screen {
    explicit Screen(int rows = 25) : cells(static_cast<std::size_t>(80 * rows * 2)), s{cells.data(), 80, rows, 0, 0} {
        // Dots in attribute 00h tell untouched cells from the spaces the driver writes when it
        // blanks or scrolls.
        for (std::size_t i = 0; i < cells.size(); i += 2) {
            cells[i] = '.';
            cells[i + 1] = 0x00;
        }
    }
    std::uint8_t ch(int x, int y) const { return cells[static_cast<std::size_t>((y * 80 + x) * 2)]; }
    std::uint8_t at(int x, int y) const { return cells[static_cast<std::size_t>((y * 80 + x) * 2 + 1)]; }
    // n characters of row y from column `from`, without their attributes.
    std::string row(int y, int from = 0, int n = 80) const {
        std::string r;
        for (int x = from; x < from + n; ++x) r += static_cast<char>(ch(x, y));
        return r;
    }
    std::vector<std::uint8_t> cells;
    TextScreen s;
};

struct CursorCase {
    // Also becomes the test's name, so it must stay unique once punctuation and spaces turn into
    // underscores.
    const char* name;
    std::string bytes;
    int x, y;  // expected 0-based cursor
};

class AnsiCursor : public testing::TestWithParam<CursorCase> {};

// Each case starts at 0,0 with a new driver. The last check proves that the bytes left no sequence
// half read.
TEST_P(AnsiCursor, EndsWhereTheDriverPutsIt) {
    Screen sc;
    AnsiDriver d;
    d.write(sc.s, GetParam().bytes);
    EXPECT_EQ(sc.s.cursor_x, GetParam().x) << GetParam().name;
    EXPECT_EQ(sc.s.cursor_y, GetParam().y) << GetParam().name;
    EXPECT_FALSE(d.in_sequence());
}

// Expected positions are 0-based while the sequences count from 1, so 10;20H ends at x 19, y 9.
// For the tab from column 75, the cursor starts at x 74, spaces carry it to 79, where it sticks,
// and the x that follows is written there without moving it.
INSTANTIATE_TEST_SUITE_P(
    Moves, AnsiCursor,
    testing::Values(
        CursorCase{"forward default", "\x1b[C", 1, 0}, CursorCase{"forward zero is one", "\x1b[0C", 1, 0},
        CursorCase{"forward stops at 80", "\x1b[99999999C", 79, 0},
        CursorCase{"back 255 reaches column 1", "abcdef\x1b[255D", 0, 0},
        CursorCase{"up stops at the top", "\x1b[5A", 0, 0}, CursorCase{"down", "\x1b[3B", 0, 3},
        CursorCase{"down stops at the bottom", "\x1b[300B", 0, 24},
        CursorCase{"position", "\x1b[10;20H", 19, 9}, CursorCase{"position f", "\x1b[2;3f", 2, 1},
        CursorCase{"home", "xyz\x1b[H", 0, 0}, CursorCase{"missing row", "\x1b[;5H", 4, 0},
        CursorCase{"column clamped", "\x1b[3;200H", 79, 2},
        CursorCase{"row beyond the screen ignored", "\x1b[5;5H\x1b[26;1H", 4, 4},
        CursorCase{"save and restore", "\x1b[4;4H\x1b[s\x1b[10;10H\x1b[u", 3, 3},
        CursorCase{"CR", "abc\r", 0, 0}, CursorCase{"LF keeps the column", "abc\n", 3, 1},
        CursorCase{"BS", "abc\b", 2, 0}, CursorCase{"BS at column 1", "\b", 0, 0},
        CursorCase{"TAB", "ab\t", 8, 0}, CursorCase{"TAB at column 80 wraps", "\x1b[79C\t", 0, 1},
        CursorCase{"TAB with wrap off stops at column 80", "\x1b[?7l\x1b[79C\t", 79, 0},
        CursorCase{"TAB with wrap off from column 75", "\x1b[?7l\x1b[74C\tx", 79, 0},
        CursorCase{"80 characters wrap at once", std::string(80, 'x'), 0, 1},
        CursorCase{"80 then CR LF leave a blank row", std::string(80, 'x') + "\r\n", 0, 2},
        CursorCase{"wrap off stays on column 80", "\x1b[?7l" + std::string(85, 'x'), 79, 0},
        CursorCase{"clear homes", "\x1b[12;12H\x1b[2J", 0, 0},
        CursorCase{"EL keeps the cursor", "\x1b[1;5H\x1b[K", 4, 0}),
    [](const testing::TestParamInfo<CursorCase>& param_info) {
        // GoogleTest does not accept spaces in a parameter name. The cast matters because isalnum
        // is undefined for negative char values.
        std::string n = param_info.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// The starting attribute is part of the case because most codes change some bits and keep the
// others.
struct SgrCase {
    std::string params;
    std::uint8_t start, expected;
};

class AnsiSgr : public testing::TestWithParam<SgrCase> {};

TEST_P(AnsiSgr, SetsTheAttribute) {
    Screen sc;
    AnsiDriver d;
    d.set_attribute(GetParam().start);
    // The X comes after the sequence, so the cell at 0,0 records the attribute the sequence left
    // behind.
    d.write(sc.s, "\x1b[" + GetParam().params + "mX");
    EXPECT_EQ(sc.at(0, 0), GetParam().expected) << GetParam().params;
}

// The first case goes 1Fh, 07h, 70h, 78h, 7Ah, one step for each parameter. Code 46 from 8Fh keeps
// blink and foreground and puts 3 in the background bits, giving BFh.
INSTANTIATE_TEST_SUITE_P(
    Attributes, AnsiSgr,
    testing::Values(SgrCase{"0;7;1;32", 0x1F, 0x7A},  // the driver's own worked example
                    SgrCase{"", 0x1F, 0x07}, SgrCase{"0", 0x4E, 0x07}, SgrCase{"1", 0x07, 0x0F},
                    SgrCase{"5", 0x07, 0x87}, SgrCase{"7", 0x0C, 0x78},   // not a swap
                    SgrCase{"8", 0xFF, 0x88}, SgrCase{"31", 0x0F, 0x0C},  // keeps bright
                    SgrCase{"34", 0x00, 0x01}, SgrCase{"33;44", 0x00, 0x16},
                    SgrCase{"46", 0x8F, 0xBF}, SgrCase{"1;37;40", 0x00, 0x0F},
                    SgrCase{"99", 0x1E, 0x1E}),
    [](const auto& p) {
        // The start value keeps names distinct for equal parameters. "_on", two hex digits and the
        // terminator take 6 of the 8 bytes.
        char start[8];
        std::snprintf(start, sizeof start, "_on%02X", p.param.start);
        std::string n = "m" + p.param.params + start;
        std::replace(n.begin(), n.end(), ';', '_');
        return n;
    });

TEST(AnsiDriver, ScrollsAtTheLastRowInTheCurrentAttribute) {
    Screen sc;
    AnsiDriver d;
    // "last" is written on the bottom row, so its LF scrolls everything up by one. Code 44 turns
    // 07h into 17h, and the new row must carry that colour.
    d.write(sc.s, "top\x1b[25;1H\x1b[44mlast\r\n");
    EXPECT_EQ(sc.row(0, 0, 3), "...");  // "top" scrolled off
    EXPECT_EQ(sc.row(23, 0, 4), "last");
    EXPECT_EQ(sc.row(24, 0, 3), "   ");
    EXPECT_EQ(sc.at(0, 24), 0x17);
    EXPECT_EQ(sc.s.cursor_y, 24);
}

TEST(AnsiDriver, ScrollsAtRow50InTheTallMode) {
    Screen sc(50);
    AnsiDriver d;
    // The LF on row 50 moves the z from y 49 to y 48 while the cursor stays on the last row.
    d.write(sc.s, "\x1b[50;1Hz\n");
    EXPECT_EQ(sc.ch(0, 48), 'z');
    EXPECT_EQ(sc.s.cursor_y, 49);
}

TEST(AnsiDriver, ClearAndEraseUseTheCurrentAttribute) {
    Screen sc;
    AnsiDriver d;
    // Code 41 puts attribute value 4 in the background over the default foreground 7, hence 47h in
    // the far corner.
    d.write(sc.s, "\x1b[41m\x1b[2J");
    EXPECT_EQ(sc.ch(79, 24), ' ');
    EXPECT_EQ(sc.at(79, 24), 0x47);
    // The cursor goes to column 3, x 2, so the erase leaves "ab" and blanks the rest in the reset
    // attribute.
    d.write(sc.s, "\x1b[0mabcdef\x1b[1;3H\x1b[K");
    EXPECT_EQ(sc.row(0, 0, 6), "ab    ");
    EXPECT_EQ(sc.at(5, 0), 0x07);
}

TEST(AnsiDriver, UnknownFinalBytePrintedAndLoneEscapeDropped) {
    Screen sc;
    AnsiDriver d;
    // Z has no meaning as a final byte and is printed, while its parameter 5 vanishes. The ESC
    // before x leaves no trace.
    d.write(sc.s, "\x1b[5Zq\x1bxy");
    EXPECT_EQ(sc.row(0, 0, 4), "Zqxy");
}

TEST(AnsiDriver, SequenceSplitAcrossWritesAndBell) {
    Screen sc;
    AnsiDriver d;
    int bells = 0;
    d.on_bell = [&] { ++bells; };
    // Stops in the middle of a number. The 0 in the next call must extend the 1 to 10, so the
    // cursor moves ten columns and the exclamation mark lands at x 10; the bell takes no cell.
    d.write(sc.s, "\x1b[1");
    EXPECT_TRUE(d.in_sequence());
    d.write(sc.s, "0C\a!");
    EXPECT_EQ(sc.ch(10, 0), '!');
    EXPECT_EQ(bells, 1);
}

TEST(AnsiDriver, EveryControlByteAndFinalByteEndsAtEveryColumnInBothWrapModes) {
    Screen sc;
    for (const char* wrap : {"\x1b[?7h", "\x1b[?7l"}) {
        for (int x = 0; x < 80; ++x) {
            for (int b = 0; b < 256; ++b) {
                // Tries each byte as plain text, as the end of a sequence without parameters, and
                // after one parameter and a semicolon.
                for (const std::string prefix : {"", "\x1b[", "\x1b[3;"}) {
                    // A new driver for each byte, since a byte such as a digit leaves a sequence
                    // open that would swallow the next case. The screen can be shared because only
                    // the cursor is checked.
                    AnsiDriver d;
                    d.write(sc.s, wrap);
                    // Set after the wrap sequence and straight in the screen, so the byte under
                    // test starts at exactly this column. A byte that never finished, such as a
                    // tab stuck at the last column, would hang here.
                    sc.s.cursor_x = x;
                    sc.s.cursor_y = 0;
                    d.write(sc.s, prefix + static_cast<char>(b));
                    ASSERT_LT(sc.s.cursor_x, 80) << wrap << " column " << x << " byte " << b;
                    ASSERT_LT(sc.s.cursor_y, 25) << wrap << " column " << x << " byte " << b;
                }
            }
        }
    }
}

TEST(AnsiDriver, RandomBytesStayInsideTheScreen) {
    // A fixed seed makes a failure repeatable.
    std::mt19937 rng(1993);
    for (int rows : {25, 50}) {
        for (int round = 0; round < 200; ++round) {
            // The 64 bytes past the last cell are a guard: they hold ABh and must still hold it
            // after the write.
            std::vector<std::uint8_t> buffer(static_cast<std::size_t>(80 * rows * 2) + 64, 0xAB);
            TextScreen s{buffer.data(), 80, rows, 0, 0};
            AnsiDriver d;
            std::string bytes;
            // Fragments of real sequences, mixed in because purely random bytes would seldom form
            // one. The long number exercises the parameter limit.
            static const char* pieces[] = {"\x1b[", ";", "99999999", "7", "?", "m", "H", "A", "B", "C",
                                           "D", "s", "u", "J", "K", "\r", "\n", "\b", "\t", "\x1b"};
            for (int i = 0; i < 400; ++i) {
                if (rng() % 2) bytes += static_cast<char>(rng() % 256);
                else bytes += pieces[rng() % std::size(pieces)];
            }
            d.write(s, bytes);
            ASSERT_GE(s.cursor_x, 0);
            ASSERT_LT(s.cursor_x, 80);
            ASSERT_GE(s.cursor_y, 0);
            ASSERT_LT(s.cursor_y, rows);
            // Starts just past the last cell, since the cells themselves may hold anything by now.
            for (std::size_t i = static_cast<std::size_t>(80 * rows * 2); i < buffer.size(); ++i)
                ASSERT_EQ(buffer[i], 0xAB) << "write past the screen";
        }
    }
}

}  // namespace
}  // namespace dos
