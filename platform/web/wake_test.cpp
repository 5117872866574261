/*
 * Checks how long a waiting page may sleep and which half of the cursor and blink cycles a moment
 * falls in. next_wake_in takes the reasons the screen may change by itself and two clocks: cursor
 * and blink follow the first, whole seconds the second. phase_at works from the first clock alone.
 */
#include "wake.h"

#include <gtest/gtest.h>

namespace dos::web {
namespace {

TEST(Wake, NothingOnScreenChangesByItself) {
    // -1 stands for no wake at all; the front-end passes it on as a wait without a time limit.
    EXPECT_EQ(next_wake_in({false, false, false}, 1234.5, 99999.0), -1);
}

TEST(Wake, EarliestReasonWins) {
    struct Case {
        WakeReasons why;
        double now, wall, expected;
    } cases[] = {
        {{false, true, false}, 0, 0, kCursorFlipMs},
        {{false, true, false}, kCursorFlipMs * 3 + 10, 0, kCursorFlipMs - 10},
        {{true, false, false}, 5, 0, kBlinkFlipMs - 5},
        {{false, false, true}, 0, 12345.5, 654.5},
        {{false, false, true}, 0, 13000, 1000},  // just past a second: the next one
        {{true, true, true}, 0, 999.5, 0.5},
        {{true, true, false}, kCursorFlipMs + 1, 0, kCursorFlipMs - 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(next_wake_in(c.why, c.now, c.wall), c.expected, 1e-6)
            << "now " << c.now << " wall " << c.wall;
    }
}

TEST(Wake, PhasesFlipAtTheCardsFrameCounts) {
    EXPECT_TRUE(phase_at(0).cursor_on);
    EXPECT_TRUE(phase_at(0).blink_on);
    EXPECT_FALSE(phase_at(kCursorFlipMs + 1).cursor_on);
    EXPECT_TRUE(phase_at(kCursorFlipMs + 1).blink_on);
    EXPECT_FALSE(phase_at(kBlinkFlipMs + 1).blink_on);
    EXPECT_TRUE(phase_at(kBlinkFlipMs + 1).cursor_on);
    EXPECT_NEAR(kBlinkFlipMs * 2, 456.6, 0.1);  // about 2.2 blinks a second
}

}  // namespace
}  // namespace dos::web
