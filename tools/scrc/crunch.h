// The crunched screen format, both ways: the shortest encoding of a screen of cells, and a
// decoder that plays the codes back onto a cell buffer.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace scrc {

inline constexpr int kCols = 80;

// Crunched codes.
inline constexpr std::uint8_t kBackground = 16;  // 16..23: background 0..7
inline constexpr std::uint8_t kNewLine = 24;
inline constexpr std::uint8_t kBlanks = 25;  // count n: n + 1 blanks
inline constexpr std::uint8_t kRepeat = 26;  // count n, character: n + 1 copies
inline constexpr std::uint8_t kBlink = 27;

struct Cell {
    std::uint8_t ch = 0x20;
    std::uint8_t attr = 0x07;
    bool touched = false;  // the art wrote it; untouched cells keep what the screen held
};

// The shortest crunched encoding of `cells` (rows of 80, top row first), among those that write
// cells once each in order. It starts with a text colour and a background code, as every screen
// of the magazine does. Untouched cells after a row's last touched cell are never written; an
// untouched cell with touched cells after it in its row cannot be skipped by the format and is
// written as a blank on black. Empty when nothing is touched.
std::vector<std::uint8_t> crunch(std::span<const Cell> cells);

// Plays crunched codes onto `screen` (2 bytes a cell, 80 a row) as the magazine's decoder does,
// from attribute 0 at the first cell. Never writes outside `screen` or reads past `data`; a run
// cut off by the end of the data is dropped.
void decode(std::span<const std::uint8_t> data, std::span<std::uint8_t> screen);

}  // namespace scrc
