// The console library's effects, as the three programs rely on them.
#include <gtest/gtest.h>

#include <vector>

#include "conio.h"
#include "dosio.h"
#include "headless.h"

namespace dos {
namespace {

using headless::Session;

TEST(Console, GotoxyIsWindowRelativeAndIgnoredOutside) {
    Session s;
    window(10, 5, 20, 8);
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
    gotoxy(3, 2);
    EXPECT_EQ(s.machine().cursor_x, 11);
    EXPECT_EQ(s.machine().cursor_y, 5);
    gotoxy(12, 1);  // outside the 11-column window
    gotoxy(0, 1);
    EXPECT_EQ(wherex(), 3);
    EXPECT_EQ(wherey(), 2);
    window(0, 1, 80, 25);  // does not fit: ignored
    EXPECT_EQ(s.machine().win_left, 10);
}

TEST(Console, CprintfWrapsAtTheWindowEdgeAndScrollsAtItsLastRow) {
    Session s;
    textbackground(BLUE);
    textcolor(YELLOW);
    window(1, 1, 80, 25);
    clrscr();
    window(5, 2, 8, 3);  // 4 x 2
    cprintf("abcdefg");
    EXPECT_EQ(s.text(2, 5, 8), "abcd");
    EXPECT_EQ(s.text(3, 5, 8), "efg ");
    EXPECT_EQ(s.attr(5, 2), 0x1E);
    cprintf("h");  // fills the window's last cell: the window scrolls, the cursor stays on its last row
    EXPECT_EQ(s.text(2, 5, 8), "efgh");
    EXPECT_EQ(s.text(3, 5, 8), "    ");
    EXPECT_EQ(wherey(), 2);
    EXPECT_EQ(s.text(1, 5, 8), "    ");  // outside the window nothing moved
}

TEST(Console, ControlCharactersMoveTheCursor) {
    Session s;
    cprintf("abc\bX");
    EXPECT_EQ(s.text(1, 1, 3), "abX");
    cprintf("\rZ");
    EXPECT_EQ(s.text(1, 1, 1), "Z");
    cprintf("\nQ");  // LF alone: next row, same column
    EXPECT_EQ(s.ch(2, 2), 'Q');
    cprintf("\a");
    EXPECT_EQ(s.beeps(), 1);
    gotoxy(1, 25);
    cprintf("last\n");  // LF on the window's last row scrolls the window
    EXPECT_EQ(s.text(24, 1, 4), "last");
}

TEST(Console, PuttextAndGettextUseScreenCoordinatesWhateverTheWindow) {
    Session s;
    window(30, 10, 40, 12);
    std::vector<std::uint8_t> block = {'A', 0x1F, 'B', 0x2E, 'C', 0x4F, 'D', 0x70};
    ASSERT_EQ(puttext(1, 1, 2, 2, block.data()), 1);
    EXPECT_EQ(s.text(1, 1, 2), "AB");
    EXPECT_EQ(s.text(2, 1, 2), "CD");
    EXPECT_EQ(s.attr(2, 2), 0x70);
    std::vector<std::uint8_t> back(8);
    ASSERT_EQ(gettext(1, 1, 2, 2, back.data()), 1);
    EXPECT_EQ(back, block);
    EXPECT_EQ(wherex(), 1);  // the cursor did not move
    EXPECT_EQ(puttext(79, 25, 81, 25, block.data()), 0);
    EXPECT_EQ(gettext(1, 25, 1, 26, back.data()), 0);
}

TEST(Console, TextmodeSetsRowsClearsAndResetsTheWindow) {
    Session s;
    cprintf("x");
    window(2, 2, 10, 10);
    textmode(C4350);
    EXPECT_EQ(s.machine().rows(), 50);
    EXPECT_EQ(s.machine().win_bottom, 50);
    EXPECT_EQ(s.ch(1, 1), ' ');
    std::vector<std::uint8_t> row(160);
    EXPECT_EQ(gettext(1, 50, 80, 50, row.data()), 1);
    textmode(C80);
    EXPECT_EQ(s.machine().rows(), 25);
    EXPECT_EQ(gettext(1, 50, 80, 50, row.data()), 0);
}

TEST(Console, ColoursAndCursorShape) {
    Session s;
    textattr(0x00);
    textcolor(WHITE);
    textbackground(CYAN);
    EXPECT_EQ(s.machine().text_attr, 0x3F);
    textcolor(RED + 128);
    EXPECT_EQ(s.machine().text_attr, 0xB4);
    _setcursortype(_NOCURSOR);
    EXPECT_FALSE(s.machine().cursor_visible());
    _setcursortype(_NORMALCURSOR);
    EXPECT_TRUE(s.machine().cursor_visible());
}

TEST(Console, KeysWaitUntilReadAndExtendedKeysReadTwice) {
    Session s;
    s.key('a').ext(72);
    EXPECT_TRUE(kbhit());  // the first key arrives with the first poll
    EXPECT_TRUE(kbhit());  // and stays waiting
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 0);
    EXPECT_TRUE(kbhit());  // the scan code is still to be read
    EXPECT_EQ(getch(), 72);
}

TEST(Console, DelayAdvancesTheClock) {
    Session s;
    delay(0);
    EXPECT_EQ(s.now_ms(), 0u);
    delay(250);
    EXPECT_EQ(s.now_ms(), 250u);
    struct time t;
    gettime(&t);
    EXPECT_EQ(t.ti_hour, 12);
    EXPECT_EQ(t.ti_sec, 0);
    EXPECT_EQ(t.ti_hund, 25);
}

TEST(Console, OutOfRangeCallsNeverWriteOutsideVideoMemory) {
    Session s;
    for (int v : {-1000, -1, 0, 1, 26, 51, 81, 1000}) {
        gotoxy(v, v);
        window(v, v, v + 5, v + 5);
        puttext(v, v, v, v, "xx");
        cprintf("%s", "edge");
    }
    EXPECT_GE(s.machine().cursor_x, 0);
    EXPECT_LT(s.machine().cursor_x, 80);
    EXPECT_LT(s.machine().cursor_y, 25);
}

TEST(StandardOutput, GoesToThePlainTerminalUntilTheConsoleIsUsedThenThroughTheDriver) {
    Session s;
    dos::printf("Get %s", "out");
    EXPECT_EQ(s.plain_stdout(), "Get out");
    clrscr();
    dos::printf("\x1b[1;31mred\nnext");
    EXPECT_EQ(s.text(1, 1, 3), "red");
    EXPECT_EQ(s.attr(1, 1), 0x0C);
    EXPECT_EQ(s.text(2, 1, 4), "next");  // LF went out as CR LF
    EXPECT_EQ(s.plain_stdout(), "Get out");
}

}  // namespace
}  // namespace dos
