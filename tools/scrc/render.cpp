#include "tools/scrc/render.h"

#include <cstdint>

#include "platform/ansi_driver.h"

namespace scrc {
namespace {

std::vector<std::uint8_t> play(std::string_view art, std::uint8_t marker) {
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(kCols) * kRenderRows * 2, marker);
    dos::TextScreen screen;
    screen.cells = cells.data();
    screen.cols = kCols;
    screen.rows = kRenderRows;
    dos::AnsiDriver driver;
    driver.reset();
    driver.write(screen, art);
    return cells;
}

}  // namespace

std::vector<Cell> render_ans(std::string_view art) {
    art = art.substr(0, art.find('\x1a'));
    // Two plays over different markers: a cell the art wrote reads the same in both, whatever
    // it wrote, while an untouched one shows its marker in each.
    const auto low = play(art, 0x00);
    const auto high = play(art, 0xFF);
    std::vector<Cell> cells(static_cast<std::size_t>(kCols) * kRenderRows);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::uint8_t ch = low[2 * i];
        const std::uint8_t attr = low[2 * i + 1];
        const bool untouched =
            ch == 0x00 && attr == 0x00 && high[2 * i] == 0xFF && high[2 * i + 1] == 0xFF;
        cells[i] = Cell{ch, attr, !untouched};
    }
    return cells;
}

}  // namespace scrc
