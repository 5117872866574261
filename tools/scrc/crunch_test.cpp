/*
 * Tests the encoder for correct output and for length, and the decoder at its limits. Most cases
 * draw into a blank cell screen, crunch it, and decode over a screen filled with a marker, so that
 * both wrong writes and unwanted ones show. Lengths are compared with sums worked out by hand, or
 * with an upper bound from a plain coder for random screens. The last tests feed `decode`
 * hand-made codes.
 */
#include "tools/scrc/crunch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/param_name.h"

namespace scrc {
namespace {

constexpr int kRows = 25;
constexpr std::uint8_t kMarker = 0xEE;  // what the screen held before the decode

using Cells = std::vector<Cell>;

Cells blank_screen() {
    return Cells(static_cast<std::size_t>(kCols) * kRows);
}

// Columns and rows count from 0 here. The cell is marked touched, so even a space drawn this way
// must be written.
void put(Cells& cells, int col, int row, std::uint8_t ch, std::uint8_t attr) {
    cells[static_cast<std::size_t>(row * kCols + col)] = Cell{ch, attr, true};
}

void put_text(Cells& cells, int col, int row, const std::string& text, std::uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i)
        put(cells, col + static_cast<int>(i), row, static_cast<std::uint8_t>(text[i]), attr);
}

// Stops at the next row start, so column 80 gives false at once and the last cell of the screen is
// not read past.
bool row_has_touched_after(const Cells& cells, std::size_t i) {
    for (std::size_t j = i + 1; j % kCols != 0; ++j)
        if (cells[j].touched) return true;
    return false;
}

// Decodes over a marked screen and checks every cell: touched ones as drawn, untouched ones
// unchanged, except gaps inside a row, which the format cannot skip and become black blanks.
void expect_round_trip(const Cells& cells, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> screen(static_cast<std::size_t>(kCols) * kRows * 2, kMarker);
    decode(data, screen);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::uint8_t ch = screen[2 * i];
        const std::uint8_t attr = screen[2 * i + 1];
        const std::string where =
            "col " + std::to_string(i % kCols + 1) + " row " + std::to_string(i / kCols + 1);
        // Touched cells must match exactly, including a NUL or a space.
        if (cells[i].touched) {
            ASSERT_EQ(ch, cells[i].ch) << where;
            ASSERT_EQ(attr, cells[i].attr) << where;
        } else if (row_has_touched_after(cells, i)) {
            ASSERT_EQ(ch, 0x20) << where;
            // Only the background is fixed for a gap. The encoder keeps the text colour and blink
            // that cost least.
            ASSERT_EQ(attr & 0x70, 0) << where;
        } else {
            ASSERT_EQ(ch, kMarker) << where << " should be untouched";
            ASSERT_EQ(attr, kMarker) << where << " should be untouched";
        }
    }
}

// Lengths worked out by hand from the format: the two opening codes (text colour, background),
// then the cheapest codes for the cells.
struct SizeCase {
    // Also becomes the test's name, and gtest needs those to be unique within the suite.
    const char* what;
    void (*draw)(Cells&);
    std::size_t bytes;
};

