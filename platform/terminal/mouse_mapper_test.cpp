#include "mouse_mapper.h"

#include <gtest/gtest.h>

namespace dos::terminal {
namespace {

using Kind = MouseEvent::Kind;

// The screen sits at column 10, row 3 of a larger terminal (0-based), as when centred.
class MouseMapperTest : public testing::Test {
  protected:
    void SetUp() override { m.reset(); }
    void report(Kind kind, int button, int col, int row) {
        mapper.apply(m, MouseEvent{kind, button, col, row}, 10, 3);
    }
    Machine m;
    MouseMapper mapper;
};

TEST_F(MouseMapperTest, ButtonEventsPutThePointerOnTheirCell) {
    report(Kind::Press, 0, 15, 8);  // screen cell 5,5
    EXPECT_EQ(m.mouse.col(), 5);
    EXPECT_EQ(m.mouse.row(), 5);
    EXPECT_EQ(m.mouse.x, 32);
    EXPECT_EQ(m.mouse.buttons, 1);
    report(Kind::Press, 2, 15, 8);
    EXPECT_EQ(m.mouse.buttons, 3);
    report(Kind::Release, 2, 20, 9);  // released one cell lower, five to the right
    EXPECT_EQ(m.mouse.buttons, 1);
    EXPECT_EQ(m.mouse.releases[1], 1);
    EXPECT_EQ(m.mouse.release_x[1], 72);
    EXPECT_EQ(m.mouse.release_y[1], 40);
    report(Kind::Release, 3, 20, 9);  // encodings without the button release them all
    EXPECT_EQ(m.mouse.buttons, 0);
    EXPECT_EQ(m.mouse.releases[0], 1);
}

TEST_F(MouseMapperTest, MotionMovesByTheTerminalsMotion) {
    report(Kind::Motion, 3, 15, 8);  // the first report can only say where
    EXPECT_EQ(m.mouse.x, 32);
    EXPECT_EQ(m.mouse.y, 32);
    m.mouse_move_to(100, 50);  // the program sets the position (service 4)
    report(Kind::Motion, 3, 17, 7);
    EXPECT_EQ(m.mouse.x, 116);
    EXPECT_EQ(m.mouse.y, 42);
    report(Kind::Motion, 3, 90, 7);  // far right: clamped to the screen
    EXPECT_EQ(m.mouse.x, 639);
    report(Kind::Wheel, 0, 1, 1);  // a row up, wherever it was reported; that is the pointer now
    EXPECT_EQ(m.mouse.x, 639);
    EXPECT_EQ(m.mouse.y, 34);
    report(Kind::Motion, 3, 2, 2);  // one cell right and down of the wheel's report
    EXPECT_EQ(m.mouse.x, 639);
    EXPECT_EQ(m.mouse.y, 42);

    mapper.forget();
    report(Kind::Motion, 3, 11, 4);  // cell 1,1 again
    EXPECT_EQ(m.mouse.x, 0);
    EXPECT_EQ(m.mouse.y, 0);
}

// A notch is a row of movement: up (SGR 64, button 0) and down (65, button 1); sideways (66, 67)
// moves nothing. The buttons stay as they are; the screen's edges hold the pointer.
TEST_F(MouseMapperTest, AWheelNotchMovesThePointerOneRow) {
    struct Notch {
        int button, from_y, to_y;
    };
    for (Notch n : {Notch{0, 80, 72}, Notch{1, 80, 88}, Notch{2, 80, 80}, Notch{3, 80, 80},
                    Notch{0, 3, 0}, Notch{1, 196, 199}}) {
        m.mouse_move_to(40, n.from_y);
        m.mouse_set_buttons(1);
        report(Kind::Wheel, n.button, 15, 8);
        EXPECT_EQ(m.mouse.y, n.to_y) << "button " << n.button << " from " << n.from_y;
        EXPECT_EQ(m.mouse.x, 40);
        EXPECT_EQ(m.mouse.buttons, 1);
    }
}

TEST_F(MouseMapperTest, MotionWithoutButtonEndsALostPress) {
    report(Kind::Press, 0, 15, 8);
    report(Kind::Motion, 0, 16, 8);  // dragging
    EXPECT_EQ(m.mouse.buttons, 1);
    report(Kind::Motion, 3, 17, 8);
    EXPECT_EQ(m.mouse.buttons, 0);
    EXPECT_EQ(m.mouse.releases[0], 1);
}

}  // namespace
}  // namespace dos::terminal
