// The page's input on its way into the machine: keys into the BIOS buffer, the canvas's pointer
// into the mouse driver, in text cells, by the rules the terminal follows.
#pragma once
#include <cstdint>
#include <deque>

#include "platform/machine.h"

namespace dos::web {

struct InputEvent {
    enum class Kind : std::uint8_t {
        Key,      // a: character (code page 437), b: scan code
        Press,    // a, b: 1-based cell; button in `button` (0 left, 2 right)
        Release,
        Move,     // a, b: 1-based cell
        Break,    // Ctrl-C or Ctrl-Break
    };
    Kind kind;
    int a = 0, b = 0;
    int button = 0;
};

class InputQueue {
  public:
    void push(const InputEvent& e) { held_.push_back(e); }
    bool empty() const { return held_.empty(); }

    // Moves what is waiting into the machine, up to the second change of the buttons: a press
    // and its release in one batch would pass between two polls of the program unseen.
    // Returns whether anything was delivered; `broke` tells of a Break, which ends delivery.
    bool deliver(Machine& m, bool& broke);

    // A new program starts: the pointer's next motion is taken as absolute again.
    void forget_pointer() { have_cell_ = false; }

  private:
    void apply(Machine& m, const InputEvent& e);
    std::deque<InputEvent> held_;
    bool have_cell_ = false;
    int col_ = 0, row_ = 0;  // the cell of the last pointer event
};

}  // namespace dos::web
