// The interface chooser and what each interface's main screen looks like.
#include <array>
#include <string>

#include "platform/dos.h"
#include "reader/credits.h"
#include "reader/mag.h"
#include "reader/mouse.h"
#include "reader/screen_data.h"
#include "reader/uncrunch.h"

using namespace dos;

namespace vorn {

namespace {

// One row per interface: the crunched screen with its byte length, then where and in which colours
// the main menu is laid over it. All eight items share one row, and columns holds the 1-based
// start of each, in the order of kMainItems.
struct MainScreen {
    const unsigned char* data;
    int length;
    int row;
    std::array<int, 8> columns;
    int offfg, offbg, onfg, onbg;
};

// The screens do not follow the interface numbers: interface 1 draws INT3, 2 INT1, 3 INT2.
const MainScreen kMainScreens[4] = {
    {INT3, sizeof INT3, 25, {3, 15, 26, 35, 48, 58, 64, 74}, DARKGRAY, BLACK, WHITE, BLACK},
    {INT1, sizeof INT1, 1, {4, 16, 26, 35, 48, 58, 64, 74}, BLACK, LIGHTGRAY, WHITE, LIGHTGRAY},
    {INT2, sizeof INT2, 24, {4, 16, 26, 35, 48, 58, 64, 74}, DARKGRAY, BLACK, WHITE, BLACK},
    {INT4, sizeof INT4, 24, {4, 16, 26, 35, 46, 56, 61, 70}, DARKGRAY, BLACK, WHITE, BLACK},
};

// Position decides meaning: item n comes back from the menu as n + 1, which the main loop uses to
// pick a section, with 8 as the way out. The blank after Quit is part of the item, so it is drawn
// and can be clicked.
const char* const kMainItems[8] = {"Vorn Stuff", "Articles", "Reviews", "Interviews",
                                   "Captures",   "Lit.",     "Stories", "Quit "};


// Falls back to the first row for a value outside 1 to 4, such as the 0 held before a choice, so
// the index stays within 0 to 3.
const MainScreen& current() {
    const int i = interface >= 1 && interface <= 4 ? interface : 1;
    return kMainScreens[i - 1];
}

}  // namespace

// Draws over whatever is on the screen without clearing it, so cells the crunched picture leaves
// alone keep their old content.
void drawmainscreen() {
    const MainScreen& m = current();
    uncrunch(m.data, sc, m.length);
}

// Leaves two things ready for the main loop: interface within 1 to 4, and Main filled with the
// items, places and colours that fit that screen. It therefore has to run before the first
// Main.ExecuteLR, and again whenever the interface changes.
void selectinterface() {
    Menu select(DARKGRAY, BLACK, WHITE, BLACK);
    // The pointer stays hidden while the screen is cleared and redrawn, and is shown again once
    // the picture is in place.
    if (mouseavail) hidemouse();
    textbackground(BLACK);
    clrscr();
    uncrunch(INTSEL, sc, sizeof INTSEL);
    if (mouseavail) {
        movemouse(2, 2);
        showmouse();
    }
    // The credits take rows 19 to 22, and their order fixes the numbering: the third, on row 21,
    // gives interface 3.
    for (int n = 0; n < 4; ++n) select.AddString(25, 19 + n, kCredits[n]);
    interface = select.Execute();

    // Cancelling has to be told apart before the range check, since -1 would also fail that one
    // and the message would be lost.
    if (interface == -1) {
        // In whatever colours the chooser's last item left the console.
        clrscr();
        cprintf("BLOCKED!");
        delay(200);
        interface = 1;
    } else if (interface < 1 || interface > 4) {
        // Function keys come back from the menu as their key codes, F1 as 259 for instance, and
        // count as the first interface with no message.
        interface = 1;
    }

    const MainScreen& m = current();
    // Main outlives this call, so a second choice through F2 has to empty it first; otherwise the
    // new eight items would join the old ones.
    Main.Reset();
    Main.Setcolors(m.offfg, m.offbg, m.onfg, m.onbg);
    for (int n = 0; n < 8; ++n) Main.AddString(m.columns[n], m.row, kMainItems[n]);
}

}  // namespace vorn
