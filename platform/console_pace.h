// The pace of a period PC's console: drawing text through the ANSI driver took time, about 600
// lines a second. Output written faster waits for it, a frame's worth (about ten lines) at a
// time, so a tall picture written without pauses scrolls past instead of appearing finished.
// A program's own pauses overlap with the drawing, so one that pauses a line's time or more
// between lines never waits longer than it asked.
#pragma once
#include <cstddef>
#include <cstdint>

namespace dos {

class Machine;

class ConsolePace {
  public:
    static constexpr std::uint32_t kLinesPerSecond = 600;
    static constexpr std::uint32_t kLineMicros = (1000000 + kLinesPerSecond - 1) / kLinesPerSecond;
    static constexpr std::uint32_t kFrameMillis = 16;  // the console catches up a frame at a time

    bool on = true;  // off for measuring our own cost against `cat`

    // `lines` line feeds went through the ANSI driver; when the console is a frame behind, time
    // passes on the front-end (which keeps reading keys and shows the frame) until it caught up.
    void wrote_lines(Machine& m, std::size_t lines);

    // How many lines can go out before the console is a frame behind (at least one).
    std::size_t lines_before_wait() const;

    // The program paused: the console drew meanwhile.
    void waited(unsigned milliseconds);

  private:
    std::uint64_t behind_micros_ = 0;
};

}  // namespace dos