const SizeCase kSizeCases[] = {
    {"one cell: colour, background, character", [](Cells& c) { put(c, 0, 0, 'A', 0x1F); }, 3},
    {"blink needs its own code", [](Cells& c) { put(c, 0, 0, '*', 0x8E); }, 4},
    {"a cell on row 3 is reached by two new lines", [](Cells& c) { put(c, 0, 2, 'A', 0x07); }, 5},
    {"a full row runs straight into the next without a new line",
     [](Cells& c) {
         // One run of 80 blanks takes 2 bytes and leaves the position on row 2, so the `A` follows
         // directly: 2 + 2 + 1 = 5.
         for (int x = 0; x < kCols; ++x) put(c, x, 0, ' ', 0x07);
         put(c, 0, 1, 'A', 0x07);
     },
     5},
    {"a whole blank screen is 8 runs that cross rows and the 256 limit",
     [](Cells& c) {
         // 2000 blanks are seven runs of 256 and one of 208, at 2 bytes each.
         for (int y = 0; y < kRows; ++y)
             for (int x = 0; x < kCols; ++x) put(c, x, y, ' ', 0x07);
     },
     2 + 8 * 2},
    {"300 copies of a character are two repeat runs",
     [](Cells& c) {
         // 300 is 256 + 44, and each run takes code, count and character.
         for (int i = 0; i < 300; ++i) put(c, i % kCols, i / kCols, 0xDB, 0x04);
     },
     2 + 2 * 3},
    {"a control-range character can only be a repeat of one",
     [](Cells& c) { put(c, 0, 0, 0x18, 0x07); }, 5},
    {"text colour changes cost one code each, the background stays",
     [](Cells& c) {
         // The first letter is covered by the opening codes; the other two each need a colour code
         // and the letter.
         put(c, 0, 0, 'a', 0x12);
         put(c, 1, 0, 'b', 0x13);
         put(c, 2, 0, 'c', 0x12);
     },
     2 + 1 + 2 + 2},
    {"two blanks cost two bytes as literals or as a run",
     [](Cells& c) {
         put(c, 0, 0, ' ', 0x07);
         put(c, 1, 0, ' ', 0x07);
     },
     4},
    {"a gap inside a row is written as a black blank under the current colour",
     [](Cells& c) {
         // The background is already black, so the gap costs one literal space and no colour
         // change: 2 + 3 = 5.
         put(c, 0, 0, 'a', 0x07);
         put(c, 2, 0, 'b', 0x07);
     },
     5},
    {"cells left untouched at a row's end are skipped by the new line",
     [](Cells& c) {
         // The letter, one new line and the next letter make 3 bytes after the opening. Blanks up
         // to column 80 would overwrite cells that must stay.
         put(c, 0, 0, 'a', 0x07);
         put(c, 0, 1, 'b', 0x07);
     },
     5},
};

class CrunchSize : public testing::TestWithParam<SizeCase> {};

TEST_P(CrunchSize, IsTheShortestAndDecodesBack) {
    Cells cells = blank_screen();
    GetParam().draw(cells);
    // The size alone would accept wrong codes of the right length, so the same data is also
    // decoded and compared.
    const auto data = crunch(cells);
    EXPECT_EQ(data.size(), GetParam().bytes);
    expect_round_trip(cells, data);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrunchSize, testing::ValuesIn(kSizeCases),
                         [](const auto& p) { return test_names::camel(p.param.what); });

TEST(Crunch, NothingTouchedIsNothing) {
    EXPECT_TRUE(crunch(blank_screen()).empty());
}

TEST(Crunch, OpensWithTextColourAndBackground) {
    Cells cells = blank_screen();
    // Attribute 0 is what the decoder starts with, yet both opening codes must still be there.
    put(cells, 5, 3, 'x', 0x00);
    const auto data = crunch(cells);
    ASSERT_GE(data.size(), 2u);
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(data[1], kBackground);
}

TEST(Crunch, NeverWritesColumn80WhenTheArtLeavesItOut) {
    // A picture of solid rows that stop at column 79: the cheapest linear run would spill into
    // column 80, which must keep what the screen held.
    Cells cells = blank_screen();
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols - 1; ++x) put(cells, x, y, 0xB1, 0x08);
    const auto data = crunch(cells);
    expect_round_trip(cells, data);
    // 2 opening codes, 25 runs of 3 bytes and 24 new lines between the rows: 101 bytes.
    EXPECT_EQ(data.size(), 2 + kRows * 3 + (kRows - 1));
}

TEST(Crunch, RowsThatAreLeftOutStayUntouched) {
    Cells cells = blank_screen();
    // Rows 3 to 5, 7 and 9 to 22 stay empty and must be skipped. The three columns before each
    // text are gaps, written on black before the background changes to blue.
    for (int y : {0, 1, 5, 7, 22, 23, 24})
        put_text(cells, 3, y, "row " + std::to_string(y + 1),
                 static_cast<std::uint8_t>(0x10 + y % 7));
    expect_round_trip(cells, crunch(cells));
}

