// Start-up, the interface chooser and the main loop, run headless on the tests' marked screens.
#include "reader/mag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "reader/mouse.h"
#include "reader/test_screens.h"
#include "reader/test_support.h"
#include "reader/token.h"
#include "tests/param_name.h"

namespace {

using namespace vorn::testing;
using dos::headless::kStopped;
using dos::headless::Session;

// The cast to unsigned char matters because std::tolower is undefined for negative values other
// than EOF.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Runs the whole program on the session's scripted input and gives back its exit status, or
// kStopped when the script did not take it to an exit. By default the launch token is the one
// argument.
int start(Session& s, std::vector<std::string> args = {vorn::kLaunchToken}) {
    return s.run(vorn::vorn_main, std::move(args), "vorn.exe");
}

// Looks for a test screen's marker, its own name, at kMarkCol of the given row. The column range
// is inclusive, hence the less one: INT3 is compared over four columns.
bool shows(Session& s, const char* name, int row) {
    return s.text(row, kMarkCol, kMarkCol + int(std::strlen(name)) - 1) == name;
}

// The parameter is the argument list after the program name; an empty list stands for a start
// without any word.
class RefusedToken : public ::testing::TestWithParam<std::vector<std::string>> {};

// Video memory and the colour registers are copied before the run and compared after it, which
// catches any screen work done ahead of the token check. A show counter of -1 means the pointer
// was not brought up either.
TEST_P(RefusedToken, GetALifeOnPlainStdoutAndTheScreenUntouched) {
    Session s;
    std::vector<std::uint8_t> before(dos::video_ram, dos::video_ram + dos::kVideoBytes);
    const auto dac = s.machine().dac;
    EXPECT_EQ(start(s, GetParam()), 0);
    EXPECT_EQ(s.plain_stdout(), "Get a life");
    EXPECT_FALSE(s.machine().console_in_use);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), dos::video_ram));
    EXPECT_EQ(s.machine().mouse.show_counter, -1);
    EXPECT_EQ(std::memcmp(dac.data(), s.machine().dac.data(), sizeof dac), 0);
}

// Covers a missing word, a wrong one, an empty one, one cut short and one too long. The last two
// guard the rule that both strings must end together. The cut one is a refusal case only as long
// as the token has more than seven characters.
INSTANTIATE_TEST_SUITE_P(
    Words, RefusedToken,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"WRONGONE"},
                      std::vector<std::string>{""},
                      std::vector<std::string>{std::string(vorn::kLaunchToken).substr(0, 7)},
                      std::vector<std::string>{std::string(vorn::kLaunchToken) + "X"}),
    [](const auto& p) { return test_names::words(p.param, vorn::kLaunchToken); });

// Tries the token all in lower case and with every second letter lowered, starting from the first.
// The further argument shows that words after the token do not matter.
TEST(Start, TheTokenInAnyLetterCaseOpensTheChooser) {
    std::string mixed = vorn::kLaunchToken;
    for (std::size_t i = 0; i < mixed.size(); i += 2)
        mixed[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(mixed[i])));
    for (const std::string& word : {lower(vorn::kLaunchToken), mixed}) {
        Session s;
        EXPECT_EQ(start(s, {word, "extra"}), kStopped);
        EXPECT_EQ(s.plain_stdout(), "");
        EXPECT_TRUE(shows(s, "INTSEL", kMarkINTSEL));
        EXPECT_EQ(vorn::mouseavail, 1);
    }
}

// Each credit fills columns 25 to 55, which is 31 columns. Attribute 0x0F is white on black for
// the highlighted item, 0x08 dark grey on black for the rest.
TEST(Chooser, ShowsTheFourCreditsWithTheFirstHighlighted) {
    Session s;
    EXPECT_EQ(start(s), kStopped);
    for (int row = 19; row <= 22; ++row) {
        const std::string item = s.text(row, 25, 55);
        EXPECT_EQ(item.size(), 31u);
        EXPECT_NE(trimmed(item), "") << row;
        EXPECT_EQ(s.attr(25, row), row == 19 ? 0x0F : 0x08) << row;
    }
    EXPECT_EQ(s.text(19, 56, 56), " ");  // nothing beyond the 31 columns
    // The pointer waits at pixel 16, 16: the cell at column 3, row 3.
    EXPECT_EQ(s.machine().mouse.x, 16);
    EXPECT_EQ(s.machine().mouse.y, 16);
    EXPECT_TRUE(s.machine().mouse.visible());
    EXPECT_EQ(s.machine().cursor_shape, 0);
}

// One colour register gets values of its own before the run, so a match proves that pal was read
// from the hardware state. Entry 63 shows that the copy reaches beyond the first few colours.
TEST(Chooser, StartUpSavesThePaletteIntoPal) {
    Session s;
    s.machine().dac[7] = {1, 2, 3};
    start(s);
    EXPECT_EQ(vorn::pal[7][0], 1);
    EXPECT_EQ(vorn::pal[7][2], 3);
    EXPECT_EQ(vorn::pal[63][0], s.machine().dac[63].r);
}

