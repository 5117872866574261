/*
 * Works out from the time alone which blink phase is showing and how long until the next change
 * worth waking for.
 */
#include "wake.h"

#include <cmath>

namespace dos::web {
namespace {

// Exactly on a multiple the answer is a whole period, not 0, so a wake does not ask for another at
// once.
double until_next_multiple(double t, double period) {
    double left = period - std::fmod(t, period);
    return left > 0 ? left : period;
}

}  // namespace

Phase phase_at(double now_ms) {
    const auto cursor = static_cast<std::int64_t>(std::floor(now_ms / kCursorFlipMs));
    const auto blink = static_cast<std::int64_t>(std::floor(now_ms / kBlinkFlipMs));
    return Phase{cursor % 2 == 0, blink % 2 == 0};
}

double next_wake_in(const WakeReasons& why, double now_ms, double wall_ms) {
    double wait = -1;
    // The first reason replaces the -1; later ones can only shorten the wait.
    auto consider = [&wait](double t) { wait = wait < 0 ? t : std::fmin(wait, t); };
    if (why.cursor) consider(until_next_multiple(now_ms, kCursorFlipMs));
    if (why.blinking_cells) consider(until_next_multiple(now_ms, kBlinkFlipMs));
    if (why.clock) consider(until_next_multiple(wall_ms, 1000.0));
    return wait;
}

}  // namespace dos::web
