/*
 * Runs small console programs under a scripted session and checks their exit status, the screen
 * and what the session recorded. The expected values come from counting polls: a kbhit that finds
 * no key buffered takes one input event, after any plain steps before it.
 */
#include "headless.h"

#include <gtest/gtest.h>

#include "conio.h"
#include "dosio.h"
#include "int86.h"

namespace dos {
namespace {

int echo_keys_until_esc(int, char**) {
    for (int c; (c = getch()) != 27;) putch(c);
    return 5;
}

TEST(Headless, ScriptedKeysThenIdleHookThenStop) {
    headless::Session s;
    s.keys("hi");
    int idles = 0;
    s.on_idle([&](headless::Session& self) {
        ++idles;
        if (idles == 1) {
            EXPECT_EQ(self.text(1, 1, 2), "hi");  // the hook sees the screen as it stands
            // The waiting getch takes '!' and the next one takes 27, so the hook is not needed
            // again.
            self.key('!').key(27);
        }
    });
    EXPECT_EQ(s.run(echo_keys_until_esc, {}), 5);
    EXPECT_EQ(s.text(1, 1, 3), "hi!");
    EXPECT_EQ(idles, 1);
}

TEST(Headless, AnEmptyScriptStopsTheProgramInsteadOfHanging) {
    headless::Session s;
    EXPECT_EQ(s.run(echo_keys_until_esc, {}), headless::kStopped);
}

int polls_forever(int, char**) {
    for (;;) {
        REGS r{};
        r.x.ax = 3;
        int86(0x33, &r, &r);
        // The status carries the pointer's column: x 72 gives 72 / 8 + 1 = 10, so 110.
        if (r.x.bx == 1) return 100 + (r.x.cx / 8 + 1);
        if (kbhit()) return getch();
    }
}

TEST(Headless, MouseEventsAndStepsArriveOnePerPoll) {
    headless::Session s;
    int seen_at = -1;
    // The first kbhit takes the move; the second runs the step, then the press, which the next
    // service 3 call reports.
    s.mouse_to(10, 3).then([&](headless::Session& self) { seen_at = self.machine().mouse.col(); }).buttons(1);
    EXPECT_EQ(s.run(polls_forever, {}), 110);
    EXPECT_EQ(seen_at, 10);
}

TEST(Headless, VirtualClockAdvancesWithScriptAndDelay) {
    headless::Session s({.clock_hour = 23, .clock_minute = 59, .clock_second = 59});
    s.advance(1000);
    // This key test takes the advance, which brings no key; the session answers outside run() too.
    EXPECT_FALSE(kbhit());
    struct time t;
    gettime(&t);
    EXPECT_EQ(t.ti_hour, 0);  // midnight passed
    EXPECT_EQ(t.ti_min, 0);
}

int streams_for_a_second(int, char**) {
    for (int i = 0; i < 500; ++i) {  // slower than the console's pace, which adds nothing
        dos::printf("line %d\n", i);
        delay(2);
    }
    return 0;
}

TEST(Headless, FramesArePacedAtSixtyASecondOfVirtualTime) {
    headless::Session s;
    EXPECT_EQ(s.run(streams_for_a_second, {}), 0);
    EXPECT_EQ(s.now_ms(), 1000u);
    // Output comes every 2 ms, which need not meet the 16.7 ms between frames, hence a range.
    EXPECT_GE(s.frames(), 55);
    EXPECT_LE(s.frames(), 60);
}

int waits_for_a_key_showing(int, char**) {
    bool clock = false;
    for (int passes = 0; !kbhit(); ++passes) {
        // The clock is first read after the sixth key test, so the seventh is the first limited to
        // the next second.
        if (passes == 5) clock = true;
        if (clock) {
            struct time t;
            gettime(&t);
        }
    }
    return getch();
}

// A program polling an unchanging screen must let the front-end sleep: until input arrives, or
// until the clock's next second once it shows the time. A busy poll would spin the processor.
TEST(Headless, AWaitingProgramAsksForInputWithNoTimeout) {
    headless::Session s;
    std::vector<Wait> waits;
    // poll() stores the wait before it pumps the script, so the step sees the wait of the key test
    // that runs it. advance(0) then answers that test with no key and no time passed.
    for (int i = 0; i < 8; ++i) s.then([&](headless::Session& t) { waits.push_back(t.last_wait()); }).advance(0);
    s.key('k');
    EXPECT_EQ(s.run(waits_for_a_key_showing, {}), 'k');
    EXPECT_EQ(waits, (std::vector<Wait>{Wait::None, Wait::UntilInput, Wait::UntilInput,
                                        Wait::UntilInput, Wait::UntilInput, Wait::UntilInput,
                                        Wait::UntilNextSecond, Wait::UntilNextSecond}));
}

int counts_while_waiting(int, char**) {
    for (int n = 0; !kbhit(); ++n) {
        // The number changes on each pass, so the screen differs from what the last key test saw.
        gotoxy(1, 1);
        cprintf("%d", n);
    }
    return getch();
}

TEST(Headless, AProgramThatKeepsDrawingIsAnsweredAtOnce) {
    headless::Session s;
    std::vector<Wait> waits;
    for (int i = 0; i < 3; ++i) s.then([&](headless::Session& t) { waits.push_back(t.last_wait()); }).advance(0);
    s.key('k');
    EXPECT_EQ(s.run(counts_while_waiting, {}), 'k');
    EXPECT_EQ(waits, std::vector<Wait>(3, Wait::None));
}

}  // namespace
}  // namespace dos
