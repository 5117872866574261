// What shows the machine to a person (or a test) and feeds it input. The machine is the
// truth; a front-end only presents it and delivers keys, mouse and time. Every call comes from
// the program's own thread, inside a console or DOS operation: a front-end that must give
// control back to a host between events (a browser) blocks inside poll and sleep.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class Machine;

// Which console operation is asking for input.
enum class Poll {
    KeyTest,       // kbhit() found the buffer empty
    KeyRead,       // getch() found the buffer empty: deliver a key or end the program
    MouseRelease,  // service 6 asked for the button state
};

// How long a key test may wait for input before it answers that there is none. The console
// decides from the machine: a program whose screen did not change since its last key test is
// only polling, so it may sleep until something happens.
enum class Wait {
    None,             // answer at once: the program is busy
    UntilInput,       // idle: wait for input (or a resize), however long
    UntilNextSecond,  // idle, but it shows the time: wait for input or the clock's next second
};

struct TimeOfDay {
    int hour, minute, second, hundredths;
};

class Frontend {
public:
    virtual ~Frontend() = default;

    // The program's first console operation (never for a program that only prints and
    // ends). The terminal front-end takes the terminal here, or ends the program with a
    // message when there is none.
    virtual void take_console(Machine& m) = 0;

    // Show the machine as it stands. Called before every wait for input or time (key test,
    // key read, delay, service 6), after each write to standard output, and before the
    // command processor starts a program; it may skip frames (at most 60 a second).
    virtual void present(Machine& m) = 0;

    // Move waiting input into the machine: keys into its buffer, mouse state. KeyTest may
    // wait as `wait` allows; KeyRead returns only once a key is in the buffer (or ends the
    // program with dos::exit); MouseRelease answers at once, or after a few milliseconds
    // while a button is held.
    virtual void poll(Machine& m, Poll why, Wait wait) = 0;

    // delay(ms) with ms > 0: time passes (for real, or on a virtual clock), input keeps coming.
    virtual void sleep(Machine& m, unsigned milliseconds) = 0;

    // gettime(): the time of day, local.
    virtual TimeOfDay time_of_day() = 0;

    // BEL written to the console or standard output.
    virtual void beep(Machine& m) = 0;

    // Standard output before the console is in use (a program refusing to start).
    virtual void plain_output(std::string_view bytes) = 0;

    // The command processor got a command line, before it looks for the program. The child,
    // if linked, then runs on this same front-end.
    virtual void command_line(const std::vector<std::string>& argv) { (void)argv; }

    // The outermost program is ending with `status`, after its exit handlers ran.
    virtual void program_ended(Machine& m, int status) = 0;
};

// Makes the front-end a process runs on (see run_program).
using FrontendFactory = std::unique_ptr<Frontend> (*)();

}  // namespace dos
