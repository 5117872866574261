#include "tools/picpack/encoder.h"

#include <algorithm>

namespace picpack {
namespace {

constexpr int kAny = -1;
constexpr int kNarrowest = 32;                        // the narrowest lines a layout tries
constexpr int kFillerBytes = 5;                       // "ESC[A" CR LF: up one row, then down again
constexpr char kStart[] = " \x1b[?7h\x1b[0m\x1b[2J";  // a blank, wrap on, plain colours, clear

// Attribute colour order (blue 1, red 4) to the ANSI order of SGR 30-37 (red 1, blue 4).
char ansi_digit(int c) {
    static constexpr char digit[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};
    return digit[c & 7];
}

std::string join_sgr(const std::vector<std::string>& params) {
    if (params.empty()) return {};
    std::string s = "\x1b[";
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i) s += ';';
        s += params[i];
    }
    return s + 'm';
}

// Shortest SGR taking `cur` to foreground `fg` and background `bg` (either may be kAny).
std::string sgr_to(Attr cur, int fg, int bg, Attr* after) {
    std::optional<std::string> plain;
    Attr plain_after = cur;
    if (!(fg != kAny && fg < 8 && cur.fg >= 8)) {
        std::vector<std::string> p;
        if (fg != kAny) {
            if (fg >= 8 && cur.fg < 8) p.push_back("1");
            if ((fg & 7) != (cur.fg & 7)) p.push_back(std::string("3") + ansi_digit(fg));
            plain_after.fg = std::uint8_t(fg);
        }
        if (bg != kAny && bg != cur.bg) {
            p.push_back(std::string("4") + ansi_digit(bg));
            plain_after.bg = std::uint8_t(bg);
        }
        plain = join_sgr(p);
    }
    std::vector<std::string> r{"0"};
    int f = fg == kAny ? kGrey : fg, b = bg == kAny ? kBlack : bg;
    if (f >= 8) r.push_back("1");
    if ((f & 7) != 7) r.push_back(std::string("3") + ansi_digit(f));
    if (b != 0) r.push_back(std::string("4") + ansi_digit(b));
    std::string reset = join_sgr(r);
    if (plain && plain->size() <= reset.size()) {
        *after = plain_after;
        return *plain;
    }
    *after = Attr{std::uint8_t(f), std::uint8_t(b)};
    return reset;
}

struct Option {
    std::uint8_t ch;
    int fg, bg;
};

// The ways of writing a cell that look the same on screen.
int options(const Cell& c, Option out[2], bool* black) {
    const int solid = solid_color(c);
    *black = solid == kBlack;
    if (solid >= 0) {
        int n = 0;
        out[n++] = {kFullBlock, solid, kAny};
        if (solid <= 7) out[n++] = {' ', kAny, solid};
        return n;
    }
    out[0] = {c.ch, c.fg, c.bg};
    auto swapped = [&](std::uint8_t other) {
        if (c.fg > 7) return 1;
        out[1] = {other, c.bg, c.fg};
        return 2;
    };
    switch (c.ch) {
        case kUpperHalf:
            return swapped(kLowerHalf);
        case kLowerHalf:
            return swapped(kUpperHalf);
        case kLeftHalf:
            return swapped(kRightHalf);
        case kRightHalf:
            return swapped(kLeftHalf);
        default:
            return 1;
    }
}

struct Token {
    std::string bytes;
    Attr after;
    int col_end;  // the cursor column (0-based) after it; 80 means the write wrapped
};

