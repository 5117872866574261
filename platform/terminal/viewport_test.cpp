/*
 * Tests the view's movement at two levels: follow_span alone from a table of numbers, then
 * Viewport fed with successive frames. The Viewport tests edit one cell buffer between calls and
 * pass it again, so they depend on follow keeping its own copy of the previous frame. Most use a
 * 25-row screen in 24 rows, where the first row can only be 0 or 1.
 */
#include "viewport.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/param_name.h"

namespace dos::terminal {
namespace {

struct SpanCase {
    int first, view, size, lo, hi;  // lo > hi: nothing changed
    int want;
    const char* what;
};

class FollowSpan : public testing::TestWithParam<SpanCase> {};

TEST_P(FollowSpan, MovesNoFurtherThanTheChangeNeeds) {
    const SpanCase& c = GetParam();
    EXPECT_EQ(follow_span(c.first, c.view, c.size, c.lo, c.hi), c.want);
}

// The case with lo 1 and hi 0 has an empty span, so only the last clamp acts: 5 is cut to 25 - 24
// = 1.
INSTANTIATE_TEST_SUITE_P(
    Viewport, FollowSpan,
    testing::Values(SpanCase{0, 24, 25, 24, 24, 1, "the last row changed: it comes into view"},
                    SpanCase{1, 24, 25, 3, 10, 1, "already in view: stays"},
                    SpanCase{1, 24, 25, 0, 0, 0, "the first row: back up"},
                    SpanCase{1, 24, 25, 0, 24, 1, "the whole screen: stays where it is"},
                    SpanCase{0, 10, 50, 20, 40, 20, "larger than the view, view outside it"},
                    SpanCase{25, 10, 50, 20, 40, 25, "larger, view inside it: stays"},
                    SpanCase{5, 24, 25, 1, 0, 1, "nothing changed: kept inside the screen"},
                    SpanCase{3, 80, 80, 70, 79, 0, "it fits: nothing to follow"}),
    [](const auto& p) { return test_names::camel(p.param.what); });

// The frame points into `cells`, which must outlive it. The column count is left at Frame's
// default, while put() and the buffer sizes count on 80.
present::Frame frame(std::vector<std::uint8_t>& cells, int rows) {
    present::Frame f;
    f.cells = cells.data();
    f.rows = rows;
    return f;
}

// Changes the character byte only; the attribute byte after it stays as it was.
void put(std::vector<std::uint8_t>& cells, int col, int row, char c) {
    cells[std::size_t(row * 80 + col) * 2] = std::uint8_t(c);
}

TEST(Viewport, AMenuOnTheLastRowShowsOnceItChanges) {
    std::vector<std::uint8_t> cells(80 * 25 * 2, ' ');
    Viewport v;
    v.follow(frame(cells, 25), 80, 24);
    EXPECT_EQ(v.first_row(), 0);  // a new screen shows from its top
    put(cells, 10, 24, '>');      // the highlight moves on row 25
    v.follow(frame(cells, 25), 80, 24);
    EXPECT_EQ(v.first_row(), 1);
    v.follow(frame(cells, 25), 80, 24);
    EXPECT_EQ(v.first_row(), 1);  // nothing changed: it stays
    put(cells, 10, 0, 'x');       // the top row changes
    v.follow(frame(cells, 25), 80, 24);
    EXPECT_EQ(v.first_row(), 0);
}

// A whole screen drawn, then its menu on the last row, in one frame: the rows written last show.
TEST(Viewport, AFrameChangingMoreThanShowsFollowsTheRowsWrittenLast) {
    std::vector<std::uint8_t> cells(80 * 25 * 2, ' ');
    Viewport v;
    v.follow(frame(cells, 25), 80, 24);
    for (int r = 0; r < 25; ++r) put(cells, 0, r, '#');
    // All 25 rows differ, one more than fits, so the written range 24 to 24 replaces them and the
    // view moves down to 1.
    v.follow(frame(cells, 25), 80, 24, 24, 24);
    EXPECT_EQ(v.first_row(), 1);
    for (int r = 0; r < 25; ++r) put(cells, 0, r, '=');
    v.follow(frame(cells, 25), 80, 24, 0, 0);  // a title written last on the top row
    EXPECT_EQ(v.first_row(), 0);
    Viewport first;
    // With no earlier frame the whole screen counts as changed, and the written row still narrows
    // it.
    first.follow(frame(cells, 25), 80, 24, 24, 24);  // a first frame: the same
    EXPECT_EQ(first.first_row(), 1);
}

TEST(Viewport, TheCursorMovingToARowBringsItIntoView) {
    std::vector<std::uint8_t> cells(80 * 25 * 2, ' ');
    Viewport v;
    present::Frame f = frame(cells, 25);
    v.follow(f, 60, 20);
    f.cursor_visible = true;
    f.cursor_x = 70;
    f.cursor_y = 22;
    v.follow(f, 60, 20);
    // The smallest moves that show the cursor: 70 - 60 + 1 = 11 columns and 22 - 20 + 1 = 3 rows.
    EXPECT_EQ(v.first_col(), 11);
    EXPECT_EQ(v.first_row(), 3);
}

TEST(Viewport, AModeChangeStartsFromTheTopAgain) {
    // Sized for 50 rows, so the same buffer serves both the 25-row and the 50-row frame.
    std::vector<std::uint8_t> cells(80 * 50 * 2, ' ');
    Viewport v;
    v.follow(frame(cells, 25), 80, 24);
    put(cells, 0, 24, '>');
    v.follow(frame(cells, 25), 80, 24);
    ASSERT_EQ(v.first_row(), 1);
    v.follow(frame(cells, 50), 80, 24);
    // The new row count resets the view to 0, and a change covering all 50 rows does not move it
    // from there.
    EXPECT_EQ(v.first_row(), 0);
}

}  // namespace
}  // namespace dos::terminal
