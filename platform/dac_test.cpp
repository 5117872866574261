#include <gtest/gtest.h>

#include "headless.h"
#include "ports.h"

namespace dos {
namespace {

TEST(Dac, StartsWithTheTextModeDefaults) {
    headless::Session s;
    const Machine& m = s.machine();
    EXPECT_EQ(m.dac[0].r, 0);
    EXPECT_EQ(m.dac[1].b, 42);                                 // blue
    EXPECT_EQ(m.dac[20].r, 42);                                // brown: red with half green
    EXPECT_EQ(m.dac[20].g, 21);
    EXPECT_EQ(m.dac[63].g, 63);                                // white
    EXPECT_EQ(m.dac[56].r, 21);                                // dark grey
    for (int c : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(Machine::dac_index_of_color(c), c);
    EXPECT_EQ(Machine::dac_index_of_color(6), 20);
    EXPECT_EQ(Machine::dac_index_of_color(7), 7);
    EXPECT_EQ(Machine::dac_index_of_color(14), 62);
}

TEST(Dac, PortsReadAndWriteWithAutoIncrement) {
    headless::Session s;
    outportb(kDacWriteIndex, 62);
    for (int v : {55, 0, 20, 70, 1, 2}) outportb(kDacData, static_cast<std::uint8_t>(v));
    EXPECT_EQ(s.machine().dac[62].r, 55);
    EXPECT_EQ(s.machine().dac[62].b, 20);
    EXPECT_EQ(s.machine().dac[63].r, 70 & 63);  // six bits only
    EXPECT_EQ(s.machine().color_rgb(14).r, 55);  // yellow is shown through entry 62
    outportb(kDacReadIndex, 255);
    EXPECT_EQ(inportb(kDacData), s.machine().dac[255].r);
    inportb(kDacData);
    inportb(kDacData);
    EXPECT_EQ(inportb(kDacData), s.machine().dac[0].r);  // wrapped to entry 0
    disable();
    EXPECT_FALSE(interrupts_enabled());
    enable();
    EXPECT_TRUE(interrupts_enabled());
    EXPECT_EQ(inportb(0x60), 0xFF);
}

// Port 3C7h read gives the DAC state: which of the two index registers was set last.
TEST(Dac, StatePortTellsWhichIndexWasSetLast) {
    headless::Session s;
    EXPECT_EQ(inportb(kDacReadIndex), 0);
    outportb(kDacReadIndex, 10);
    EXPECT_EQ(inportb(kDacReadIndex), 3);
    inportb(kDacData);  // reading data keeps the state
    EXPECT_EQ(inportb(kDacReadIndex), 3);
    outportb(kDacWriteIndex, 10);
    EXPECT_EQ(inportb(kDacReadIndex), 0);
    outportb(kDacData, 1);
    EXPECT_EQ(inportb(kDacReadIndex), 0);
}

}  // namespace
}  // namespace dos
