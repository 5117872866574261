// Colour text video memory, as at segment 0xB800: 32 KiB, so 80x25 and 80x50 both fit.
// A cell is a character byte (code page 437) and an attribute byte.
#pragma once
#include <cstddef>
#include <cstdint>

namespace dos {

inline constexpr std::size_t kVideoBytes = 32768;

// The process's machine's video memory. Its address is fixed before any program code runs.
extern std::uint8_t* const video_ram;

// The first cell of video memory, the target of direct screen writes. Never changes.
inline std::uint8_t* const kVideoSegment = video_ram;

}  // namespace dos
