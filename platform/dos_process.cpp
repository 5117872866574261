// Standard output, the command processor, exit handlers, the clock and file-system services.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "dosio.h"
#include "frontend.h"
#include "machine.h"
#include "process.h"

namespace dos {
namespace {

void standard_output(std::string_view bytes) {
    Machine& m = machine();
    if (!m.console_in_use) {
        if (m.frontend) m.frontend->plain_output(bytes);
        else ::fwrite(bytes.data(), 1, bytes.size(), stdout);
        return;
    }
    ++m.output_writes;
    // A long write goes out a frame's worth of lines at a time, at the console's pace.
    while (!bytes.empty()) {
        std::size_t room = m.pace.lines_before_wait(), lines = 0, end = 0;
        // Standard output is a text stream: each LF goes out as CR LF.
        std::string translated;
        translated.reserve(bytes.size() + 16);
        while (end < bytes.size() && lines < room) {
            char c = bytes[end++];
            if (c == '\n') {
                translated += '\r';
                ++lines;
            }
            translated += c;
        }
        bytes.remove_prefix(end);
        TextScreen s = m.screen();
        const int first_row = m.cursor_y;
        m.ansi.write(s, translated);
        m.sync_cursor(s);
        m.wrote_rows(first_row, m.cursor_y);
        if (m.frontend) m.frontend->present(m);
        m.pace.wrote_lines(m, lines);
    }
}

std::string format(const char* fmt, va_list args) {
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, fmt, args);
    std::string s;
    if (n > 0) {
        s.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(s.data(), s.size(), fmt, again);
        s.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    return s;
}

std::vector<std::string> split_words(const char* command) {
    std::vector<std::string> words;
    std::string word;
    for (const char* p = command; *p; ++p) {
        if (*p == ' ' || *p == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += *p;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// What each program of the console library keeps of its own: a child starts with the whole
// screen, attribute 07h, no half-read key and no use of the mouse yet (so a terminal reports
// none while it runs), and its parent gets its own back.
struct ConsoleState {
    int win_left, win_top, win_right, win_bottom;
    std::uint8_t text_attr;
    int pending_scan;
    int mode;
    bool mouse_asked;
};

ConsoleState console_state(const Machine& m) {
    return {m.win_left, m.win_top, m.win_right, m.win_bottom, m.text_attr,
            m.pending_scan, m.mode,  m.mouse.asked};
}

void set_console_state(Machine& m, const ConsoleState& c) {
    m.win_left = c.win_left;
    m.win_top = c.win_top;
    m.win_right = c.win_right;
    m.win_bottom = c.win_bottom;
    m.text_attr = c.text_attr;
    m.pending_scan = c.pending_scan;
    m.mouse.asked = c.mouse_asked;
}

// A child's end hands the console back to its parent, however the child ended.
class ChildRun {
public:
    explicit ChildRun(Machine& m) : m_(m), parent_(console_state(m)) {
        set_console_state(m, {1, 1, m.cols(), m.rows(), 0x07, -1, m.mode, false});
    }
    ~ChildRun() {
        ConsoleState back = parent_;
        if (m_.mode != parent_.mode) {  // the child left another mode: its whole screen
            back.win_left = back.win_top = 1;
            back.win_right = m_.cols();
            back.win_bottom = m_.rows();
        }
        set_console_state(m_, back);
    }
    ChildRun(const ChildRun&) = delete;
    ChildRun& operator=(const ChildRun&) = delete;

private:
    Machine& m_;
    ConsoleState parent_;
};

bool names_a_file_here(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           ::access(name.c_str(), F_OK) == 0;
}

}  // namespace

int printf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = format(fmt, args);
    va_end(args);
    standard_output(s);
    return static_cast<int>(s.size());
}

int puts(const char* text) {
    std::string s = text ? text : "";
    s += '\n';
    standard_output(s);
    return 0;
}

int putchar(int c) {
    char b = static_cast<char>(c);
    standard_output(std::string_view(&b, 1));
    return c & 0xFF;
}

int access(const char* name, int mode) {
    if (!name) return -1;
    int how = F_OK;
    if (mode & 2) how |= W_OK;
    if (mode & 4) how |= R_OK;
    return ::access(name, how) == 0 ? 0 : -1;
}

long filesize(const char* name) {
    struct stat st{};
    if (!name || ::lstat(name, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long>(st.st_size);
}

int unlink(const char* name) { return name && ::unlink(name) == 0 ? 0 : -1; }

int rename(const char* from, const char* to) {
    return from && to && std::rename(from, to) == 0 ? 0 : -1;
}

int system(const char* command) {
    if (!command) return 1;  // a command processor is present
    std::vector<std::string> argv = split_words(command);
    if (argv.empty()) return 0;
    Machine& m = machine();
    if (m.frontend) m.frontend->command_line(argv);
    const LinkedProgram* program = m.find_linked(argv[0]);
    if (!program || !names_a_file_here(argv[0])) {
        printf("Bad command or file name\n");
        return -1;
    }
    if (m.frontend) m.frontend->present(m);
    std::vector<char*> args;
    for (std::string& word : argv) args.push_back(word.data());
    args.push_back(nullptr);
    ChildRun child(m);
    return run_with_exit(program->main, static_cast<int>(argv.size()), args.data());
}

void exit(int status) { throw ProgramExit{status}; }

int setbreakstatus(int status) { return std::exchange(machine().break_status, status); }

void ctrlbreak() { exit(machine().break_status); }

int atexit(void (*handler)()) {
    std::vector<void (*)()>& exit_handlers = machine().exit_handlers;
    if (!handler || exit_handlers.size() >= Machine::kMaxExitHandlers) return -1;
    exit_handlers.push_back(handler);
    return 0;
}

std::size_t exit_handlers_mark() { return machine().exit_handlers.size(); }

void run_exit_handlers(std::size_t mark) {
    std::vector<void (*)()>& exit_handlers = machine().exit_handlers;
    while (exit_handlers.size() > mark) {
        void (*handler)() = exit_handlers.back();
        exit_handlers.pop_back();
        try {
            handler();
        } catch (const ProgramExit&) {
            // exit called again from a handler: the program is already ending
        }
    }
}

void discard_exit_handlers(std::size_t mark) {
    std::vector<void (*)()>& exit_handlers = machine().exit_handlers;
    if (exit_handlers.size() > mark) exit_handlers.resize(mark);
}

namespace {

// One level of program nesting. A program starts from DOS's default break status and its
// parent's comes back when it ends; leaving it, however, closes what the program left open, and
// the outermost program's end lets go of the folder it claimed.
class Nesting {
public:
    explicit Nesting(Machine& m)
        : m_(m), level_(++m.depth), outer_break_(std::exchange(m.break_status, 0)) {}
    ~Nesting() {
        m_.close_streams(level_);
        m_.break_status = outer_break_;
        m_.depth = level_ - 1;
        if (m_.depth == 0) unlockfolder();
    }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    Machine& m_;
    int level_;
    int outer_break_;
};

}  // namespace

int run_with_exit(ProgramFn program, int argc, char** argv) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the file-size limit fails, as a full disk does
    Nesting nesting(machine());
    const std::size_t mark = exit_handlers_mark();
    int status;
    try {
        status = program(argc, argv);
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    run_exit_handlers(mark);
    return status;
}

void gettime(struct time* t) {
    if (!t) return;
    Machine& m = machine();
    m.time_read = true;
    TimeOfDay now = m.frontend ? m.frontend->time_of_day() : TimeOfDay{0, 0, 0, 0};
    t->ti_hour = static_cast<unsigned char>(now.hour);
    t->ti_min = static_cast<unsigned char>(now.minute);
    t->ti_sec = static_cast<unsigned char>(now.second);
    t->ti_hund = static_cast<unsigned char>(now.hundredths);
}

}  // namespace dos
