// The front-end for a browser page (emscripten): the screen on the page's canvas through the
// pixel renderer, input from the page, waits that hand the browser its thread back.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace dos::web {

inline constexpr int kStopped = -1000;  // run() result when the page stopped the program

// Runs `program` on a fresh machine with the page as its front-end; `linked` are the programs its
// command processor starts in-process. `argv` includes the program's name. Returns its exit
// status, or kStopped when the page asked for another program.
int run(ProgramMain program, std::vector<std::string> argv, std::span<const LinkedProgram> linked);

}  // namespace dos::web
