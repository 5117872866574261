// Starting a program on the emulated PC.
#pragma once

namespace dos {

using ProgramMain = int (*)(int argc, char** argv);

// The process's real main calls this. It runs `program` on the terminal front-end (taken over
// lazily, at the first console operation), runs the exit handlers and restores the terminal on
// every end, and returns the exit status for main to return.
int run_program(int argc, char** argv, ProgramMain program);

}  // namespace dos
