#include "reader/palette.h"

#include <cstdint>

#include "platform/dos.h"

using namespace dos;

namespace vorn {

namespace {

bool in_range(int start, int number) {
    return start >= 0 && start <= 256 && number >= 0 && start + number <= 256;
}

}  // namespace

void readpalette(int start, int number, char palette[][3]) {
    if (!in_range(start, number)) return;
    for (int i = start; i < start + number; ++i) {
        // Each entry on its own: interrupts are never held off for the whole table.
        disable();
        outportb(kDacReadIndex, static_cast<std::uint8_t>(i));
        for (int c = 0; c < 3; ++c) palette[i][c] = static_cast<char>(inportb(kDacData));
        enable();
    }
}

void loadpalette(int start, int number, const char palette[][3]) {
    if (!in_range(start, number)) return;
    for (int i = start; i < start + number; ++i) {
        // The index is written again for every entry rather than trusting the auto-increment.
        disable();
        outportb(kDacWriteIndex, static_cast<std::uint8_t>(i));
        for (int c = 0; c < 3; ++c) outportb(kDacData, static_cast<std::uint8_t>(palette[i][c]));
        enable();
    }
}

}  // namespace vorn
