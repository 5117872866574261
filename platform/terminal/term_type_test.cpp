/*
 * Runs a table of TERM values through the family check, with near misses such as "stx" and
 * "xtermish" beside the accepted names, then covers the unset variable and the message on their
 * own.
 */
#include "term_type.h"

#include <gtest/gtest.h>

namespace dos::terminal {
namespace {

// The term must not be null: the name generator below walks it as a string, which is why the unset
// case has a test of its own.
struct TermCase {
    const char* term;
    bool ansi;
};

class TermType : public testing::TestWithParam<TermCase> {};

TEST_P(TermType, AnsiFamiliesAreTakenTheRestRefused) {
    EXPECT_EQ(speaks_ansi(GetParam().term), GetParam().ansi) << GetParam().term;
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, TermType,
    testing::Values(TermCase{"xterm", true}, TermCase{"xterm-256color", true},
                    TermCase{"screen.xterm-256color", true}, TermCase{"tmux-256color", true},
                    TermCase{"rxvt-unicode-256color", true}, TermCase{"linux", true},
                    TermCase{"vt100", true}, TermCase{"xterm-kitty", true},
                    TermCase{"st-256color", true}, TermCase{"dumb", false},
                    TermCase{"unknown", false}, TermCase{"", false}, TermCase{"vt52", false},
                    TermCase{"stx", false}, TermCase{"xtermish", false},
                    TermCase{"adm3a", false}),
    [](const auto& p) {
        // Test names allow no dashes or dots and may not be empty, so "screen.xterm-256color"
        // becomes "screen_xterm_256color" and the empty value "Empty". Two terms differing only in
        // punctuation would collide.
        std::string name;
        for (const char* c = p.param.term; *c; ++c) name += std::isalnum(*c) ? *c : '_';
        return name.empty() ? std::string("Empty") : name;
    });

TEST(TermType, UnsetIsRefusedAndTheMessageSaysWhatTermWas) {
    EXPECT_FALSE(speaks_ansi(nullptr));
    EXPECT_NE(needs_ansi_message(nullptr).find("TERM is not set"), std::string::npos);
    EXPECT_NE(needs_ansi_message("dumb").find("needs an ANSI terminal (TERM is \"dumb\")"),
              std::string::npos);
}

}  // namespace
}  // namespace dos::terminal
