/*
 * Turns the two picture fonts into one byte a scan line at compile time and hands each out as a
 * Font pointing at the packed bytes, so nothing is built or freed at run time.
 */
#include "font.h"

#include <array>
#include <cstddef>

namespace dos::pixel {
namespace {

// The font files stay readable pictures ('#' lit); they are packed into bits at compile time.
template <std::size_t N>
constexpr auto pack(const char* const (&lines)[N]) {
    std::array<std::uint8_t, N> bits{};
    for (std::size_t i = 0; i < N; ++i) {
        std::uint8_t b = 0;
        for (int x = 0; x < 8; ++x) {
            // Column 0 goes to bit 7 and column 7 to bit 0, so a line lit only at both ends packs
            // to 0x81.
            if (lines[i][x] == '#') b = static_cast<std::uint8_t>(b | 0x80 >> x);
        }
        bits[i] = b;
    }
    return bits;
}

constexpr const char* kLines16[] = {
#include "font_8x16.inc"
};
constexpr const char* kLines8[] = {
#include "font_8x8.inc"
};
static_assert(std::size(kLines16) == 256 * 16, "font_8x16.inc must hold 256 characters of 16 lines");
static_assert(std::size(kLines8) == 256 * 8, "font_8x8.inc must hold 256 characters of 8 lines");

constexpr auto kBits16 = pack(kLines16);
constexpr auto kBits8 = pack(kLines8);

}  // namespace

const Font& font_8x16() {
    static constexpr Font f{16, kBits16.data()};
    return f;
}

const Font& font_8x8() {
    static constexpr Font f{8, kBits8.data()};
    return f;
}

}  // namespace dos::pixel
