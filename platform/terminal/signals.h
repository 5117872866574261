// The terminal given back on every end, also from a signal handler, and taken again after a
// stop. A handler may call next to nothing, so what it writes is kept ready as bytes.
#pragma once
#include <termios.h>

#include <string_view>

namespace dos::terminal {

// What giving the terminal back and taking it again consist of, as the front-end set it up.
struct TerminalBytes {
    std::string_view enter;        // our modes, set again after a stop
    std::string_view leave;        // the terminal's own modes back
    std::string_view prompt;       // after a normal end: the cursor to where the prompt goes
    std::string_view interrupted;  // after Ctrl-C, a signal or a stop: below the screen
};

// Handlers for every signal whose default ends the process, for job control and for resizes.
// A signal the process inherited as ignored stays ignored. Installing twice does nothing.
void install_signal_handlers();

// The bytes that take and give back the terminal; may change while it is held.
void set_terminal_bytes(const TerminalBytes& bytes);

// Takes the terminal: `raw` settings and the enter bytes; `cooked` is what to give back.
void take_terminal(const termios& cooked, const termios& raw);

enum class Release {
    Ended,        // the last screen stays, the prompt at its place
    Interrupted,  // the prompt below the screen
};

// Gives the terminal back: the cursor placed, the leave bytes, the cooked settings. False when
// it was not held.
bool release_terminal(Release how);

// Writes everything, retrying short writes; async-signal-safe. A terminal that is gone ends it.
void write_all(int fd, std::string_view bytes);

// Readable after a resize or a continue; take_redraw() drains it.
int wake_fd();

// Whether the terminal's size or contents became unknown (a resize, a stop) since the last call.
bool take_redraw();

}  // namespace dos::terminal
