// One picture of the machine as every front-end shows it: the cells, the 16 attribute colours
// through the DAC, the cursor, the mouse pointer and the blink phase. The terminal, the headless
// front-end and the pixel renderer all start from this.
#pragma once
#include <array>
#include <cstdint>

namespace dos {
class Machine;
}

namespace dos::present {

struct Rgb6 {
    std::uint8_t r = 0, g = 0, b = 0;  // 0..63, as in the DAC
};

// A 6-bit DAC level (0..63) in 8 bits, so that 63 is 255 and the VGA's 42 is 170 (0xAA); only
// six bits reach the DAC.
constexpr std::uint8_t dac_to_8bit(std::uint8_t v) {
    return static_cast<std::uint8_t>(((v & 63) * 255 + 31) / 63);
}

struct Rgb8 {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb8&) const = default;
};
constexpr Rgb8 to_rgb8(Rgb6 c) { return {dac_to_8bit(c.r), dac_to_8bit(c.g), dac_to_8bit(c.b)}; }

// The 16 attribute colours as the machine's DAC shows them now.
std::array<Rgb6, 16> palette_of(const Machine& m);

// The card's blink at a moment of a steady clock, in frames of 70 a second: blinking characters
// show their foreground for 16 of every 32 frames, the cursor for 8 of every 16.
constexpr bool blink_shown(std::uint64_t ms) { return ms * 70 / 1000 / 16 % 2 == 0; }
constexpr bool cursor_shown(std::uint64_t ms) { return ms * 70 / 1000 / 8 % 2 == 0; }

struct Frame {
    const std::uint8_t* cells = nullptr;  // cols x rows of (character, attribute), row by row
    int cols = 80;
    int rows = 25;
    std::array<Rgb6, 16> palette{};  // attribute colour 0..15 through the DAC
    int pointer_col = 0;             // 1-based cell of the mouse pointer, 0 when hidden
    int pointer_row = 0;
    bool cursor_visible = false;
    int cursor_x = 0;  // 0-based screen position
    int cursor_y = 0;
    int cursor_shape = 2;  // 1 solid, 2 normal
};

// The attribute of the cell under the mouse pointer, as the text-mode driver draws it with its
// default masks: AND 77h, then XOR 77h (the character stays; blink and bright are dropped).
constexpr std::uint8_t pointer_attribute(std::uint8_t attr) {
    return static_cast<std::uint8_t>((attr & 0x77) ^ 0x77);
}

// The attribute a cell shows: its own, or the pointer's over it.
std::uint8_t shown_attribute(const Frame& f, int col, int row);  // 1-based

// The machine as it stands. The cells point into its video memory.
Frame snapshot(const Machine& m);

}  // namespace dos::present
