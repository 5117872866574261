// picshow: looks at a picture of the block as the viewer shows it.
//   picshow <block> <issue folder> <NAME> [--rows N] [--term] [--png file]
//   picshow <picture.ans> file <rows> [png file]
// plays the picture through the ANSI driver onto N rows (25, 50, or 0 for a screen tall enough
// to hold it all) and shows the screen in 24-bit colour on the terminal, or writes it as a
// PNG image.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/cp437.h"
#include "tools/manifest/manifest.h"
#include "tools/picpack/play.h"

namespace {

constexpr unsigned char kVga[16][3] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},  {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};

// Whether pixel (x, y) of an 8x16 cell shows the foreground. Block and shade glyphs are drawn
// exactly; anything else as a box in the middle, enough to see where text is.
bool lit(unsigned char ch, int x, int y) {
    switch (ch) {
        case 0xDB:
            return true;
        case 0xDC:
            return y >= 8;
        case 0xDF:
            return y < 8;
        case 0xDD:
            return x < 4;
        case 0xDE:
            return x >= 4;
        case 0xB0:
            return (y % 2 == 0 && x % 4 == 0) || (y % 2 == 1 && x % 4 == 2);
        case 0xB1:
            return (x + y) % 2 == 0;
        case 0xB2:
            return !((y % 2 == 0 && x % 4 == 0) || (y % 2 == 1 && x % 4 == 2));
        case ' ':
        case 0:
        case 0xFF:
            return false;
        default:
            return x >= 2 && x < 6 && y >= 5 && y < 12;
    }
}

void to_terminal(const picpack::Played& p) {
    std::string out;
    for (int y = 0; y < p.rows; ++y) {
        for (int x = 0; x < 80; ++x) {
            unsigned a = p.attr(x, y);
            const unsigned char* f = kVga[a & 15];
            const unsigned char* b = kVga[(a >> 4) & 7];
            char esc[64];
            std::snprintf(esc, sizeof esc, "\x1b[38;2;%d;%d;%dm\x1b[48;2;%d;%d;%dm", f[0], f[1],
                          f[2], b[0], b[1], b[2]);
            out += esc;
            dos::append_utf8(out, dos::cp437_to_unicode(p.ch(x, y)));
        }
        out += "\x1b[0m\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

std::uint32_t crc32(const unsigned char* d, std::size_t n, std::uint32_t c = 0xFFFFFFFFu) {
    for (std::size_t i = 0; i < n; ++i) {
        c ^= d[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c;
}

void chunk(std::string& out, const char* type, const std::string& data) {
    auto be32 = [&](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out += char((v >> s) & 0xFF);
    };
    be32(std::uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    be32(crc32(reinterpret_cast<const unsigned char*>(body.data()), body.size()) ^ 0xFFFFFFFFu);
}

// A PNG of the screen, each cell 8x16 pixels at `half` false or 4x8 at true; stored (not
// deflated) zlib blocks keep the writer small.
bool to_png(const picpack::Played& p, const char* path, bool half) {
    const int cw = half ? 4 : 8, chh = half ? 8 : 16;
    const int w = 80 * cw, h = p.rows * chh;
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0';
        for (int x = 0; x < w; ++x) {
            int cx = x / cw, cy = y / chh, gx = (x % cw) * 8 / cw, gy = (y % chh) * 16 / chh;
            unsigned a = p.attr(cx, cy);
            const unsigned char* c = lit(p.ch(cx, cy), gx, gy) ? kVga[a & 15] : kVga[(a >> 4) & 7];
            raw.append(reinterpret_cast<const char*>(c), 3);
        }
    }
    std::string z = "\x78\x01";
    std::uint32_t s1 = 1, s2 = 0;
    for (unsigned char c : raw) s1 = (s1 + c) % 65521, s2 = (s2 + s1) % 65521;
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z += char(at + n >= raw.size() ? 1 : 0);
        z += char(n & 0xFF), z += char(n >> 8), z += char(~n & 0xFF), z += char((~n >> 8) & 0xFF);
        z.append(raw, at, n);
        if (at + n >= raw.size()) break;
    }
    std::uint32_t adler = (s2 << 16) | s1;
    for (int sh = 24; sh >= 0; sh -= 8) z += char((adler >> sh) & 0xFF);
    std::string png = "\x89PNG\r\n\x1a\n", ihdr;
    for (std::uint32_t v : {std::uint32_t(w), std::uint32_t(h)})
        for (int sh = 24; sh >= 0; sh -= 8) ihdr += char((v >> sh) & 0xFF);
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(
            stderr,
            "usage: picshow <block> <issue folder> <NAME> [--rows N] [--term] [--png file]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string block = ss.str();
    if (!std::strcmp(argv[2], "file")) {  // a picture on its own, or its source
        picpack::Played p = picpack::play(block, std::atoi(argv[3]) > 0 ? std::atoi(argv[3]) : 400);
        if (argc > 4) return to_png(p, argv[4], true) ? 0 : 1;
        to_terminal(p);
        return 0;
    }
    std::vector<std::string> errors;
    const manifest::Issue issue = manifest::load(argv[2], errors);
    const manifest::Picture* found = nullptr;
    for (const auto& list : issue.galleries)
        for (const manifest::Picture& p : list)
            if (p.name == argv[3]) found = &p;
    if (!in || !errors.empty() || long(block.size()) != issue.picture_block || !found) {
        std::fprintf(stderr,
                     "picshow: need the picture block, its issue folder and a picture's "
                     "name from the gallery\n");
        for (const std::string& e : errors) std::fprintf(stderr, "picshow: %s\n", e.c_str());
        return 2;
    }
    int rows = 25;
    bool term = false;
    const char* ppm = nullptr;
    for (int i = 4; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rows") && i + 1 < argc)
            rows = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--term"))
            term = true;
        else if (!std::strcmp(argv[i], "--png") && i + 1 < argc)
            ppm = argv[++i];
    }
    long at = issue.gallery_offset(found->gallery) + found->start;
    std::string_view pic(block.data() + at, std::size_t(found->bytes));
    if (rows <= 0) rows = found->len + 2;
    picpack::Played p = picpack::play(pic, rows);
    if (term || !ppm) to_terminal(p);
    if (ppm && !to_png(p, ppm, false)) {
        std::fprintf(stderr, "picshow: cannot write %s\n", ppm);
        return 1;
    }
    return 0;
}
