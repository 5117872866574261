#include "console_pace.h"

#include <gtest/gtest.h>

#include <string>

#include "conio.h"
#include "dosio.h"
#include "headless.h"

namespace dos {
namespace {

struct Writer {
    int lines;
    unsigned pause_ms;  // delay() after each line
    bool one_write;     // all lines in one printf
} writer;

int write_lines(int, char**) {
    clrscr();  // standard output goes through the ANSI driver once the console is in use
    if (writer.one_write) {
        std::string all;
        for (int i = 0; i < writer.lines; ++i) all += "line " + std::to_string(i) + "\n";
        dos::printf("%s", all.c_str());
        return 0;
    }
    for (int i = 0; i < writer.lines; ++i) {
        dos::printf("line %d\n", i);
        delay(writer.pause_ms);
    }
    return 0;
}

struct PaceCase {
    const char* name;
    Writer writer;
    bool pace_on;
    std::uint64_t min_ms, max_ms;  // virtual time the whole output took
};

class Pace : public testing::TestWithParam<PaceCase> {};

// About 600 lines a second: a pause of a line's time or more is kept exact and nothing is added;
// a shorter one or none waits for the console (all but the last frame's few milliseconds, which
// it draws while the program goes on).
TEST_P(Pace, OutputTakesTheConsolesTimeOrTheProgramsWhicheverIsLonger) {
    headless::Session s;
    s.machine().pace.on = GetParam().pace_on;
    writer = GetParam().writer;
    ASSERT_EQ(s.run(write_lines, {}), 0);
    EXPECT_GE(s.now_ms(), GetParam().min_ms);
    EXPECT_LE(s.now_ms(), GetParam().max_ms);
}

INSTANTIATE_TEST_SUITE_P(
    Console, Pace,
    testing::Values(PaceCase{"NoPause", {600, 0, false}, true, 975, 1020},
                    PaceCase{"OneWrite", {600, 0, true}, true, 975, 1020},
                    PaceCase{"ShortPauses", {600, 1, false}, true, 975, 1020},
                    PaceCase{"PausesOfTwoMs", {600, 2, false}, true, 1200, 1200},
                    PaceCase{"PausesOfTenMs", {100, 10, false}, true, 1000, 1000},
                    PaceCase{"FewLinesNoWait", {9, 0, false}, true, 0, 0},
                    PaceCase{"Off", {600, 0, false}, false, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Pace, OneLongWriteIsShownAFrameAtATime) {
    headless::Session s;
    writer = {100, 0, true};
    ASSERT_EQ(s.run(write_lines, {}), 0);
    EXPECT_GE(s.frames(), 5);  // a frame's worth at a time, shown at up to 60 frames a second
}

}  // namespace
}  // namespace dos
