// One screen from art to bytes: a crunched screen of an exact length or a raw cell block.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scrc {

inline constexpr int kScreenRows = 25;

struct Compiled {
    std::vector<std::uint8_t> bytes;  // empty when `error` says why
    std::size_t needed = 0;           // crunched: bytes before the padding
    std::string error;
};

// `name` and `file` only label the messages.
Compiled compile_crunched(std::string_view name, std::string_view file, std::string_view art,
                          std::size_t length);
// Untouched cells of the block become blanks in light grey on black, as on a cleared screen.
Compiled compile_raw(std::string_view name, std::string_view file, std::string_view art, int cols,
                     int rows);

}  // namespace scrc
