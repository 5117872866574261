// The viewer in tmux. Playback at speed 10 of gallery 2's longest picture: at the console's
// period pace (about a second for 640 lines), and with the pace off (the benchmark's own build of
// the viewer) against `cat` of the same bytes (as UTF-8) into a pane of the same size; each timed
// from the key that starts it to the moment the pane shows its final screen. And the CPU the list
// uses while it waits with its clock ticking. VORN_VIEWER_EXE in the environment names another
// executable to measure at the pace.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "bench/tmux_pane.h"
#include "platform/cp437.h"
#include "viewer/pictures.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Gallery 2's longest picture, the one that scrolls longest.
const int kRecord = [] {
    int longest = 0;
    for (int i = 1; i < vornview::kGallery2Count; ++i)
        if (vornview::pic1[i].len > vornview::pic1[longest].len) longest = i;
    return longest;
}();

using bench::run;
using Tmux = bench::TmuxPane;

enum class Pace { Console, Off };

fs::path viewer_exe(Pace pace = Pace::Console) {
    if (pace == Pace::Off) return VORN_UNPACED_VIEWER_EXE;
    const char* e = std::getenv("VORN_VIEWER_EXE");
    return e ? fs::path(e) : fs::path(VORN_VIEWER_EXE);
}

bool ready(benchmark::State& state, Pace pace = Pace::Console) {
    if (!bench::have_tmux()) {
        state.SkipWithError("tmux is not installed");
        return false;
    }
    if (!fs::exists(viewer_exe(pace))) {
        state.SkipWithError("no vornview.exe");
        return false;
    }
    return true;
}

// The list shows gallery 2's first picture once the viewer is up.
std::string first_picture() { return vornview::pic1[0].name; }

std::string viewer_command(Pace pace) {
    return "cd " + viewer_exe(pace).parent_path().string() + " && exec ./" +
           viewer_exe(pace).filename().string() + " " + VORN_LAUNCH_TOKEN + " 2";
}

// The list, gallery 2, the longest picture highlighted.
bool at_list(Tmux& t, Pace pace = Pace::Console) {
    t.start(viewer_command(pace));
    if (!t.wait_for(first_picture())) return false;
    for (int i = 0; i < kRecord; ++i) t.keys("Down");
    // Not settled(): the clock changes the list every second.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return true;
}

void playback_speed10(benchmark::State& state, Pace pace) {
    if (!ready(state, pace)) return;
    Tmux t("viewer-bench");
    if (!at_list(t, pace)) {
        state.SkipWithError("the viewer did not start");
        return;
    }
    // The picture's last screenful, held for a key; two plays must agree on it.
    std::string final;
    for (int tries = 0; tries < 3; ++tries) {
        t.keys("Enter");
        std::string first = t.settled();
        at_list(t, pace);
        t.keys("Enter");
        final = t.settled();
        if (final == first) break;
        at_list(t, pace);
    }
    for (auto _ : state) {
        at_list(t, pace);
        const auto from = Clock::now();
        t.keys("Enter");
        const double s = t.until(final, from);
        if (s < 0) {
            state.SkipWithError("the picture never reached its final screen");
            break;
        }
        state.SetIterationTime(s);
    }
}

// What a person sees: the console's period pace, about 600 lines a second.
void BM_PlaybackSpeed10AtTheConsolesPace(benchmark::State& state) {
    playback_speed10(state, Pace::Console);
}
BENCHMARK(BM_PlaybackSpeed10AtTheConsolesPace)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Our own cost at full speed, to hold against cat.
void BM_PlaybackSpeed10PaceOff(benchmark::State& state) { playback_speed10(state, Pace::Off); }
BENCHMARK(BM_PlaybackSpeed10PaceOff)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CatSameBytes(benchmark::State& state) {
    if (!ready(state)) return;
    Tmux t("viewer-bench");
    std::ifstream in(viewer_exe(), std::ios::binary);
    std::string exe((std::istreambuf_iterator<char>(in)), {});
    const vornview::FILES& r = vornview::pic1[kRecord];
    std::size_t at = exe.size() - static_cast<std::size_t>(vornview::kGallery2Bytes) +
                     static_cast<std::size_t>(r.start);
    std::size_t end = at;
    for (int i = 0; i < r.len; ++i) end = exe.find("\r\n", end) + 2;
    const fs::path picture = t.dir() / "picture.txt";
    // The glyphs above 7Fh as UTF-8; escapes and line ends stay as they are, for the terminal.
    std::string utf8;
    for (char c : std::string_view(exe).substr(at, end - at)) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80) {
            utf8 += c;
        } else {
            dos::append_utf8(utf8, dos::cp437_to_unicode(b));
        }
    }
    std::ofstream(picture, std::ios::binary) << utf8;
    // A blank pane waits for the key, then cats; the same key-to-screen path as the viewer.
    const std::string cmd = "clear; read x; cat " + picture.string() + "; exec sleep 600";
    t.start(cmd);
    t.settled();
    t.keys("Enter");
    const std::string final = t.settled();
    for (auto _ : state) {
        t.start(cmd);
        t.settled();
        const auto from = Clock::now();
        t.keys("Enter");
        const double s = t.until(final, from);
        if (s < 0) {
            state.SkipWithError("cat never reached its final screen");
            break;
        }
        state.SetIterationTime(s);
    }
}
BENCHMARK(BM_CatSameBytes)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

double cpu_seconds(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    std::size_t p = stat.rfind(')');
    if (p == std::string::npos) return -1;
    // Fields after the command: state is field 3, utime 14 and stime 15.
    std::string rest = stat.substr(p + 2);
    unsigned long utime = 0, stime = 0;
    if (std::sscanf(rest.c_str(), "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime,
                    &stime) != 2)
        return -1;
    return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
}

void BM_ListIdleCpu(benchmark::State& state) {
    if (!ready(state)) return;
    Tmux t("viewer-bench");
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        t.start(viewer_command(Pace::Console));
        if (!t.wait_for(first_picture())) {
            state.SkipWithError("the viewer did not start");
            break;
        }
        const long pid = t.pane_pid();
        const double c0 = cpu_seconds(pid);
        const auto w0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        cpu = cpu_seconds(pid) - c0;
        wall = std::chrono::duration<double>(Clock::now() - w0).count();
        state.SetIterationTime(wall);
    }
    state.counters["cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0;
}
BENCHMARK(BM_ListIdleCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
