/*
 * Tests when a redraw is needed and what it shows: Watch's change detection, Pacer's frame limit,
 * the blink clock and the pointer's colours. The Watch cases run on a local Machine, while the
 * timing cases pass in plain numbers for the clock, so no test waits or depends on real time.
 */
#include "change.h"

#include <gtest/gtest.h>

#include <functional>

#include "frame.h"
#include "platform/machine.h"

namespace dos::present {
namespace {

struct ChangeCase {
    const char* what;
    std::function<void(Machine&)> change;
};

// Each case changes one thing, so a field left out of either take() or unchanged() fails under its
// own name.
class WatchSees : public testing::TestWithParam<ChangeCase> {};

TEST_P(WatchSees, AChangeAPersonCouldSee) {
    Machine m;
    Watch w;
    EXPECT_FALSE(w.unchanged(m));  // nothing taken yet
    w.take(m);
    EXPECT_TRUE(w.unchanged(m));
    GetParam().change(m);
    EXPECT_FALSE(w.unchanged(m));
    // A second take must absorb the change; otherwise one change would count as new for ever.
    w.take(m);
    EXPECT_TRUE(w.unchanged(m));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WatchSees,
    testing::Values(ChangeCase{"cell", [](Machine& m) { m.attr(80, 25) = 0x1F; }},
                    ChangeCase{"dac", [](Machine& m) { m.dac[255].b = 1; }},
                    ChangeCase{"cursor", [](Machine& m) { m.cursor_x = 5; }},
                    ChangeCase{"shape", [](Machine& m) { m.cursor_shape = 0; }},
                    ChangeCase{"pointer", [](Machine& m) { m.mouse.show_counter = 0; }},
                    ChangeCase{"output", [](Machine& m) { ++m.output_writes; }},
                    ChangeCase{"mode", [](Machine& m) { m.set_mode(64); }}),
    [](const testing::TestParamInfo<ChangeCase>& c) { return std::string(c.param.what); });

TEST(Watch, IgnoresVideoMemoryBeyondTheMode) {
    Machine m;
    Watch w;
    w.take(m);
    // Offset 4000 is the first byte past the 80x25 page of 2000 two-byte cells, so the comparison
    // must stop just before it.
    m.vram[80 * 25 * 2] = 'x';  // row 26 exists only in 80x50
    EXPECT_TRUE(w.unchanged(m));
}

TEST(Pacer, AtMostSixtyFramesASecond) {
    Pacer p;
    EXPECT_TRUE(p.due(5));
    int frames = 0;
    for (std::uint64_t us = 0; us < 1000000; us += 1000) {
        if (p.due(us)) {
            p.drawn(us);
            ++frames;
        }
    }
    // 16 ms gives 16000 * 60 = 960000, under the million, and 17 ms gives 1020000. Frames fall at
    // 0, 17, ... 986 ms, which makes 59.
    EXPECT_EQ(frames, 59);  // 1000 ms in steps of 1 ms: every 17th
    p.drawn(2000000);
    // 16666 * 60 = 999960 falls just short; one microsecond more gives 1000020.
    EXPECT_FALSE(p.due(2016666));
    EXPECT_TRUE(p.due(2016667));
}

TEST(Blink, ShowsForSixteenOfEveryThirtyTwoFramesAtSeventyASecond) {
    EXPECT_TRUE(blink_shown(0));
    // 228 * 70 / 1000 truncates to 15, and 229 gives 16, where the dark half begins.
    EXPECT_TRUE(blink_shown(228));   // frame 15
    EXPECT_FALSE(blink_shown(229));  // frame 16
    EXPECT_FALSE(blink_shown(457));
    EXPECT_TRUE(blink_shown(458));    // frame 32
    EXPECT_TRUE(cursor_shown(100));   // frame 7
    EXPECT_FALSE(cursor_shown(115));  // frame 8
}

TEST(Frame, ThePointerIsDrawnWithTheDriversDefaultMasks) {
    Machine m;
    m.ch(3, 2) = 'A';
    m.attr(3, 2) = 0xCE;  // blinking yellow on red
    m.attr(4, 2) = 0xCE;
    m.mouse.show_counter = 0;
    // Mouse positions are in pixels, 8 to a cell: 16 / 8 + 1 is column 3 and 8 / 8 + 1 is row 2.
    m.mouse_move_to(16, 8);
    Frame f = snapshot(m);
    EXPECT_EQ(f.pointer_col, 3);
    EXPECT_EQ(f.pointer_row, 2);
    EXPECT_EQ(shown_attribute(f, 3, 2), 0x31);  // AND 77h, XOR 77h: no blink, no bright
    EXPECT_EQ(shown_attribute(f, 4, 2), 0xCE);
    EXPECT_EQ(to_rgb8({42, 21, 63}), (Rgb8{170, 85, 255}));
}

}  // namespace
}  // namespace dos::present
