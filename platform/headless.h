// The headless front-end for tests: a script of keys, mouse events and time steps, a virtual
// clock, and read access to everything on the machine. When the program waits for input and the
// script is empty, the idle hook runs; if it adds nothing the program is stopped. Never a hang.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend.h"
#include "machine.h"
#include "present/change.h"
#include "present/frame.h"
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
    Session& wheel(int notches);             // down for a positive count
    Session& advance(unsigned milliseconds); // virtual time passes
    Session& ctrl_break();                   // Ctrl-C typed: the program ends as on Ctrl-Break
    Session& end_of_input();                 // the terminal hangs up: ends the same way
    Session& then(std::function<void(Session&)> step);  // runs when the script reaches it
    bool script_empty() const;

    // Called when the program waits for input and the script is empty. May add events, look
    // at the screen or stop(). The default stops the program.
    void on_idle(std::function<void(Session&)> hook);
    [[noreturn]] void stop();  // ends the program under test (run() returns kStopped)

    // Links a program into this session's executable: the command processor starts it as it
    // does in a real run (the command names `file`, which must exist in the current folder), on
    // the same machine. Every command line the processor got, linked or not, is in commands().
    Session& link(std::string file, ProgramMain main);
    const std::vector<std::vector<std::string>>& commands() const { return commands_; }

    // Runs a program to its end on this machine. `args` excludes the program name, which is
    // `name`. Returns the exit status, or kStopped. Exit handlers run as on DOS.
    int run(ProgramMain program, std::vector<std::string> args, std::string name = "prog.exe");

    // How long the last key test was allowed to wait for input.
    Wait last_wait() const { return last_wait_; }

    // --- reading the machine ---
    Machine& machine();
    std::uint8_t ch(int col, int row);
    std::uint8_t attr(int col, int row);
    std::string text(int row, int first_col = 1, int last_col = 80);  // CP437 shown as UTF-8
    std::string attrs(int row, int first_col = 1, int last_col = 80); // two hex digits a cell
    std::string plain_stdout() const { return plain_stdout_; }  // before the console was in use
    present::Frame frame();  // the machine as a front-end shows it
    bool blink_shown() const { return present::blink_shown(clock_ms_); }  // at the virtual time
    int beeps();
    std::uint64_t now_ms() const { return clock_ms_; }
    // Frames a screen would have shown: a present that found the machine changed, at most 60
    // a second of virtual time, as the terminal draws them.
    int frames() const { return frames_; }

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
    std::deque<std::string> linked_names_;  // what the machine's linked programs are called
    std::vector<std::vector<std::string>> commands_;
    Wait last_wait_ = Wait::None;
    std::string plain_stdout_;
    std::uint64_t clock_ms_ = 0;
    std::uint64_t clock_start_ms_ = 0;
    int frames_ = 0;
    present::Watch shown_;
    present::Pacer pacer_;
    int depth_ = 0;
    bool pump_one();
};

}  // namespace dos::headless
