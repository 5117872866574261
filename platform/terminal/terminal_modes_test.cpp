/*
 * Checks the escape strings byte for byte, from tables of modes and expected output. One table
 * pairs what enter_bytes and leave_bytes give for the same modes, the other gives change_bytes a
 * before and an after. A last test feeds control characters through a title.
 */
#include "terminal_modes.h"

#include <gtest/gtest.h>

namespace dos::terminal {
namespace {

// Both expected strings belong to the same modes, so a sequence added to enter shows up beside the
// leave that has to undo it.
struct ModesCase {
    const char* name;
    TerminalModes modes;
    const char* enter;
    const char* leave;
};

class Modes : public testing::TestWithParam<ModesCase> {};

// What enter sets, leave undoes; the alternate screen is left after the colours are reset, so
// the user's own screen comes back clean, and the title pushed is the title popped.
TEST_P(Modes, LeaveUndoesWhatEnterSet) {
    EXPECT_EQ(enter_bytes(GetParam().modes), GetParam().enter);
    EXPECT_EQ(leave_bytes(GetParam().modes), GetParam().leave);
}

// Mouse reporting goes off in the reverse of the order it came on. SizeGivenBack leaves no trace
// in the enter string, since the size is only asked for on the way out. The lambda turns each name
// into part of the test's name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Terminal, Modes,
    testing::Values(
        ModesCase{"Plain", {}, "\x1b[?7l\x1b[?25l", "\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h"},
        ModesCase{"Mouse", {.mouse = true, .title = ""}, "\x1b[?7l\x1b[?25l\x1b[?1003h\x1b[?1006h",
                  "\x1b[?1006l\x1b[?1003l\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h"},
        ModesCase{"Alternate", {.alternate = true, .title = ""}, "\x1b[?1049h\x1b[?7l\x1b[?25l",
                  "\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h\x1b[?1049l"},
        ModesCase{"Title", {.title = "80x25"}, "\x1b[?7l\x1b[?25l\x1b[22;0t\x1b]0;80x25\x07",
                  "\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h\x1b[23;0t"},
        ModesCase{"SizeGivenBack",
                  {.give_back_cols = 80, .give_back_rows = 24, .title = ""},
                  "\x1b[?7l\x1b[?25l",
                  "\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h\x1b[8;24;80t"}),
    [](const auto& p) { return std::string(p.param.name); });

struct ChangeCase {
    const char* name;
    TerminalModes from, to;
    const char* bytes;
};

class Change : public testing::TestWithParam<ChangeCase> {};

TEST_P(Change, WritesOnlyWhatDiffers) {
    EXPECT_EQ(change_bytes(GetParam().from, GetParam().to), GetParam().bytes);
}

// The three title cases cover the stack: none to "a" pushes and sets, "a" to "b" only sets, "a" to
// none only pops.
INSTANTIATE_TEST_SUITE_P(
    Terminal, Change,
    testing::Values(ChangeCase{"Nothing", {.mouse = true, .title = ""}, {.mouse = true, .title = ""}, ""},
                    ChangeCase{"MouseOn", {}, {.mouse = true, .title = ""}, "\x1b[?1003h\x1b[?1006h"},
                    ChangeCase{"MouseOff", {.mouse = true, .title = ""}, {}, "\x1b[?1006l\x1b[?1003l"},
                    ChangeCase{"FirstTitlePushes", {}, {.title = "a"}, "\x1b[22;0t\x1b]0;a\x07"},
                    ChangeCase{"NextTitleOnlySets", {.title = "a"}, {.title = "b"}, "\x1b]0;b\x07"},
                    ChangeCase{"NoTitlePops", {.title = "a"}, {}, "\x1b[23;0t"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Title, ControlCharactersCannotEndItEarly) {
    // The BEL, ESC and newline are dropped while "]0;b" stays as plain text, so the one BEL left
    // is the terminator set_title adds.
    EXPECT_EQ(change_bytes({}, {.title = "a\x07\x1b]0;b\n"}), "\x1b[22;0t\x1b]0;a]0;b\x07");
}

}  // namespace
}  // namespace dos::terminal
