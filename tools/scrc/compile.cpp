/*
 * Turns one piece of art into finished bytes. Both entry points render the art to cells with
 * `render_ans`; one then hands the top 25 rows to `crunch` and pads the codes to a fixed length,
 * the other copies a block of cells out as character and attribute pairs. Failures come back as
 * text in `error`, with `bytes` left empty.
 */
#include "tools/scrc/compile.h"

#include <span>

#include "tools/scrc/crunch.h"
#include "tools/scrc/render.h"

namespace scrc {
namespace {

std::string label(std::string_view name, std::string_view file) {
    return std::string(name) + " (" + std::string(file) + ")";
}

}  // namespace

Compiled compile_crunched(std::string_view name, std::string_view file, std::string_view art,
                          std::size_t length) {
    Compiled result;
    const std::vector<Cell> cells = render_ans(art);
    // Starts at cell 2000, the first below the screen. Written spaces and NULs are let pass there
    // and then cut off; a letter at index 2320 is reported as row 30, column 1.
    for (std::size_t i = static_cast<std::size_t>(kCols) * kScreenRows; i < cells.size(); ++i) {
        if (cells[i].touched && cells[i].ch != 0x20 && cells[i].ch != 0x00) {
            result.error = label(name, file) + ": the art draws below row " +
                           std::to_string(kScreenRows) + " (row " + std::to_string(i / kCols + 1) +
                           ", column " + std::to_string(i % kCols + 1) + ")";
            return result;
        }
    }
    std::vector<std::uint8_t> data =
        crunch(std::span(cells).first(static_cast<std::size_t>(kCols) * kScreenRows));
    result.needed = data.size();
    // Past this check the data is no longer than `length`, so the resize can only add codes, never
    // cut one.
    if (data.size() > length) {
        result.error = label(name, file) + " needs " + std::to_string(data.size()) + " bytes, " +
                       std::to_string(length) + " allowed";
        return result;
    }
    // Trailing new-line codes move the line start below the screen and write nothing.
    data.resize(length, kNewLine);
    result.bytes = std::move(data);
    return result;
}

Compiled compile_raw(std::string_view name, std::string_view file, std::string_view art, int cols,
                     int rows) {
    Compiled result;
    if (cols < 1 || cols > kCols || rows < 1 || rows > kRenderRows) {
        result.error = label(name, file) + ": a raw block is 1 to " + std::to_string(kCols) +
                       " columns by 1 to " + std::to_string(kRenderRows) + " rows, not " +
                       std::to_string(cols) + " x " + std::to_string(rows);
        return result;
    }
    const std::vector<Cell> cells = render_ans(art);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            // Rows are `kCols` apart whatever the block's width: row 2 of a 3-column block starts
            // at cell 80.
            const Cell& c = cells[static_cast<std::size_t>(y * kCols + x)];
            result.bytes.push_back(c.touched ? c.ch : std::uint8_t{0x20});
            result.bytes.push_back(c.touched ? c.attr : std::uint8_t{0x07});
        }
    }
    result.needed = result.bytes.size();
    return result;
}

}  // namespace scrc
