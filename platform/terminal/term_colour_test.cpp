/*
 * Checks the colour path from the widening of DAC values, through the palette match, to the final
 * packed value, and separately the choice of depth from the environment. The depth cases run
 * without touching the real environment: each carries its own variables in a map, which a small
 * lookup function presents in the way getenv would.
 */
#include "term_colour.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace dos::terminal {
namespace {

TEST(DacTo8Bit, EndsAndTheVgaLevels) {
    EXPECT_EQ(dac_to_8bit(0), 0);
    EXPECT_EQ(dac_to_8bit(63), 255);
    EXPECT_EQ(dac_to_8bit(42), 0xAA);       // the VGA's "on" level for colours 1..7
    EXPECT_EQ(dac_to_8bit(21), 0x55);       // and its half level
    EXPECT_EQ(dac_to_8bit(64 + 42), 0xAA);  // only six bits reach the DAC
}

TEST(NearestXterm256, CubeCornersAndGreys) {
    EXPECT_EQ(nearest_xterm256(0, 0, 0), 16);
    EXPECT_EQ(nearest_xterm256(255, 255, 255), 231);
    EXPECT_EQ(nearest_xterm256(255, 0, 0), 196);
    EXPECT_EQ(nearest_xterm256(0, 0, 0xAA), 16 + 3);           // VGA blue: cube level 175
    // Red 170 rounds to step 3, green 85 to step 1 and blue stays at 0, hence 3 * 36 + 1 * 6 above
    // the cube's base of 16.
    EXPECT_EQ(nearest_xterm256(0xAA, 0x55, 0), 16 + 108 + 6);  // VGA brown: 175, 95, 0
    EXPECT_EQ(nearest_xterm256(128, 128, 128), 244);           // grey ramp level 128
    // The squared distances are 3 * 2 * 2 = 12 to ramp level 168 and 3 * 5 * 5 = 75 to cube level
    // 175.
    EXPECT_EQ(nearest_xterm256(0xAA, 0xAA, 0xAA), 248);        // ramp 168 beats cube 175
    // Black and ramp level 8 are equally far here, 48 each, so this holds the rule that a grey
    // must be strictly nearer to replace the cube entry.
    EXPECT_EQ(nearest_xterm256(4, 4, 4), 16);                  // nearer black than ramp 8
}

// Sweeps 52 colours from pure green to a pinkish red, checking only the range of the index and not
// which entry is chosen.
TEST(NearestXterm256, NeverAThemedColour) {
    for (int v = 0; v < 256; v += 5) {
        int i = nearest_xterm256(std::uint8_t(v), std::uint8_t(255 - v), std::uint8_t(v / 2));
        EXPECT_GE(i, 16);
        EXPECT_LE(i, 255);
    }
}

TEST(TermColor, PacksOrPicksByDepth) {
    // DAC 63, 21 and 0 widen to FF, 55 and 00, packed with red in the highest byte.
    EXPECT_EQ(term_color(ColorDepth::TrueColor, 63, 21, 0), 0xFF5500u);
    EXPECT_EQ(term_color(ColorDepth::Palette256, 63, 0, 0), 196u);
}

struct EnvCase {
    const char* name;
    std::map<std::string, std::string> env;
    ColorDepth want;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EnvCase; a failure then prints the case's name instead of its raw bytes.
void PrintTo(const EnvCase& c, std::ostream* os) {
    *os << c.name;
}

class ColorDepthFromEnv : public testing::TestWithParam<EnvCase> {};

TEST_P(ColorDepthFromEnv, Detects) {
    const auto& env = GetParam().env;
    // A missing variable must come back as null, since the code under test takes any non-null TMUX
    // as present. The returned pointer stays valid because it points into the parameter's own map.
    auto lookup = [&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(detect_color_depth(lookup), GetParam().want);
}

// The two VTE cases lie on either side of the 3600 threshold, and the rxvt-xpm one shows that
// COLORTERM merely being set is not enough. The names become part of the test names, so they must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Environments, ColorDepthFromEnv,
    testing::Values(
        EnvCase{"Nothing", {}, ColorDepth::Palette256},
        EnvCase{"Xterm256", {{"TERM", "xterm-256color"}}, ColorDepth::Palette256},
        EnvCase{"LinuxConsole", {{"TERM", "linux"}}, ColorDepth::Palette256},
        EnvCase{"ColortermTruecolor",
                {{"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}},
                ColorDepth::TrueColor},
        EnvCase{"Colorterm24bit", {{"COLORTERM", "24bit"}}, ColorDepth::TrueColor},
        EnvCase{"ColortermOther", {{"COLORTERM", "rxvt-xpm"}}, ColorDepth::Palette256},
        EnvCase{"TermDirect", {{"TERM", "xterm-direct"}}, ColorDepth::TrueColor},
        EnvCase{"Kitty", {{"TERM", "xterm-kitty"}}, ColorDepth::TrueColor},
        EnvCase{"Tmux",
                {{"TERM", "screen"}, {"TMUX", "/tmp/tmux-0/default,1,0"}},
                ColorDepth::TrueColor},
        EnvCase{
            "NewVte", {{"TERM", "xterm-256color"}, {"VTE_VERSION", "6003"}}, ColorDepth::TrueColor},
        EnvCase{"OldVte", {{"TERM", "xterm"}, {"VTE_VERSION", "3405"}}, ColorDepth::Palette256},
        EnvCase{"AppleTerminal", {{"TERM_PROGRAM", "Apple_Terminal"}}, ColorDepth::Palette256},
        EnvCase{"Iterm", {{"TERM_PROGRAM", "iTerm.app"}}, ColorDepth::TrueColor}),
    [](const testing::TestParamInfo<EnvCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace dos::terminal
