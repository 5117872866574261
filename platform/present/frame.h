// One picture of the machine as every front-end shows it: the cells, the 16 attribute colours
// through the DAC, the cursor and the mouse pointer. The terminal, the headless front-end and
// the pixel renderer all start from this.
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

// The 16 attribute colours as the machine's DAC shows them now.
std::array<Rgb6, 16> palette_of(const Machine& m);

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

// The machine as it stands. The cells point into its video memory.
Frame snapshot(const Machine& m);

}  // namespace dos::present
