// What shows the machine to a person (or a test) and feeds it input. The machine is the
// truth; a front-end only presents it and delivers keys, mouse and time.
#pragma once
#include <cstdint>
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

struct TimeOfDay {
    int hour, minute, second, hundredths;
};

class Frontend {
public:
    virtual ~Frontend() = default;

    // The program's first console operation. The terminal front-end takes the terminal here
    // (or ends the program with a message when there is none).
    virtual void take_console(Machine& m) = 0;

    // Show the machine as it stands. Called at the console's input and wait points (key test,
    // key read, delay, command processor, exit); it may coalesce.
    virtual void present(Machine& m) = 0;

    // Move waiting input into the machine: keys into its buffer, mouse state. For KeyRead it
    // returns only once a key is in the buffer (or ends the program).
    virtual void poll(Machine& m, Poll why) = 0;

    // delay(ms): time passes (for real, or on a virtual clock).
    virtual void sleep(Machine& m, unsigned milliseconds) = 0;

    virtual TimeOfDay time_of_day() = 0;
    virtual void beep(Machine& m) = 0;

    // Standard output before the console is in use.
    virtual void plain_output(std::string_view bytes) = 0;

    // The command processor: argv[0] is a program of the current directory. Returns its exit
    // status, or -1 when there is no such program (the caller prints the DOS message).
    virtual int run_command(Machine& m, const std::vector<std::string>& argv) = 0;

    // The program is ending with `status`, after its exit handlers ran.
    virtual void program_ended(Machine& m, int status) = 0;
};

}  // namespace dos
