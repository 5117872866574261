// The article reader on small block files written by the tests.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "reader/mag.h"
#include "reader/mouse.h"
#include "reader/test_screens.h"
#include "reader/test_support.h"

namespace {

using namespace vorn::testing;
using dos::headless::kStopped;
using dos::headless::Session;

// One file per test: ctest runs the tests side by side in one folder.
const char* fixture() {
    // Static, so the returned pointer outlives the call. The next call rewrites the string, so a
    // pointer from an earlier one must not be kept.
    static std::string name;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The global `call` below takes its default file name during static initialisation, when no
    // test is running.
    if (info == nullptr) return "outside_a_test.exe";
    name = std::string(info->test_suite_name()) + "." + info->name() + ".exe";
    // Parameterised tests have slashes in their names, which would read as folders:
    // Table/Paging.KeyMovesTheTopLine/End becomes Table_Paging.KeyMovesTheTopLine_End.
    for (char& c : name)
        if (c == '/') c = '_';
    return name.c_str();
}

// The fixture files go when the test program ends.
class RemoveFixtures : public ::testing::Environment {
  public:
    static std::vector<std::string>& written() {
        static std::vector<std::string> names;
        return names;
    }
    void TearDown() override {
        for (const auto& name : written()) std::remove(name.c_str());
    }
};
// googletest owns the environment and deletes it; the pointer is kept so that the registration
// runs as an initialiser, before the tests start.
const auto* const kRemoveFixtures = ::testing::AddGlobalTestEnvironment(new RemoveFixtures);

// An "executable" whose last kArticleBlockSize bytes are a block of '#' with `text` at `start`.
void write_block(std::int32_t start, const std::string& text, const char* name = fixture()) {
    // `start` must lie within the block, or replace throws. Text that runs past the end lengthens
    // the string, and resize cuts it back to the size the reader seeks by.
    std::string block(vorn::kArticleBlockSize, '#');
    block.replace(static_cast<std::size_t>(start), text.size(), text);
    block.resize(vorn::kArticleBlockSize);
    RemoveFixtures::written().push_back(name);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    // The 300 bytes in front set file offsets apart from block offsets: a seek to `start` from the
    // file's beginning would land 300 bytes early.
    out << std::string(300, '@') << block;
}

std::string numbered_lines(int count, const char* line_end = "\n") {
    std::string text;
    char line[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "line %03d%s", i, line_end);
        text += line;
    }
    return text;
}

// The arguments of one ReadArticle call. The default `file` is evaluated when the Call is made,
// inside the test, and so names the file that the test's write_block wrote.
struct Call {
    std::int32_t start = 0, end = 0;
    std::int16_t lline = 0;
    const char* title = "Tide";
    const char* author = "Quince";
    const char* file = fixture();
    int interface = 1;
};
// The session runs a plain function that gets just argc and argv, so the arguments travel through
// this global.
Call call;

// ReadArticle reads both globals itself: mouseavail decides whether the first page starts at line
// -1 or 0, interface picks the header and colours.
int read_article(int, char**) {
    vorn::mouseavail = static_cast<std::int16_t>(vorn::chk_mouse());
    vorn::interface = static_cast<std::int16_t>(call.interface);
    vorn::ReadArticle(call.start, call.end, call.lline, call.title, call.author, call.file);
    return 0;
}

// Gives 0 when ReadArticle returned, as after Esc, and kStopped when the script ran out while the
// reader was still waiting. In the second case the last page is left on the screen to be checked.
int run(Session& s, Call c) {
    call = c;
    return s.run(read_article, {}, "vorn.exe");
}

