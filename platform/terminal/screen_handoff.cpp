/*
 * Saves a machine's text screen, palette and cursor to a file and loads them back. Both directions
 * share one layout: a 12-byte header, 768 palette bytes, then the video memory, whose size follows
 * from the mode. Loading checks the whole file before it changes the machine, so a refused file
 * leaves the machine as it was.
 */
#include "screen_handoff.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace dos::terminal {
namespace {

constexpr char kMagic[8] = {'V', 'D', 'S', 'P', 'L', 'Y', '0', '1'};
constexpr std::size_t kHeader = sizeof kMagic + 4;
constexpr std::size_t kDacBytes = 256 * 3;

std::size_t video_bytes(int mode) {
    // Two bytes a cell: 4000 for 25 rows, 8000 for 50.
    return std::size_t(80 * (mode == 64 ? 50 : 25) * 2);
}

}  // namespace

bool save_display(const Machine& m, const std::string& path) {
    std::vector<unsigned char> data(kHeader + kDacBytes + video_bytes(m.mode));
    std::memcpy(data.data(), kMagic, sizeof kMagic);
    data[8] = static_cast<unsigned char>(m.mode);
    data[9] = static_cast<unsigned char>(m.cursor_x);
    data[10] = static_cast<unsigned char>(m.cursor_y);
    data[11] = static_cast<unsigned char>(m.cursor_shape);
    for (std::size_t i = 0; i < 256; ++i) {
        data[kHeader + i * 3] = m.dac[i].r;
        data[kHeader + i * 3 + 1] = m.dac[i].g;
        data[kHeader + i * 3 + 2] = m.dac[i].b;
    }
    std::memcpy(data.data() + kHeader + kDacBytes, m.video(), video_bytes(m.mode));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose stands first so that the file is closed even after a short write; it can also report
    // a failed flush.
    return std::fclose(f) == 0 && ok;
}

bool load_display(Machine& m, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // The spare byte exposes an overlong file: the count read then exceeds the exact size required
    // below.
    std::vector<unsigned char> data(kHeader + kDacBytes + video_bytes(64) + 1);
    std::size_t n = std::fread(data.data(), 1, data.size(), f);
    std::fclose(f);
    if (n < kHeader || std::memcmp(data.data(), kMagic, sizeof kMagic) != 0) return false;
    int mode = data[8];
    int rows = mode == 64 ? 50 : 25;
    if ((mode != 3 && mode != 64) || n != kHeader + kDacBytes + video_bytes(mode) ||
        data[9] >= 80 || data[10] >= rows || data[11] > 2) {
        return false;
    }
    if (mode != m.mode) {
        m.mode = mode;
        // The old window may not fit the new row count.
        m.win_left = m.win_top = 1;
        m.win_right = 80;
        m.win_bottom = rows;
    }
    m.cursor_x = data[9];
    m.cursor_y = data[10];
    m.cursor_shape = data[11];
    for (std::size_t i = 0; i < 256; ++i) {
        // Keeps each palette component within 0 to 63.
        m.dac[i] = Rgb{std::uint8_t(data[kHeader + i * 3] & 63),
                       std::uint8_t(data[kHeader + i * 3 + 1] & 63),
                       std::uint8_t(data[kHeader + i * 3 + 2] & 63)};
    }
    std::memcpy(m.video(), data.data() + kHeader + kDacBytes, video_bytes(mode));
    return true;
}

}  // namespace dos::terminal
