// Standard output, the command processor, exit handlers, the clock and file-system services.
#include <sys/stat.h>
#include <unistd.h>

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

constexpr std::size_t kMaxExitHandlers = 32;
std::vector<void (*)()> exit_handlers;
int break_status = 0;
int programs_running = 0;

// A program's own DOS settings: a child run on the same machine starts from the defaults, and
// its parent's come back when it ends, however it ends. The folder claimed is let go when the
// last program ends.
class ProgramSettings {
  public:
    ProgramSettings() : outer_break_(std::exchange(break_status, 0)) { ++programs_running; }
    ~ProgramSettings() {
        break_status = outer_break_;
        if (--programs_running == 0) unlockfolder();
    }
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

  private:
    int outer_break_;
};

void standard_output(std::string_view bytes) {
    Machine& m = machine();
    if (!m.console_in_use) {
        if (m.frontend) m.frontend->plain_output(bytes);
        else ::fwrite(bytes.data(), 1, bytes.size(), stdout);
        return;
    }
    // Standard output is a text stream: each LF goes out as CR LF.
    std::string translated;
    translated.reserve(bytes.size() + 16);
    for (char c : bytes) {
        if (c == '\n') translated += '\r';
        translated += c;
    }
    ++m.output_writes;
    TextScreen s = m.screen();
    m.ansi.write(s, translated);
    m.sync_cursor(s);
    if (m.frontend) m.frontend->present(m);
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
    int status = -1;
    if (m.frontend) {
        m.frontend->present(m);
        status = m.frontend->run_command(m, argv);
    }
    if (status == -1) printf("Bad command or file name\n");
    return status;
}

void exit(int status) { throw ProgramExit{status}; }

int setbreakstatus(int status) { return std::exchange(break_status, status); }

void ctrlbreak() { exit(break_status); }

int atexit(void (*handler)()) {
    if (!handler || exit_handlers.size() >= kMaxExitHandlers) return -1;
    exit_handlers.push_back(handler);
    return 0;
}

std::size_t exit_handlers_mark() { return exit_handlers.size(); }

void run_exit_handlers(std::size_t mark) {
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
    if (exit_handlers.size() > mark) exit_handlers.resize(mark);
}

int run_with_exit(ProgramFn program, int argc, char** argv) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the file-size limit fails, as a full disk does
    const std::size_t mark = exit_handlers_mark();
    const ProgramSettings settings;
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
    TimeOfDay now = m.frontend ? m.frontend->time_of_day() : TimeOfDay{0, 0, 0, 0};
    t->ti_hour = static_cast<unsigned char>(now.hour);
    t->ti_min = static_cast<unsigned char>(now.minute);
    t->ti_sec = static_cast<unsigned char>(now.second);
    t->ti_hund = static_cast<unsigned char>(now.hundredths);
}

}  // namespace dos
