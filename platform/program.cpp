/*
 * Runs one program from machine reset to exit status, turning a standard exception into a message
 * and status 1.
 */
#include "program.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "machine.h"
#include "process.h"

namespace dos {

int run_program(int argc, char** argv, ProgramMain program, std::span<const LinkedProgram> linked,
                FrontendFactory frontend, ProgramOptions options) {
    std::unique_ptr<Frontend> front = frontend();
    Machine& m = machine();
    m.reset();
    m.linked.assign(linked.begin(), linked.end());
    m.options = options;
    m.pace.on = options.console_pace;
    // The machine only borrows the front-end; `front` owns it until this function returns.
    m.frontend = front.get();
    int status;
    try {
        status = run_with_exit(program, argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argc > 0 ? argv[0] : "program", e.what());
        status = 1;
    }
    // Reached after a caught exception too, while the machine still has its front-end.
    front->program_ended(m, status);
    m.frontend = nullptr;
    return status;
}

}  // namespace dos
