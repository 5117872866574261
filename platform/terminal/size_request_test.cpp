#include "size_request.h"

#include <gtest/gtest.h>

namespace dos::terminal {
namespace {

TEST(SizeRequest, AsksOnceForEachSizeNeededNeverSmaller) {
    SizeRequest r;
    EXPECT_EQ(r.update(80, 25, 80, 25), "");            // fits: nothing to ask
    EXPECT_EQ(r.update(100, 24, 80, 25), "\x1b[8;25;100t");  // wider already: keeps its width
    EXPECT_EQ(r.update(100, 24, 80, 25), "");           // ignored, as tmux does: not asked again
    EXPECT_EQ(r.update(90, 20, 80, 25), "");            // the user's resize: not fought
    EXPECT_EQ(r.update(90, 20, 80, 50), "\x1b[8;50;90t");  // a taller mode needs more
    EXPECT_EQ(r.give_back_cols(), 0);                   // nothing was taken, nothing to give back
}

struct GiveBackCase {
    const char* name;
    int cols, rows;  // the terminal's size after the request for 80x25 from 80x24
    int give_cols, give_rows;
};

class GiveBack : public testing::TestWithParam<GiveBackCase> {};

TEST_P(GiveBack, OnlyWhenTheTerminalTookTheRequestAndStayedSo) {
    SizeRequest r;
    ASSERT_EQ(r.update(80, 24, 80, 25), "\x1b[8;25;80t");
    r.update(GetParam().cols, GetParam().rows, 80, 25);
    EXPECT_EQ(r.give_back_cols(), GetParam().give_cols);
    EXPECT_EQ(r.give_back_rows(), GetParam().give_rows);
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, GiveBack,
    testing::Values(GiveBackCase{"Took", 80, 25, 80, 24}, GiveBackCase{"Ignored", 80, 24, 0, 0},
                    GiveBackCase{"UserResizedSince", 120, 40, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SizeTitle, SaysTheSizeNeededOnlyWhenTooSmall) {
    EXPECT_EQ(size_title(80, 24, 80, 25), "Please enlarge the terminal to 80x25 (it is 80x24)");
    EXPECT_EQ(size_title(80, 25, 80, 25), "");
    EXPECT_EQ(size_title(200, 60, 80, 50), "");
}

}  // namespace
}  // namespace dos::terminal
