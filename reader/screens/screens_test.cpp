// The reader's screens, decoded by the reader's own decoder into video memory, against the layout
// the reader's code relies on: which rows each screen writes, the texts at their places, the
// chooser's box, the headers' labels and bar scale, and BOX's panel.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "platform/video.h"
#include "reader/uncrunch.h"
#include "reader_screens.h"

namespace vorn {
namespace {

// What video memory holds before a screen is drawn: no screen writes character 0 in blinking
// magenta on green.
constexpr std::uint8_t kMarkChar = 0x00;
constexpr std::uint8_t kMarkAttr = 0xA5;

// Marks the whole of video memory, not just the 25 visible rows, and then decodes the screen over
// it. Whatever still holds the mark afterwards was not written, including memory below the screen.
void draw(const unsigned char* data, unsigned length) {
    for (std::size_t i = 0; i < dos::kVideoBytes; i += 2) {
        dos::video_ram[i] = kMarkChar;
        dos::video_ram[i + 1] = kMarkAttr;
    }
    uncrunch(data, dos::video_ram, static_cast<int>(length));
}

// Columns and rows count from 1, and a cell is a character byte followed by its attribute. Column
// 1 of row 2 is therefore at byte 160.
const std::uint8_t* cell(int col, int row) {
    return &dos::video_ram[static_cast<std::size_t>(((row - 1) * 80 + col - 1) * 2)];
}
// One differing byte is enough: a cell counts as untouched only while both the character and the
// attribute are still the mark.
bool written(int col, int row) {
    return cell(col, row)[0] != kMarkChar || cell(col, row)[1] != kMarkAttr;
}
// Returns the raw character bytes without their colours. A length that passes column 80 goes on
// into the next row.
std::string text(int col, int row, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>(cell(col + static_cast<int>(i), row)[0]);
    return s;
}
std::string row_text(int row) {
    return text(1, row, 80);
}
// The mask 0x70 keeps only the three background bits, so the text colour and the blink bit of a
// blank do not matter.
bool blank_on_black(int col, int row) {
    return cell(col, row)[0] == ' ' && (cell(col, row)[1] & 0x70) == 0;
}

// Both ends of a range count: {{1, 14}, {16, 24}} gives every row from 1 to 24 except 15.
std::set<int> rows(std::initializer_list<std::pair<int, int>> ranges) {
    std::set<int> r;
    for (auto [a, b] : ranges)
        for (int y = a; y <= b; ++y) r.insert(y);
    return r;
}

// What is expected of one crunched screen. The length is written out separately from the array's
// size so that the two can be compared.
struct Crunched {
    const char* name;
    const unsigned char* data;
    unsigned size;
    unsigned length;  // the length the reader passes
    std::set<int> rows_written;
    bool every_cell;  // every cell of those rows
    bool column_80;   // column 80 may be written
};

// INT1 alone must fill each cell of its rows, and INT3 alone must keep out of column 80. HELP and
// CLOSE leave rows free above and below, where whatever was on the screen before stays visible.
const Crunched kScreens[] = {
    {"INTSEL", INTSEL, sizeof INTSEL, 943, rows({{1, 14}, {16, 24}}), false, true},
    {"INT3", INT3, sizeof INT3, 2206, rows({{1, 25}}), false, false},
    {"INT1", INT1, sizeof INT1, 1600, rows({{1, 25}}), true, true},
    {"INT2", INT2, sizeof INT2, 1978, rows({{1, 24}}), false, true},
    {"INT4", INT4, sizeof INT4, 2518, rows({{1, 24}}), false, true},
    {"HDR1", HDR1, sizeof HDR1, 775, rows({{1, 6}, {8, 8}, {23, 25}}), false, true},
    {"HDR2", HDR2, sizeof HDR2, 723, rows({{1, 9}, {23, 25}}), false, true},
    {"HDR4", HDR4, sizeof HDR4, 564, rows({{1, 8}, {23, 25}}), false, true},
    {"HDR3", HDR3, sizeof HDR3, 781, rows({{1, 9}, {23, 25}}), false, true},
    {"HELP", HELP, sizeof HELP, 982, rows({{2, 22}}), false, true},
    {"CLOSE", CLOSE, sizeof CLOSE, 858, rows({{4, 20}}), false, true},
};

// Test failures then show the screen's name rather than a dump of the structure's bytes.
void PrintTo(const Crunched& s, std::ostream* os) {
    *os << s.name;
}

class Screen : public testing::TestWithParam<Crunched> {};

// With a text colour and a background set by its first two codes, a screen does not depend on the
// colours in force when decoding starts.
TEST_P(Screen, HasItsLengthAndOpensWithBothColours) {
    const Crunched& s = GetParam();
    EXPECT_EQ(s.size, s.length);
    // Stops here if there are fewer than two bytes, since both are read next.
    ASSERT_GE(s.size, 2u);
    EXPECT_LT(s.data[0], 16) << "a text colour code first";
    EXPECT_TRUE(s.data[1] >= 16 && s.data[1] < 24) << "then a background code";
}

// Counts the written cells row by row. A row outside the set must have none, a row of a full
// screen all 80, and other rows at least one.
TEST_P(Screen, WritesItsRowsAndNothingElse) {
    const Crunched& s = GetParam();
    draw(s.data, s.length);
    for (int row = 1; row <= 25; ++row) {
        int count = 0;
        for (int col = 1; col <= 80; ++col) count += written(col, row);
        if (!s.rows_written.count(row)) {
            EXPECT_EQ(count, 0) << "row " << row << " must be left as it was";
        } else if (s.every_cell) {
            EXPECT_EQ(count, 80) << "row " << row;
        } else {
            EXPECT_GT(count, 0) << "row " << row;
        }
        if (!s.column_80) {
            EXPECT_FALSE(written(80, row)) << "column 80, row " << row;
        }
    }
    // Byte 4000 is the first one after row 25. A screen that ran too long would have replaced
    // marks from there on.
    for (std::size_t i = 80 * 25 * 2; i < dos::kVideoBytes; i += 2)
        ASSERT_TRUE(dos::video_ram[i] == kMarkChar && dos::video_ram[i + 1] == kMarkAttr)
            << "below the screen at byte " << i;
}

INSTANTIATE_TEST_SUITE_P(Reader, Screen, testing::ValuesIn(kScreens),
                         [](const auto& p) { return std::string(p.param.name); });

// A main screen with the row of its menu and the column where each of the eight texts starts.
struct MainScreen {
    const char* name;
    const unsigned char* data;
    unsigned length;
    int row;
    int cols[8];
};

// Interface 1 draws INT3, 2 INT1, 3 INT2 and 4 INT4, each with the menu on its own row.
const MainScreen kMains[] = {
    {"INT3", INT3, sizeof INT3, 25, {3, 15, 26, 35, 48, 58, 64, 74}},
    {"INT1", INT1, sizeof INT1, 1, {4, 16, 26, 35, 48, 58, 64, 74}},
    {"INT2", INT2, sizeof INT2, 24, {4, 16, 26, 35, 48, 58, 64, 74}},
    {"INT4", INT4, sizeof INT4, 24, {4, 16, 26, 35, 46, 56, 61, 70}},
};

class Main : public testing::TestWithParam<MainScreen> {};

// The texts are already part of the decoded picture, so the menu's own items have to land exactly
// on them. "Quit " is compared with its trailing blank.
TEST_P(Main, CarriesTheEightMenuTextsAtItsColumns) {
    const MainScreen& m = GetParam();
    draw(m.data, m.length);
    const char* items[8] = {"Vorn Stuff", "Articles", "Reviews", "Interviews",
                            "Captures",   "Lit.",     "Stories", "Quit "};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(text(m.cols[i], m.row, std::strlen(items[i])), items[i]) << "item " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Reader, Main, testing::ValuesIn(kMains),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Intsel, HasTheChooserLayout) {
    draw(INTSEL, sizeof INTSEL);
    // Three horizontal rules, above and below the heading and under the box, must have no blank in
    // any of the 80 columns.
    for (int row : {16, 18, 23})
        for (int col = 1; col <= 80; ++col)
            EXPECT_NE(cell(col, row)[0], ' ') << "rule on row " << row << " at column " << col;
    EXPECT_EQ(text(25, 17, 31), "S e l e c t   I n t e r f a c e");
    for (int row = 19; row <= 22; ++row) {
        EXPECT_NE(cell(23, row)[0], ' ') << "left side of the box, row " << row;
        EXPECT_NE(cell(57, row)[0], ' ') << "right side of the box, row " << row;
        // Between the sides at 23 and 57 lie 33 clear columns on four rows, one row for each of
        // the chooser's items.
        for (int col = 24; col <= 56; ++col)
            EXPECT_TRUE(blank_on_black(col, row)) << "inside the box at " << col << "," << row;
    }
    EXPECT_EQ(text(26, 24, 29), "F2 in Mag to Change Interface");
}

TEST(Help, HoldsTheSevenLinesOnTheirRows) {
    draw(HELP, sizeof HELP);
    const std::pair<int, const char*> lines[] = {
        {12, "F1 = This Help Screen"},
        {13, "F2 = Change Interface"},
        {14, "Up = Move Highlight Bar Up"},
        {15, "Down = Move Highlight Bar Down"},
        {16, "Enter = Select Article/Column"},
        {17, "ESC = Exit VORN"},
        {19, "To Change Music, Reload the Magazine"},
    };
    // Each line is searched for in its whole row, so its column may change but its row may not.
    for (auto [row, line] : lines)
        EXPECT_NE(row_text(row).find(line), std::string::npos) << "row " << row << ": " << line;
    // The frame: something drawn at both ends of the top and bottom rows.
    for (int row : {2, 22}) EXPECT_NE(row_text(row).find_first_not_of(' '), std::string::npos);
}

// The places are the first cells that get printed over: the title, the author and the left end of
// the bar.
struct Header {
    const char* name;
    const unsigned char* data;
    unsigned length;
    int title_col, title_row, author_col, author_row, bar_col, bar_row;
};

// Interface 3 reads under HDR4 and interface 4 under HDR3.
const Header kHeaders[] = {
    {"HDR1", HDR1, sizeof HDR1, 51, 6, 9, 6, 34, 8},
    {"HDR2", HDR2, sizeof HDR2, 58, 2, 58, 4, 58, 6},
    {"HDR4", HDR4, sizeof HDR4, 42, 5, 43, 6, 32, 8},
    {"HDR3", HDR3, sizeof HDR3, 29, 6, 30, 7, 34, 9},
};

class ArticleHeader : public testing::TestWithParam<Header> {};

// Works leftwards from each place. For HDR1's title at column 51, column 50 is a blank, 49 holds
// the last character of the label and 48 a letter; columns 51 to 70 must be clear so that nothing
// of the header shows behind a printed text.
TEST_P(ArticleHeader, LabelsTheTitleAndAuthorJustLeftOfTheirPlaces) {
    const Header& h = GetParam();
    draw(h.data, h.length);
    for (auto [col, row] :
         {std::pair{h.title_col, h.title_row}, std::pair{h.author_col, h.author_row}}) {
        EXPECT_TRUE(blank_on_black(col - 1, row))
            << "a blank before the place at " << col << "," << row;
        EXPECT_NE(cell(col - 2, row)[0], ' ')
            << "the label ends just left of " << col << "," << row;
        EXPECT_TRUE(std::isalpha(cell(col - 3, row)[0])) << "a word, at " << col << "," << row;
        for (int c = col; c < col + 20 && c <= 80; ++c)
            EXPECT_TRUE(blank_on_black(c, row))
                << "the place itself is clear at " << c << "," << row;
    }
}

// The scale encloses the bar. For HDR1, with the bar at column 34, "0" stands at 32, a blank at
// 33, clear cells from 34 to 44 and "100%" from 45 on.
TEST_P(ArticleHeader, ScalesTheBarWithZeroAndAHundredPercent) {
    const Header& h = GetParam();
    draw(h.data, h.length);
    EXPECT_EQ(text(h.bar_col - 2, h.bar_row, 1), "0");
    EXPECT_TRUE(blank_on_black(h.bar_col - 1, h.bar_row));
    for (int c = h.bar_col; c <= h.bar_col + 10; ++c)
        EXPECT_TRUE(blank_on_black(c, h.bar_row)) << c;
    EXPECT_EQ(text(h.bar_col + 11, h.bar_row, 4), "100%");
}

// The rows between the header and the key help must still hold the mark, so drawing a header does
// not disturb text there.
TEST_P(ArticleHeader, LeavesRowsTenToTwentyTwoForTheTextAndHelpsWithKeysBelow) {
    const Header& h = GetParam();
    draw(h.data, h.length);
    for (int row = 10; row <= 22; ++row)
        for (int col = 1; col <= 80; ++col) ASSERT_FALSE(written(col, row)) << col << "," << row;
    // The three bottom rows are joined, so a key's name may stand on any of them.
    const std::string bottom = row_text(23) + row_text(24) + row_text(25);
    for (const char* key : {"Up", "Down", "PgUp", "PgDn", "Home", "End", "Esc"})
        EXPECT_NE(bottom.find(key), std::string::npos) << key;
}

INSTANTIATE_TEST_SUITE_P(Reader, ArticleHeader, testing::ValuesIn(kHeaders),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Box, IsAFrameRoundALightGreyPanel) {
    static_assert(sizeof BOX == 42 * 23 * 2);
    // Block columns 7-36, rows 4-20 land on screen columns 25-54, rows 4-20.
    for (int row = 1; row <= 23; ++row) {
        for (int col = 1; col <= 42; ++col) {
            // BOX is not crunched: its cells are read directly, 42 to a row and two bytes each,
            // with the character first.
            const unsigned char* c = &BOX[((row - 1) * 42 + col - 1) * 2];
            const bool panel = col >= 7 && col <= 36 && row >= 4 && row <= 20;
            // A panel cell is a blank on background 7, with the blink bit masked off. The
            // comparison works both ways, so such a cell outside the panel fails as well.
            const bool grey = ((c[1] >> 4) & 7) == 7 && c[0] == ' ';
            EXPECT_EQ(grey, panel) << "block column " << col << ", row " << row;
        }
    }
    // A frame on its outer edge.
    for (int col = 1; col <= 42; ++col) {
        EXPECT_NE(BOX[(col - 1) * 2], ' ') << "top edge, column " << col;
        // The last row begins after 22 full rows of 42 cells.
        EXPECT_NE(BOX[(22 * 42 + col - 1) * 2], ' ') << "bottom edge, column " << col;
    }
}

}  // namespace
}  // namespace vorn