// `spend` > 0 asks for that many bytes more than the shortest encoding (1 to 5), taken by writing
// one black run of spend + 4 cells as blanks instead of a cursor move; it is cleared once spent.
std::vector<Token> encode_row(const Cells& cv, int y, Attr cur, bool final_row, int& spend) {
    std::vector<Token> toks;
    bool black[Cells::kCols];
    Option opt[Cells::kCols][2];
    int nopt[Cells::kCols];
    int last = -1;
    // The last row never writes column 80: its wrap would scroll an empty row in after it.
    int limit = final_row ? Cells::kCols - 1 : Cells::kCols;
    for (int x = 0; x < limit; ++x) {
        nopt[x] = options(cv.cell(x, y), opt[x], &black[x]);
        if (!black[x]) last = x;
    }
    int x = 0;
    while (x <= last) {
        if (black[x]) {
            int k = 0;
            while (black[x + k]) ++k;
            bool spent = spend > 0 && cur.bg == kBlack && k == spend + 4;
            if (spent) spend = 0;
            if (cur.bg == kBlack && (k <= 3 || spent)) {
                for (int i = 0; i < k; ++i) toks.push_back({" ", cur, x + i + 1});
            } else {
                toks.push_back({"\x1b[" + std::to_string(k) + "C", cur, x + k});
            }
            x += k;
            continue;
        }
        std::string best;
        Attr best_after{};
        std::uint8_t best_ch = 0;
        for (int i = 0; i < nopt[x]; ++i) {
            Attr after;
            std::string s = sgr_to(cur, opt[x][i].fg, opt[x][i].bg, &after);
            if (i == 0 || s.size() < best.size())
                best = s, best_after = after, best_ch = opt[x][i].ch;
        }
        best += char(best_ch);
        cur = best_after;
        toks.push_back({best, cur, x + 1});
        ++x;
    }
    return toks;
}

class Builder {
  public:
    explicit Builder(int width) : width_(width), line_(kStart) {}

    Attr attr() const { return attr_; }

    void add(const Token& t, bool final_row) {
        // A wrap out of column 80 that scrolls a new row in would colour it: descend first.
        if (t.col_end == Cells::kCols && pending() && t.after.bg != kBlack) line_break();
        if (int(line_.size() + t.bytes.size()) + reserve(t, final_row) > width_) line_break();
        line_ += t.bytes;
        attr_ = t.after;
        col_ = t.col_end;
        wrapped_ = col_ == Cells::kCols;
        if (wrapped_) {
            ++row_;
            col_ = 0;
            created_ = std::max(created_, row_);
        }
    }

    void row_end(bool final_row) {
        if (wrapped_ && !final_row) {
            wrapped_ = false;
            return;
        }
        if (final_row) {
            if (!(attr_ == Attr{})) line_ += "\x1b[0m", attr_ = Attr{};
        } else if (pending() && attr_.bg != kBlack) {
            line_ += "\x1b[40m";
            attr_.bg = kBlack;
        }
        lines_.push_back({line_, attr_});
        line_.clear();
        ++row_;
        col_ = 0;
        wrapped_ = false;
        created_ = std::max(created_, row_);
    }

    std::vector<Line> take() { return std::move(lines_); }

  private:
    // Whether the next line feed from this row is its first, the one that may scroll a row in.
    bool pending() const { return row_ + 1 > created_; }

    // Room kept at the end of the line for what a break or the row's end may have to add.
    int reserve(const Token& t, bool final_row) const {
        // After a wrap the next row may end, or break, at once.
        if (final_row || t.col_end == Cells::kCols) return 5;
        const Attr a = t.after;
        return pending() && a.bg != kBlack ? 5 : 0;
    }

    void line_break() {
        bool recolor = pending() && attr_.bg != kBlack;
        Attr end = attr_;
        if (recolor) line_ += "\x1b[40m", end.bg = kBlack;
        lines_.push_back({line_, end});
        created_ = std::max(created_, row_ + 1);
        line_ = "\x1b[A";
        if (col_ > 0) line_ += "\x1b[" + std::to_string(col_) + "C";
        if (recolor) line_ += std::string("\x1b[4") + ansi_digit(attr_.bg) + "m";
    }

