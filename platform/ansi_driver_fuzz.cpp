// Any bytes on standard output: the driver keeps its cursor on the screen and writes nowhere else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "ansi_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int rows = data[0] & 1 ? 50 : 25;
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(80 * rows * 2) + 16, 0x5A);
    dos::TextScreen s{cells.data(), 80, rows, 0, 0};
    dos::AnsiDriver d;
    d.write(s, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    if (s.cursor_x < 0 || s.cursor_x >= 80 || s.cursor_y < 0 || s.cursor_y >= rows) std::abort();
    for (std::size_t i = static_cast<std::size_t>(80 * rows * 2); i < cells.size(); ++i)
        if (cells[i] != 0x5A) std::abort();
    return 0;
}
