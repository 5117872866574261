// Start-up, the list, its keys and the status line, run headless on the real MAIN.
#include "viewer/view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "tests/param_name.h"
#include "viewer/pictures.h"
#include "viewer/screen_data.h"
#include "viewer/test_support.h"

namespace {

using namespace vornview::testing;
using dos::headless::kStopped;
using dos::headless::Options;
using dos::headless::Session;

// Runs view_main on scripted keys and checks the screen, the module's state and the clock it
// leaves behind. Tests queue input on a Session, start the viewer through start or start_gallery
// and look at the machine afterwards; a script without Esc ends in kStopped with the last screen
// still standing. The list is drawn before each wait for a key, but the status line only in an
// idle pass, so tests of that line queue an advance after their keys. Other tests read the layout
// of MAIN, since the viewer writes its values and rows into blanks left there.
const std::string kRefusal = "\nPlease run VORN.EXE to view the mag.";

class RefusedToken : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(RefusedToken, TheMessageOnPlainStdoutAndNothingDrawn) {
    Session s;
    // A copy of the video memory from before the run, so that a single changed cell would be
    // noticed.
    std::vector<std::uint8_t> before(dos::video_ram, dos::video_ram + dos::kVideoBytes);
    EXPECT_EQ(start(s, GetParam()), 0);
    EXPECT_EQ(s.plain_stdout(), kRefusal);
    EXPECT_FALSE(s.machine().console_in_use);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), dos::video_ram));
}

// With all set, every letter becomes lower case; otherwise every second one from the first, so
// "ABCD" gives "aBcD". The cast is needed because tolower is undefined for negative char values.
std::string recased(std::string word, bool all) {
    for (std::size_t i = 0; i < word.size(); i += all ? 1 : 2)
        word[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
    return word;
}

// The reader accepts any letter case; the viewer only the exact word.
INSTANTIATE_TEST_SUITE_P(
    Words, RefusedToken,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{""},
                      std::vector<std::string>{recased(vornview::kLaunchToken, true), "1"},
                      std::vector<std::string>{recased(vornview::kLaunchToken, false), "1"},
                      std::vector<std::string>{std::string(vornview::kLaunchToken).substr(0, 7),
                                               "1"},
                      std::vector<std::string>{std::string(vornview::kLaunchToken) + "X", "1"},
                      std::vector<std::string>{" " + std::string(vornview::kLaunchToken), "1"}),
    [](const auto& p) { return test_names::words(p.param, vornview::kLaunchToken); });

TEST(Start, TheExactTokenShowsMainAndALiveStatusLine) {
    // Single digits in all three fields, so the zeros in front of them are tested too.
    Session s({.clock_hour = 9, .clock_minute = 5, .clock_second = 7});
    s.advance(0);  // one idle pass draws the status line
    EXPECT_EQ(start_gallery(s, "1"), kStopped);
    EXPECT_EQ(s.plain_stdout(), "");
    EXPECT_EQ(s.text(9, 6, 13), "Filename");
    EXPECT_EQ(s.text(7, 13, 20), "25      ");
    EXPECT_EQ(s.text(7, 29, 30), "10");
    EXPECT_EQ(s.text(7, 49, 56), "09:05:07");
    // Eight cells of two hex digits, each white on black.
    EXPECT_EQ(s.attrs(7, 49, 56), "0F0F0F0F0F0F0F0F");
    EXPECT_FALSE(s.machine().cursor_visible());
    EXPECT_EQ(s.machine().mode, 3);
}

TEST(Start, EscLeavesWithTheNormalCursorAndTheScreenStanding) {
    Session s;
    // Down moves the highlight to the second row, screen row 12, so the checks below also show
    // that Esc leaves the list as it was last drawn.
    s.ext(kScanDown).key(27);
    EXPECT_EQ(start_gallery(s, "2"), 0);
    EXPECT_EQ(s.machine().cursor_shape, dos::_NORMALCURSOR);
    EXPECT_EQ(s.text(9, 6, 13), "Filename");
    EXPECT_EQ(trimmed(s.text(12, 6, 14)), vornview::pic1[1].name);
    EXPECT_EQ(s.attr(5, 12), kHighlight);
}

