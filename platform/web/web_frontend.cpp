#include "web_frontend.h"

#include <emscripten.h>

#include <array>
#include <cstring>
#include <memory>
#include <strings.h>

#include "cp437.h"
#include "dosio.h"
#include "frontend.h"
#include "input_queue.h"
#include "machine.h"
#include "pixel/render.h"
#include "present/change.h"
#include "present/frame.h"
#include "process.h"
#include "program.h"
#include "wake.h"

// The page's side lives in Module.vorn (web/page.js): the canvas, the queue of input events
// and the promise a waiting program sleeps on.
EM_JS(void, vorn_paint, (const std::uint8_t* rgba, int width, int height, int rows), {
    Module.vorn.paint(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, rows);
});
EM_JS(int, vorn_take_event, (int* out), {
    const e = Module.vorn.events.shift();
    if (!e) return 0;
    for (let i = 0; i < 4; ++i) HEAP32[(out >> 2) + i] = e[i];
    return 1;
});
EM_JS(int, vorn_stop_requested, (), { return Module.vorn.stopRequested ? 1 : 0; });
// Resolves when input arrives, the page wants another program, or after `ms` (never when < 0;
// at once, after the browser had its turn, when 0). `idle`: the program waits for input.
EM_ASYNC_JS(void, vorn_wait, (double ms, int idle), { await Module.vorn.wait(ms, idle); });
EM_JS(void, vorn_beep, (), { Module.vorn.beep(); });
EM_JS(void, vorn_plain_output, (const char* text, int length), {
    Module.vorn.plainOutput(UTF8ToString(text, length));
});
EM_JS(double, vorn_wall_ms, (), { return Date.now(); });
EM_JS(void, vorn_local_time, (int* out), {
    const d = new Date();
    HEAP32[out >> 2] = d.getHours();
    HEAP32[(out >> 2) + 1] = d.getMinutes();
    HEAP32[(out >> 2) + 2] = d.getSeconds();
    HEAP32[(out >> 2) + 3] = Math.floor(d.getMilliseconds() / 10);
});

namespace dos::web {
namespace {

constexpr double kFrameIntervalMs = 1000.0 / 60;
// How long the program may keep the page's thread before the browser gets a turn.
constexpr double kSliceMs = 16;
constexpr double kReleaseWaitMs = 4;

struct Stopped {};

bool has_blinking_cells(const Machine& m) {
    const std::uint8_t* cells = m.video();
    const int n = m.cols() * m.rows();
    for (int i = 0; i < n; ++i)
        if (cells[2 * i + 1] & 0x80) return true;
    return false;
}

bool cursor_on_screen(const Machine& m) {
    return m.cursor_visible() && m.cursor_x >= 0 && m.cursor_x < m.cols() && m.cursor_y >= 0 &&
           m.cursor_y < m.rows();
}

class WebFrontend final : public Frontend {
  public:
    void take_console(Machine& m) override { paint(m, emscripten_get_now()); }

    void present(Machine& m) override {
        const double now = emscripten_get_now();
        // Streaming output keeps a period console's pace in the platform; here it is only shown,
        // at most 60 frames a second.
        if (now - last_paint_ms_ >= kFrameIntervalMs) paint(m, now);
        if (emscripten_get_now() - last_yield_ms_ >= kSliceMs) wait(0);
    }

    void poll(Machine& m, Poll why, Wait wait) override {
        take_events(m);
        switch (why) {
            case Poll::KeyRead:
                while (m.keys.empty()) {
                    paint(m, emscripten_get_now());
                    wait_for_input(m, false);
                }
                return;
            case Poll::KeyTest:
                if (delivered_) return;
                if (wait == Wait::None) {
                    present(m);
                } else {
                    // The program polls an unchanging screen: it is idle until the page wakes it.
                    paint(m, emscripten_get_now());
                    wait_for_input(m, wait == Wait::UntilNextSecond);
                }
                return;
            case Poll::MouseRelease:
                // A held button is released by a person: give them the time it takes.
                if (!delivered_ && m.mouse.buttons != 0) {
                    paint(m, emscripten_get_now());
                    this->wait(kReleaseWaitMs);
                    take_events(m);
                }
                return;
        }
    }