TEST(Crunch, BlinkTogglesOnAndOffBetweenRuns) {
    Cells cells = blank_screen();
    // Bands of ten cells alternate between steady and blinking in the same colours. The first is
    // steady, so the opening needs no blink code.
    for (int x = 0; x < kCols; ++x)
        put(cells, x, 0, 0xDC, static_cast<std::uint8_t>((x / 10) % 2 ? 0x8C : 0x0C));
    const auto data = crunch(cells);
    expect_round_trip(cells, data);
    // Eight runs of ten, each after one blink code but the first.
    EXPECT_EQ(data.size(), 2 + 8 * 3 + 7);
}

TEST(Crunch, RandomScreensDecodeBackAndBeatRowByRowCoding) {
    // The fixed seed gives the same screens on each run, so a failing round can be repeated.
    std::mt19937 rng(1993);
    for (int round = 0; round < 40; ++round) {
        Cells cells = blank_screen();
        const int density = round % 4;  // from sparse specks to nearly full rows
        std::size_t row_by_row = 0;     // a plain coder: one literal or run per cell group
        for (int y = 0; y < kRows; ++y) {
            const bool used = rng() % 5 != 0;
            // A used row ends anywhere from column 1 to 80. At density 3 it is full, which lets
            // runs flow into the next row.
            int end = used ? static_cast<int>(rng() % kCols) + 1 : 0;
            if (density == 3 && used) end = kCols;
            for (int x = 0; x < end; ++x) {
                const std::uint8_t palette[] = {0x20, 0xB0, 0xB1, 0xB2, 0xDB,
                                                0xDF, 'V',  0x00, 0x1A};
                // Density 0 draws from all nine characters, including the two below 0x20 that need
                // the repeat form. The others use the first three, so equal neighbours are common.
                const std::uint8_t ch = palette[rng() % (density == 0 ? 9 : 3)];
                // Density 2 takes any attribute byte for each cell. The others use bands of 20
                // columns that differ in text colour, background and blink.
                const std::uint8_t attr = static_cast<std::uint8_t>(
                    density == 2 ? (rng() & 0xFF) : (x / 20 % 2 ? 0x19 : 0x8E));
                if (density == 0 && rng() % 3 == 0) {
                    row_by_row += 4;  // a gap: a black blank and back
                    continue;
                }
                put(cells, x, y, ch, attr);
                // At worst a cell takes three change codes and its character. Below 0x20 the
                // repeat form adds two bytes.
                row_by_row += 4 + (ch < 0x20 ? 2 : 0);
            }
            row_by_row += 1;
        }
        const auto data = crunch(cells);
        expect_round_trip(cells, data);
        // The shortest path may not exceed the plain coder's total; the 3 covers the opening
        // colour, background and blink codes.
        EXPECT_LE(data.size(), row_by_row + 3) << "round " << round;
    }
}

TEST(Decode, StopsAtTheEndOfTheDataAndOfTheScreen) {
    std::vector<std::uint8_t> screen(8, kMarker);  // four cells
    // A run of 256 blanks on a four-cell screen, then a repeat cut off before its character.
    const std::vector<std::uint8_t> data = {7, 16, kBlanks, 255, kRepeat, 3};
    decode(data, screen);
    // All four cells hold blanks in 0x07, from the codes 7 and 16. The other 252 blanks fall
    // beyond the buffer.
    for (std::size_t i = 0; i < screen.size(); i += 2) {
        EXPECT_EQ(screen[i], 0x20);
        EXPECT_EQ(screen[i + 1], 0x07);
    }
}

TEST(Decode, IgnoresCodes28To31AndManyTrailingNewLines) {
    std::vector<std::uint8_t> screen(static_cast<std::size_t>(kCols) * kRows * 2, kMarker);
    std::vector<std::uint8_t> data = {15, 17, 28, 29, 30, 31, 'Z'};
    // These carry the line start to row 80, far below the 25 rows, and must change nothing.
    data.insert(data.end(), 79, kNewLine);
    decode(data, screen);
    EXPECT_EQ(screen[0], 'Z');
    EXPECT_EQ(screen[1], 0x1F);
    EXPECT_EQ(screen[2], kMarker);
}

}  // namespace
}  // namespace scrc
