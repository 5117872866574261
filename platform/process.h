// How a program ends on the emulated PC. Internal to the platform and its front-ends.
#pragma once
#include <cstddef>

namespace dos {

// Thrown by dos::exit; the runner catches it, runs the exit handlers and ends the program.
struct ProgramExit {
    int status;
};

// Exit handlers belong to the program that registered them; a child run on the same machine
// has its own, so the runner marks where each program's handlers begin.
std::size_t exit_handlers_mark();
void run_exit_handlers(std::size_t mark);  // newest first, down to mark; a handler's exit is ignored
void discard_exit_handlers(std::size_t mark);  // a program stopped from outside runs none

// Lets go of the folder claimed by lockfolder, if any.
void unlockfolder();

// Runs `program` one level deeper on the machine, with its own exit handlers, break status and
// exit status; at its end, however it ends, the streams it opened are closed, and when it was
// the outermost, the folder it claimed is let go.
using ProgramFn = int (*)(int, char**);
int run_with_exit(ProgramFn program, int argc, char** argv);

}  // namespace dos
