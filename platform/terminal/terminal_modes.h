// The modes the front-end sets on the terminal, as the bytes that set them, change them while
// the program runs, and give the terminal's own back.
#pragma once
#include <string>

namespace dos::terminal {

struct TerminalModes {
    bool alternate = false;  // on the alternate screen, so the user's own screen comes back
    bool mouse = false;      // mouse reporting (any motion, SGR encoding)
    int give_back_cols = 0;  // a size to ask the terminal for at the end; 0: none
    int give_back_rows = 0;
    std::string title;  // empty: the terminal's own title stands
};

// From the terminal's own modes to `m`: no wrap, cursor hidden, and what `m` adds.
std::string enter_bytes(const TerminalModes& m);

// From `from` to `to` while the terminal is held (the alternate screen does not change).
std::string change_bytes(const TerminalModes& from, const TerminalModes& to);

// From `m` back to the terminal's own modes.
std::string leave_bytes(const TerminalModes& m);

// Asks an xterm-like terminal for a size in cells; many ignore it.
std::string resize_request(int cols, int rows);

}  // namespace dos::terminal
