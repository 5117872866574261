// Starting a program on the emulated PC.
#pragma once
#include <span>

#include "frontend.h"
#include "machine.h"

namespace dos {

// The process's real main calls this. It starts a fresh machine, runs `program` on the front-end
// that `frontend` makes (taken over lazily, at the first console operation), runs the exit
// handlers and gives the front-end back on every end, and returns the exit status for main to
// return. `linked` are the programs the command processor can start in-process, as
// dos::system("vornview.exe 1") does. Without a factory the front-end is the terminal's (in
// vorn_terminal). `options` say how the program wants to be shown.
int run_program(int argc, char** argv, ProgramMain program, std::span<const LinkedProgram> linked,
                FrontendFactory frontend, ProgramOptions options = {});
int run_program(int argc, char** argv, ProgramMain program,
                std::span<const LinkedProgram> linked = {}, ProgramOptions options = {});

}  // namespace dos