    int width_;
    std::string line_;
    std::vector<Line> lines_;
    Attr attr_{};
    int row_ = 0, col_ = 0, created_ = 0;
    bool wrapped_ = false;
};

long text_bytes(const std::vector<Line>& lines) {
    long n = 0;
    for (const Line& l : lines) n += long(l.text.size()) + 2;
    return n;
}

// Spreads `total` bytes of no-op SGR over the line ends, evenly where the lines have room.
bool pad_lines(std::vector<Line>& lines, long total) {
    std::vector<int> pad(lines.size(), 0);
    long remaining = total;
    for (std::size_t i = 0; i < lines.size() && remaining > 0; ++i) {
        long left = long(lines.size() - i);
        int slack = kMaxLineBytes - int(lines[i].text.size());
        // Three bytes of room are left where possible, for the second pass to grow into.
        int want =
            int(std::min<long>(slack >= 7 ? slack - 3 : slack, (remaining + left - 1) / left));
        for (int s = want; s >= 4; --s) {
            if (remaining - s != 0 && remaining - s < 4) continue;
            if (padding_sgr(lines[i].end, s)) {
                pad[i] = s;
                remaining -= s;
                break;
            }
        }
    }
    // What is left over is smaller than any pad; grow pads already placed.
    for (std::size_t i = 0; i < lines.size() && remaining > 0; ++i) {
        int slack = kMaxLineBytes - int(lines[i].text.size());
        for (long s = std::min<long>(slack, pad[i] + remaining); s > pad[i]; --s) {
            if (s < 4 || !padding_sgr(lines[i].end, int(s))) continue;
            if (remaining - (s - pad[i]) != 0 && remaining - (s - pad[i]) < 4) continue;
            remaining -= s - pad[i];
            pad[i] = int(s);
            break;
        }
    }
    if (remaining != 0) return false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (pad[i]) lines[i].text += *padding_sgr(lines[i].end, pad[i]);
    return true;
}

}  // namespace

std::vector<Line> layout(const Cells& cells, int width, int spend) {
    Builder b(width);
    for (int y = 0; y < cells.rows(); ++y) {
        bool final_row = y == cells.rows() - 1;
        for (const Token& t : encode_row(cells, y, b.attr(), final_row, spend)) b.add(t, final_row);
        b.row_end(final_row);
    }
    return b.take();
}

std::optional<std::string> padding_sgr(Attr a, int n) {
    if (n < 4) return std::nullopt;
    const bool bright = a.fg >= 8;
    const std::string fg = std::string("3") + ansi_digit(a.fg);
    std::vector<std::string> canon;  // what restores `a` after a reset
    if (bright) canon.push_back("1");
    if ((a.fg & 7) != 7) canon.push_back(fg);
    if (a.bg != 0) canon.push_back(std::string("4") + ansi_digit(a.bg));
    int canon_chars = 0;
    for (const auto& p : canon) canon_chars += int(p.size()) + 1;
    // Resets followed by the restatement, then brightness again, then the foreground again, as
    // often as it takes: every part leaves `a` as it was. Lengths count each parameter with its
    // separator, so the sequence is 2 + that sum bytes ("ESC[" and "m" less one separator).
    for (int resets = 0; resets <= 40; ++resets) {
        int base = resets ? 2 * resets + canon_chars : 0;
        for (int ones = 0; ones <= (bright ? 40 : 0); ++ones) {
            int used = base + 2 * ones;
            int rest = n - 2 - used;
            if (rest < 0 || rest % 3 != 0) continue;
            if (used == 0 && rest == 0) continue;
            std::vector<std::string> p(std::size_t(resets), "0");
            if (resets) p.insert(p.end(), canon.begin(), canon.end());
            p.insert(p.end(), std::size_t(ones), "1");
            p.insert(p.end(), std::size_t(rest / 3), fg);
            return join_sgr(p);
        }
    }
    return std::nullopt;
}

