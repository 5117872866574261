// A picture as the drafting tool paints it: 80 columns of text cells, each either a fixed glyph
// (character, colour, background) or two square pixels stacked in one cell, which become half
// blocks. Colours are the 16 of the text attribute, in its order (1 blue, 4 red, 14 yellow).
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/picpack/cells.h"

namespace picgen {

using picpack::Cell;
using picpack::Color;
using enum picpack::Color;
using picpack::kFullBlock, picpack::kLowerHalf, picpack::kUpperHalf;
using picpack::kLeftHalf, picpack::kRightHalf;
using picpack::kShadeLight, picpack::kShadeMedium, picpack::kShadeDark;

class Canvas {
  public:
    static constexpr int kCols = 80;
    explicit Canvas(int rows);

    int cols() const { return kCols; }
    int rows() const { return rows_; }
    int pixel_rows() const { return rows_ * 2; }

    // Cell level. Out-of-range coordinates are ignored, so drawing code may overshoot.
    void put(int x, int y, std::uint8_t ch, int fg, int bg);
    void text(int x, int y, std::string_view s, int fg, int bg);
    // A blend of two colours in one cell: level 0 is all `a`, 4 all `b`, 1..3 the shades.
    void mix(int x, int y, int a, int b, int level);

    // Pixel level: x 0..79, py 0..2*rows-1.
    void pset(int x, int py, int color);
    int pget(int x, int py) const;  // the colour a pixel shows (a fixed glyph's dominant colour)
    void fill_rect(int x0, int py0, int x1, int py1, int color);  // inclusive
    void disc(double cx, double cy, double r, int color);
    void hline(int x0, int x1, int py, int color);
    void vline(int x, int py0, int py1, int color);
    void line(int x0, int py0, int x1, int py1, int color);

    // The cells as they are to be written; pixel pairs become half blocks. A pair of two bright
    // colours cannot be shown (the background has 8 colours), so the lower pixel is dimmed.
    Cell cell(int x, int y) const;
    picpack::Cells cells() const;

  private:
    struct Slot {
        bool pixels = true;
        std::uint8_t top = kBlack, bottom = kBlack;
        Cell fixed;
    };
    Slot& slot(int x, int y) { return slots_[std::size_t(y) * kCols + std::size_t(x)]; }
    const Slot& slot(int x, int y) const { return slots_[std::size_t(y) * kCols + std::size_t(x)]; }
    int rows_;
    std::vector<Slot> slots_;
};

// The colour a viewer sees for a cell as a whole (for pixel reads and for tests of the art).
int dominant_color(const Cell& c);

}  // namespace picgen
