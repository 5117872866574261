// A picture as cells: 80 columns of character, colour and background, as many rows as it is
// tall. Colours are the 16 of the text attribute, in its order (1 blue, 4 red, 14 yellow);
// backgrounds are the eight dark ones.
#pragma once
#include <cstdint>
#include <vector>

namespace picpack {

enum Color : std::uint8_t {
    kBlack,
    kBlue,
    kGreen,
    kCyan,
    kRed,
    kMagenta,
    kBrown,
    kGrey,
    kDarkGrey,
    kLightBlue,
    kLightGreen,
    kLightCyan,
    kLightRed,
    kLightMagenta,
    kYellow,
    kWhite
};

inline constexpr std::uint8_t kShadeLight = 0xB0, kShadeMedium = 0xB1, kShadeDark = 0xB2;
inline constexpr std::uint8_t kFullBlock = 0xDB, kLowerHalf = 0xDC, kUpperHalf = 0xDF;
inline constexpr std::uint8_t kLeftHalf = 0xDD, kRightHalf = 0xDE;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = kGrey;
    std::uint8_t bg = kBlack;
    bool operator==(const Cell&) const = default;
};

class Cells {
  public:
    static constexpr int kCols = 80;
    explicit Cells(int rows = 0) : rows_(rows), cells_(std::size_t(rows) * kCols) {}

    int rows() const { return rows_; }
    const Cell& cell(int x, int y) const { return cells_[std::size_t(y) * kCols + std::size_t(x)]; }
    Cell& cell(int x, int y) { return cells_[std::size_t(y) * kCols + std::size_t(x)]; }
    void add_row() {
        ++rows_;
        cells_.resize(std::size_t(rows_) * kCols);
    }

  private:
    int rows_;
    std::vector<Cell> cells_;
};

// Whether a cell shows one colour only, and which: a blank, a full block, or a glyph drawn in
// its own background.
int solid_color(const Cell& c);  // -1 when it shows two

}  // namespace picpack
