/*
 * Talks to the mouse driver through interrupt 33h, with one helper that loads the registers and
 * returns the answer. chk_mouse() goes first, as it stores the button count; while that is 0,
 * mousepos() and mouse_release() do not call the driver.
 */
#include "reader/mouse.h"

#include "platform/dos.h"

using namespace dos;

namespace vorn {

std::int16_t mouseavail = 0;
std::int16_t mouse = 0;

namespace {

constexpr int kMouseInterrupt = 0x33;

REGS call(std::uint16_t service, std::uint16_t cx = 0, std::uint16_t dx = 0) {
    REGS in{};
    REGS out{};
    in.x.ax = service;
    in.x.cx = cx;
    in.x.dx = dx;
    int86(kMouseInterrupt, &in, &out);
    return out;
}

}  // namespace

int chk_mouse() {
    const REGS out = call(0);
    if (out.x.ax == 0) return 0;
    mouse = static_cast<std::int16_t>(out.x.bx);
    return 1;
}

void showmouse() {
    call(1);
}

void hidemouse() {
    call(2);
}

void mousepos(int* row, int* col, int* button) {
    if (mouse == 0) {
        *row = -1;
        *col = -1;
        *button = 0;
        return;
    }
    const REGS out = call(3);
    *button = out.x.bx & 3;
    *col = static_cast<std::int16_t>(out.x.cx);
    *row = static_cast<std::int16_t>(out.x.dx);
}

void movemouse(int x, int y) {
    // Eight pixels a cell, counted from 0: x = 9 becomes pixel 72.
    call(4, static_cast<std::uint16_t>(8 * x), static_cast<std::uint16_t>(8 * y));
}

void mouse_release() {
    if (mouse == 0) return;
    // Service 6 returns the buttons now down in AX; this polls until left and right are both up.
    while ((call(6).x.ax & 3) != 0) {
    }
}

}  // namespace vorn
