/*
 * Keeps one count of microseconds the console is behind: written lines add to it, the program's
 * own pauses pay it off, and once it reaches a frame the whole milliseconds are slept.
 */
#include "console_pace.h"

#include <cstdint>

#include "frontend.h"
#include "machine.h"

namespace dos {

void ConsolePace::wrote_lines(Machine& m, std::size_t lines) {
    if (!on || lines == 0) return;
    behind_micros_ += std::uint64_t(lines) * kLineMicros;
    if (behind_micros_ < kFrameMillis * 1000u) return;
    auto wait = static_cast<unsigned>(behind_micros_ / 1000);
    // The part below a millisecond carries over: ten lines owe 16670, so 16 ms are slept and 670
    // stay owed.
    behind_micros_ %= 1000;
    if (m.frontend) m.frontend->sleep(m, wait);
}

std::size_t ConsolePace::lines_before_wait() const {
    if (!on) return SIZE_MAX;
    std::uint64_t frame = kFrameMillis * 1000u;
    if (behind_micros_ >= frame) return 1;
    return std::size_t((frame - behind_micros_ + kLineMicros - 1) / kLineMicros);
}

void ConsolePace::waited(unsigned milliseconds) {
    std::uint64_t drawn = std::uint64_t(milliseconds) * 1000;
    behind_micros_ = drawn >= behind_micros_ ? 0 : behind_micros_ - drawn;
}

}  // namespace dos
