// ansipng: an ANSI file as the VGA card shows it, written as PNG.
//
//   ansipng [--rows 25|50|all] [--pages] [--blink-off] [--raw] INPUT OUTPUT.png
//
// Plays INPUT (an .ans file, or any bytes; "-" reads standard input) through the platform's ANSI
// driver onto an 80-column screen in the default palette and writes it at 9x16 pixels a cell.
//   --rows 25, --rows 50  the screen of that text mode after the whole file, scrolled as the
//                         driver scrolls it; 50 rows in 9x8 cells, as the 80x50 mode shows them
//   --rows all            (the default) a screen tall enough that nothing scrolls off, cut after
//                         the last row with anything visible on it
//   --pages               one PNG per 25-row screenful: OUTPUT-1.png, OUTPUT-2.png, ...
//   --blink-off           blinking characters in the half of the cycle when they are hidden
//   --raw                 play every byte; otherwise playing stops at the first Ctrl-Z, where
//                         DOS's TYPE stops and a SAUCE record begins
// Exit status 0 when the files are written, 1 when reading or writing fails, 2 for bad usage.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace ansipng {

inline constexpr int kCols = 80;
inline constexpr int kPageRows = 25;

struct Screen {
    int rows = 0;
    std::vector<std::uint8_t> cells;  // kCols x rows of (character, attribute)
};

// The screen after playing `bytes` onto kCols x `rows`; rows == 0 for a tall screen cut after
// its last visible row (at least one row), which scrolls only past 8000 lines.
Screen play(std::string_view bytes, int rows);

// The command line above (without the program name); messages go to `err`.
int run(const std::vector<std::string>& args, std::ostream& err);

}  // namespace ansipng
