#include "terminal_frontend.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "input_queue.h"
#include "key_decoder.h"
#include "mouse_mapper.h"
#include "platform/dosio.h"
#include "platform/machine.h"
#include "platform/present/change.h"
#include "screen_renderer.h"
#include "signals.h"
#include "size_request.h"
#include "term_type.h"
#include "terminal_modes.h"

namespace dos {
namespace terminal {
namespace {

constexpr unsigned kFrameIntervalMs = 16;     // a delay this long or longer shows its frame first
constexpr int kReleaseWaitMs = 4;             // service 6 polled while a button is held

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
    ~TerminalFrontend() override { release_terminal(Release::Ended); }

    void take_console(Machine& m) override {
        if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
            std::fputs(
                "This program needs a terminal: start it with its input and output on one.\n",
                stderr);
            std::exit(1);
        }
        if (!speaks_ansi(std::getenv("TERM"))) {
            std::fputs(needs_ansi_message(std::getenv("TERM")).c_str(), stderr);
            std::exit(1);
        }
        if (::tcgetattr(STDIN_FILENO, &cooked_) != 0) {
            std::fputs("This program needs a terminal: its settings cannot be read.\n", stderr);
            std::exit(1);
        }
        install_signal_handlers();
        renderer_ =
            ScreenRenderer(detect_color_depth([](const char* n) { return std::getenv(n); }));
        mouse_ = terminal_has_mouse(std::getenv("TERM"));
        if (!mouse_) m.mouse.present = false;
        modes_.alternate = m.options.alternate_screen;
        found_.assign(m.video(), m.video() + std::size_t(m.cols() * m.rows() * 2));
        // The first frame waits for the program's first screen: a blank one would only be
        // drawn over at once.
        enter_screen_modes();
        taken_ = true;
    }

    void present(Machine& m) override {
        if (!taken_) return;
        follow_modes(m);
        if (take_redraw()) stale_ = true;
        if (!stale_ && !pacer_.due(now_us())) return;
        draw(m);
    }

    void poll(Machine& m, Poll why, Wait wait) override {
        if (!taken_) {
            if (why == Poll::KeyRead) dos::exit(1);  // no terminal, so no key will ever come
            return;
        }
        follow_modes(m);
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

    void plain_output(std::string_view bytes) override {
        write_all(STDOUT_FILENO, bytes);
        if (!bytes.empty()) plain_line_open_ = bytes.back() != '\n';
    }

    void program_ended(Machine& m, int) override {
        if (!taken_) {
            // A refusal ends without a line end ("Get a life"); the DOS prompt then began on a
            // line of its own, so the shell's does here too. A file gets the bytes unchanged.
            if (plain_line_open_ && ::isatty(STDOUT_FILENO)) write_all(STDOUT_FILENO, "\r\n");
            return;
        }
        draw(m);
        if (modes_.alternate && !interrupted_ && !shows_found_screen(m)) {
            // The program did not put back the screen it found (it refused to start, say):
            // what it left stays standing on the user's screen, as any program's last screen.
            write_all(STDOUT_FILENO, "\x1b[?1049l");
            modes_.alternate = false;
            stale_ = true;
            draw(m);
        }
        taken_ = false;
        release_terminal(interrupted_ ? Release::Interrupted : Release::Ended);
    }

  private:
    bool shows_found_screen(const Machine& m) const {
        return found_.size() == std::size_t(m.cols() * m.rows() * 2) &&
               std::memcmp(found_.data(), m.video(), found_.size()) == 0;
    }

    // Mouse reporting only once the program asked the mouse driver for something: until then
    // the terminal's own selection works. A terminal too small for the screen says in its title
    // which size is needed, rather than over the screen.
    void follow_modes(const Machine& m) {
        TerminalModes want = modes_;
        want.mouse = mouse_ && m.mouse.asked;
        want.title = size_title(renderer_.terminal_cols(), renderer_.terminal_rows(), m.cols(),
                                m.rows());
        if (want.mouse == modes_.mouse && want.title == modes_.title) return;
        write_all(STDOUT_FILENO, change_bytes(modes_, want));
        if (want.mouse) mouse_map_.forget();
        modes_ = want;
        publish_terminal_bytes();
    }

    void enter_screen_modes() {
        publish_terminal_bytes();
        take_terminal(cooked_, raw_of(cooked_));
        stale_ = true;  // size and contents unknown: measure and repaint in full
        renderer_.invalidate();
        decoder_.reset();
        mouse_map_.forget();
        drawn_.forget();
    }

    void draw(Machine& m) {
        follow_modes(m);
        if (take_redraw()) stale_ = true;
        if (!stale_ && drawn_.unchanged(m)) return;
        if (stale_) {
            stale_ = false;
            winsize ws{};
            if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
                renderer_.set_terminal_size(ws.ws_col, ws.ws_row);
            }
            renderer_.invalidate();
        }
        out_ = size_request_.update(renderer_.terminal_cols(), renderer_.terminal_rows(), m.cols(),
                                    m.rows());
        modes_.give_back_cols = size_request_.give_back_cols();
        modes_.give_back_rows = size_request_.give_back_rows();
        Frame f = present::snapshot(m);
        renderer_.render(f, out_, m.written_top, m.written_bottom);
        write_all(STDOUT_FILENO, out_);
        pacer_.drawn(now_us());
        drawn_.take(m);
        follow_modes(m);
        prompt_row_ = renderer_.origin_row() + m.cursor_y + 1;
        below_row_ = renderer_.row_below();
        publish_terminal_bytes();
    }

