/*
 * Paints into a grid of slots, each holding either a fixed glyph or two stacked pixel colours, and
 * turns the grid into text cells. The shape calls end in pset and the glyph calls in put, and
 * whichever touched a slot last decides its mode. Both clip at the edges. Half blocks are chosen
 * only when cell or cells is called, so pixels can be repainted freely until then.
 */
#include "tools/picgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace picgen {

// At least one row is kept for a zero or negative height. rows_ is declared before slots_, so it
// is already set when the slot count is computed.
Canvas::Canvas(int rows) : rows_(std::max(rows, 1)), slots_(std::size_t(rows_) * kCols) {}

void Canvas::put(int x, int y, std::uint8_t ch, int fg, int bg) {
    if (x < 0 || x >= kCols || y < 0 || y >= rows_) return;
    Slot& s = slot(x, y);
    s.pixels = false;
    s.fixed = Cell{ch, std::uint8_t(fg & 15), std::uint8_t(bg & 7)};
}

void Canvas::text(int x, int y, std::string_view s, int fg, int bg) {
    for (char c : s) put(x++, y, std::uint8_t(c), fg, bg);
}

void Canvas::mix(int x, int y, int a, int b, int level) {
    level = std::clamp(level, 0, 4);
    // The solid ends are stored as pixels, not as a glyph, so a bright colour stays whole and a
    // later pset can change one half.
    if (level == 0 || a == b) return pset(x, 2 * y, a), pset(x, 2 * y + 1, a);
    if (level == 4) return pset(x, 2 * y, b), pset(x, 2 * y + 1, b);
    // Entry 0 is not read: level is 1 to 3 here, and so is 4 - level. Level 1 with a bright `a`
    // and a dark `b` becomes a dark shade of `a` over `b`.
    static constexpr std::uint8_t shade[4] = {0, kShadeLight, kShadeMedium, kShadeDark};
    // The background has only the eight dark colours; with a bright `a` the glyph is inverted.
    if (a <= 7)
        put(x, y, shade[level], b, a);
    else if (b <= 7)
        put(x, y, shade[4 - level], a, b);
    else
        put(x, y, shade[level], b, a & 7);
}

void Canvas::pset(int x, int py, int color) {
    if (x < 0 || x >= kCols || py < 0 || py >= 2 * rows_) return;
    Slot& s = slot(x, py / 2);
    if (!s.pixels) {
        // Both halves take the glyph's dominant colour first, so the half not being painted keeps
        // roughly what was seen there.
        std::uint8_t d = std::uint8_t(dominant_color(s.fixed));
        s = Slot{};
        s.top = s.bottom = d;
    }
    (py % 2 == 0 ? s.top : s.bottom) = std::uint8_t(color & 15);
}

int Canvas::pget(int x, int py) const {
    if (x < 0 || x >= kCols || py < 0 || py >= 2 * rows_) return kBlack;
    const Slot& s = slot(x, py / 2);
    if (!s.pixels) return dominant_color(s.fixed);
    return py % 2 == 0 ? s.top : s.bottom;
}

void Canvas::fill_rect(int x0, int py0, int x1, int py1, int color) {
    for (int py = py0; py <= py1; ++py)
        for (int x = x0; x <= x1; ++x) pset(x, py, color);
}

void Canvas::disc(double cx, double cy, double r, int color) {
    for (int py = int(cy - r) - 1; py <= int(cy + r) + 1; ++py)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            double dx = x + 0.5 - cx, dy = py + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) pset(x, py, color);
        }
}

void Canvas::hline(int x0, int x1, int py, int color) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) pset(x, py, color);
}

void Canvas::vline(int x, int py0, int py1, int color) {
    for (int py = std::min(py0, py1); py <= std::max(py0, py1); ++py) pset(x, py, color);
}

void Canvas::line(int x0, int py0, int x1, int py1, int color) {
    // One step per pixel of the longer axis leaves no gaps: (0,0) to (4,2) gives n = 4 and five
    // points.
    int n = std::max(std::abs(x1 - x0), std::abs(py1 - py0));
    for (int i = 0; i <= n; ++i) {
        double t = n ? double(i) / n : 0;
        pset(int(std::lround(x0 + (x1 - x0) * t)), int(std::lround(py0 + (py1 - py0) * t)), color);
    }
}

// Unlike pget, this does not check its coordinates; the caller must stay inside the canvas.
Cell Canvas::cell(int x, int y) const {
    const Slot& s = slot(x, y);
    if (!s.pixels) return s.fixed;
    if (s.top == s.bottom) return s.top == kBlack ? Cell{} : Cell{kFullBlock, s.top, kBlack};
    if (s.bottom <= 7) return Cell{kUpperHalf, s.top, s.bottom};
    if (s.top <= 7) return Cell{kLowerHalf, s.bottom, s.top};
    return Cell{kUpperHalf, s.top, std::uint8_t(s.bottom & 7)};
}

picpack::Cells Canvas::cells() const {
    picpack::Cells out(rows_);
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < kCols; ++x) out.cell(x, y) = cell(x, y);
    return out;
}

int dominant_color(const Cell& c) {
    switch (c.ch) {
        case ' ':
        case 0:
        case 0xFF:
            return c.bg;
        case kFullBlock:
        case kShadeDark:
            return c.fg;
        case kShadeMedium:
            // An even blend has no majority, so the higher colour number wins: 14 on 1 reads as
            // 14.
            return c.fg > c.bg ? c.fg : c.bg;
        case kShadeLight:
            return c.bg;
        case kUpperHalf:
        case kLowerHalf:
        case kLeftHalf:
        case kRightHalf:
            return c.fg;
        default:
            return c.bg;
    }
}

}  // namespace picgen
