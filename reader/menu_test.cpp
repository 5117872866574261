/*
 * Runs menus in a headless session against scripted keys and mouse events, then checks the return
 * value, the highlight and the drawn cells. The session takes a plain function as its program, so
 * the menu and its outcome pass through variables at file level: run() sets them, and run_menu()
 * uses them and stores the result. Events are queued before run() because the menu loops until a
 * key or a button ends it. A script therefore has to finish with something the menu returns on,
 * often Esc or Enter.
 */
#include "reader/menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "reader/mouse.h"
#include "reader/test_support.h"

namespace {

using namespace vorn::testing;
using dos::headless::Session;

// The program under test runs one menu; these carry it in and the outcome out.
vorn::Menu* menu = nullptr;
bool vertical = true;
int result = 0;
// The button mask at the moment the menu returned, which tells a return on the press from a return
// after the release.
int buttons_at_return = -1;

int run_menu(int, char**) {
    // The menu reads mouseavail and does not look for a driver, so the check comes first, in the
    // same session.
    vorn::mouseavail = static_cast<std::int16_t>(vorn::chk_mouse());
    result = vertical ? menu->Execute() : menu->ExecuteLR();
    buttons_at_return = dos::machine().mouse.buttons;
    return 0;
}

// Three is the longest text here; it covers columns 10 to 14 of row 7.
vorn::Menu four_items() {
    vorn::Menu m(8, 0, 15, 1);
    m.AddString(10, 5, "One");
    m.AddString(10, 6, "Two");
    m.AddString(10, 7, "Three");
    m.AddString(10, 8, "Four");
    return m;
}

int run(Session& s, vorn::Menu& m, bool is_vertical) {
    menu = &m;
    vertical = is_vertical;
    // No menu returns -99, so a run that never got as far as storing a result shows up in the
    // comparison.
    result = -99;
    return s.run(run_menu, {}, "menu.exe");
}

// One script for the four-item menu, with the value it returns and the item left highlighted.
struct KeyCase {
    const char* name;
    bool vertical;
    std::vector<int> scans;  // extended keys, then Enter unless a key returns first
    int result;
    int bar;
};

class MenuKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MenuKeys, MovesTheHighlightWithoutWrapping) {
    const KeyCase& c = GetParam();
    Session s({.mouse = false});
    for (int scan : c.scans) s.ext(scan);
    // Queued for each case. A function key returns earlier and leaves this Enter unread.
    s.key(13);
    vorn::Menu m = four_items();
    EXPECT_EQ(run(s, m, c.vertical), 0);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(m.bar, c.bar);
}

