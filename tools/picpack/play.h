// Plays picture text through the DOS ANSI driver, as the viewer's standard output does, onto a
// text screen of a given height.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ansi_driver.h"

namespace picpack {

struct Played {
    int rows = 25;
    std::vector<std::uint8_t> cells;  // rows x 80 cells of (character, attribute)
    int cursor_x = 0, cursor_y = 0;
    bool unfinished = false;  // a sequence was still open at the end
    std::uint8_t ch(int x, int y) const { return cells[std::size_t((y * 80 + x) * 2)]; }
    std::uint8_t attr(int x, int y) const { return cells[std::size_t((y * 80 + x) * 2 + 1)]; }
};

// How a cell looks, so that cells written differently but shown alike compare equal: solid cells
// by their colour, half blocks by their two halves, anything else as written.
std::string look(std::uint8_t ch, std::uint8_t attr);

// Plays `picture` line by line onto a cleared black screen of `rows` rows, as playback does: each
// line as the text stream gives it, its CR LF going out as CR LF.
Played play(std::string_view picture, int rows);

}  // namespace picpack
