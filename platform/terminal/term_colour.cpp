/*
 * Settles how colours are sent to the terminal, then converts them. The environment lookup yields
 * a depth, from the most explicit signs to the vaguer ones, with the 256-colour palette as the
 * fallback. Each six-bit DAC colour is then widened to 8 bits and either packed whole or matched
 * against both the colour cube and the grey ramp, the closer of the two winning.
 */
#include "term_colour.h"

#include <cstdlib>
#include <string_view>

namespace dos::terminal {
namespace {

bool contains(const char* haystack, std::string_view needle) {
    return haystack && std::string_view(haystack).find(needle) != std::string_view::npos;
}

bool starts_with(const char* s, std::string_view prefix) {
    return s && std::string_view(s).starts_with(prefix);
}

constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

// A tie keeps the lower step, because only a strictly smaller difference replaces it: 115 is 20
// away from both 95 and 135 and gives step 1.
int nearest_cube_step(int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        if (std::abs(kCubeLevels[i] - v) < std::abs(kCubeLevels[best] - v)) best = i;
    }
    return best;
}

// Left squared, since it only serves to compare; the largest value, 3 * 255 * 255 = 195075, fits
// an int easily.
int distance2(int r1, int g1, int b1, int r2, int g2, int b2) {
    return (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2);
}

}  // namespace

ColorDepth detect_color_depth(const std::function<const char*(const char*)>& getenv) {
    const char* colorterm = getenv("COLORTERM");
    const char* term = getenv("TERM");
    if (contains(colorterm, "truecolor") || contains(colorterm, "24bit"))
        return ColorDepth::TrueColor;
    if (contains(term, "direct") || contains(term, "truecolor") || contains(term, "24bit")) {
        return ColorDepth::TrueColor;
    }
    for (std::string_view family :
         {"xterm-kitty", "alacritty", "foot", "wezterm", "contour", "xterm-ghostty", "iterm"}) {
        if (starts_with(term, family)) return ColorDepth::TrueColor;
    }
    // tmux keeps 24-bit cells and converts for the outer terminal itself.
    if (getenv("TMUX") || getenv("KONSOLE_VERSION") || getenv("WT_SESSION")) {
        return ColorDepth::TrueColor;
    }
    // Text that is not a number reads as 0 here and falls through to the later checks.
    if (const char* vte = getenv("VTE_VERSION"); vte && std::atoi(vte) >= 3600) {
        return ColorDepth::TrueColor;
    }
    const char* program = getenv("TERM_PROGRAM");
    for (std::string_view p : {"iTerm.app", "WezTerm", "vscode", "tmux", "ghostty"}) {
        if (program && p == program) return ColorDepth::TrueColor;
    }
    return ColorDepth::Palette256;
}

int nearest_xterm256(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Squared distance is a sum over the channels, so rounding each channel by itself already
    // finds the nearest cube entry.
    int ri = nearest_cube_step(r), gi = nearest_cube_step(g), bi = nearest_cube_step(b);
    int cube = 16 + 36 * ri + 6 * gi + bi;
    int cube_d = distance2(r, g, b, kCubeLevels[ri], kCubeLevels[gi], kCubeLevels[bi]);

    // Grey ramp 232..255: levels 8, 18, ..., 238.
    int mean = (r + g + b) / 3;
    // Adding 5 rounds to the nearest level: a mean of 128 gives 125 / 10 = 12, level 128, index
    // 244. The two bounds keep the step within 0..23.
    int step = mean <= 8 ? 0 : mean >= 238 ? 23 : (mean - 8 + 5) / 10;
    int level = 8 + 10 * step;
    int grey_d = distance2(r, g, b, level, level, level);
    return grey_d < cube_d ? 232 + step : cube;
}

std::uint32_t term_color(ColorDepth depth, std::uint8_t r6, std::uint8_t g6, std::uint8_t b6) {
    std::uint8_t r = dac_to_8bit(r6), g = dac_to_8bit(g6), b = dac_to_8bit(b6);
    if (depth == ColorDepth::TrueColor) return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
    return std::uint32_t(nearest_xterm256(r, g, b));
}

}  // namespace dos::terminal
