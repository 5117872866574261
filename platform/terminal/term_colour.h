// VGA DAC colours to what a terminal can show: 24-bit where the terminal takes it, otherwise the
// nearest entry of the xterm 256-colour cube and grey ramp.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/present/frame.h"

namespace dos::terminal {

enum class ColorDepth { TrueColor, Palette256 };

// Decides from the environment (a lookup, so tests can pass their own). Truecolour when the
// terminal says so (COLORTERM, a TERM naming direct colour) or is known to have it (tmux, VTE,
// Konsole, kitty, ...); the 256-colour palette otherwise, which every colour terminal of today has.
ColorDepth detect_color_depth(const std::function<const char*(const char*)>& getenv);

using present::dac_to_8bit;

// Index 16..255 of the xterm palette nearest to an 8-bit colour. Entries 0..15 are left out:
// users retheme them, so they are not a known colour.
int nearest_xterm256(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// A colour as the terminal will be asked for it: 0xRRGGBB for truecolour, the palette index
// otherwise. Equal values paint equal colours.
std::uint32_t term_color(ColorDepth depth, std::uint8_t r6, std::uint8_t g6, std::uint8_t b6);

}  // namespace dos::terminal
