#include "tools/picpack/encoder.h"

#include <gtest/gtest.h>

#include "tools/picpack/check.h"
#include "tools/picpack/play.h"

namespace picpack {
namespace {

struct PadCase {
    Attr attr;
    const char* what;
};

// Every size a pad can have is a sequence the rules allow that leaves the attribute as it was.
TEST(Padding, ExactSizesThatChangeNothing) {
    const PadCase cases[] = {{{kGrey, kBlack}, "plain"},
                             {{kYellow, kBlue}, "bright on blue"},
                             {{kRed, kCyan}, "dark on cyan"},
                             {{kBlack, kBlack}, "black"},
                             {{kWhite, kBlack}, "white"}};
    for (const PadCase& c : cases) {
        for (int n = 4; n <= 40; ++n) {
            auto pad = padding_sgr(c.attr, n);
            // Dark colours on a background cannot be restated in 4, 6, 7 or 9 bytes.
            bool dark_on_colour = c.attr.fg < 8 && !(c.attr == Attr{});
            if (!pad) {
                EXPECT_TRUE(dark_on_colour && (n == 4 || n == 6 || n == 7 || n == 9))
                    << c.what << " " << n;
                continue;
            }
            ASSERT_EQ(int(pad->size()), n) << c.what;
            std::string pic = " \x1b[2J" + *pad + "\r\n";
            EXPECT_EQ(check_picture(pic, 1), "") << c.what << " " << n;
            dos::AnsiDriver d;
            std::uint8_t cells[80 * 2 * 2] = {};
            dos::TextScreen s{cells, 80, 2, 0, 0};
            std::uint8_t a = std::uint8_t(c.attr.fg | c.attr.bg << 4);
            d.set_attribute(a);
            d.write(s, *pad);
            EXPECT_EQ(d.attribute(), a) << c.what << " " << n << " " << pad->substr(1);
        }
    }
    EXPECT_FALSE(padding_sgr(Attr{}, 3));
}

// Runs of colour with black gaps of 5 to 7 cells between them, so that every way of taking up
// spare bytes has somewhere to go.
Cells bands(int rows) {
    Cells c(rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < 80; ++x)
            if ((x + y) % 16 >= 5 + y % 3)
                c.cell(x, y) = {(x / 16) % 2 ? kLowerHalf : kUpperHalf,
                                std::uint8_t(1 + (x / 8 + y) % 15), kBlack};
    return c;
}

std::string densest(const Cells& c, int* lines) {
    std::string text;
    auto l = layout(c, kMaxLineBytes);
    for (const Line& line : l) text += line.text + "\r\n";
    *lines = int(l.size());
    return text;
}

struct SlotCase {
    int rows;
    int more_lines;   // than the densest layout
    long more_bytes;  // than the densest layout with a filler line for each further line
};

TEST(Fit, FillsSlotsExactly) {
    const SlotCase cases[] = {{4, 0, 0}, {4, 0, 1},  {4, 0, 2},  {4, 0, 3},     {4, 0, 4},
                              {6, 3, 0}, {6, 7, 57}, {3, 20, 2}, {10, 10, 400}, {1, 1, 9}};
    for (const SlotCase& c : cases) {
        Cells cv = bands(c.rows);
        int dense_lines = 0;
        std::string dense = densest(cv, &dense_lines);
        const int lines = dense_lines + c.more_lines;
        const long bytes = long(dense.size()) + 5L * c.more_lines + c.more_bytes;
        std::string why;
        auto f = fit(cv, lines, bytes, &why);
        ASSERT_TRUE(f) << c.rows << " rows into " << lines << "/" << bytes << ": " << why;
        EXPECT_EQ(long(f->text.size()), bytes);
        EXPECT_EQ(check_picture(f->text, lines), "");
        // Breaks, filler and padding leave the picture as the densest layout draws it.
        Played a = play(f->text, c.rows + 1), b = play(dense, c.rows + 1);
        for (int y = 0; y < c.rows + 1; ++y)
            for (int x = 0; x < 80; ++x)
                ASSERT_EQ(look(a.ch(x, y), a.attr(x, y)), look(b.ch(x, y), b.attr(x, y)))
                    << c.rows << " rows into " << lines << "/" << bytes << " at " << x << "," << y;
    }
}

TEST(Fit, SaysWhyWhenTheSlotIsTooSmall) {
    Cells cv = bands(10);
    int lines = 0;
    long bytes = long(densest(cv, &lines).size());
    std::string why;
    EXPECT_FALSE(fit(cv, lines - 1, bytes + 1000, &why));
    EXPECT_NE(why.find("lines"), std::string::npos) << why;
    EXPECT_FALSE(fit(cv, lines, bytes - 1, &why));
    EXPECT_NE(why.find("bytes"), std::string::npos) << why;
}

// A coloured cell in column 80 wraps the cursor, and at the bottom of the screen that scrolls a
// row in with the cell's colour. Skipped cells of the row below must still show black, on a
// screen that scrolls as on one that does not.
TEST(Layout, ScrolledInRowsStayBlack) {
    Cells cv(30);
    for (int y = 0; y < 30; ++y) {
        cv.cell(79, y) = {' ', kGrey, kRed};  // a red background, written last in its row
        cv.cell(0, y) = {' ', kGrey, kBlue};
        cv.cell(40, y) = {kUpperHalf, kYellow, kMagenta};
    }
    std::string text;
    for (const Line& l : layout(cv, 60)) text += l.text + "\r\n";
    ASSERT_EQ(check_picture(text, int(layout(cv, 60).size())), "");
    Played tall = play(text, 31), small = play(text, 25);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 80; ++x) {
            int ty = y + 30 - 24;
            ASSERT_EQ(look(small.ch(x, y), small.attr(x, y)),
                      look(tall.ch(x, ty), tall.attr(x, ty)))
                << x << "," << y;
        }
    EXPECT_EQ(look(tall.ch(10, 3), tall.attr(10, 3)), "solid 0");
    EXPECT_EQ(look(tall.ch(79, 3), tall.attr(79, 3)), "solid 4");
}

}  // namespace
}  // namespace picpack
