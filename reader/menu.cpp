/*
 * Shows text items at fixed cells and lets a key or a mouse button pick one. Both public runs
 * share one loop: draw the items, poll the mouse until a key waits, act on the key, draw again.
 * The highlight lives in the object, so it carries over to the next run until the menu is reset.
 * The mouse is looked at only when mouseavail is 1, so the driver has to be checked before a menu
 * runs.
 */
#include "reader/menu.h"

#include <cstring>

#include "platform/dos.h"
#include "reader/keys.h"
#include "reader/mag.h"
#include "reader/mouse.h"

using namespace dos;

namespace vorn {

Menu::Menu(int fg1, int bg1, int fg2, int bg2) : names{}, x{}, y{} {
    Setcolors(fg1, bg1, fg2, bg2);
    items = 0;
    bar = 1;
}

void Menu::Setcolors(int fg1, int bg1, int fg2, int bg2) {
    offfg = static_cast<std::int16_t>(fg1);
    offbg = static_cast<std::int16_t>(bg1);
    onfg = static_cast<std::int16_t>(fg2);
    onbg = static_cast<std::int16_t>(bg2);
}

void Menu::Reset() {
    items = 0;
    bar = 1;
}

void Menu::AddString(int ax, int ay, const char* text) {
    // Items count from 1, so slot 49 is the last one that exists.
    if (items >= kSlots - 1) return;
    ++items;
    x[items] = static_cast<std::int16_t>(ax);
    y[items] = static_cast<std::int16_t>(ay);
    std::size_t n = text ? std::strlen(text) : 0;
    if (n > kSlots - 1) n = kSlots - 1;
    if (n > 0) std::memcpy(names[items], text, n);
    names[items][n] = '\0';
}

void Menu::DispItems() {
    // A pointer left visible while cells change under it would be restored over them.
    if (mouseavail == 1) hidemouse();
    for (int n = 1; n <= items; ++n) {
        gotoxy(x[n], y[n]);
        if (n == bar) {
            textbackground(onbg);
            textcolor(onfg);
        } else {
            textbackground(offbg);
            textcolor(offfg);
        }
        cprintf("%s", names[n]);
    }
    if (mouseavail == 1) showmouse();
}

std::int16_t Menu::CheckMouse() {
    int Y = 0;
    int X = 0;
    int Button = 0;
    mousepos(&Y, &X, &Button);
    gotoxy(1, 1);
    // Pixels become cells counted from 1, eight pixels each: 80 gives (80 >> 3) + 1 = 11.
    X = (X >> 3) + 1;
    Y = (Y >> 3) + 1;
    if (Button == 0) return -2;
    if (Button == 2) {
        // Without the wait, a button still held would also cancel the next menu at its first poll.
        mouse_release();
        return -1;
    }
    for (int n = 1; n <= items; ++n) {
        // The last cell is inclusive: "Quit " at 74 ends at 74 + 5 - 1 = 78. An empty text ends
        // before it starts and cannot be hit.
        const int last = x[n] + static_cast<int>(std::strlen(names[n])) - 1;
        if (y[n] == Y && x[n] <= X && X <= last && Button == 1) return static_cast<std::int16_t>(n);
    }
    return -2;
}

std::int16_t Menu::Execute() {
    return Run(true);
}

std::int16_t Menu::ExecuteLR() {
    return Run(false);
}

std::int16_t Menu::Run(bool vertical) {
    _setcursortype(_NOCURSOR);
    if (mouseavail == 1) showmouse();
    for (;;) {
        DispItems();
        while (!kbhit()) {
            keyhook();
            if (mouseavail == 1) {
                const std::int16_t r = CheckMouse();
                if (r != -2) return r;
            }
        }
        const int key = readkey();
        switch (key) {
            case kEnter:
                return bar;
            case kEsc:
                return -1;
            case kF1:
            case kF2:
            case kF3:
            case kF4:
            case kF5:
                return static_cast<std::int16_t>(key);
            default:
                break;
        }
        const int back = vertical ? kUp : kLeft;
        const int on = vertical ? kDown : kRight;
        if (key == back && bar > 1) --bar;
        if (key == on && bar < items) ++bar;
        if (vertical && key == kPgUp) bar = 1;
        // An empty menu would otherwise take the highlight to the unused slot 0.
        if (vertical && key == kPgDn && items > 0) bar = items;
    }
}

}  // namespace vorn
