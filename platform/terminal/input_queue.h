// What the terminal sent, decoded, on its way to the machine as the program reads it. The BIOS
// buffer stays bounded; a burst (a paste, scripted input) waits here, in order, so no key is
// lost however much arrives in one read.
#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

#include "key_decoder.h"
#include "platform/machine.h"

namespace dos::terminal {

class InputQueue {
  public:
    static constexpr std::size_t kBiosKeys = 512;  // generous: scripted input arrives in bursts
    // Beyond this the rest stays with the terminal, which then waits: still nothing lost.
    static constexpr std::size_t kHeldLimit = 1 << 16;

    // Ctrl-Break is an interrupt on the PC, not a buffered key: it goes ahead of the queue,
    // which it empties, as the program ends.
    void add(const std::vector<InputEvent>& events);

    // Hands `apply` what the machine takes now: keys while the BIOS buffer has room, and one
    // change of the buttons per call, since a program polls them and a press with its release
    // in one call would pass unseen.
    void deliver(Machine& m, const std::function<void(const InputEvent&)>& apply);

    bool empty() const { return held_.empty(); }
    bool full() const { return held_.size() >= kHeldLimit; }
    void clear() { held_.clear(); }

  private:
    std::deque<InputEvent> held_;
};

}  // namespace dos::terminal
