// Whether anything a person could see of the machine changed, and when a frame may be drawn.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace dos {
class Machine;
}

namespace dos::present {

// What the machine showed at one moment: its cells, mode, cursor, pointer and DAC, and how
// many writes standard output had seen (streaming output is activity even when a write leaves
// the screen as it was, a picture's line that only moves the cursor).
class Watch {
  public:
    bool unchanged(const Machine& m) const;  // false until the first take
    void take(const Machine& m);
    void forget() { valid_ = false; }

  private:
    bool valid_ = false;
    std::uint64_t writes_ = 0;
    int mode_ = 0, cursor_x_ = 0, cursor_y_ = 0, shape_ = 0;
    int mouse_x_ = 0, mouse_y_ = 0;
    bool mouse_visible_ = false;
    std::array<std::uint8_t, 256 * 3> dac_{};
    std::vector<std::uint8_t> video_;
};

// At most 60 frames a second while output streams.
class Pacer {
  public:
    static constexpr std::uint64_t kFramesPerSecond = 60;
    bool due(std::uint64_t now_us) const {
        return !drawn_ || (now_us - last_us_) * kFramesPerSecond >= 1000000;
    }
    void drawn(std::uint64_t now_us) {
        drawn_ = true;
        last_us_ = now_us;
    }

  private:
    bool drawn_ = false;
    std::uint64_t last_us_ = 0;
};

}  // namespace dos::present
