/*
 * Checks the mouse services through int86, the way a program calls them, on a machine set up by a
 * headless session. The tests then look at the returned registers, at the machine's mouse state,
 * or at both.
 */
#include <gtest/gtest.h>

#include "headless.h"
#include "int86.h"

namespace dos {
namespace {

REGS call(int ax, int bx = 0, int cx = 0, int dx = 0) {
    REGS r{};
    r.x.ax = static_cast<std::uint16_t>(ax);
    r.x.bx = static_cast<std::uint16_t>(bx);
    r.x.cx = static_cast<std::uint16_t>(cx);
    r.x.dx = static_cast<std::uint16_t>(dx);
    // One struct serves as input and output: int86 works on a copy and stores it back at the end.
    int86(0x33, &r, &r);
    return r;
}

TEST(MouseDriver, ResetReportsTheButtonsHidesAndCentres) {
    headless::Session s;
    // Starts visible, so the hidden pointer below must come from service 0.
    s.machine().mouse.show_counter = 0;
    REGS r = call(0);
    EXPECT_EQ(r.x.ax, 0xFFFF);
    EXPECT_EQ(r.x.bx, 2);
    EXPECT_FALSE(s.machine().mouse.visible());
    r = call(3);
    EXPECT_EQ(r.x.cx, 320);
    EXPECT_EQ(r.x.dx, 100);
}

TEST(MouseDriver, NoDriverAnswersZero) {
    headless::Session s({.mouse = false});
    EXPECT_EQ(call(0).x.ax, 0);
}

TEST(MouseDriver, ShowAndHideCount) {
    headless::Session s;
    call(0);
    call(1);
    EXPECT_TRUE(s.machine().mouse.visible());
    call(1);  // never above the visible level
    call(2);
    EXPECT_FALSE(s.machine().mouse.visible());
    // From -1 the counter has gone to 0, stayed there and dropped to -1; this hide makes it -2,
    // and one show only brings it back to -1.
    call(2);
    call(1);
    EXPECT_FALSE(s.machine().mouse.visible());  // two hides need two shows
    call(1);
    EXPECT_TRUE(s.machine().mouse.visible());
}

TEST(MouseDriver, PositionButtonsAndSetPosition) {
    headless::Session s;
    call(0);
    call(4, 0, 40, 80);
    REGS r = call(3);
    EXPECT_EQ(r.x.cx, 40);
    EXPECT_EQ(r.x.dx, 80);
    // 40 / 8 + 1 is 6, and 80 / 8 + 1 is 11.
    EXPECT_EQ(s.machine().mouse.col(), 6);
    EXPECT_EQ(s.machine().mouse.row(), 11);
    call(4, 0, 5000, 5000);  // clamped to the screen
    r = call(3);
    EXPECT_EQ(r.x.cx, 639);
    EXPECT_EQ(r.x.dx, 199);
}

TEST(MouseDriver, ReleaseDataTakesTheNextEventAndCountsReleases) {
    headless::Session s;
    // Mask 2 is bit 1, the right button, which service 6 takes as number 1 in BX.
    s.machine().mouse_set_buttons(2);
    s.buttons(0);
    REGS r = call(6, 1);
    EXPECT_EQ(r.x.ax, 0);  // the release arrived with this call
    EXPECT_EQ(r.x.bx, 1);
    s.advance(1);
    EXPECT_EQ(call(6, 1).x.bx, 0) << "releases are counted once";
}

TEST(Interrupts, OthersSetCarry) {
    headless::Session s;
    REGS r{};
    r.x.ax = 0x4C00;
    int86(0x21, &r, &r);
    EXPECT_EQ(r.x.cflag, 1);
    EXPECT_EQ(r.x.ax, 0x4C00);
}

}  // namespace
}  // namespace dos
