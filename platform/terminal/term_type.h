// Whether the terminal that TERM names takes the ANSI sequences the front-end writes.
#pragma once
#include <string>

namespace dos::terminal {

// Types of the ANSI families (xterm, screen, tmux, rxvt, the Linux console, the VT100 line and
// the terminals that present themselves as one of these) are taken; unset, "dumb", and any
// type we do not know are refused.
bool speaks_ansi(const char* term);

// The one line a refused terminal gets on standard error.
std::string needs_ansi_message(const char* term);

}  // namespace dos::terminal
