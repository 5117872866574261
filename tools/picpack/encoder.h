// Turns cells into DOS ANSI text that fits a slot of the picture block exactly: a given number
// of lines, each at most 78 bytes before its CR LF, and a given number of bytes.
//
// The text moves the cursor only relatively (CR LF, cursor up, cursor forward), so the same
// picture plays in 80x25 and 80x50 and scrolls when it is taller than the screen. A row that
// needs more than one line goes on after "cursor up, cursor forward". A row is scrolled in with
// the attribute current at its first line feed (or wrap), so that attribute always has a black
// background: cells the picture skips then show black whether the screen scrolled or not.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/picpack/cells.h"

namespace picpack {

inline constexpr int kMaxLineBytes = 78;

struct Attr {
    std::uint8_t fg = kGrey;   // 0..15, 8..15 bright
    std::uint8_t bg = kBlack;  // 0..7
    bool operator==(const Attr&) const = default;
};

struct Line {
    std::string text;  // without CR LF
    Attr end;          // the attribute in force at its CR LF
};

// The picture with at most `width` bytes a line and as few lines as the layout allows; `spend`
// (0 to 5) bytes more than the shortest encoding, where a black run of spend + 4 cells allows.
std::vector<Line> layout(const Cells& canvas, int width, int spend = 0);

// A no-op SGR sequence of exactly `n` bytes for attribute `a`, if there is one.
std::optional<std::string> padding_sgr(Attr a, int n);

struct Fit {
    std::string text;  // the picture, len lines each ending in CR LF, without the empty lines
    int width = 0;     // line width the layout used
    int natural_lines = 0;
    int filler_lines = 0;
    long padding = 0;
};

// What the cells need of a slot of `lines` lines: the fewest lines any layout takes, and the
// fewest bytes of a layout in at most `lines` lines (-1 when none is that short).
struct Need {
    int lines = 0;
    long bytes = -1;
};
Need need(const Cells& cells, int lines);

// Fits the cells to exactly `lines` lines and `bytes` bytes (CR LFs included). On failure
// `why` says what did not fit.
std::optional<Fit> fit(const Cells& canvas, int lines, long bytes, std::string* why);

}  // namespace picpack