// The script ends after Esc, so the run stops in the main menu with the message still on row 1.
// The clock reads exactly 200 because the chooser's delay is the only wait in this run.
TEST(Chooser, EscShowsBlockedForTwoHundredMillisecondsThenInterfaceOne) {
    Session s;
    s.key(27);
    EXPECT_EQ(start(s), kStopped);
    EXPECT_EQ(vorn::interface, 1);
    EXPECT_EQ(s.text(1, 1, 8), "BLOCKED!");  // INT3 is drawn over it without clearing
    EXPECT_EQ(s.attr(1, 1), 0x08);           // the colours of the chooser's last item
    EXPECT_EQ(s.now_ms(), 200u);
    EXPECT_TRUE(shows(s, "INT3", kMarkINT3));
    EXPECT_EQ(s.text(25, 74, 78), "Quit ");
}

// Button value 2 is pressed and then let go; the message tells this path from a plain choice of
// the first interface.
TEST(Chooser, RightButtonActsAsEsc) {
    Session s;
    s.buttons(2).buttons(0);
    start(s);
    EXPECT_EQ(vorn::interface, 1);
    EXPECT_EQ(s.text(1, 1, 8), "BLOCKED!");
}

// The menu returns 259 or 263 here, outside 1 to 4. The blank first row and a clock still at 0
// show that the cancel branch with its message and delay was not taken.
TEST(Chooser, AFunctionKeyTakesInterfaceOneWithoutAMessage) {
    for (int scan : {kScanF1, kScanF5}) {
        Session s;
        s.ext(scan);
        start(s);
        EXPECT_EQ(vorn::interface, 1);
        EXPECT_EQ(trimmed(s.text(1)), "");
        EXPECT_EQ(s.now_ms(), 0u);
        EXPECT_TRUE(shows(s, "INT3", kMarkINT3));
    }
}

// Column 40 lies inside the credits' 25 to 55, and row 21 is the third of the rows that start at
// 19.
TEST(Chooser, AClickOnACreditChoosesIt) {
    Session s;
    s.mouse_to(40, 21).buttons(1).buttons(0);
    start(s);
    EXPECT_EQ(vorn::interface, 3);
}

// What one interface should look like: its screen's marker and that marker's row, then the menu's
// row, start columns and attributes. An attribute is background times 16 plus foreground, so black
// on light grey is 0x70 and white on light grey 0x7F.
struct Look {
    int interface;
    const char* screen;
    int mark_row;
    int row;
    std::array<int, 8> cols;
    std::uint8_t off, on;
};

class MainMenu : public ::testing::TestWithParam<Look> {};

// The chooser starts on its first item, so interface 4 takes three Down presses before Enter. The
// expected items are spelled out here, apart from the table under test, and only the first may
// carry the highlight.
TEST_P(MainMenu, EachInterfaceHasItsScreenRowColumnsAndColours) {
    const Look& l = GetParam();
    Session s;
    for (int i = 1; i < l.interface; ++i) s.ext(kScanDown);
    s.key(13);
    EXPECT_EQ(start(s), kStopped);
    EXPECT_EQ(vorn::interface, l.interface);
    EXPECT_TRUE(shows(s, l.screen, l.mark_row));
    const char* items[] = {"Vorn Stuff", "Articles", "Reviews", "Interviews",
                           "Captures",   "Lit.",     "Stories", "Quit "};
    for (int n = 0; n < 8; ++n) {
        const int len = int(std::strlen(items[n]));
        EXPECT_EQ(s.text(l.row, l.cols[n], l.cols[n] + len - 1), items[n]) << n;
        EXPECT_EQ(s.attr(l.cols[n], l.row), n == 0 ? l.on : l.off) << n;
    }
}

// The expected values are kept by hand and must change with kMainScreens. The screen names do not
// run parallel to the numbers: interface 2 expects INT1.
INSTANTIATE_TEST_SUITE_P(
    Interfaces, MainMenu,
    ::testing::Values(Look{1, "INT3", kMarkINT3, 25, {3, 15, 26, 35, 48, 58, 64, 74}, 0x08, 0x0F},
                      Look{2, "INT1", kMarkINT1, 1, {4, 16, 26, 35, 48, 58, 64, 74}, 0x70, 0x7F},
                      Look{3, "INT2", kMarkINT2, 24, {4, 16, 26, 35, 48, 58, 64, 74}, 0x08, 0x0F},
                      Look{4, "INT4", kMarkINT4, 24, {4, 16, 26, 35, 46, 56, 61, 70}, 0x08, 0x0F}),
    [](const auto& p) { return "Interface" + std::to_string(p.param.interface); });