    void sleep(Machine& m, unsigned milliseconds) override {
        const double now = emscripten_get_now();
        // Timers come late; a delay that began late ends the same time after the last one
        // should have, so a run of delays keeps its pace on average.
        delay_end_ms_ = (delay_end_ms_ > now - kFrameIntervalMs ? delay_end_ms_ : now) +
                        milliseconds;
        // Short delays in a row are an animation: shown at most 60 frames a second.
        if (milliseconds >= kFrameIntervalMs || now - last_paint_ms_ >= kFrameIntervalMs)
            paint(m, now);
        for (double t = now; t < delay_end_ms_; t = emscripten_get_now()) {
            wait(delay_end_ms_ - t);
            take_events(m);
        }
        if (emscripten_get_now() - last_yield_ms_ >= kSliceMs) wait(0);
    }

    TimeOfDay time_of_day() override {
        int t[4];
        vorn_local_time(t);
        return {t[0], t[1], t[2], t[3]};
    }

    void beep(Machine&) override { vorn_beep(); }

    void plain_output(std::string_view bytes) override {
        vorn_plain_output(bytes.data(), static_cast<int>(bytes.size()));
    }

    void program_ended(Machine& m, int) override { paint(m, emscripten_get_now()); }

  private:
    // The page's events into the machine; a Break ends the program as Ctrl-Break did.
    void take_events(Machine& m) {
        if (vorn_stop_requested()) throw Stopped{};
        int e[4];
        while (vorn_take_event(e)) {
            InputEvent ev{static_cast<InputEvent::Kind>(e[0]), e[1], e[2], e[3]};
            if (ev.kind == InputEvent::Kind::Key) ev.a = cp437_of(e[1]);
            if (ev.kind != InputEvent::Kind::Key || ev.a >= 0) input_.push(ev);
        }
        bool broke = false;
        delivered_ = input_.deliver(m, broke);
        if (broke) dos::ctrlbreak();
    }

    void wait_for_input(Machine& m, bool clock) {
        const double now = emscripten_get_now();
        const WakeReasons why{has_blinking_cells(m), cursor_on_screen(m), clock};
        double ms = next_wake_in(why, now, vorn_wall_ms());
        if (ms >= 0) ms += 2;  // timers may come a little early: land just past the flip
        wait(ms, true);
        take_events(m);
    }

    void wait(double ms, bool idle = false) {
        vorn_wait(ms, idle ? 1 : 0);
        last_yield_ms_ = emscripten_get_now();
        if (vorn_stop_requested()) throw Stopped{};
    }

    // Draws the machine when it or the card's phase changed since the canvas was last drawn.
    void paint(Machine& m, double now) {
        const Phase phase = phase_at(now);
        const bool blink = has_blinking_cells(m), cursor = cursor_on_screen(m);
        const bool same_phase = (!blink || phase.blink_on == painted_phase_.blink_on) &&
                                (!cursor || phase.cursor_on == painted_phase_.cursor_on);
        last_paint_ms_ = now;
        if (same_phase && drawn_.unchanged(m)) return;
        const present::Frame frame = present::snapshot(m);
        pixel::render_into(frame, pixel::Phase{phase.blink_on, phase.cursor_on}, image_);
        vorn_paint(image_.rgba.data(), image_.width, image_.height, m.rows());
        drawn_.take(m);
        painted_phase_ = phase;
    }

    // Keys come as characters, the BIOS's control codes (Enter, Esc, Backspace, 0) as they are.
    static int cp437_of(int code_point) {
        if (code_point >= 0 && code_point < 0x20) return code_point;
        const auto c = unicode_to_cp437(static_cast<char32_t>(code_point));
        return c ? *c : -1;
    }

    InputQueue input_;
    bool delivered_ = false;
    double last_paint_ms_ = -1e9, last_yield_ms_ = 0, delay_end_ms_ = 0;
    Phase painted_phase_{true, true};
    present::Watch drawn_;
    pixel::Image image_;
};

}  // namespace

// For the page's tests and for reading along: the screen as UTF-8 text, a line a row.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vorn_screen_text() {
    static std::string text;
    const Machine& m = machine();
    text.clear();
    for (int row = 0; row < m.rows(); ++row) {
        for (int col = 0; col < m.cols(); ++col)
            append_utf8(text, cp437_to_unicode(m.video()[(row * m.cols() + col) * 2]));
        text += '\n';
    }
    return text.c_str();
}

int run(ProgramMain program, std::vector<std::string> argv, std::span<const LinkedProgram> linked) {
    std::vector<char*> args;
    for (auto& w : argv) args.push_back(w.data());
    args.push_back(nullptr);
    try {
        return run_program(static_cast<int>(argv.size()), args.data(), program, linked,
                           [] { return std::unique_ptr<Frontend>(new WebFrontend()); });
    } catch (const Stopped&) {
        machine().frontend = nullptr;  // it went with the program; the next start resets the rest
        return kStopped;
    }
}

}  // namespace dos::web