Need need(const Cells& cells, int lines) {
    Need n;
    for (int width = kNarrowest; width <= kMaxLineBytes; ++width) {
        std::vector<Line> l = layout(cells, width);
        const int count = int(l.size());
        if (width == kMaxLineBytes) n.lines = count;
        if (count > lines) continue;
        const long used = text_bytes(l) + long(lines - count) * kFillerBytes;
        if (n.bytes < 0 || used < n.bytes) n.bytes = used;
    }
    return n;
}

std::optional<Fit> fit(const Cells& cells, int lines, long bytes, std::string* why) {
    // The narrower the lines, the more of them: find the narrowest width that still gives at most
    // `lines` lines, so that as few filler lines as possible are needed, then widen it while the
    // bytes do not fit (every break costs bytes).
    auto count = [&](int width) { return int(layout(cells, width).size()); };
    int lo = kNarrowest, hi = kMaxLineBytes;
    if (count(hi) > lines) {
        std::vector<Line> l = layout(cells, hi);
        if (why)
            *why = "too many lines: it needs " + std::to_string(l.size()) +
                   " lines at its densest (78 characters a line, " + std::to_string(text_bytes(l)) +
                   " bytes), the slot has " + std::to_string(lines) + " lines";
        return std::nullopt;
    }
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (count(mid) <= lines)
            hi = mid;
        else
            lo = mid + 1;
    }
    std::optional<Fit> best;
    std::vector<Line> out;
    long least = -1;  // the fewest bytes any layout of at most `lines` lines needs
    std::string failure;
    for (int width = lo; width <= kMaxLineBytes && !best; ++width) {
        std::vector<Line> l = layout(cells, width);
        int n = int(l.size());
        long used = text_bytes(l) + long(lines - n) * kFillerBytes;
        if (n > lines) continue;
        if (least < 0 || used < least) least = used;
        if (used > bytes) continue;
        if (bytes - used < 4 && bytes - used > 0) {
            // Too little to pad with a sequence: write a short black run as blanks instead.
            std::vector<Line> l2 = layout(cells, width, int(bytes - used));
            long used2 = text_bytes(l2) + long(lines - int(l2.size())) * kFillerBytes;
            if (int(l2.size()) > lines || used2 != bytes) continue;
            l = std::move(l2);
            n = int(l.size());
            used = used2;
        }
        // Filler lines go between the picture's lines, evenly, never before the first.
        out.clear();
        const int fill = lines - n;
        int placed = 0;
        for (int i = 0; i < n; ++i) {
            out.push_back(l[std::size_t(i)]);
            for (int due = int((long(i + 1) * fill) / n); placed < due; ++placed)
                out.push_back({"\x1b[A", l[std::size_t(i)].end});
        }
        if (!pad_lines(out, bytes - used)) {
            failure = "too few bytes: it takes " + std::to_string(used) + " of the slot's " +
                      std::to_string(bytes) + " and the " + std::to_string(bytes - used) +
                      " left over do not fit as padding into its " + std::to_string(lines) +
                      " lines of at most 78 characters";
            continue;
        }
        best = Fit{};
        best->width = width;
        best->natural_lines = n;
        best->filler_lines = fill;
        best->padding = bytes - used;
    }
    if (!best) {
        if (least > bytes)
            failure = "too many bytes: it needs at least " + std::to_string(least) + " in " +
                      std::to_string(lines) + " lines, the slot has " + std::to_string(bytes) +
                      " (" + std::to_string(least - bytes) + " over)";
        else if (failure.empty())
            failure = "too few bytes: no layout pads out to the slot's " + std::to_string(bytes);
        if (why) *why = failure;
        return std::nullopt;
    }
    for (const Line& l : out) best->text += l.text + "\r\n";
    if (long(best->text.size()) != bytes) {
        if (why) *why = "internal: fitted to " + std::to_string(best->text.size()) + " bytes";
        return std::nullopt;
    }
    return best;
}

}  // namespace picpack