// MAIN's layout facts, on the screen as the viewer copies it (gallery 3: no list over it).
TEST(Main, LabelsHeadingsAndKeyHelpWhereTheCodeWritesBesideThem) {
    Session s;
    // Gallery 3 has no records, and with an empty script there is no idle pass either, so neither
    // the list nor the status line covers any of MAIN.
    start_gallery(s, "3");
    EXPECT_EQ(s.text(7, 6, 11), "Mode =");
    EXPECT_EQ(s.text(7, 21, 27), "Speed =");
    EXPECT_EQ(s.text(7, 34, 47), "Current Time =");
    // These are the letters of "Mode =" and the end columns of the other two labels, all light
    // grey on black, while the values beside them are white.
    for (int col : {6, 7, 8, 9, 10, 11, 21, 27, 34, 47}) EXPECT_EQ(s.attr(col, 7), 0x07) << col;
    EXPECT_EQ(s.text(9, 6, 13), "Filename");
    EXPECT_EQ(s.text(9, 17, 27), "Description");
    EXPECT_EQ(s.text(9, 40, 45), "Artist");
    EXPECT_EQ(s.text(9, 60, 64), "Group");
    for (int col : {6, 13, 17, 27, 40, 45, 60, 64}) EXPECT_EQ(s.attr(col, 9), 0x0F) << col;
    EXPECT_EQ(s.text(24, 23, 62), "F2 = Change View Mode  F3 = Change Speed");
    std::string black_on_grey;
    for (int i = 0; i < 40; ++i) black_on_grey += "70";
    EXPECT_EQ(s.attrs(24, 23, 62), black_on_grey);
}

TEST(Main, ValueFieldsBlankWhiteAndListAreaBlank) {
    const auto cell = [](int col, int row) {
        // Reads the array directly, so nothing the viewer draws can get in the way. Columns and
        // rows count from 1 and a cell has two bytes: column 13 of row 7 is at (6 * 80 + 12) * 2 =
        // 984.
        const unsigned char* c = &vornview::MAIN[((row - 1) * 80 + col - 1) * 2];
        return std::pair<int, int>{c[0], c[1]};
    };
    // The ranges are as wide as what putinfo prints: 8 cells for the mode, 2 for the speed and 8
    // for the time.
    for (auto [first, last] : {std::pair{13, 20}, {29, 30}, {49, 56}})
        for (int col = first; col <= last; ++col)
            EXPECT_EQ(cell(col, 7), (std::pair<int, int>{' ', 0x0F})) << col;
    // The 11 rows from kListRow on. Only the characters need to be blank; the attributes are not
    // checked here.
    for (int row = 11; row <= 21; ++row)
        for (int col = vornview::kListCol; col <= kListEnd; ++col)
            EXPECT_EQ(cell(col, row).first, ' ') << col << "," << row;
}

TEST(Main, FramedAllRoundRuledAndALogoOnTop) {
    const auto ch = [](int col, int row) { return vornview::MAIN[((row - 1) * 80 + col - 1) * 2]; };
    for (int row = 1; row <= 25; ++row) {
        EXPECT_NE(ch(1, row), ' ') << row;
        EXPECT_NE(ch(80, row), ' ') << row;
    }
    for (int col = 1; col <= 80; ++col) {
        EXPECT_NE(ch(col, 1), ' ') << col;
        EXPECT_NE(ch(col, 25), ' ') << col;
    }
    // 0xC4 is the single horizontal line of the PC character set; the three rules enclose the
    // status line and the headings.
    for (int row : {6, 8, 10})
        for (int col = 5; col <= kListEnd; ++col)
            EXPECT_EQ(ch(col, row), 0xC4) << col << "," << row;
    // Each comparison adds 0 or 1. The area has 4 * 42 = 168 cells, of which more than 40 must be
    // full blocks, so the logo may be redrawn without breaking the test.
    int blocks = 0;
    for (int row = 2; row <= 5; ++row)
        for (int col = 4; col <= 45; ++col) blocks += ch(col, row) == 0xDB;  // full block
    EXPECT_GT(blocks, 40);
}

