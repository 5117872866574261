/*
 * Converts picture sources to cells and back. The reader walks the bytes with a pen and a
 * position, adds rows as characters land on them and refuses sequences outside a small set. The
 * writer sends each row up to its last cell that is not black, skips black runs and emits only
 * colour changes. Both rely on column 80 moving to the next row by itself.
 */
#include "tools/picpack/ans.h"

#include <algorithm>
#include <charconv>

namespace picpack {

namespace {

constexpr int kMostRows = 32767;  // the most lines a slot can have, each row needing one

// Attribute colour order (blue 1, red 4) to ANSI's (red 1, blue 4), and back: the same table.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Builds the sequence that takes the pen from `cur` to `want` and updates `cur`, so calls must
// follow output order. An empty result means no change. From 7 on 0 to 14 on 1 it gives
// ESC[1;33;44m.
std::string sgr_for(Cell& cur, const Cell& want) {
    std::string p;
    auto add = [&](int v) {
        if (!p.empty()) p += ';';
        p += std::to_string(v);
    };
    // Brightness is dropped by a full reset, which also loses the colours; `cur` is reset with it
    // so that the checks below send them again.
    if (cur.fg >= 8 && want.fg < 8) {
        add(0);
        cur = Cell{};
    }
    if (want.fg >= 8 && cur.fg < 8) add(1);
    if ((want.fg & 7) != (cur.fg & 7)) add(30 + kAnsi[want.fg & 7]);
    if (want.bg != cur.bg) add(40 + kAnsi[want.bg & 7]);
    cur.fg = want.fg, cur.bg = want.bg;
    return p.empty() ? p : "\x1b[" + p + "m";
}

}  // namespace

bool read_ans(std::string_view src, Cells& out, std::string* why) {
    out = Cells(0);
    Cell pen;
    int x = 0, y = 0, line = 1;
    auto fail = [&](const std::string& what) {
        if (why) *why = "line " + std::to_string(line) + ": " + what;
        return false;
    };
    for (std::size_t i = 0; i < src.size(); ++i) {
        const auto c = static_cast<unsigned char>(src[i]);
        if (c == 0x1A) break;
        if (c == '\r') {
            x = 0;
            continue;
        }
        if (c == '\n') {
            // LF leaves x alone; only CR returns to the first column.
            ++y, ++line;
            if (y > kMostRows) return fail("taller than " + std::to_string(kMostRows) + " rows");
            continue;
        }
        if (c == 0x1B) {
            if (i + 1 >= src.size() || src[i + 1] != '[') return fail("an ESC not followed by [");
            std::size_t j = i + 2;
            while (j < src.size() &&
                   ((src[j] >= '0' && src[j] <= '9') || src[j] == ';' || src[j] == '?'))
                ++j;
            if (j >= src.size()) return fail("the file ends inside an escape sequence");
            const std::string_view params = src.substr(i + 2, j - i - 2);
            const char final = src[j];
            if (final == 'm') {
                std::size_t from = 0;
                for (;;) {
                    std::size_t semi = params.find(';', from);
                    std::string_view p =
                        params.substr(from, semi == params.npos ? semi : semi - from);
                    // An empty parameter stays 0, so ESC[m is a reset.
                    int v = 0;
                    if (!p.empty()) std::from_chars(p.data(), p.data() + p.size(), v);
                    if (v == 0)
                        pen = Cell{};
                    else if (v == 1)
                        pen.fg = std::uint8_t(pen.fg | 8);
                    else if (v >= 30 && v <= 37)
                        pen.fg = std::uint8_t((pen.fg & 8) | kAnsi[v - 30]);
                    else if (v >= 40 && v <= 47)
                        pen.bg = std::uint8_t(kAnsi[v - 40]);
                    else
                        return fail("ESC[" + std::string(p) +
                                    "m: a picture's colours are SGR 0, 1, 30 to 37 and 40 to 47");
                    if (semi == params.npos) break;
                    from = semi + 1;
                }
            } else if (final == 'C') {
                // A missing or zero count moves by one, and the cursor stops at the last column
                // instead of wrapping: ESC[20C from x = 70 gives 79.
                int n = 1;
                if (!params.empty())
                    std::from_chars(params.data(), params.data() + params.size(), n);
                x = std::min(Cells::kCols - 1, x + std::max(n, 1));
            } else if ((final == 'h' && params == "?7") ||
                       (final == 'J' && params == "2" && out.rows() == 0 && x == 0 && y == 0)) {
                // Wrap on, as the picture is read anyway; a clear before anything is drawn.
            } else {
                return fail("ESC[" + std::string(params) + final +
                            ": a picture source moves the cursor only with ESC[nC, CR and LF");
            }
            // Continues from the final letter; the loop's own increment steps past it.
            i = j;
            continue;
        }
        if (c < 32) return fail("control character " + std::to_string(c) + " in the picture");
        while (out.rows() <= y) out.add_row();
        Cell& cell = out.cell(x, y);
        cell = pen;
        cell.ch = c;
        // The wrap is immediate, so a CR LF after a full row would leave a blank row.
        if (++x == Cells::kCols) {
            x = 0, ++y;
            if (y > kMostRows) return fail("taller than " + std::to_string(kMostRows) + " rows");
        }
    }
    while (out.rows() < y + (x > 0 ? 1 : 0)) out.add_row();
    // Line feeds alone still give height; this catches a source that drew nothing and ended at the
    // top left.
    if (out.rows() == 0) return fail("the picture is empty");
    return true;
}

std::string write_ans(const Cells& cells) {
    std::string out = "\x1b[0m";
    Cell cur;
    for (int y = 0; y < cells.rows(); ++y) {
        // Stays -1 for an all-black row, which is then written as a bare CR LF.
        int last = -1;
        for (int x = 0; x < Cells::kCols; ++x)
            if (solid_color(cells.cell(x, y)) != kBlack) last = x;
        for (int x = 0; x <= last;) {
            if (solid_color(cells.cell(x, y)) == kBlack) {
                // The scan needs no bound of its own, because the cell at `last` is not black and
                // stops it.
                int k = 0;
                while (solid_color(cells.cell(x + k, y)) == kBlack) ++k;
                // A space shows the current background, so it can stand for black only while that
                // is black. Up to 3 spaces are also shorter than the four bytes of ESC[3C.
                // Otherwise the cursor moves forward and paints nothing.
                if (cur.bg == kBlack && k <= 3)
                    out.append(std::size_t(k), ' ');
                else
                    out += "\x1b[" + std::to_string(k) + "C";
                x += k;
                continue;
            }
            const Cell& c = cells.cell(x, y);
            out += sgr_for(cur, c);
            out += char(c.ch);
            ++x;
        }
        // A row written to column 80 has already moved the cursor down.
        if (last != Cells::kCols - 1) out += "\r\n";
    }
    return out + "\x1b[0m";
}

}  // namespace picpack
