// The code page 437 font of the VGA's text modes: 8 pixels a scan line, the leftmost in bit 7.
#pragma once
#include <cstdint>

namespace dos::pixel {

struct Font {
    int height;                // scan lines a character: 16 or 8
    const std::uint8_t* rows;  // 256 characters of `height` bytes each
    std::uint8_t row(std::uint8_t ch, int line) const { return rows[ch * height + line]; }
};

const Font& font_8x16();
const Font& font_8x8();

}  // namespace dos::pixel
