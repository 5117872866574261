/*
 * Runs events through an InputQueue into a real Machine and checks the mouse state and key buffer
 * after each delivery. Each deliver() stands for one poll by the program, so what a test expects
 * depends on how the events are split between calls.
 */
#include "input_queue.h"

#include <gtest/gtest.h>

namespace dos::web {
namespace {

using K = InputEvent::Kind;

class InputQueueTest : public ::testing::Test {
  protected:
    void SetUp() override { m.reset(); }
    bool deliver() { return q.deliver(m, broke); }
    Machine m;
    InputQueue q;
    bool broke = false;
};

TEST_F(InputQueueTest, QuickClickReachesTheProgramAsPressThenRelease) {
    q.push({K::Press, 10, 5, 0});
    q.push({K::Release, 10, 5, 0});
    q.push({K::Key, 'a', 0x1E});
    ASSERT_TRUE(deliver());
    EXPECT_EQ(m.mouse.buttons, 1);
    EXPECT_EQ(m.mouse.col(), 10);
    EXPECT_EQ(m.mouse.row(), 5);
    EXPECT_TRUE(m.keys.empty());  // behind the release, which waits for the next poll

    ASSERT_TRUE(deliver());
    EXPECT_EQ(m.mouse.buttons, 0);
    EXPECT_EQ(m.mouse.releases[0], 1);
    ASSERT_EQ(m.keys.size(), 1u);
    // The scan code 0x1E is the high byte and 'a', 0x61, the low one.
    EXPECT_EQ(m.keys.front(), 0x1E61);
    EXPECT_FALSE(deliver());
}

TEST_F(InputQueueTest, RightButtonIsTheSecondBit) {
    q.push({K::Press, 1, 1, 2});
    deliver();
    EXPECT_EQ(m.mouse.buttons, 2);
    q.push({K::Release, 1, 1, 2});
    deliver();
    EXPECT_EQ(m.mouse.releases[1], 1);
}

TEST_F(InputQueueTest, MotionIsRelativeOnceThePointerIsKnown) {
    q.push({K::Move, 30, 10});
    deliver();
    EXPECT_EQ(m.mouse.x, 29 * 8);  // the first report places it
    EXPECT_EQ(m.mouse.y, 9 * 8);

    m.mouse_move_to(320, 96);  // the program sets the position (service 4)
    q.push({K::Move, 32, 9});
    deliver();
    // From cell 30,10 to 32,9 is two columns right and one row up, so 16 and -8 are added to the
    // position the program set.
    EXPECT_EQ(m.mouse.x, 320 + 16);
    EXPECT_EQ(m.mouse.y, 96 - 8);

    q.forget_pointer();
    q.push({K::Move, 5, 5});
    deliver();
    // Measured from the last cell, x would be 336 - 27 * 8 = 120; taken as absolute it is 32,
    // column 5.
    EXPECT_EQ(m.mouse.col(), 5);
}

TEST_F(InputQueueTest, BreakEndsDeliveryAndLeavesTheRest) {
    q.push({K::Key, 'x', 0x2D});
    q.push({K::Break});
    q.push({K::Key, 'y', 0x15});
    EXPECT_TRUE(deliver());
    EXPECT_TRUE(broke);
    EXPECT_EQ(m.keys.size(), 1u);
    // 'y' came after the Break and is still queued.
    EXPECT_FALSE(q.empty());
}

}  // namespace
}  // namespace dos::web
