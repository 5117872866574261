// The default front-end of run_program: the terminal.
#include "platform/program.h"
#include "terminal_frontend.h"

namespace dos {

int run_program(int argc, char** argv, ProgramMain program, std::span<const LinkedProgram> linked,
                ProgramOptions options) {
    return run_program(argc, argv, program, linked, make_terminal_frontend, options);
}

}  // namespace dos
