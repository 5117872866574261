// Starting a program on the emulated PC.
#pragma once

namespace dos {

using ProgramMain = int (*)(int argc, char** argv);

struct ProgramOptions {
    // On the terminal's alternate screen, so that the user's own screen is back when the
    // program ends: for a program that puts back the screen it found.
    bool alternate_screen = false;
    // The console's period pace on standard output; off only to measure our own cost.
    bool console_pace = true;
};

// The process's real main calls this. It runs `program` on the terminal front-end (taken over
// lazily, at the first console operation), runs the exit handlers and restores the terminal on
// every end, and returns the exit status for main to return.
int run_program(int argc, char** argv, ProgramMain program, ProgramOptions options = {});

}  // namespace dos
