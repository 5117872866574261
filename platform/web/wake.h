// When a page whose program waits for input must next look at the machine without being asked:
// a flip of the card's blink or cursor phase that something on screen shows, or the next second
// of the clock when the program reads the time. Nothing else wakes it.
#pragma once
#include <cstdint>

namespace dos::web {

// The VGA card's blink counter at 70 frames a second: the cursor flips every 8 frames,
// blinking characters every 16.
inline constexpr double kFrameMs = 1000.0 / 70.086;
inline constexpr double kCursorFlipMs = 8 * kFrameMs;
inline constexpr double kBlinkFlipMs = 16 * kFrameMs;

struct Phase {
    bool cursor_on;
    bool blink_on;
};
Phase phase_at(double now_ms);

struct WakeReasons {
    bool blinking_cells;  // a cell on screen has the blink bit
    bool cursor;          // the cursor is visible on screen
    bool clock;           // the program read the time since its last wait
};

// Milliseconds from `now_ms` (monotonic) until the next wake, or -1 for none: wait for input.
// `wall_ms` is the wall clock at the same moment, whose seconds the program's clock shows.
double next_wake_in(const WakeReasons& why, double now_ms, double wall_ms);

}  // namespace dos::web