// One row of the list as the design lays it out, columns under MAIN's headings.
void expect_row(Session& s, int row, const vornview::FILES& r, bool lit) {
    // Reads one cell more than the text is long, so that a character stuck to its end is caught as
    // well.
    const auto field = [&](int col, const char* text) {
        EXPECT_EQ(trimmed(s.text(row, col, col + int(std::strlen(text)))), text) << row;
    };
    EXPECT_EQ(s.text(row, 5, 5), " ");
    field(6, r.name);
    field(17, r.desc);
    field(40, r.artist);
    field(60, r.group);
    const std::string want = lit ? "3F" : "07";
    std::string all;
    // The colour must cover the whole row from column 5 to 74, including the gaps between the
    // fields.
    for (int c = 5; c <= kListEnd; ++c) all += want;
    EXPECT_EQ(s.attrs(row, 5, kListEnd), all) << row;
}

TEST(List, TheFirstRowOfGalleryOneCellByCell) {
    Session s;
    start_gallery(s, "1");
    // Each text at its column, blanks everywhere else.
    std::string want(std::size_t(kListEnd - 5 + 1), ' ');
    const vornview::FILES& r = vornview::pic[0];
    // The columns follow from the format in displayfiles: a blank in 5, the name in 6 to 14, two
    // blanks, the description in 17 to 38, a blank, the artist in 40 to 58, a blank, and the group
    // in 60 to 74.
    for (auto [col, text] : {std::pair{6, r.name}, {17, r.desc}, {40, r.artist}, {60, r.group}})
        want.replace(std::size_t(col - 5), std::strlen(text), text);
    EXPECT_EQ(s.text(11, 5, kListEnd), want);
}

// One run of the list: the keys are pressed in order, then top and bar must have the values given
// here.
struct ListCase {
    const char* name;
    const char* gallery;     // the argument
    int table;               // the gallery it selects: 1, 2, or 0 for none
    std::vector<int> scans;  // extended keys pressed in the list
    int top, bar;
};

// Appends n presses of one key to those in before, so nested calls read from the inside out:
// times(10, kScanUp, times(kPast, kScanDown)) presses Down first.
std::vector<int> times(int n, int scan, std::vector<int> before = {}) {
    before.insert(before.end(), static_cast<std::size_t>(n), scan);
    return before;
}

class ListKeys : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListKeys, HighlightAndScrollKeepTheirBounds) {
    const ListCase& c = GetParam();
    Session s;
    // No idle poll is needed after the keys, because the list is redrawn before the viewer waits
    // again.
    for (int scan : c.scans) s.ext(scan);
    EXPECT_EQ(start_gallery(s, c.gallery), kStopped);
    EXPECT_EQ(vornview::top, c.top);
    EXPECT_EQ(vornview::bar, c.bar);
    const vornview::FILES* table = c.table == 1   ? vornview::pic
                                   : c.table == 2 ? vornview::pic1
                                                  : nullptr;
    // No gallery was selected, so the list area must still show MAIN's blanks, whatever keys were
    // pressed.
    if (table == nullptr) {
        for (int row = 11; row <= 21; ++row) EXPECT_EQ(trimmed(s.text(row, 5, kListEnd)), "");
        return;
    }
    // The cast gives both arguments of std::min the same type, which its template requires.
    const int shown = std::min(vornview::totalfiles, static_cast<std::int16_t>(11));
    // Screen row 11 + i must show record top + i, and only the row at bar may be lit.
    for (int i = 0; i < shown; ++i) expect_row(s, 11 + i, table[c.top + i], i == c.bar);
}