bool same(const std::array<dos::Rgb, 256>& a, const std::array<dos::Rgb, 256>& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// Drops the blanks the reader pads a row with. Character 255 does not count as a blank, which the
// 79-column cases depend on.
std::string row(Session& s, int r) {
    return trimmed(s.text(r));
}

// Opens a numbered article of lline + 12 lines and presses the keys; the last page stays.
Session& paged(Session& s, int lline, const std::vector<int>& scans) {
    const std::string text = numbered_lines(lline + 12);
    write_block(1000, text);
    for (int scan : scans) s.ext(scan);
    EXPECT_EQ(
        run(s,
            {.start = 1000, .end = 1000 + std::int32_t(text.size()), .lline = std::int16_t(lline)}),
        kStopped);
    return s;
}

// Row 10 is the first text row, so its number is the top line; -1 stays when it holds no numbered
// line. %d reads 010 as ten, where %i would take it for octal.
int shown_topline(Session& s) {
    int n = -1;
    std::sscanf(row(s, 10).c_str(), "line %d", &n);
    return n;
}

struct PageCase {
    const char* name;
    int lline;
    int downs;  // Down presses from the top before the key
    int scan;
    int topline;
};

class Paging : public ::testing::TestWithParam<PageCase> {};

TEST_P(Paging, KeyMovesTheTopLine) {
    const PageCase& c = GetParam();
    std::vector<int> scans(static_cast<std::size_t>(c.downs), kScanDown);
    scans.push_back(c.scan);
    Session s({.mouse = false});
    paged(s, c.lline, scans);
    EXPECT_EQ(shown_topline(s), c.topline);
}

// PgUp/PgDn move 13 lines; PgDn compares with lline - 14, so from lline - 14 it goes to lline.
INSTANTIATE_TEST_SUITE_P(Table, Paging,
                         ::testing::Values(PageCase{"PgDnFrom85", 100, 85, kScanPgDn, 98},
                                           PageCase{"PgDnFrom86", 100, 86, kScanPgDn, 100},
                                           PageCase{"PgDnFrom90", 100, 90, kScanPgDn, 100},
                                           PageCase{"PgDnFrom0", 100, 0, kScanPgDn, 13},
                                           PageCase{"PgUpFrom14", 100, 14, kScanPgUp, 1},
                                           PageCase{"PgUpFrom13", 100, 13, kScanPgUp, 0},
                                           PageCase{"PgUpFrom40", 100, 40, kScanPgUp, 27},
                                           PageCase{"UpAt0", 100, 0, kScanUp, 0},
                                           PageCase{"UpFrom5", 100, 5, kScanUp, 4},
                                           PageCase{"DownAtLline", 100, 100, kScanDown, 100},
                                           PageCase{"DownPastLline", 100, 101, kScanDown, 100},
                                           PageCase{"HomeFrom50", 100, 50, kScanHome, 0},
                                           PageCase{"End", 100, 0, kScanEnd, 100},
                                           PageCase{"OtherKeyRedraws", 100, 7, kScanF1, 7},
                                           PageCase{"LlineZeroDown", 0, 0, kScanDown, 0},
                                           PageCase{"LlineZeroPgDn", 0, 0, kScanPgDn, 0},
                                           PageCase{"LlineZeroEnd", 0, 0, kScanEnd, 0}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(Paging, EndThenUpCountsFromLline) {
    Session s({.mouse = false});
    paged(s, 100, {kScanEnd, kScanUp, kScanUp});
    EXPECT_EQ(shown_topline(s), 98);
    EXPECT_EQ(row(s, 21), "line 109");
    EXPECT_EQ(row(s, 22), "");  // rows 10 to 21 only
}

struct BarCase {
    int lline, downs, filled;
};

class Bar : public ::testing::TestWithParam<BarCase> {};

// The number of filled cells is 10 * topline / lline with the fraction cut off: 49 of 50 gives
// 9.8, so 9 cells; 1 of 7 gives 1.4, so 1. An lline of 0 is not divided by and gives a full bar.
TEST_P(Bar, FilledCellsFollowTheTopLine) {
    const BarCase& c = GetParam();
    Session s({.mouse = false});
    paged(s, c.lline, std::vector<int>(static_cast<std::size_t>(c.downs), kScanDown));
    for (int cell = 1; cell <= 10; ++cell) {
        // Filled and empty cells show the same character and differ in colour alone. Interface 1's
        // bar starts at column 34, hence 33 + cell.
        EXPECT_EQ(s.ch(33 + cell, 8), 223) << cell;
        EXPECT_EQ(s.attr(33 + cell, 8), cell <= c.filled ? 0x09 : 0x01) << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Bar,
                         ::testing::Values(BarCase{0, 0, 10}, BarCase{50, 0, 0}, BarCase{50, 25, 5},
                                           BarCase{50, 49, 9}, BarCase{50, 50, 10},
                                           BarCase{100, 99, 9}, BarCase{100, 100, 10},
                                           BarCase{7, 1, 1}),
                         [](const auto& p) {
                             return std::to_string(p.param.downs) + "DownsIn" +
                                    std::to_string(p.param.lline);
                         });

// The expected look of one interface, written out apart from the reader's own table so that a
// changed entry there fails here. `mark_row` is the row where the header screen carries its name;
// a `reg` of -1 means no DAC register changes.
struct InterfaceLook {
    int interface;
    const char* header;
    int mark_row;
    int titlex, titley, authorx, authory;
    std::uint8_t title_attr, text_attr;
    int reg;
    dos::Rgb shade;
    int barx, bary;
    std::uint8_t filled, empty;
};

class Look : public ::testing::TestWithParam<InterfaceLook> {};

TEST_P(Look, HeaderTitleAuthorTextColourShadeAndBar) {
    const InterfaceLook& l = GetParam();
    Session s({.mouse = false});
    const auto before = s.machine().dac;
    write_block(5, "first line\nsecond\n");
    // F1 moves nothing, so the same page is drawn again and the checks see it before the Esc below
    // clears the screen and restores the palette. The captured references stay valid because run()
    // happens within this test.
    s.ext(kScanF1).then([&](Session& t) {
        EXPECT_TRUE(t.text(l.mark_row, kMarkCol, kMarkCol + 3) == l.header);
        EXPECT_EQ(t.text(l.titley, l.titlex, l.titlex + 3), "Tide");
        EXPECT_EQ(t.attr(l.titlex, l.titley), l.title_attr);
        EXPECT_EQ(t.text(l.authory, l.authorx, l.authorx + 5), "Quince");
        EXPECT_EQ(t.attr(l.authorx, l.authory), l.title_attr);
        EXPECT_EQ(row(t, 10), "first line");
        EXPECT_EQ(t.attr(1, 10), l.text_attr);
        EXPECT_EQ(t.attr(80, 21), l.text_attr);
        for (int cell = 0; cell < 10; ++cell) EXPECT_EQ(t.attr(l.barx + cell, l.bary), l.filled);
        // All 256 registers are compared, to show that the shade touches its own and no other.
        // With reg -1 no index matches, so the whole palette must be as before.
        for (int i = 0; i < 256; ++i) {
            const dos::Rgb want = i == l.reg ? l.shade : before[std::size_t(i)];
            const dos::Rgb got = t.machine().dac[std::size_t(i)];
            EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b) << i;
        }
    });
    s.key(27);
    EXPECT_EQ(run(s, {.start = 5, .end = 23, .lline = 0, .interface = l.interface}), 0);
    // Esc: black and empty, the palette as it was.
    EXPECT_EQ(trimmed(s.text(10)), "");
    EXPECT_EQ(trimmed(s.text(l.titley)), "");
    EXPECT_EQ(s.attr(1, 1) & 0x70, 0x00);
    EXPECT_TRUE(same(before, s.machine().dac));
    // shade() turns interrupts off around its DAC writes; this fails if they were left off.
    EXPECT_TRUE(dos::interrupts_enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Interfaces, Look,
    ::testing::Values(
        InterfaceLook{1, "HDR1", kMarkHDR1, 51, 6, 9, 6, 0x09, 0x07, -1, {}, 34, 8, 0x09, 0x01},
        InterfaceLook{
            2, "HDR2", kMarkHDR2, 58, 2, 58, 4, 0x04, 0x0E, 62, {55, 0, 20}, 58, 6, 0x0C, 0x04},
        InterfaceLook{
            3, "HDR4", kMarkHDR4, 42, 5, 43, 6, 0x0E, 0x05, 5, {50, 32, 0}, 32, 8, 0x0E, 0x06},
        InterfaceLook{
            4, "HDR3", kMarkHDR3, 29, 6, 30, 7, 0x06, 0x02, 2, {50, 36, 54}, 34, 9, 0x0C, 0x04}),
    [](const auto& p) { return "Interface" + std::to_string(p.param.interface); });

// An interface number outside 1..4 cannot index past the tables: it reads as interface 1.
TEST(Header, AnUnchosenInterfaceReadsAsInterfaceOne) {
    write_block(5, "text\n");
    Session s({.mouse = false});
    EXPECT_EQ(run(s, {.start = 5, .end = 10, .lline = 0, .interface = 0}), kStopped);
    EXPECT_EQ(s.text(kMarkHDR1, kMarkCol, kMarkCol + 3), "HDR1");
    EXPECT_EQ(s.attr(1, 10), 0x07);
}

// One article, the text rows it gives (trailing blanks dropped unless `exact`).
struct RowCase {
    const char* name;
    std::string text;
    std::vector<std::string> rows;  // rows 10, 11, ...; the rest must be blank
};

class Rows : public ::testing::TestWithParam<RowCase> {};

// A row ends at LF or after 80 characters; then column 80 is overwritten with character 255. In a
// row shorter than 79 a NUL comes first and hides it. After 80 characters the LF is still unread,
// so the next row meets it at once and comes out empty.
TEST_P(Rows, LinesBecomeTableRows) {
    const RowCase& c = GetParam();
    write_block(2000, c.text);
    Session s({.mouse = false});
    run(s, {.start = 2000, .end = 2000 + std::int32_t(c.text.size()), .lline = 0});
    for (int r = 10; r <= 21; ++r) {
        const std::size_t i = static_cast<std::size_t>(r - 10);
        const std::string want = i < c.rows.size() ? c.rows[i] : "";
        EXPECT_EQ(row(s, r), want) << "row " << r;
    }
}

const std::string k79(79, 'a');
const std::string k80(80, 'b');
// The X stands in column 80, where character 255 replaces it; the 20 d's start the next row.
const std::string k100 = std::string(79, 'c') + "X" + std::string(20, 'd');
const std::string k255 = dos::cp437_to_utf8("\xFF");

// In the "half" case `end` is 2010 and the second row starts at 2006, so it is read, filler
// included, up to column 80. Byte 26 reads as the end of the file and drops the row in progress,
// "also". The NUL case states its length, 14, because the string would otherwise be cut at the
// NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rows,
    ::testing::Values(
        RowCase{"EmptyLineIsBlank", "one\n\nthree\n", {"one", "", "three"}},
        RowCase{"SeventyNineGainsChar255", k79 + "\nnext\n", {k79 + k255, "next"}},
        RowCase{"EightyLosesItsLastToChar255ThenAnEmptyRow",
                k80 + "\nnext\n",
                {std::string(79, 'b') + k255, "", "next"}},
        RowCase{"HundredRunsOnIntoTheNextRow",
                k100 + "\nnext\n",
                {std::string(79, 'c') + k255, std::string(20, 'd'), "next"}},
        RowCase{"CrLfReadsAsLf", "alpha\r\nbeta\r\n\r\ngamma\r\n", {"alpha", "beta", "", "gamma"}},
        RowCase{"Byte26EndsTheArticle", "kept\nalso\x1Alost\nlost too\n", {"kept"}},
        RowCase{"TheRowThatReachesTheEndIsReadWhole",
                "whole\nhalf",
                {"whole", "half" + std::string(75, '#') + k255}},
        RowCase{"NulEndsTheVisibleText", std::string("vis\0hidden\nok\n", 14), {"vis", "ok"}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(Rows, ABlankRowIsEightyBlanksInTheTextColour) {
    write_block(10, "x\n\n");
    Session s({.mouse = false});
    run(s, {.start = 10, .end = 13, .lline = 0, .interface = 2});
    // Compared untrimmed and with its colours, since row() would not tell a padded row from one
    // left undrawn.
    EXPECT_EQ(s.text(11), std::string(80, ' '));
    std::string yellow_on_black;
    for (int i = 0; i < 80; ++i) yellow_on_black += "0E";
    EXPECT_EQ(s.attrs(11), yellow_on_black);
}

TEST(Rows, AFinalLineWithoutLfAtTheEndOfTheFileIsDropped) {
    // Nothing follows "half" here, so reading on meets the end of the file and the row in progress
    // is dropped; further up in the block it would run on into the filler and be kept.
    write_block(vorn::kArticleBlockSize - 10, "whole\nhalf");
    Session s({.mouse = false});
    run(s, {.start = vorn::kArticleBlockSize - 10, .end = vorn::kArticleBlockSize, .lline = 0});
    EXPECT_EQ(row(s, 10), "whole");
    EXPECT_EQ(row(s, 11), "");
}

TEST(Rows, StartNotBelowEndReadsNoRow) {
    write_block(100, "never\nshown\n");
    // Equal to `start`, then below it: the reading loop is not entered in either case, though text
    // lies at `start`.
    for (std::int32_t end : {100, 50}) {
        Session s({.mouse = false});
        run(s, {.start = 100, .end = end, .lline = 0});
        for (int r = 10; r <= 21; ++r) EXPECT_EQ(row(s, r), "") << r;
    }
}

// The reading position counts every byte of the block, CRs included, and the row in which it
// reaches the end is read to its end.
TEST(Rows, TheEndCountsCrBytesAndTheLastRowIsReadWhole) {
    const std::string text = numbered_lines(6, "\r\n");  // 10 bytes a line
    write_block(500, text);
    Session s({.mouse = false});
    // After two lines the position is 520, still short of 521, so the third row is read through
    // its LF to 530, and there reading stops.
    run(s, {.start = 500, .end = 500 + 21, .lline = 0});  // one byte into the third line
    EXPECT_EQ(row(s, 10), "line 000");
    EXPECT_EQ(row(s, 12), "line 002");
    EXPECT_EQ(row(s, 13), "");
}

TEST(Rows, TheSeekIsFromTheEndOfTheFile) {
    // Near the block's end, far from the file's start: only a seek from the end finds it.
    write_block(vorn::kArticleBlockSize - 12, "tail text\n\n\n");
    Session s({.mouse = false});
    run(s, {.start = vorn::kArticleBlockSize - 12, .end = vorn::kArticleBlockSize, .lline = 0});
    EXPECT_EQ(row(s, 10), "tail text");
}

TEST(Rows, AnArticleLongerThanTheTableStopsAtFiveHundredRows) {
    const std::string text = numbered_lines(620);
    write_block(0, text);
    Session s({.mouse = false});
    s.ext(kScanEnd);
    run(s, {.start = 0, .end = std::int32_t(text.size()), .lline = 495});
    EXPECT_EQ(row(s, 10), "line 495");
    EXPECT_EQ(row(s, 14), "line 499");
    EXPECT_EQ(row(s, 15), "");  // row 500 and after were never read
}

TEST(Rows, BackspacesCannotStallThePage) {
    // The first row prints 70 backspaces and 10 padding blanks, so it cannot carry the cursor a
    // full row onward. The page then ends by its count of twelve lines, not by the cursor reaching
    // row 22.
    write_block(0, std::string(70, '\b') + "\nafter\n");
    Session s({.mouse = false});
    EXPECT_EQ(run(s, {.start = 0, .end = 78, .lline = 0}), kStopped);
    EXPECT_EQ(s.ch(34, 8), 223);  // the bar is drawn: the page was finished
}

TEST(Missing, MessageOverTheCallersScreenOneKeyAndNothingRestored) {
    Session s;
    std::remove("no_such_reader.exe");
    s.machine().dac[0] = {9, 9, 9};
    const auto before = s.machine().dac;
    s.key('q');
    EXPECT_EQ(s.run(
                  [](int, char**) {
                      vorn::mouseavail = static_cast<std::int16_t>(vorn::chk_mouse());
                      // Interface 2 shades register 62, so a page drawn here would show in the
                      // palette check too.
                      vorn::interface = 2;
                      dos::textbackground(1);
                      dos::gotoxy(1, 5);
                      dos::cprintf("caller");
                      vorn::showmouse();
                      vorn::ReadArticle(0, 100, 0, "t", "a", "no_such_reader.exe");
                      return 0;
                  },
                  {}, "vorn.exe"),
              0);
    EXPECT_EQ(s.text(1, 1, 28), "ERROR:  VORN.DAT is missing.");
    EXPECT_EQ(s.attr(1, 1), 0x17);  // the colours the caller left
    EXPECT_EQ(row(s, 5), "caller");
    // The reader returns before it hides the pointer, so the one the caller showed is still there.
    EXPECT_TRUE(s.machine().mouse.visible());
    EXPECT_TRUE(same(before, s.machine().dac));
    EXPECT_TRUE(s.script_empty());  // the key was read
}

// --- the mouse ---

TEST(Mouse, FirstPollScrollsToTheFirstLineThenThePointerIsParked) {
    const std::string text = numbered_lines(40);
    write_block(0, text);
    Session s;  // the pointer rests mid-screen after the driver reset
    s.advance(1).advance(1).then([](Session& t) {
        EXPECT_EQ(shown_topline(t), 0);
        EXPECT_EQ(t.machine().mouse.x, 40);
        EXPECT_EQ(t.machine().mouse.y, 80);
        EXPECT_FALSE(t.machine().mouse.visible());
    });
    s.mouse_pixels(40, 96).advance(1);  // down by two pixel rows: one line
    s.then([](Session& t) { EXPECT_EQ(shown_topline(t), 1); });
    s.mouse_pixels(40, 190).advance(1);  // much further: still one line
    s.then([](Session& t) { EXPECT_EQ(shown_topline(t), 2); });
    s.mouse_pixels(40, 72).advance(1);  // up
    EXPECT_EQ(run(s, {.start = 0, .end = std::int32_t(text.size()), .lline = 28}), kStopped);
    EXPECT_EQ(shown_topline(s), 1);
}

// The mouse driver makes a wheel notch one row of movement, so the wheel scrolls a line a notch.
TEST(Mouse, AWheelNotchScrollsOneLine) {
    const std::string text = numbered_lines(40);
    write_block(0, text);
    Session s;
    s.advance(1).advance(1);  // topline 0, the pointer parked
    s.wheel(1).advance(1).wheel(1).advance(1);
    s.then([](Session& t) { EXPECT_EQ(shown_topline(t), 2); });
    s.wheel(-1).advance(1);
    EXPECT_EQ(run(s, {.start = 0, .end = std::int32_t(text.size()), .lline = 28}), kStopped);
    EXPECT_EQ(shown_topline(s), 1);
}

TEST(Mouse, PointerOnTheTopRowAtEntryLeavesLineMinusOneShowing) {
    const std::string text = numbered_lines(40);
    write_block(0, text);
    Session s;
    s.advance(1).advance(1);
    call = {.start = 0, .end = std::int32_t(text.size()), .lline = 28};
    EXPECT_EQ(s.run(
                  [](int, char**) {
                      // chk_mouse resets the driver and centres the pointer, so the move to the
                      // top row has to come after it and before ReadArticle. read_article leaves
                      // no room for that, hence a program of its own.
                      vorn::mouseavail = static_cast<std::int16_t>(vorn::chk_mouse());
                      vorn::interface = 1;
                      dos::machine().mouse_move_to(100, 0);
                      vorn::ReadArticle(call.start, call.end, call.lline, "t", "a", call.file);
                      return 0;
                  },
                  {}, "vorn.exe"),
              kStopped);
    // Row 0 equals the remembered row, so the first poll sees no movement and parks the pointer.
    // The top line stays -1, which is outside the table and prints as a blank row.
    EXPECT_EQ(row(s, 10), "");
    EXPECT_EQ(row(s, 11), "line 000");
    // 10 * -1 / 28 is cut off to 0, so no cell is filled.
    for (int cell = 0; cell < 10; ++cell) EXPECT_EQ(s.attr(34 + cell, 8), 0x01);
}

TEST(Mouse, RightButtonLeavesAfterRelease) {
    write_block(0, "a\n");
    Session s;
    const auto before = s.machine().dac;
    // The reader waits for the release before it returns Esc, so the script has to let the button
    // go. Interface 2 has changed a DAC register by then, which gives the palette check below
    // something to prove.
    s.advance(1).buttons(2).advance(1).buttons(0);
    EXPECT_EQ(run(s, {.start = 0, .end = 2, .lline = 0, .interface = 2}), 0);
    EXPECT_EQ(s.machine().mouse.buttons, 0);
    EXPECT_TRUE(s.script_empty());
    EXPECT_TRUE(same(before, s.machine().dac));
    EXPECT_FALSE(s.machine().mouse.visible());  // hidden; the next menu shows it
}

TEST(Mouse, BothButtonsAndTheLeftDoNothing) {
    const std::string text = numbered_lines(30);
    write_block(0, text);
    Session s;
    // The reader compares the button state with exactly 2, so 3, both buttons held, does not
    // leave, and neither does 1.
    s.advance(1).advance(1).buttons(3).advance(1).buttons(1).advance(1);
    EXPECT_EQ(run(s, {.start = 0, .end = std::int32_t(text.size()), .lline = 18}), kStopped);
    EXPECT_EQ(shown_topline(s), 0);
}

// A key and a movement at the same poll: the key goes first (Home: 0), then the movement is
// seen (Down: 1). The other order would end on 0.
TEST(Mouse, AWaitingKeyIsTakenBeforeMovement) {
    const std::string text = numbered_lines(30);
    write_block(0, text);
    Session s;
    s.advance(1).advance(1);  // topline 0, pointer parked at row 80
    for (int i = 0; i < 5; ++i)
        s.then([](Session& t) { t.machine().push_extended(kScanDown); }).advance(1);
    // No advance lies between the movement and the key, so one poll finds both. Home takes the top
    // line from 5 to 0, then row 120 against the parked 80 gives the Down to 1.
    s.then([](Session& t) { t.machine().mouse_move_to(40, 120); }).ext(kScanHome).advance(1);
    EXPECT_EQ(run(s, {.start = 0, .end = std::int32_t(text.size()), .lline = 18}), kStopped);
    EXPECT_EQ(shown_topline(s), 1);
}

}  // namespace
