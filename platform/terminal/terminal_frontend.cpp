#include "terminal_frontend.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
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
#include "screen_handoff.h"
#include "screen_renderer.h"

extern char** environ;

namespace dos {
namespace terminal {
namespace {

constexpr std::uint64_t kFrameIntervalMs = 16;  // about 60 frames a second
constexpr int kIdleWaitMs = 10;                 // an idle key test waits this long on the terminal
constexpr int kReleaseWaitMs = 4;               // service 6 polled while a button is held
constexpr std::size_t kKeyBufferLimit = 512;    // generous: scripted input arrives in bursts

constexpr std::string_view kMouseOn = "\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1003l";
constexpr std::string_view kScreenModes = "\x1b[?7l\x1b[?25l";  // no wrap, cursor hidden
constexpr std::string_view kResetModes = "\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h";

std::uint64_t now_ms() {
    using namespace std::chrono;
    return std::uint64_t(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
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

// What a person could see of the machine, to tell whether anything changed.
class Snapshot {
  public:
    bool matches(const Machine& m) const {
        std::size_t bytes = std::size_t(m.cols() * m.rows() * 2);
        return valid_ && writes_ == m.output_writes && mode_ == m.mode &&
               cursor_x_ == m.cursor_x && cursor_y_ == m.cursor_y &&
               shape_ == m.cursor_shape && mouse_x_ == m.mouse.x && mouse_y_ == m.mouse.y &&
               mouse_visible_ == m.mouse.visible() &&
               std::memcmp(dac_.data(), m.dac.data(), sizeof m.dac) == 0 &&
               video_.size() == bytes && std::memcmp(video_.data(), m.video(), bytes) == 0;
    }
    void take(const Machine& m) {
        valid_ = true;
        writes_ = m.output_writes;
        mode_ = m.mode;
        cursor_x_ = m.cursor_x;
        cursor_y_ = m.cursor_y;
        shape_ = m.cursor_shape;
        mouse_x_ = m.mouse.x;
        mouse_y_ = m.mouse.y;
        mouse_visible_ = m.mouse.visible();
        std::memcpy(dac_.data(), m.dac.data(), sizeof m.dac);
        video_.assign(m.video(), m.video() + std::size_t(m.cols() * m.rows() * 2));
    }
    void clear() { valid_ = false; }

  private:
    bool valid_ = false;
    std::uint64_t writes_ = 0;
    int mode_ = 0, cursor_x_ = 0, cursor_y_ = 0, shape_ = 0;
    int mouse_x_ = 0, mouse_y_ = 0;
    bool mouse_visible_ = false;
    std::array<Rgb, 256> dac_{};
    std::vector<std::uint8_t> video_;
};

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
        if (const char* handoff = std::getenv(kHandoffVariable)) {
            handoff_path_ = handoff;
            ::unsetenv(kHandoffVariable);
            load_display(m, handoff_path_);
        }
        enter_screen_modes();
        taken_ = true;
        draw(m);
    }

    void present(Machine& m) override {
        if (!taken_) return;
        if (!g_resized && now_ms() - last_frame_ms_ < kFrameIntervalMs) return;
        draw(m);
    }

    void poll(Machine& m, Poll why) override {
        if (!taken_) {
            if (why == Poll::KeyRead) dos::exit(1);  // no terminal, so no key will ever come
            return;
        }
        switch (why) {
            case Poll::KeyTest:
                // A program polling an unchanging screen is idle: let the terminal wake it.
                if (key_test_.matches(m)) {
                    draw(m);
                    read_input(m, kIdleWaitMs);
                } else {
                    key_test_.take(m);
                    read_input(m, 0);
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

    int run_command(Machine& m, const std::vector<std::string>& argv) override {
        if (argv.empty() || argv[0].empty() || argv[0].find('/') != std::string::npos) return -1;
        std::string path = "./" + argv[0];
        if (::access(path.c_str(), X_OK) != 0) return -1;

        std::string handoff = taken_ ? handoff_file(m) : std::string();
        std::vector<std::string> env_strings;
        for (char** e = environ; *e; ++e) {
            if (!std::string_view(*e).starts_with(std::string(kHandoffVariable) + "=")) {
                env_strings.emplace_back(*e);
            }
        }
        if (!handoff.empty()) env_strings.push_back(std::string(kHandoffVariable) + "=" + handoff);
        std::vector<char*> args, env;
        args.push_back(path.data());
        for (std::size_t i = 1; i < argv.size(); ++i)
            args.push_back(const_cast<char*>(argv[i].c_str()));
        args.push_back(nullptr);
        for (std::string& s : env_strings) env.push_back(s.data());
        env.push_back(nullptr);

        if (taken_) {
            draw(m);
            leave_screen_modes();
        }
        // As the shell's system() does: the child alone answers the keyboard's signals.
        struct sigaction ignore {
        }, old_int{}, old_quit{};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGINT, &ignore, &old_int);
        ::sigaction(SIGQUIT, &ignore, &old_quit);

        int status = -1;
        pid_t pid = ::fork();
        if (pid == 0) {
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGQUIT, SIG_DFL);
            ::execve(path.c_str(), args.data(), env.data());
            ::_exit(127);
        }
        if (pid > 0) {
            int ws = 0;
            while (::waitpid(pid, &ws, 0) < 0 && errno == EINTR) {
            }
            if (WIFEXITED(ws))
                status = WEXITSTATUS(ws);
            else if (WIFSIGNALED(ws))
                status = 128 + WTERMSIG(ws);
        }
        ::sigaction(SIGINT, &old_int, nullptr);
        ::sigaction(SIGQUIT, &old_quit, nullptr);

        if (!handoff.empty()) {
            if (pid > 0) load_display(m, handoff);  // what the child left on the shared screen
            ::unlink(handoff.c_str());
        }
        if (taken_) {
            enter_screen_modes();
            draw(m);
        }
        return status;
    }

    void program_ended(Machine& m, int) override {
        if (!taken_) return;
        draw(m);
        if (!handoff_path_.empty()) save_display(m, handoff_path_);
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
        drawn_.clear();
        key_test_.clear();
    }

    // Hands the terminal to a child as a console program expects it: cooked, no mouse reports.
    void leave_screen_modes() {
        g_saved.active = false;
        if (mouse_) write_all(STDOUT_FILENO, kMouseOff);
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_saved.cooked);
    }

    std::string handoff_file(const Machine& m) {
        const char* dir = std::getenv("TMPDIR");
        std::string name = std::string(dir && *dir ? dir : "/tmp") + "/vorn-screen-XXXXXX";
        int fd = ::mkstemp(name.data());
        if (fd < 0) return {};
        ::close(fd);
        if (!save_display(m, name)) {
            ::unlink(name.c_str());
            return {};
        }
        return name;
    }

    void draw(Machine& m) {
        if (!g_resized && drawn_.matches(m)) return;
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
        last_frame_ms_ = now_ms();
        drawn_.take(m);
        set_exit_position(m);
    }

    // The prompt comes on the line below the emulated cursor's row; a child leaves the cursor
    // where it is, as its parent takes the screen back.
    void set_exit_position(const Machine& m) {
        std::string tail;
        if (handoff_path_.empty()) {
            int row = renderer_.origin_row() + m.cursor_y + 1;
            row = std::min(std::max(row, 1), renderer_.terminal_rows());
            tail = "\x1b[" + std::to_string(row) + ";1H\r\n";
        }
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
    std::string handoff_path_;  // set in a child: where the parent's screen came from
    std::uint64_t last_frame_ms_ = 0;

    MouseMapper mouse_map_;

    Snapshot drawn_;     // what the terminal shows
    Snapshot key_test_;  // the machine at the last key test
};

}  // namespace
}  // namespace terminal

std::unique_ptr<Frontend> make_terminal_frontend() {
    return std::make_unique<terminal::TerminalFrontend>();
}

}  // namespace dos