// The gallery 1 is longer than the list's 11 rows and gallery 2 fills them exactly.
constexpr int kEnd1 = vornview::kGallery1Count - 11;  // top with gallery 1's last record shown
// The gallery fills the list's 11 rows exactly, so its last record is also the lowest position the
// highlight can reach, without scrolling.
constexpr int kLast2 = vornview::kGallery2Count - 1;  // gallery 2's last record
// The last record is reached after kGallery1Count - 1 presses, so this leaves seven that must have
// no effect.
constexpr int kPast = vornview::kGallery1Count + 6;   // downs enough to reach any end

// The first ten Downs move the highlight and later ones scroll, so kEnd1 + 10 presses end exactly
// on the last record. On the way back ten Ups bring the highlight to the top row and three more
// scroll, which gives kEnd1 - 3. For the argument "  +2x" strtol skips the blanks, takes the sign
// and stops at the x, leaving 2.
INSTANTIATE_TEST_SUITE_P(
    Galleries, ListKeys,
    ::testing::Values(
        ListCase{"TenDownsReachTheLastRow", "1", 1, times(10, kScanDown), 0, 10},
        ListCase{"MoreDownsScrollToTheLastRecord", "1", 1, times(kEnd1 + 10, kScanDown), kEnd1, 10},
        ListCase{"FurtherDownsDoNothing", "1", 1, times(kPast, kScanDown), kEnd1, 10},
        ListCase{"UpMovesTheHighlightFirst", "1", 1, times(10, kScanUp, times(kPast, kScanDown)),
                 kEnd1, 0},
        ListCase{"ThenScrollsBackOneAPress", "1", 1, times(13, kScanUp, times(kPast, kScanDown)),
                 kEnd1 - 3, 0},
        ListCase{"AllTheWayBack", "1", 1, times(kPast + 5, kScanUp, times(kPast, kScanDown)), 0, 0},
        ListCase{"UpOnTheFirstRecord", "1", 1, times(3, kScanUp), 0, 0},
        ListCase{"GalleryTwoNeverScrolls", "2", 2, times(kLast2 + 5, kScanDown), 0, kLast2},
        ListCase{"GalleryTwoUpFromTheBottom", "2", 2,
                 times(4, kScanUp, times(kLast2 + 5, kScanDown)), 0, kLast2 - 4},
        ListCase{"OtherExtendedKeysDoNothing", "1", 1, {kScanDown, kScanLeft, 77, 59, 71}, 0, 1},
        ListCase{"GalleryThreeIsEmpty", "3", 0, times(5, kScanDown), 0, 0},
        ListCase{"NonNumericIsEmpty", "two", 0, times(5, kScanDown), 0, 0},
        ListCase{"MissingIsEmpty", "", 0, times(5, kScanDown), 0, 0},
        ListCase{"LeadingBlanksAndASignCount", "  +2x", 2, times(kLast2 + 2, kScanDown), 0, kLast2},
        ListCase{"ANumberTooBigDoesNotWrapToOne", "65537", 0, times(5, kScanDown), 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(List, AMissingGalleryArgumentGivesAnEmptyList) {
    Session s;
    s.ext(kScanDown);
    // Passes the token alone, so the viewer gets no gallery word at all, unlike the empty word in
    // the cases above.
    EXPECT_EQ(start(s, {vornview::kLaunchToken}), kStopped);
    EXPECT_EQ(vornview::totalfiles, 0);
    EXPECT_EQ(trimmed(s.text(11, 5, kListEnd)), "");
}

TEST(List, EnterOnAnEmptyListOnlyRedrawsMain) {
    for (const char* gallery : {"3", "abc", "65537"}) {
        Session s;
        // F2 comes first so that the mode setting is 1 when Enter is pressed; the screen must go
        // back to 25 rows while the setting stays.
        s.ext(kScanF2)
            .then([](Session& self) {
                // Scribble over the screen and leave 80x50: Enter must put MAIN back in 80x25.
                dos::textmode(dos::C4350);
                dos::gotoxy(10, 15);
                dos::cprintf("scribble");
                dos::_setcursortype(dos::_NORMALCURSOR);
                (void)self;
            })
            .key(13)
            .advance(0);
        EXPECT_EQ(start_gallery(s, gallery), kStopped);
        EXPECT_EQ(s.machine().mode, 3);
        EXPECT_FALSE(s.machine().cursor_visible());
        // Row 15 lies in the list area and the list is empty, so only a fresh copy of MAIN can
        // have removed the scribble.
        EXPECT_EQ(trimmed(s.text(15, 5, kListEnd)), "") << gallery;
        EXPECT_EQ(s.text(9, 6, 13), "Filename");
        EXPECT_EQ(s.text(7, 13, 14), "50");  // the status line is live again, mode kept
        EXPECT_TRUE(s.commands().empty());
    }
}

// Used for both F3 and F2; in the F2 cases the speed field holds the mode text expected at column
// 13.
struct CycleCase {
    int presses;
    const char* speed;  // as shown at column 29
};

class SpeedCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(SpeedCycle, F3CountsUpFromTenAndWrapsToZero) {
    Session s;
    for (int i = 0; i < GetParam().presses; ++i) s.ext(kScanF3);
    s.advance(0);  // one idle pass draws the status line
    start_gallery(s, "1");
    EXPECT_EQ(s.text(7, 29, 30), GetParam().speed);
}

// There are 11 speeds, 0 to 10, so 11 presses come back to 10 and 23 presses, two rounds and one
// more, show 0. The blank after a single digit checks that nothing of the old "10" is left.
INSTANTIATE_TEST_SUITE_P(Presses, SpeedCycle,
                         ::testing::Values(CycleCase{0, "10"}, CycleCase{1, "0 "},
                                           CycleCase{2, "1 "}, CycleCase{6, "5 "},
                                           CycleCase{10, "9 "}, CycleCase{11, "10"},
                                           CycleCase{12, "0 "}, CycleCase{23, "0 "}),
                         [](const auto& p) { return std::to_string(p.param.presses) + "Presses"; });

class ModeCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(ModeCycle, F2TogglesBetween25And50) {
    Session s;
    for (int i = 0; i < GetParam().presses; ++i) s.ext(kScanF2);
    s.advance(0);
    start_gallery(s, "2");
    EXPECT_EQ(s.text(7, 13, 20), GetParam().speed);
    // The setting starts at 0 in each run and has two values, so an odd number of presses gives 1.
    EXPECT_EQ(vornview::mode, GetParam().presses % 2);
}

INSTANTIATE_TEST_SUITE_P(Presses, ModeCycle,
                         ::testing::Values(CycleCase{0, "25      "}, CycleCase{1, "50      "},
                                           CycleCase{2, "25      "}, CycleCase{5, "50      "}),
                         [](const auto& p) { return std::to_string(p.param.presses) + "Presses"; });

TEST(Status, TheClockTicksWithTheVirtualClockThroughMidnight) {
    Session s({.clock_hour = 23, .clock_minute = 59, .clock_second = 58});
    std::vector<std::string> seen;
    // Each look comes after an idle pass has drawn the time. From 58.000 seconds, 999 ms more
    // still show 58, one more ms gives 59, and the next second passes midnight to 00:00:00.
    const auto look = [&](Session& self) { seen.push_back(self.text(7, 49, 56)); };
    s.advance(0)
        .then(look)
        .advance(999)
        .then(look)
        .advance(1)
        .then(look)
        .advance(1000)
        .then(look)
        .advance(0);
    start_gallery(s, "3");
    EXPECT_EQ(seen, (std::vector<std::string>{"23:59:58", "23:59:58", "23:59:59", "00:00:00"}));
}

TEST(Status, KeysOnTheListDoNotStopTheClock) {
    Session s({.clock_hour = 12, .clock_minute = 0, .clock_second = 0});
    // 61000 ms after 12:00:00 it is 12:01:01. The two keys are handled without drawing the status
    // line, so the last empty poll is what makes the new speed visible.
    s.advance(61000).ext(kScanDown).ext(kScanF3).advance(0);
    start_gallery(s, "1");
    EXPECT_EQ(s.text(7, 49, 56), "12:01:01");
    EXPECT_EQ(s.text(7, 29, 30), "0 ");
}

}  // namespace
