#include "terminal_frontend.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <ctime>
#include <string>
#include <vector>

#include "key_decoder.h"
#include "mouse_mapper.h"
#include "platform/dosio.h"
#include "platform/machine.h"
#include "platform/present/change.h"
#include "screen_renderer.h"

namespace dos {
namespace terminal {
namespace {

constexpr unsigned kFrameIntervalMs = 16;     // a delay this long or longer shows its frame first
constexpr int kReleaseWaitMs = 4;             // service 6 polled while a button is held
constexpr std::size_t kKeyBufferLimit = 512;  // generous: scripted input arrives in bursts

constexpr std::string_view kMouseOn = "\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1003l";
constexpr std::string_view kScreenModes = "\x1b[?7l\x1b[?25l";  // no wrap, cursor hidden
constexpr std::string_view kResetModes = "\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h";

std::uint64_t now_ms() {
    using namespace std::chrono;
    return std::uint64_t(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::uint64_t now_us() {
    using namespace std::chrono;
    return std::uint64_t(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// Until the time of day shows its next second, rounded up so that the wait ends past it.
int ms_to_next_second() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return int(1000 - ts.tv_nsec / 1000000) + 1;
}

// Writes everything; only async-signal-safe calls, so the signal handlers can use it.
void write_all(int fd, const char* p, std::size_t n) {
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

void write_all(int fd, std::string_view s) {
    write_all(fd, s.data(), s.size());
}

// What the signal handlers need to give the terminal back. Plain data: they run at any moment.
struct SavedTerminal {
    std::atomic<bool> active{false};
    bool mouse = false;
    termios cooked{};
    char tail[32] = {};  // moves the cursor to where the prompt should come
    std::atomic<std::size_t> tail_len{0};
};
SavedTerminal g_saved;
int g_wake[2] = {-1, -1};  // self-pipe: a resize wakes a waiting poll
volatile sig_atomic_t g_resized = 0;

void restore_terminal() {
    if (!g_saved.active.exchange(false)) return;
    if (g_saved.mouse) write_all(STDOUT_FILENO, kMouseOff);
    write_all(STDOUT_FILENO, kResetModes);
    write_all(STDOUT_FILENO, g_saved.tail, g_saved.tail_len.load());
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_saved.cooked);
}

extern "C" void on_fatal_signal(int sig) {
    restore_terminal();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

extern "C" void on_resize(int) {
    g_resized = 1;
    int saved_errno = errno;
    if (g_wake[1] >= 0 && ::write(g_wake[1], "w", 1) < 0) {
        // full pipe: a wake-up is already waiting
    }
    errno = saved_errno;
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
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = on_resize;
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &sa, nullptr);
    sa.sa_handler = on_fatal_signal;
    sa.sa_flags = 0;
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        ::sigaction(sig, &sa, nullptr);
    }
}

termios raw_of(const termios& cooked) {
    termios raw = cooked;
    raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~tcflag_t(OPOST);
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag = (raw.c_cflag & ~tcflag_t(CSIZE | PARENB)) | CS8;
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    return raw;
}

// Terminals that do not speak the xterm mouse protocol: there the programs find no driver.
bool terminal_has_mouse(const char* term) {
    if (!term) return false;
    std::string_view t = term;
    for (std::string_view none : {"linux", "dumb", "vt1", "vt2", "cons", "ansi"}) {
        if (t.starts_with(none)) return false;
    }
    return true;
}

class TerminalFrontend final : public Frontend {
  public:
    ~TerminalFrontend() override { restore_terminal(); }

    void take_console(Machine& m) override {
        if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
            std::fputs(
                "This program needs a terminal: start it with its input and output on one.\n",
                stderr);
            std::exit(1);
        }
        if (::tcgetattr(STDIN_FILENO, &g_saved.cooked) != 0) {
            std::fputs("This program needs a terminal: its settings cannot be read.\n", stderr);
            std::exit(1);
        }
        install_signal_handlers();
        renderer_ =
            ScreenRenderer(detect_color_depth([](const char* n) { return std::getenv(n); }));
        mouse_ = terminal_has_mouse(std::getenv("TERM"));
        if (!mouse_) m.mouse.present = false;
        // The first frame waits for the program's first screen: a blank one would only be
        // drawn over at once.
        enter_screen_modes();
        taken_ = true;
    }

    void present(Machine& m) override {
        if (!taken_) return;
        if (!g_resized && !pacer_.due(now_us())) return;
        draw(m);
    }

    void poll(Machine& m, Poll why, Wait wait) override {
        if (!taken_) {
            if (why == Poll::KeyRead) dos::exit(1);  // no terminal, so no key will ever come
            return;
        }
        switch (why) {
            case Poll::KeyTest:
                // An idle program sleeps until the terminal (or the clock it shows) wakes it.
                if (wait == Wait::None) {
                    read_input(m, 0);
                } else {
                    draw(m);
                    read_input(m, wait == Wait::UntilInput ? -1 : ms_to_next_second());
                }
                break;
            case Poll::KeyRead:
                read_input(m, 0);
                while (m.keys.empty()) {
                    draw(m);
                    read_input(m, -1);
                }
                break;
            case Poll::MouseRelease:
                if (m.mouse.buttons != 0) draw(m);
                read_input(m, m.mouse.buttons != 0 ? kReleaseWaitMs : 0);
                break;
        }
    }

    void sleep(Machine& m, unsigned milliseconds) override {
        if (!taken_) {
            ::usleep(useconds_t(milliseconds) * 1000);
            return;
        }
        if (milliseconds >= kFrameIntervalMs)
            draw(m);
        else
            present(m);
        std::uint64_t end = now_ms() + milliseconds;
        for (std::uint64_t now = now_ms(); now < end; now = now_ms()) {
            read_input(m, int(end - now));
            present(m);
        }
    }

    TimeOfDay time_of_day() override {
        timespec ts{};
        ::clock_gettime(CLOCK_REALTIME, &ts);
        std::tm local{};
        ::localtime_r(&ts.tv_sec, &local);
        return {local.tm_hour, local.tm_min, local.tm_sec, int(ts.tv_nsec / 10000000)};
    }

    void beep(Machine&) override { write_all(STDOUT_FILENO, "\a"); }

    void plain_output(std::string_view bytes) override { write_all(STDOUT_FILENO, bytes); }

    void program_ended(Machine& m, int) override {
        if (!taken_) return;
        draw(m);
        taken_ = false;
        restore_terminal();
    }

  private:
    void enter_screen_modes() {
        termios raw = raw_of(g_saved.cooked);
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
        g_saved.mouse = mouse_;
        g_saved.active = true;
        std::string modes(kScreenModes);
        if (mouse_) modes += kMouseOn;
        write_all(STDOUT_FILENO, modes);
        g_resized = 1;  // size and contents unknown: measure and repaint in full
        renderer_.invalidate();
        decoder_.reset();
        mouse_map_.forget();
        drawn_.forget();
    }

    void draw(Machine& m) {
        if (!g_resized && drawn_.unchanged(m)) return;
        if (g_resized) {
            g_resized = 0;
            winsize ws{};
            if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
                renderer_.set_terminal_size(ws.ws_col, ws.ws_row);
            }
            renderer_.invalidate();
        }
        Frame f = present::snapshot(m);
        out_.clear();
        renderer_.render(f, out_);
        write_all(STDOUT_FILENO, out_);
        pacer_.drawn(now_us());
        drawn_.take(m);
        set_exit_position(m);
    }

    // The prompt comes on the line below the emulated cursor's row.
    void set_exit_position(const Machine& m) {
        int row = renderer_.origin_row() + m.cursor_y + 1;
        row = std::min(std::max(row, 1), renderer_.terminal_rows());
        std::string tail = "\x1b[" + std::to_string(row) + ";1H\r\n";
        std::size_t n = std::min(tail.size(), sizeof g_saved.tail);
        g_saved.tail_len = 0;
        std::memcpy(g_saved.tail, tail.data(), n);
        g_saved.tail_len = n;
    }

    // Waits up to timeout_ms (-1: until something happens) for terminal input, then decodes
    // whatever is there into the machine.
    void read_input(Machine& m, int timeout_ms) {
        if (!held_.empty()) timeout_ms = 0;
        if (auto d = decoder_.deadline()) {
            std::uint64_t now = now_ms();
            int until = *d > now ? int(*d - now) : 0;
            if (timeout_ms < 0 || until < timeout_ms) timeout_ms = until;
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
        int ready = ::poll(fds, g_wake[0] >= 0 ? 2 : 1, timeout_ms);
        if (ready > 0 && (fds[1].revents & POLLIN)) {
            char drain[64];
            while (::read(g_wake[0], drain, sizeof drain) > 0) {
            }
        }
        events_.clear();
        if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buf[4096];
            ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n > 0) {
                decoder_.feed(std::string_view(buf, std::size_t(n)), now_ms(), events_);
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                dos::ctrlbreak();  // the terminal hung up: end as if the window had been closed
            }
        }
        decoder_.expire(now_ms(), events_);
        held_.insert(held_.end(), events_.begin(), events_.end());
        // A program polls the buttons; a press and its release in one read would pass between
        // two polls unseen, so each change of the buttons waits for the next poll.
        bool buttons_changed = false;
        while (!held_.empty()) {
            const InputEvent& e = held_.front();
            if (changes_buttons(e)) {
                if (buttons_changed) break;
                buttons_changed = true;
            }
            InputEvent next = e;
            held_.pop_front();
            apply(m, next);
        }
    }