// Two presses of Right put the highlight on item 3 before F2, so a bar kept by mistake would show
// at column 26 of the new screen. A count of 8 items, not 16, shows that the menu was emptied
// before it was filled again.
TEST(MainLoop, F2ChoosesAgainAndTheHighlightIsBackOnItemOne) {
    Session s;
    s.key(13).ext(kScanRight).ext(kScanRight).ext(kScanF2);
    s.ext(kScanDown).ext(kScanDown).ext(kScanDown).key(13);
    EXPECT_EQ(start(s), kStopped);
    EXPECT_EQ(vorn::interface, 4);
    EXPECT_TRUE(shows(s, "INT4", kMarkINT4));
    EXPECT_EQ(s.text(24, 46, 53), "Captures");
    EXPECT_EQ(s.attr(4, 24), 0x0F);
    EXPECT_EQ(s.attr(26, 24), 0x08);
    EXPECT_EQ(vorn::Main.items, 8);
    EXPECT_EQ(vorn::Main.bar, 1);
}

// The step given to then looks at the screen between F1 and the next key, while help is still
// waiting. Afterwards both markers are visible, as they sit in different places and the redraw
// does not clear.
TEST(MainLoop, F1ShowsHelpOnACleanScreenAndAnyKeyReturns) {
    Session s;
    s.key(13).ext(kScanF1).then([](Session& t) {
        EXPECT_TRUE(shows(t, "HELP", kMarkHELP));
        EXPECT_FALSE(shows(t, "INT3", kMarkINT3));
        EXPECT_EQ(trimmed(t.text(25)), "");  // the menu is gone
    });
    s.key('x');
    EXPECT_EQ(start(s), kStopped);
    // The main screen is drawn over the help screen, not on a cleared one.
    EXPECT_TRUE(shows(s, "HELP", kMarkHELP));
    EXPECT_TRUE(shows(s, "INT3", kMarkINT3));
    EXPECT_EQ(s.text(25, 3, 12), "Vorn Stuff");
}

// Right moves the bar to item 2 first, so the later checks can tell a simple redraw from a menu
// that was built anew, which would be back on item 1.
TEST(MainLoop, F3ToF5OnlyRedrawTheMainScreen) {
    Session s;
    s.key(13).ext(kScanRight).ext(kScanF3).ext(kScanF4).ext(kScanF5);
    EXPECT_EQ(start(s), kStopped);
    EXPECT_TRUE(shows(s, "INT3", kMarkINT3));
    EXPECT_FALSE(shows(s, "HELP", kMarkHELP));
    // Still in the main menu: a chooser or help screen would have cleared row 25.
    EXPECT_EQ(vorn::Main.bar, 2);
    EXPECT_EQ(s.attr(15, 25), 0x0F);
    EXPECT_TRUE(s.commands().empty());
}

// Shared by every way out of the main menu. The machine counts the cursor from 0, so gotoxy(1, 24)
// shows up as 0 and 23. The low four bits of the text attribute hold the foreground, 7 being light
// grey.
void expect_closing(Session& s, int status) {
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(shows(s, "CLOSE", kMarkCLOSE));
    EXPECT_FALSE(shows(s, "INT3", kMarkINT3));  // on a cleared screen
    EXPECT_EQ(s.machine().cursor_x, 0);
    EXPECT_EQ(s.machine().cursor_y, 23);
    EXPECT_EQ(s.machine().cursor_shape, 2);
    EXPECT_EQ(s.machine().text_attr & 0x0F, 7);
}

// Seven presses of Right lead from item 1 to item 8, Quit.
TEST(Closing, QuitLeavesTheClosingScreenStanding) {
    Session s;
    s.key(13);
    for (int i = 0; i < 7; ++i) s.ext(kScanRight);
    s.key(13);
    expect_closing(s, start(s));
}

// The first key accepts interface 1 in the chooser; Esc then reaches the main menu, where it ends
// the program with no message.
TEST(Closing, EscInTheMainMenu) {
    Session s;
    s.key(13).key(27);
    expect_closing(s, start(s));
}

// The release comes five milliseconds after the press, and the last check shows that it had been
// taken in by the time the program ended.
TEST(Closing, RightButtonInTheMainMenuAfterRelease) {
    Session s;
    s.key(13).buttons(2).advance(5).buttons(0);
    expect_closing(s, start(s));
    EXPECT_EQ(s.machine().mouse.buttons, 0);
}

// Quit with its blank starts at column 74 on interface 1 and is five columns wide, so 78 is the
// last column that still belongs to it.
TEST(Closing, AClickOnTheTrailingBlankOfQuit) {
    Session s;
    s.key(13).mouse_to(78, 25).buttons(1);
    expect_closing(s, start(s));
}

// Takes the same keys as the Esc case with no mouse present, so chooser, main menu and closing
// screen all have to work by keyboard alone.
TEST(Closing, WithoutAMouse) {
    Session s({.mouse = false});
    s.key(13).key(27);
    expect_closing(s, start(s));
    EXPECT_EQ(vorn::mouseavail, 0);
}

}  // namespace