    // After a normal end the prompt comes on the line below the emulated cursor's row; after an
    // interrupted one, below the screen. The alternate screen gives the user's own back as it
    // was.
    void publish_terminal_bytes() {
        std::string enter = enter_bytes(modes_), leave = leave_bytes(modes_);
        std::string prompt, interrupted;
        if (!modes_.alternate) {
            auto line_below = [this](int row) {
                row = std::min(std::max(row, 1), renderer_.terminal_rows());
                return "\x1b[0m\x1b[" + std::to_string(row) + ";1H\r\n";
            };
            prompt = line_below(prompt_row_);
            interrupted = line_below(below_row_);
        }
        set_terminal_bytes({enter, leave, prompt, interrupted});
    }

    // Waits up to timeout_ms (-1: until something happens) for terminal input, then decodes
    // whatever is there into the machine.
    void read_input(Machine& m, int timeout_ms) {
        if (!input_.empty()) timeout_ms = 0;
        if (auto d = decoder_.deadline()) {
            std::uint64_t now = now_ms();
            int until = *d > now ? int(*d - now) : 0;
            if (timeout_ms < 0 || until < timeout_ms) timeout_ms = until;
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_fd(), POLLIN, 0}};
        // A full queue leaves the rest with the terminal, which waits: nothing is lost.
        int ready = input_.full() ? 0 : ::poll(fds, wake_fd() >= 0 ? 2 : 1, timeout_ms);
        if (ready > 0 && (fds[1].revents & POLLIN) && take_redraw()) stale_ = true;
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
        input_.add(events_);
        input_.deliver(m, [&](const InputEvent& e) {
            if (e.type == InputEvent::Type::Break) interrupted_ = true;
            apply(m, e);
        });
    }

    void apply(Machine& m, const InputEvent& e) {
        switch (e.type) {
            case InputEvent::Type::Key:
                m.push_key(e.key.ascii, e.key.scan);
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
    InputQueue input_;
    std::string out_;
    bool taken_ = false;
    bool stale_ = true;         // the terminal's size or contents are unknown: measure, repaint
    bool interrupted_ = false;  // ended by Ctrl-C: the prompt goes below the screen
    termios cooked_{};          // the terminal's settings as we found them
    TerminalModes modes_;
    SizeRequest size_request_;
    std::vector<std::uint8_t> found_;  // the screen's cells when the program took the console
    int prompt_row_ = 1, below_row_ = 1;  // 1-based terminal rows, as of the last frame
    bool mouse_ = false;
    bool plain_line_open_ = false;  // standard output before the console ended mid-line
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
