// Wake-ups while a program waits for a key: the context switches a second of the reader's
// chooser, main menu, a section box and the article pager, the viewer's list (started from the
// reader) and a field of the application form, each in tmux at 80x25. A program waiting for a
// key should make none; the viewer's list one a second, for its clock.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kMeasureSeconds = 5;

using bench::run;

// Voluntary and forced context switches of a process so far.
long context_switches(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    long total = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name;
        long n = 0;
        if (fields >> name >> n && name.find("ctxt_switches") != std::string::npos) total += n;
    }
    return total;
}

struct Step {
    const char* keys;   // for tmux send-keys; empty for none
    const char* shows;  // on the screen once the keys are handled
};

struct Waiting {
    const char* program;  // "reader" or "apply"
    std::vector<Step> steps;
};

void measure(benchmark::State& state, const Waiting& w) {
    if (!bench::have_tmux()) {
        state.SkipWithError("tmux is not installed");
        return;
    }
    bench::TmuxPane t("waiting");
    const std::string dist = VORN_DIST_DIR;
    if (std::string(w.program) == "apply") {
        fs::copy_file(dist + "/apply.exe", t.dir() / "apply.exe");
        t.start("cd " + t.dir().string() + " && exec ./apply.exe");
    } else {
        t.start("exec " + dist + "/vorn");
    }
    for (const Step& s : w.steps) {
        if (*s.keys) t.keys(s.keys);
        if (!t.wait_for(s.shows)) {
            state.SkipWithError((std::string("the screen never showed ") + s.shows).c_str());
            return;
        }
    }
    const long pid = t.pane_pid();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the last frame is out
    double per_second = 0;
    for (auto _ : state) {
        const long before = context_switches(pid);
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        per_second = double(context_switches(pid) - before) / wall;
        state.SetIterationTime(wall);
    }
    state.counters["wakeups_per_s"] = per_second;
}

const Step kChooser{"", "S e l e c t   I n t e r f a c e"};
const Step kMainMenu{"Enter", "Left/Right choose"};
const Step kSection{"Enter", "Welcome to Vorn #4"};

void BM_ReaderChooser(benchmark::State& s) {
    measure(s, {"reader", {kChooser}});
}
void BM_ReaderMainMenu(benchmark::State& s) {
    measure(s, {"reader", {kChooser, kMainMenu}});
}
void BM_ReaderSectionBox(benchmark::State& s) {
    measure(s, {"reader", {kChooser, kMainMenu, kSection}});
}
void BM_ReaderArticlePager(benchmark::State& s) {
    measure(s, {"reader", {kChooser, kMainMenu, kSection, {"Enter", "the article reader"}}});
}
void BM_ViewerList(benchmark::State& s) {
    measure(s, {"reader",
                {kChooser,
                 kMainMenu,
                 kSection,
                 {"Down Down Down Down Down Down Down Down Enter", "Current Time"}}});
}
void BM_ApplyFormField(benchmark::State& s) {
    measure(s,
            {"apply", {{"", "The Vorn Application Form"}, {"Down Enter", "General Information"}}});
}

#define WAITING(fn) BENCHMARK(fn)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond)
WAITING(BM_ReaderChooser);
WAITING(BM_ReaderMainMenu);
WAITING(BM_ReaderSectionBox);
WAITING(BM_ReaderArticlePager);
WAITING(BM_ViewerList);
WAITING(BM_ApplyFormField);

}  // namespace
