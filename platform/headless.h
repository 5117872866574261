// The headless front-end for tests: a script of keys, mouse events and time steps, a virtual
// clock, and read access to everything on the machine. When the program waits for input and the
// script is empty, the idle hook runs; if it adds nothing the program is stopped. Never a hang.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend.h"
#include "machine.h"
#include "program.h"

namespace dos::headless {

inline constexpr int kStopped = -1000;  // run() result when the test stopped the program

struct Options {
    bool mouse = true;         // a mouse driver is present
    int mouse_buttons = 2;     // button count service 0 reports
    int clock_hour = 12, clock_minute = 0, clock_second = 0;  // time of day at the start
};

class Session {
public:
    // Installs a fresh machine with this session as its front-end; the destructor uninstalls.
    explicit Session(Options options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // --- the script, consumed one event per keyboard poll (kbhit, getch) or service 6 call ---
    Session& key(int ascii);                 // an ordinary key
    Session& ext(int scan);                  // an extended key: 0, then the scan code
    Session& keys(std::string_view ascii);   // one ordinary key per byte
    Session& mouse_to(int col, int row);     // pointer to the top-left pixel of a cell (1-based)
    Session& mouse_pixels(int x, int y);
    Session& buttons(int bits);              // bit 0 left, bit 1 right; 0 releases
    Session& advance(unsigned milliseconds); // virtual time passes
    Session& ctrl_break();                   // Ctrl-C typed: the program ends as on Ctrl-Break
    Session& end_of_input();                 // the terminal hangs up: ends the same way
    Session& then(std::function<void(Session&)> step);  // runs when the script reaches it
    bool script_empty() const;

    // Called when the program waits for input and the script is empty. May add events, look
    // at the screen or stop(). The default stops the program.
    void on_idle(std::function<void(Session&)> hook);
    [[noreturn]] void stop();  // ends the program under test (run() returns kStopped)

    // Called for the command processor instead of starting a process. The default answers -1
    // (no such program). A handler may run another program in this session with run().
    void on_command(std::function<int(Session&, const std::vector<std::string>&)> handler);
    const std::vector<std::vector<std::string>>& commands() const { return commands_; }

    // Runs a program to its end on this machine. `args` excludes the program name, which is
    // `name`. Returns the exit status, or kStopped. Exit handlers run as on DOS. Nested calls
    // (a child started by on_command) share the machine, as the programs share the screen.
    int run(ProgramMain program, std::vector<std::string> args, std::string name = "prog.exe");

    // --- reading the machine ---
    Machine& machine();
    std::uint8_t ch(int col, int row);
    std::uint8_t attr(int col, int row);
    std::string text(int row, int first_col = 1, int last_col = 80);  // CP437 shown as UTF-8
    std::string attrs(int row, int first_col = 1, int last_col = 80); // two hex digits a cell
    std::string plain_stdout() const { return plain_stdout_; }  // before the console was in use
    int beeps();
    std::uint64_t now_ms() const { return clock_ms_; }
    int presents() const { return presents_; }

private:
    class Impl;
    friend class Impl;
    struct Event {
        bool input;  // consumes a poll; a plain step does not
        std::function<void(Session&)> apply;
    };
    Session& add(bool input, std::function<void(Session&)> apply);
    void wait_for_input();  // one scripted event, else the idle hook, else a stop
    std::unique_ptr<Frontend> frontend_;
    Options options_;
    std::vector<Event> script_;
    std::size_t next_ = 0;
    std::function<void(Session&)> idle_;
    std::function<int(Session&, const std::vector<std::string>&)> command_;
    std::vector<std::vector<std::string>> commands_;
    std::string plain_stdout_;
    std::uint64_t clock_ms_ = 0;
    std::uint64_t clock_start_ms_ = 0;
    int presents_ = 0;
    int depth_ = 0;
    bool pump_one();
};

}  // namespace dos::headless
