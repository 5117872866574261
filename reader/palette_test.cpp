/*
 * Checks palette reads and writes against the emulated DAC of a headless session. Each test fills
 * the DAC with a known pattern, calls the routines and compares entries or the whole table. A
 * session is opened first in each test, before the machine's DAC is touched.
 */
#include "reader/palette.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/dos.h"
#include "platform/headless.h"

namespace {

char table[256][3];

dos::Rgb entry(int i) {
    return dos::machine().dac[static_cast<std::size_t>(i)];
}

// Values stay below 64, the range of a six-bit DAC component. The three formulas give an entry
// differing components, such as 1, 7 and 18 for entry 1, so swapped colours are noticed.
void fill_dac_with_a_pattern() {
    for (int i = 0; i < 256; ++i)
        dos::machine().dac[static_cast<std::size_t>(i)] = {
            static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>((i * 7) % 64),
            static_cast<std::uint8_t>((i * 13 + 5) % 64)};
}

TEST(Palette, ReadThenLoadLeavesTheDacUnchanged) {
    dos::headless::Session s;
    fill_dac_with_a_pattern();
    const auto before = dos::machine().dac;
    vorn::readpalette(0, 256, table);
    vorn::loadpalette(0, 256, table);
    EXPECT_EQ(std::memcmp(before.data(), dos::machine().dac.data(), sizeof before), 0);
    // Both routines turn interrupts off for each entry, so they must be on again at the end.
    EXPECT_TRUE(dos::interrupts_enabled());
}

TEST(Palette, ReadGivesEachEntryInRedGreenBlueOrder) {
    dos::headless::Session s;
    fill_dac_with_a_pattern();
    vorn::readpalette(0, 256, table);
    for (int i : {0, 1, 62, 200, 255}) {
        EXPECT_EQ(table[i][0], entry(i).r) << i;
        EXPECT_EQ(table[i][1], entry(i).g) << i;
        EXPECT_EQ(table[i][2], entry(i).b) << i;
    }
}

TEST(Palette, LoadWritesOnlyItsRange) {
    dos::headless::Session s;
    fill_dac_with_a_pattern();
    const auto before = dos::machine().dac;
    // The table is indexed by entry number, not from the start of the range: shade[20] goes to
    // entry 20. The rest is 0, while the pattern has red 19 in entry 19 and blue 35 in entry 22,
    // so a write just outside the range would show.
    char shade[256][3] = {};
    shade[20][0] = 63, shade[20][1] = 1, shade[20][2] = 33;
    shade[21][0] = 2, shade[21][1] = 62, shade[21][2] = 0;
    vorn::loadpalette(20, 2, shade);
    EXPECT_EQ(entry(20).r, 63);
    EXPECT_EQ(entry(20).g, 1);
    EXPECT_EQ(entry(20).b, 33);
    EXPECT_EQ(entry(21).g, 62);
    EXPECT_EQ(entry(19).r, before[19].r);
    EXPECT_EQ(entry(22).b, before[22].b);
}

struct Range {
    const char* name;
    int start, number;
};

class PaletteOutOfRange : public ::testing::TestWithParam<Range> {};

// 250 + 10 runs past entry 255: nothing at all is written, not even 250..255.
TEST_P(PaletteOutOfRange, DoesNothing) {
    dos::headless::Session s;
    fill_dac_with_a_pattern();
    const auto before = dos::machine().dac;
    char zeros[256][3] = {};
    vorn::loadpalette(GetParam().start, GetParam().number, zeros);
    EXPECT_EQ(std::memcmp(before.data(), dos::machine().dac.data(), sizeof before), 0);

    char marked[256][3];
    // 99 lies above 63, so no value read from the DAC could pass for the marker.
    std::memset(marked, 99, sizeof marked);
    vorn::readpalette(GetParam().start, GetParam().number, marked);
    for (auto& e : marked)
        for (char c : e) ASSERT_EQ(c, 99);
}

// The rows cover a negative start, a start above 256 even with nothing to copy, sums beyond 256
// and a negative count.
INSTANTIATE_TEST_SUITE_P(Ranges, PaletteOutOfRange,
                         ::testing::Values(Range{"Start250Count10", 250, 10},
                                           Range{"StartBelowZero", -1, 2},
                                           Range{"Start257", 257, 0}, Range{"Count257", 0, 257},
                                           Range{"Start256Count1", 256, 1},
                                           Range{"NegativeCount", 10, -3}),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
