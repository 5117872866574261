/*
 * Tests the picture source format from three sides. The first test draws cells, passes them
 * through write_ans and read_ans, and compares the result by what is visible, not by stored bytes.
 * The second reads a hand-made stream and checks where each character lands and in which colours.
 * The third feeds in sources that must be refused and looks for a given phrase in the message.
 */
#include "tools/picpack/ans.h"

#include <gtest/gtest.h>

namespace picpack {
namespace {

// A cell as the screen shows it: solid cells by their colour alone.
std::string look(const Cell& c) {
    // A blank on red and a full block in red both become "solid 4", so the writer may swap one for
    // the other.
    const int solid = solid_color(c);
    if (solid >= 0) return "solid " + std::to_string(solid);
    return std::to_string(c.ch) + " " + std::to_string(c.fg) + "/" + std::to_string(c.bg);
}

// The row counts must match first, because cell() does no bounds check. A failed ASSERT leaves
// only this helper, so the caller goes on to its next case.
void expect_same(const Cells& a, const Cells& b, const char* what) {
    ASSERT_EQ(a.rows(), b.rows()) << what;
    for (int y = 0; y < a.rows(); ++y)
        for (int x = 0; x < Cells::kCols; ++x)
            ASSERT_EQ(look(a.cell(x, y)), look(b.cell(x, y))) << what << " at " << x << "," << y;
}

TEST(AnsSource, ReadsBackWhatItWrites) {
    struct Case {
        const char* what;
        int rows;
        void (*draw)(Cells&);
    };
    const Case cases[] = {
        {"a row that fills all 80 columns, then one that does not", 3,
         [](Cells& c) {
             // Where x % 16 is 1 the foreground equals the blue background, so those columns
             // compare as "solid 1".
             for (int x = 0; x < 80; ++x) c.cell(x, 0) = {kUpperHalf, std::uint8_t(x % 16), kBlue};
             c.cell(5, 1) = {'A', kWhite, kBlack};
         }},
        {"the last row full, so the picture ends on a wrap", 2,
         [](Cells& c) {
             for (int x = 0; x < 80; ++x) c.cell(x, 1) = {kFullBlock, kRed, kBlack};
         }},
        {"black rows at the end and in the middle", 5,
         [](Cells& c) {
             c.cell(0, 1) = {kShadeMedium, kYellow, kGreen};
         }},
        {"bright to dark and back, black gaps on a coloured background", 1,
         [](Cells& c) {
             // Light cyan (11) to cyan (3) keeps the hue and drops only the brightness.
             c.cell(0, 0) = {'x', kLightCyan, kMagenta};
             c.cell(1, 0) = {'y', kCyan, kMagenta};
             c.cell(9, 0) = {'z', kWhite, kBrown};
             c.cell(79, 0) = {kLowerHalf, kGrey, kBlack};
         }},
    };
    for (const Case& c : cases) {
        Cells drawn(c.rows);
        c.draw(drawn);
        Cells read;
        std::string why;
        ASSERT_TRUE(read_ans(write_ans(drawn), read, &why)) << c.what << ": " << why;
        expect_same(drawn, read, c.what);
    }
}

// What an editor may write that the writer does not: CR LF after nothing, a Ctrl-Z and a
// record after it, cursor forward past the edge, SGR with empty and several parameters.
TEST(AnsSource, ReadsAsTheDriverDraws) {
    Cells c;
    std::string why;
    ASSERT_TRUE(read_ans(
        "\x1b[2J\x1b[?7h\x1b[1;31;44mA\x1b[mB\x1b[200CZ\r\n\r\nq\x1aSAUCE and more\r\n", c, &why))
        << why;
    // Forward stops at column 80; Z written there wraps, so each CR LF goes down one more.
    ASSERT_EQ(c.rows(), 4);
    EXPECT_EQ(c.cell(0, 0), (Cell{'A', kLightRed, kBlue}));
    EXPECT_EQ(c.cell(1, 0), (Cell{'B', kGrey, kBlack}));
    EXPECT_EQ(c.cell(79, 0).ch, 'Z');
    EXPECT_EQ(c.cell(0, 3).ch, 'q');
    // The same Cells is read into again: two rows after the earlier four shows that old contents
    // do not stay.
    ASSERT_TRUE(read_ans(std::string(80, 'w') + "\r\n", c, &why)) << why;
    EXPECT_EQ(c.rows(), 2) << "column 80 wraps, and the CR LF after it goes down a row more";
}

TEST(AnsSource, SaysWhatAndWhereWhenItCannotBeRead) {
    struct Case {
        std::string source;
        const char* complaint;
    };
    const Case cases[] = {
        {"ok\r\n\x1b[5mblink", "line 2: ESC[5m"},
        {"\x1b[Aup", "ESC[nC, CR and LF"},
        {"clear\x1b[2J", "ESC[2J: a picture source moves"},
        {"\x1b[?7lno wrap", "ESC[?7l"},
        {"a\tb", "control character 9"},
        {"\x1bxy", "ESC not followed by ["},
        {"\x1b[1;3", "ends inside an escape sequence"},
        {"", "empty"},
        {"\x1a", "empty"},
    };
    for (const Case& c : cases) {
        Cells cells;
        std::string why;
        EXPECT_FALSE(read_ans(c.source, cells, &why)) << c.complaint;
        EXPECT_NE(why.find(c.complaint), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace picpack
