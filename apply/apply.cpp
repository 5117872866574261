// Start-up, the choice menu, the slide-in and the exit handler.
#include "apply/apply.h"

#include <algorithm>

#include "apply_screens.h"
#include "platform/dos.h"

using namespace dos;

namespace apply {

unsigned char savedscreen[4000];

namespace {

// Exactly the menu window's width, so each item leaves the cursor at the next window row.
const char* const kItems[3] = {
    "\xFA\xFA\xFA\xFA\xFA"
    "Apply as a Member"
    "\xFA\xFA\xFA\xFA\xFA\xFA",
    "\xFA\xFA\xFA\xFA\xFA"
    "Apply as a Courier"
    "\xFA\xFA\xFA\xFA\xFA",
    "\xFA\xFA\xFA\xFA"
    "Apply as a Dist Site"
    "\xFA\xFA\xFA\xFA",
};

bool appfileexists() {
    return dos::access("vorn.app", 0) == 0;
}

constexpr long kPage = 25 * 82;

// A finished application is a form's page after the common questions' page. A run broken off
// before one leaves less (nothing, the common page, a torn page).
bool holdsapplication(const char* name) {
    return dos::filesize(name) >= 2 * kPage;
}

// A "vorn.app" from an earlier run may not have been sent yet: keep it as "vorn.bak" rather
// than deleting it. One that holds no application must not cost the one kept before it, so it
// goes instead. If it cannot be moved it stays and counts as this run's file.
void keepoldapplication() {
    if (!appfileexists()) return;
    if (!holdsapplication("vorn.app") && holdsapplication("vorn.bak")) {
        dos::unlink("vorn.app");
        return;
    }
    dos::unlink("vorn.bak");
    dos::rename("vorn.app", "vorn.bak");
}

void runapplication(int selection) {
    switch (selection) {
        case 1:
            puttext(1, 1, 80, 25, INFO);
            readkey();  // the whole key: an arrow's scan code must not land in the form
            if (!appfileexists()) commonform();
            memberform();
            break;
        case 2:
            if (!appfileexists()) commonform();
            courierform();
            break;
        default:
            if (!appfileexists()) commonform();
            distform();
            break;
    }
}

}  // namespace

int readkey() {
    int c = getch();
    if (c == 0) c = 200 + getch();
    return c;
}

void slidescreen(const unsigned char* block) {
    window(1, 1, 80, 25);
    clrscr();
    for (int top = -25; top <= 1; ++top) {
        // block row r lands on screen row top + r - 1; only rows 1..25 of the screen are drawn
        const int first = std::max(1, 2 - top);
        const int last = std::min(25, 26 - top);
        if (first <= last)
            puttext(1, top + first - 1, 80, top + last - 1, block + (first - 1) * 160);
        delay(10);
    }
    gotoxy(1, 25);
    textcolor(WHITE);
}

void restorescreen() {
    slidescreen(savedscreen);
}

std::int16_t choicemenu() {
    puttext(1, 1, 80, 25, CHOICE);
    window(1, 25, 80, 25);
    textcolor(DARKGRAY);
    textbackground(BLACK);
    cprintf("-= Press ESC to Exit =-");
    window(1, 1, 80, 25);
    int selection = 1;
    for (;;) {
        window(26, 16, 53, 19);
        clrscr();
        textcolor(LIGHTGRAY);
        for (int i = 1; i <= 3; ++i) {
            textbackground(i == selection ? BLUE : BLACK);
            cprintf("%s", kItems[i - 1]);
        }
        textbackground(BLACK);
        switch (readkey()) {
            case kEsc:
                return 1;
            case kUp:
                selection = selection == 1 ? 3 : selection - 1;
                break;
            case kDown:
                selection = selection == 3 ? 1 : selection + 1;
                break;
            case kEnter:
                runapplication(selection);
                return 0;
            default:
                break;
        }
    }
}

int apply_main(int, char**) {
    // A second form in the same folder would set the first one's file aside under it and mix
    // pages into it: it touches nothing and says why.
    if (dos::lockfolder() != 0) {
        textcolor(RED);
        cprintf("Error:  Another APPLY is running in this folder.");
        cprintf("\r\nFinish that one first.");
        return 10;
    }
    dos::atexit(restorescreen);
    keepoldapplication();
    gettext(1, 1, 80, 25, savedscreen);
    _setcursortype(_NOCURSOR);
    while (choicemenu() != 1) {
    }
    puttext(1, 1, 80, 25, FINAL);
    readkey();
    _setcursortype(_NORMALCURSOR);
    return 0;
}

}  // namespace apply
