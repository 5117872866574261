// Picture sources: `.ans` files of code page 437 text as an ANSI editor saves them, read into
// cells and written back out.
//
// A source moves the cursor only forward and down: characters, SGR colours (0, 1, 30-37,
// 40-47), cursor forward (ESC[nC), CR and LF; wrap on (ESC[?7h) and a clear (ESC[2J) before
// anything is drawn, as editors write them, change nothing. Writing column 80 moves the cursor to
// the next row, as the DOS ANSI driver does, so a row that fills all 80 columns has no CR LF of its
// own. A Ctrl-Z ends the picture (an editor's record may follow it). The picture is as tall as
// the rows the cursor went down, plus the last row when something was written on it.
#pragma once
#include <string>
#include <string_view>

#include "tools/picpack/cells.h"

namespace picpack {

// The cells of `source`. On a fault, false and `why` saying what and on which line.
bool read_ans(std::string_view source, Cells& out, std::string* why);

// `cells` as a source that read_ans reads back to cells that look the same.
std::string write_ans(const Cells& cells);

}  // namespace picpack