    static bool changes_buttons(const InputEvent& e) {
        return e.type == InputEvent::Type::Mouse && (e.mouse.kind == MouseEvent::Kind::Press ||
                                                     e.mouse.kind == MouseEvent::Kind::Release);
    }

    void apply(Machine& m, const InputEvent& e) {
        switch (e.type) {
            case InputEvent::Type::Key:
                if (m.keys.size() < kKeyBufferLimit) m.push_key(e.key.ascii, e.key.scan);
                break;
            case InputEvent::Type::Mouse:
                mouse_map_.apply(m, e.mouse, renderer_.origin_col(), renderer_.origin_row());
                break;
            case InputEvent::Type::Break:
                dos::ctrlbreak();  // Ctrl-C ends the program as Ctrl-Break did
        }
    }

    ScreenRenderer renderer_{ColorDepth::TrueColor};
    KeyDecoder decoder_;
    std::vector<InputEvent> events_;
    std::deque<InputEvent> held_;  // decoded, kept for a later poll
    std::string out_;
    bool taken_ = false;
    bool mouse_ = false;
    present::Pacer pacer_;

    MouseMapper mouse_map_;

    present::Watch drawn_;  // what the terminal shows
};

}  // namespace
}  // namespace terminal

std::unique_ptr<Frontend> make_terminal_frontend() {
    return std::make_unique<terminal::TerminalFrontend>();
}

}  // namespace dos