// Both ends are tried in both directions. DownOnLast, for example, goes from 1 to 4 with PgDn and
// stays at 4 on Down, so Enter returns 4; wrapping would return 1. The function keys return 259
// and up but leave the highlight where it was: F5Across moves to 2, then returns 263.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuKeys,
    ::testing::Values(
        KeyCase{"UpOnFirst", true, {kScanUp}, 1, 1},
        KeyCase{"DownTwice", true, {kScanDown, kScanDown}, 3, 3},
        KeyCase{"DownOnLast", true, {kScanPgDn, kScanDown}, 4, 4},
        KeyCase{"UpFromThird", true, {kScanDown, kScanDown, kScanUp}, 2, 2},
        KeyCase{"PgDnToLast", true, {kScanPgDn}, 4, 4},
        KeyCase{"PgUpToFirst", true, {kScanDown, kScanDown, kScanPgUp}, 1, 1},
        KeyCase{"LeftRightIgnoredVertically", true, {kScanRight, kScanLeft}, 1, 1},
        KeyCase{"HomeEndIgnored", true, {kScanEnd, kScanDown, kScanHome}, 2, 2},
        KeyCase{"LeftOnFirst", false, {kScanLeft}, 1, 1},
        KeyCase{"RightTwice", false, {kScanRight, kScanRight}, 3, 3},
        KeyCase{"RightOnLast", false, {kScanRight, kScanRight, kScanRight, kScanRight}, 4, 4},
        KeyCase{"LeftFromThird", false, {kScanRight, kScanRight, kScanLeft}, 2, 2},
        KeyCase{
            "UpDownPagesIgnoredAcross", false, {kScanDown, kScanPgDn, kScanUp, kScanPgUp}, 1, 1},
        KeyCase{"F1", true, {kScanF1}, 259, 1},
        KeyCase{"F5Across", false, {kScanRight, kScanF5}, 263, 2},
        KeyCase{"F3", false, {kScanF3}, 261, 1}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(Menu, EscReturnsMinusOneAndOtherKeysOnlyRedraw) {
    for (bool v : {true, false}) {
        Session s({.mouse = false});
        // Letters, a blank and backspace match no case in the menu's loop, so only the final Esc
        // ends the run.
        s.keys("ax ").key(8).key(27);
        vorn::Menu m = four_items();
        EXPECT_EQ(run(s, m, v), 0);
        EXPECT_EQ(result, -1);
        EXPECT_EQ(m.bar, 1);
    }
}

TEST(Menu, DrawsItemsInTheirColoursAndHidesTheCursor) {
    Session s({.mouse = false});
    // The callback stands between Down and Esc in the script, so it sees the screen as redrawn
    // with Two highlighted.
    s.ext(kScanDown).then([](Session& t) {
        EXPECT_EQ(t.text(6, 10, 12), "Two");
        EXPECT_EQ(t.attr(10, 6), 0x1F);  // highlighted: 15 on 1
        EXPECT_EQ(t.attr(10, 5), 0x08);  // the others: 8 on 0
        EXPECT_EQ(t.attr(14, 7), 0x08);
        EXPECT_EQ(t.machine().cursor_shape, 0);
    });
    s.key(27);
    vorn::Menu m = four_items();
    run(s, m, true);
}

// One menu object is used in two sessions. Down twice leaves the highlight on 3, Esc does not put
// it back, and Enter alone in the second session then returns 3.
TEST(Menu, KeepsItsHighlightBetweenRunsUntilReset) {
    vorn::Menu m = four_items();
    {
        Session s({.mouse = false});
        s.ext(kScanDown).ext(kScanDown).key(27);
        run(s, m, true);
    }
    {
        Session s({.mouse = false});
        s.key(13);
        run(s, m, true);
        EXPECT_EQ(result, 3);
    }
    m.Reset();
    EXPECT_EQ(m.bar, 1);
    EXPECT_EQ(m.items, 0);
}

struct HitCase {
    int col, row;
    int result;  // -1: no hit, then Esc
};

class MenuHitTest : public ::testing::TestWithParam<HitCase> {};

// "Quit " has a trailing blank, which counts: columns 74 to 78, not 79.
TEST_P(MenuHitTest, OnlyTheCellsOfTheItemText) {
    Session s;
    // Esc follows the click so that a miss also ends: a hit returns the item's number first, a
    // miss falls through to -1.
    s.mouse_to(GetParam().col, GetParam().row).buttons(1).key(27);
    vorn::Menu m(8, 0, 15, 0);
    m.AddString(64, 25, "Stories");
    m.AddString(74, 25, "Quit ");
    EXPECT_EQ(run(s, m, false), 0);
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(m.bar, 1);  // a click does not move the highlight
}

// Columns just inside and just outside each text. "Stories" has seven characters from column 64,
// so 70 is its last and 71 a miss; the row 24 case has a matching column but lies one row too
// high.
INSTANTIATE_TEST_SUITE_P(Edges, MenuHitTest,
                         ::testing::Values(HitCase{74, 25, 2}, HitCase{78, 25, 2},
                                           HitCase{79, 25, -1}, HitCase{73, 25, -1},
                                           HitCase{64, 25, 1}, HitCase{70, 25, 1},
                                           HitCase{71, 25, -1}, HitCase{75, 24, -1}),
                         [](const auto& p) {
                             return "Col" + std::to_string(p.param.col) + "Row" +
                                    std::to_string(p.param.row);
                         });

TEST(Menu, RightButtonReturnsOnlyAfterItIsReleased) {
    Session s;
    // The button stays down over two time steps before it is let go. An empty script at the end
    // shows that the menu waited through all of them.
    s.mouse_to(1, 1).buttons(2).advance(10).advance(10).buttons(0);
    vorn::Menu m = four_items();
    EXPECT_EQ(run(s, m, true), 0);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(buttons_at_return, 0);
    EXPECT_TRUE(s.script_empty());
}

TEST(Menu, BothButtonsTogetherAreIgnored) {
    Session s;
    // A mask of 3 equals neither 1 nor 2, so the poll reports nothing although the pointer stands
    // on Two, and Esc ends the run.
    s.mouse_to(10, 6).buttons(3).advance(1).key(27);
    vorn::Menu m = four_items();
    run(s, m, true);
    EXPECT_EQ(result, -1);
}

// Unlike the right button, a left click is returned at once; the mask is still 1 when the menu is
// left.
TEST(Menu, LeftClickIsReportedWhileTheButtonIsStillDown) {
    Session s;
    s.mouse_to(12, 7).buttons(1);
    vorn::Menu m = four_items();
    run(s, m, true);
    EXPECT_EQ(result, 3);
    EXPECT_EQ(buttons_at_return, 1);
}

TEST(Menu, ADriverWithoutButtonsNeverReportsAPress) {
    // The driver answers, so the menu polls it, but with a button count of 0 mousepos() reports no
    // press.
    Session s({.mouse = true, .mouse_buttons = 0});
    s.mouse_to(10, 5).buttons(1).advance(1).key(27);
    vorn::Menu m = four_items();
    run(s, m, true);
    EXPECT_EQ(result, -1);
}

TEST(Menu, WithoutAMouseClicksAreNotSeen) {
    Session s({.mouse = false});
    s.mouse_to(10, 5).buttons(1).advance(1).key(27);
    vorn::Menu m = four_items();
    run(s, m, true);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(vorn::mouseavail, 0);
}

// The expectations sit inside the program because the counter is set and read between two drawings
// of one session.
int display_only(int, char**) {
    vorn::mouseavail = static_cast<std::int16_t>(vorn::chk_mouse());
    auto& ms = dos::machine().mouse;
    ms.show_counter = -1;  // hidden: drawing must not make it visible
    menu->DispItems();
    EXPECT_EQ(ms.show_counter, -1);
    ms.show_counter = 0;  // visible: shown again afterwards
    menu->DispItems();
    EXPECT_EQ(ms.show_counter, 0);
    return 0;
}

// The pointer is hidden around the drawing: a hide before the show leaves a hidden pointer
// hidden, which a show alone would not.
TEST(Menu, HidesThePointerWhileItemsAreDrawn) {
    Session s;
    vorn::Menu m = four_items();
    menu = &m;
    s.run(display_only, {}, "menu.exe");
}

TEST(Menu, ExecuteShowsThePointer) {
    Session s;
    // The callback runs while the menu is waiting for input, which is when the pointer has to be
    // on screen.
    s.then([](Session& t) { EXPECT_TRUE(t.machine().mouse.visible()); }).key(27);
    vorn::Menu m = four_items();
    run(s, m, true);
}

TEST(Menu, AddStringKeepsWithinItsArrays) {
    vorn::Menu m(7, 0, 15, 1);
    const std::string longtext(120, 'x');
    // Sixty calls fill slots 1 to 49 and the last eleven are dropped. Each text of 120 characters
    // is cut to 49, which leaves the fiftieth byte for the terminator.
    for (int i = 0; i < 60; ++i) m.AddString(1, 1, longtext.c_str());
    EXPECT_EQ(m.items, 49);
    EXPECT_EQ(std::strlen(m.names[49]), 49u);
    m.Reset();
    // A null text still takes up a slot, as an empty string at the given place.
    m.AddString(3, 4, nullptr);
    EXPECT_EQ(m.items, 1);
    EXPECT_STREQ(m.names[1], "");
    EXPECT_EQ(m.x[1], 3);
    EXPECT_EQ(m.y[1], 4);
}

// Without items, PgDn must not take the highlight to 0.
TEST(Menu, PgDnInAnEmptyMenuKeepsTheHighlightOnOne) {
    Session s({.mouse = false});
    s.ext(kScanPgDn).key(13);
    vorn::Menu m(8, 0, 15, 1);
    run(s, m, true);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m.bar, 1);
}

TEST(Menu, ConstructorAndSetcolorsTakeTheNormalPairFirst) {
    vorn::Menu m(1, 2, 3, 4);
    EXPECT_EQ(m.offfg, 1);
    EXPECT_EQ(m.offbg, 2);
    EXPECT_EQ(m.onfg, 3);
    EXPECT_EQ(m.onbg, 4);
    EXPECT_EQ(m.bar, 1);
    EXPECT_EQ(m.items, 0);
    m.AddString(1, 1, "a");
    // New colours leave the items alone, so a filled menu can be recoloured between drawings.
    m.Setcolors(5, 6, 7, 0);
    EXPECT_EQ(m.offfg, 5);
    EXPECT_EQ(m.onbg, 0);
    EXPECT_EQ(m.items, 1);
}

}  // namespace
