#include "program.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "machine.h"
#include "process.h"
#include "terminal/terminal_frontend.h"

namespace dos {

int run_program(int argc, char** argv, ProgramMain program, ProgramOptions options) {
    std::unique_ptr<Frontend> front = make_terminal_frontend(options);
    Machine& m = machine();
    m.reset();
    m.pace.on = options.console_pace;
    m.frontend = front.get();
    int status;
    try {
        status = run_with_exit(program, argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argc > 0 ? argv[0] : "program", e.what());
        status = 1;
    }
    front->program_ended(m, status);
    m.frontend = nullptr;
    return status;
}

}  // namespace dos
