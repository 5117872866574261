/*
 * Turns crunched screen bytes into character and attribute pairs in text video memory. uncrunch()
 * reads one code at a time, keeps the current attribute and hands characters to Cells, which
 * tracks the output position and the start of the current line. Both live only for one call, so no
 * colour carries over to the next screen.
 */
#include "reader/uncrunch.h"

#include <cstddef>
#include <functional>

#include "platform/dos.h"

using namespace dos;

namespace vorn {

namespace {

constexpr std::size_t kCellBytes = 2;
constexpr std::size_t kRowBytes = 80 * kCellBytes;

// Positions are byte offsets into video memory, so running off its end is a comparison, not a
// pointer past the array.
class Cells {
  public:
    explicit Cells(std::size_t start) : line_(start), out_(start) {}

    void put(std::uint8_t c, std::uint8_t attribute) {
        if (out_ <= kVideoBytes - kCellBytes) {
            video_ram[out_] = c;
            video_ram[out_ + 1] = attribute;
        }
        if (out_ < kVideoBytes) out_ += kCellBytes;
    }

    void new_line() {
        // Counts from the line's start, so a screen begun in column 10 stays in column 10.
        if (line_ < kVideoBytes) line_ += kRowBytes;
        out_ = line_;
    }

  private:
    std::size_t line_;
    std::size_t out_;
};

bool inside_video(const std::uint8_t* p) {
    // std::less orders pointers into different arrays, which the plain operators need not do.
    std::less_equal<const std::uint8_t*> le;
    std::less<const std::uint8_t*> lt;
    return le(video_ram, p) && lt(p, video_ram + kVideoBytes);
}

}  // namespace

void uncrunch(const unsigned char* data, std::uint8_t* target, int length) {
    if (length <= 0 || data == nullptr || !inside_video(target)) return;
    Cells cells(static_cast<std::size_t>(target - video_ram));
    std::uint8_t attribute = 0;
    int i = 0;
    while (i < length) {
        const std::uint8_t code = data[i++];
        if (code <= 15) {
            attribute = static_cast<std::uint8_t>((attribute & 0xF0) | code);
        } else if (code <= 23) {
            // Keeps blink and text colour: 0x0E followed by code 17 gives 0x1E.
            attribute = static_cast<std::uint8_t>((attribute & 0x8F) | ((code - 16) << 4));
        } else if (code == 24) {
            cells.new_line();
        } else if (code == 25) {
            if (i >= length) return;
            const int count = data[i++] + 1;
            for (int n = 0; n < count; ++n) cells.put(' ', attribute);
        } else if (code == 26) {
            // Two operand bytes are needed, so the second, at i + 1, must exist too.
            if (i + 1 >= length) return;
            const int count = data[i++] + 1;
            const std::uint8_t c = data[i++];
            for (int n = 0; n < count; ++n) cells.put(c, attribute);
        } else if (code == 27) {
            attribute ^= 0x80;
        } else if (code >= 32) {
            cells.put(code, attribute);
        }
        // 28..31 mean nothing.
    }
}

}  // namespace vorn
