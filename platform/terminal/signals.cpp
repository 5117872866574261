#include "signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace dos::terminal {
namespace {

// Handlers read one slot while the front-end fills the other, so an update a signal interrupts
// never shows half written.
struct Bytes {
    char data[384];
    std::size_t len;
    void set(std::string_view s) {
        len = std::min(s.size(), sizeof data);
        std::memcpy(data, s.data(), len);
    }
};
struct Slot {
    Bytes enter, leave, prompt, interrupted;
};
Slot g_slots[2];
std::atomic<int> g_current{0};

std::atomic<bool> g_held{false};
volatile sig_atomic_t g_stopped_held = 0;  // a stop gave the terminal back; continue retakes it
termios g_cooked{}, g_raw{};
int g_wake[2] = {-1, -1};
volatile sig_atomic_t g_redraw = 0;

void write_bytes(const Bytes& b) { write_all(STDOUT_FILENO, std::string_view(b.data, b.len)); }

void wake() {
    g_redraw = 1;
    if (g_wake[1] >= 0 && ::write(g_wake[1], "w", 1) < 0) {
        // a full pipe: a wake-up is already waiting
    }
}

void set_default_and_raise(int sig) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
}

extern "C" void on_ending_signal(int sig) {
    release_terminal(Release::Interrupted);
    set_default_and_raise(sig);  // ends the process, so a shell sees which signal it was
}

void install(int sig, void (*handler)(int), int flags);

extern "C" void on_stop(int sig) {
    int saved_errno = errno;
    if (release_terminal(Release::Interrupted)) g_stopped_held = 1;
    set_default_and_raise(sig);
    // Continued: on_continue has already taken the terminal again.
    install(sig, on_stop, SA_RESTART);
    errno = saved_errno;
}

extern "C" void on_continue(int) {
    int saved_errno = errno;
    if (g_stopped_held || g_held) {
        g_stopped_held = 0;
        g_held = false;
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_raw);
        write_bytes(g_slots[g_current.load()].enter);
        g_held = true;
    }
    wake();  // the shell drew over the screen meanwhile
    errno = saved_errno;
}

extern "C" void on_resize(int) {
    int saved_errno = errno;
    wake();
    errno = saved_errno;
}

void install(int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sa.sa_flags = flags;
    sigemptyset(&sa.sa_mask);
    ::sigaction(sig, &sa, nullptr);
}

void install_unless_ignored(int sig, void (*handler)(int), int flags) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) return;
    install(sig, handler, flags);
}

// Every signal whose default action ends the process. SIGXFSZ is not among them: the platform
// ignores it, so a write past the file size limit fails as any write does.
constexpr int kEnding[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,  SIGSEGV,
    SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU,   SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// A crash from a stack overflow needs a stack of its own to restore the terminal on.
alignas(16) char g_alt_stack[64 * 1024];

}  // namespace

void write_all(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w > 0) {
            p += w;
            n -= std::size_t(w);
        } else if (w < 0 && errno == EINTR) {
            continue;
        } else if (w < 0 && errno == EAGAIN) {
            pollfd pfd{fd, POLLOUT, 0};
            ::poll(&pfd, 1, 100);
        } else {
            return;  // the terminal is gone: nothing left to tell it
        }
    }
}

void install_signal_handlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    if (::pipe(g_wake) == 0) {
        for (int fd : g_wake) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    stack_t ss{};
    ss.ss_sp = g_alt_stack;
    ss.ss_size = sizeof g_alt_stack;
    ::sigaltstack(&ss, nullptr);

    install(SIGWINCH, on_resize, SA_RESTART);
    install_unless_ignored(SIGTSTP, on_stop, SA_RESTART);
    install(SIGCONT, on_continue, SA_RESTART);
    for (int sig : kEnding) install_unless_ignored(sig, on_ending_signal, SA_ONSTACK);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
        install_unless_ignored(sig, on_ending_signal, SA_ONSTACK);
    }
}

void set_terminal_bytes(const TerminalBytes& bytes) {
    int next = 1 - g_current.load();
    Slot& s = g_slots[next];
    s.enter.set(bytes.enter);
    s.leave.set(bytes.leave);
    s.prompt.set(bytes.prompt);
    s.interrupted.set(bytes.interrupted);
    g_current.store(next);
}

void take_terminal(const termios& cooked, const termios& raw) {
    g_held = false;
    g_cooked = cooked;
    g_raw = raw;
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_raw);
    write_bytes(g_slots[g_current.load()].enter);
    g_held = true;
}

bool release_terminal(Release how) {
    if (!g_held.exchange(false)) return false;
    const Slot& s = g_slots[g_current.load()];
    write_bytes(how == Release::Ended ? s.prompt : s.interrupted);
    write_bytes(s.leave);
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_cooked);
    return true;
}

int wake_fd() { return g_wake[0]; }

// A handler sets the flag before it writes the pipe and runs to its end before this code goes
// on, so a byte in the pipe always has its flag: no call makes a system call for nothing, and
// no byte is left to wake a poll again and again.
bool take_redraw() {
    if (!g_redraw) return false;
    g_redraw = 0;
    if (g_wake[0] >= 0) {
        char drain[64];
        while (::read(g_wake[0], drain, sizeof drain) > 0) {
        }
    }
    return true;
}

}  // namespace dos::terminal
