/*
 * Feeds a program under test from a script and a virtual clock, without real waiting. A console
 * poll reaches Impl::poll, which calls wait_for_input; that applies script events to the one
 * global machine until one counts as input. Events run on the program's own stack, so one that
 * ends the program does not return. Clock, script position and recorded output live in Session,
 * and sessions share the machine, so they must follow one another.
 */
#include "headless.h"

#include <cstdio>

#include "cp437.h"
#include "dosio.h"
#include "process.h"

namespace dos::headless {
namespace {

struct Stopped {};

}  // namespace

class Session::Impl final : public Frontend {
public:
    explicit Impl(Session& s) : s_(s) {}

    void take_console(Machine&) override {}
    void present(Machine& m) override {
        // A change that comes too early is not lost: shown_ keeps the older picture, so a later
        // present still finds a difference and draws once the pacer allows it.
        if (s_.shown_.unchanged(m) || !s_.pacer_.due(s_.clock_ms_ * 1000)) return;
        ++s_.frames_;
        s_.shown_.take(m);
        s_.pacer_.drawn(s_.clock_ms_ * 1000);
    }

    void poll(Machine& m, Poll why, Wait wait) override {
        if (why == Poll::KeyTest) s_.last_wait_ = wait;
        // A mouse move or advance() leaves the key buffer empty, so a key read goes on through the
        // script, while the other polls answer after one input event.
        if (why == Poll::KeyRead) {
            while (m.keys.empty()) s_.wait_for_input();
        } else {
            s_.wait_for_input();
        }
    }

    void sleep(Machine&, unsigned milliseconds) override { s_.clock_ms_ += milliseconds; }

    TimeOfDay time_of_day() override {
        // The modulo wraps at midnight: a start at 23:59:59 plus 1000 ms is 86400000 ms, hour 24,
        // which gives 0.
        std::uint64_t t = s_.clock_start_ms_ + s_.clock_ms_;
        return TimeOfDay{static_cast<int>(t / 3600000 % 24), static_cast<int>(t / 60000 % 60),
                         static_cast<int>(t / 1000 % 60), static_cast<int>(t / 10 % 100)};
    }

    void beep(Machine&) override {}
    void plain_output(std::string_view bytes) override { s_.plain_stdout_.append(bytes); }

    void command_line(const std::vector<std::string>& argv) override { s_.commands_.push_back(argv); }

    void program_ended(Machine&, int) override {}

private:
    Session& s_;
};

Session::Session(Options options) : frontend_(std::make_unique<Impl>(*this)), options_(options) {
    Machine& m = dos::machine();
    m.reset();
    m.frontend = frontend_.get();
    m.mouse.present = options.mouse;
    m.mouse.button_count = options.mouse_buttons;
    clock_start_ms_ = (static_cast<std::uint64_t>(options.clock_hour) * 3600 +
                       static_cast<std::uint64_t>(options.clock_minute) * 60 +
                       static_cast<std::uint64_t>(options.clock_second)) *
                      1000;
}

Session::~Session() {
    Machine& m = dos::machine();
    // frontend_ is destroyed after this body, so the global machine must drop its pointer first.
    m.frontend = nullptr;
    m.reset();
}

Session& Session::add(bool input, std::function<void(Session&)> apply) {
    script_.push_back(Event{input, std::move(apply)});
    return *this;
}

Session& Session::key(int ascii) {
    return add(true, [ascii](Session& s) { s.machine().push_key(ascii, 0); });
}

Session& Session::ext(int scan) {
    return add(true, [scan](Session& s) { s.machine().push_extended(scan); });
}

Session& Session::keys(std::string_view ascii) {
    for (char c : ascii) key(static_cast<unsigned char>(c));
    return *this;
}

// Cells are 8 pixels each way: column 10, row 3 becomes x 72, y 16.
Session& Session::mouse_to(int col, int row) { return mouse_pixels((col - 1) * 8, (row - 1) * 8); }

Session& Session::mouse_pixels(int x, int y) {
    return add(true, [x, y](Session& s) { s.machine().mouse_move_to(x, y); });
}

Session& Session::buttons(int bits) {
    return add(true, [bits](Session& s) { s.machine().mouse_set_buttons(bits); });
}

Session& Session::wheel(int notches) {
    return add(true, [notches](Session& s) { s.machine().mouse_wheel(notches); });
}

Session& Session::advance(unsigned milliseconds) {
    return add(true, [milliseconds](Session& s) { s.clock_ms_ += milliseconds; });
}

Session& Session::ctrl_break() {
    return add(true, [](Session&) { dos::ctrlbreak(); });
}

Session& Session::end_of_input() {
    return add(true, [](Session&) { dos::ctrlbreak(); });
}

Session& Session::then(std::function<void(Session&)> step) { return add(false, std::move(step)); }

bool Session::script_empty() const { return next_ >= script_.size(); }

void Session::on_idle(std::function<void(Session&)> hook) { idle_ = std::move(hook); }

Session& Session::link(std::string file, ProgramMain main) {
    linked_names_.push_back(std::move(file));
    // Adding at the end of a deque leaves its earlier strings in place, so entries that refer to
    // them stay valid.
    machine().linked.push_back(LinkedProgram{linked_names_.back(), main});
    return *this;
}

void Session::stop() { throw Stopped{}; }

bool Session::pump_one() {
    // next_ moves on before the step runs, so a step that ends the program is not repeated by a
    // later run. Plain steps left at the end run too, but give false.
    while (next_ < script_.size()) {
        // Copy first: the step may add to the script, which may move its storage.
        Event e = script_[next_++];
        e.apply(*this);
        if (e.input) return true;
    }
    return false;
}

void Session::wait_for_input() {
    if (pump_one()) return;
    // The hook gets one chance per wait; if it adds only plain steps, they run and the program is
    // still stopped.
    if (idle_) idle_(*this);
    if (!pump_one()) stop();  // nothing more will ever arrive: end rather than hang
}

int Session::run(ProgramMain program, std::vector<std::string> args, std::string name) {
    std::vector<std::string> words;
    words.push_back(std::move(name));
    for (auto& a : args) words.push_back(std::move(a));
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    // Handlers registered after this mark belong to this run; a stop drops them without running
    // them.
    const std::size_t mark = exit_handlers_mark();
    ++depth_;
    int status;
    try {
        status = run_with_exit(program, static_cast<int>(words.size()), argv.data());
    } catch (const Stopped&) {
        discard_exit_handlers(mark);
        // With two nested runs the inner one lowers depth_ to 1 and rethrows; the outer reaches 0
        // and returns kStopped.
        if (--depth_ > 0) throw;  // a stop ends the whole chain of programs
        return kStopped;
    }
    --depth_;
    return status;
}

Machine& Session::machine() { return dos::machine(); }
std::uint8_t Session::ch(int col, int row) { return machine().ch(col, row); }
std::uint8_t Session::attr(int col, int row) { return machine().attr(col, row); }

std::string Session::text(int row, int first_col, int last_col) {
    std::string out;
    // A cell outside ASCII takes several bytes, so byte offsets in the result are not columns.
    for (int c = first_col; c <= last_col; ++c) append_utf8(out, cp437_to_unicode(ch(c, row)));
    return out;
}

std::string Session::attrs(int row, int first_col, int last_col) {
    std::string out;
    char hex[3];
    for (int c = first_col; c <= last_col; ++c) {
        std::snprintf(hex, sizeof hex, "%02X", attr(c, row));
        out += hex;
    }
    return out;
}

present::Frame Session::frame() { return present::snapshot(machine()); }

int Session::beeps() { return machine().beeps; }

}  // namespace dos::headless
