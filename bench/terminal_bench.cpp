// The platform's performance goals: an idle program uses about no CPU; moving a highlight writes
// a few hundred bytes, not a screenful; pictures go through the ANSI driver as fast as the
// terminal takes them.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/ansi_driver.h"
#include "platform/machine.h"
#include "platform/terminal/screen_renderer.h"

namespace {

using dos::terminal::ColorDepth;
using dos::terminal::Frame;
using dos::terminal::ScreenRenderer;

// --- idle CPU -------------------------------------------------------------------------------

int shell(const std::string& command) {
    return std::system(command.c_str());
}

// Runs idlewait.exe in a detached tmux at 80x25 for 10 s; the program measures its own CPU time
// over its kbhit() loop with getrusage and writes it to a file.
void BM_IdleKeyTestCpu(benchmark::State& state) {
    const bool clock = state.range(0) != 0;
    if (shell("command -v tmux >/dev/null 2>&1") != 0) {
        state.SkipWithError("tmux is not installed");
        return;
    }
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("vorn-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path result = dir / "idle.txt";
    std::string sock = (dir / "tmux").string();
    double cpu = 0, wall = 0;
    long passes = 0;
    for (auto _ : state) {
        fs::remove(result);
        std::string cmd = "tmux -S " + sock + " -f /dev/null new-session -d -s idle -x 80 -y 25 '" +
                          VORN_IDLE_PROGRAM + " 10 " + result.string() + (clock ? " clock" : "") +
                          "'";
        if (shell(cmd) != 0) {
            state.SkipWithError("tmux did not start");
            break;
        }
        // A program waiting for a key without a clock sleeps until one comes: the key ends it.
        std::this_thread::sleep_for(std::chrono::seconds(10));
        shell("tmux -S " + sock + " send-keys -t idle q 2>/dev/null");
        for (int i = 0; i < 300 && !fs::exists(result); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the file is complete
        std::ifstream in(result);
        if (!(in >> cpu >> wall >> passes) || wall <= 0) {
            state.SkipWithError("the idle program gave no result");
            break;
        }
        state.SetIterationTime(wall);
    }
    shell("tmux -S " + sock + " kill-server >/dev/null 2>&1");
    fs::remove_all(dir);
    state.counters["cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0;
    state.counters["cpu_ms"] = cpu * 1000;
    state.counters["kbhit_per_s"] = wall > 0 ? double(passes) / wall : 0;
}
BENCHMARK(BM_IdleKeyTestCpu)
    ->ArgName("clock")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// --- bytes to the terminal ------------------------------------------------------------------

// Everything the terminal front-end writes from a program's start until its first screen
// stands: idlewait.exe in a pseudo-terminal of 80x25, read until it has been quiet for 300 ms.
void BM_FirstScreenBytes(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 25;
        int master = -1;
        pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
        if (pid == 0) {
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("COLORTERM", "truecolor", 1);
            ::execl(VORN_IDLE_PROGRAM, VORN_IDLE_PROGRAM, "30", "/dev/null", nullptr);
            ::_exit(127);
        }
        if (pid < 0) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
        bytes = 0;
        char buf[4096];
        for (pollfd p{master, POLLIN, 0}; ::poll(&p, 1, 300) > 0;) {
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) break;
            bytes += std::size_t(n);
        }
        ::kill(pid, SIGTERM);
        for (pollfd p{master, POLLIN, 0}; ::poll(&p, 1, 200) > 0;)  // its goodbye
            if (::read(master, buf, sizeof buf) <= 0) break;
        ::waitpid(pid, nullptr, 0);
        ::close(master);
    }
    state.counters["bytes_out"] = double(bytes);
}
BENCHMARK(BM_FirstScreenBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

struct Screen {
    std::vector<std::uint8_t> cells = std::vector<std::uint8_t>(80 * 25 * 2);
    Frame frame;
    Screen() {
        frame.cells = cells.data();
        static const dos::Machine power_on;  // the default VGA colours
        frame.palette = dos::terminal::palette_of(power_on);
        // A menu-like screen: a blue field, a box, light text.
        for (int i = 0; i < 80 * 25; ++i) {
            cells[i * 2] = std::uint8_t(i % 7 ? 0xB1 : 'a' + i % 26);
            cells[i * 2 + 1] = std::uint8_t(0x10 | (i / 80 % 2 ? 0x0F : 0x07));
        }
    }
    void set(int col, int row, std::uint8_t ch, std::uint8_t attr) {
        cells[((row - 1) * 80 + col - 1) * 2] = ch;
        cells[((row - 1) * 80 + col - 1) * 2 + 1] = attr;
    }
};

ColorDepth depth_of(const benchmark::State& state) {
    return state.range(0) ? ColorDepth::TrueColor : ColorDepth::Palette256;
}

void BM_RenderOneCell(benchmark::State& state) {
    Screen s;
    ScreenRenderer r(depth_of(state));
    std::string out;
    r.render(s.frame, out);
    std::size_t bytes = 0;
    int flip = 0;
    for (auto _ : state) {
        s.set(40, 12, flip++ % 2 ? 'X' : 'Y', 0x1F);
        out.clear();
        r.render(s.frame, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_out"] = double(bytes);
}
BENCHMARK(BM_RenderOneCell)->ArgName("truecolor")->Arg(1)->Arg(0);

// A highlight bar moving: the row it leaves goes back to its colours, the row it reaches is
// inverted.
void BM_RenderHighlightMove(benchmark::State& state) {
    Screen s;
    ScreenRenderer r(depth_of(state));
    std::string out;
    r.render(s.frame, out);
    std::size_t bytes = 0;
    int bar = 5;
    for (auto _ : state) {
        for (int c = 20; c <= 59; ++c) s.set(c, bar, 'a', 0x1E);
        bar = bar == 5 ? 6 : 5;
        for (int c = 20; c <= 59; ++c) s.set(c, bar, 'a', 0x70);
        out.clear();
        r.render(s.frame, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_out"] = double(bytes);
}
BENCHMARK(BM_RenderHighlightMove)->ArgName("truecolor")->Arg(1)->Arg(0);

void BM_RenderOneRow(benchmark::State& state) {
    Screen s;
    ScreenRenderer r(depth_of(state));
    std::string out;
    r.render(s.frame, out);
    std::size_t bytes = 0;
    int flip = 0;
    for (auto _ : state) {
        ++flip;
        for (int c = 1; c <= 80; ++c) s.set(c, 12, std::uint8_t('A' + (c + flip) % 26), 0x1F);
        out.clear();
        r.render(s.frame, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_out"] = double(bytes);
}
BENCHMARK(BM_RenderOneRow)->ArgName("truecolor")->Arg(1)->Arg(0);

// The article pager moved by one line: its twelve text rows shift as a band between a header
// and a footer that stay. The bytes of one such frame, in a terminal of the screen's size.
void BM_RenderArticleOneLineScroll(benchmark::State& state) {
    Screen s;
    auto page = [&s](int top) {
        for (int r = 10; r <= 21; ++r) {
            // Lines of different words and lengths, as an article's are.
            static const char* const words[] = {"the", "modem", "light", "blinks", "while",
                                                "an", "ansi", "loads", "row", "by", "colour",
                                                "scene", "winter", "of", "ninety-three"};
            std::mt19937 rng(unsigned(top + r));
            std::string line;
            while (line.size() < 50 + rng() % 20) line += std::string(words[rng() % 15]) + ' ';
            for (int c = 1; c <= 80; ++c)
                s.set(c, r, c <= int(line.size()) ? std::uint8_t(line[std::size_t(c - 1)]) : ' ',
                      0x07);
        }
    };
    ScreenRenderer r(depth_of(state));
    std::string out;
    page(0);
    r.render(s.frame, out);
    std::size_t bytes = 0;
    int top = 0;
    for (auto _ : state) {
        page(++top);
        out.clear();
        r.render(s.frame, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_out"] = double(bytes);
}
BENCHMARK(BM_RenderArticleOneLineScroll)->ArgName("truecolor")->Arg(1)->Arg(0);

// Full repaints: the menu-like screen, and the worst case of a new colour pair in every cell.
void BM_RenderFullRepaint(benchmark::State& state) {
    Screen s;
    if (state.range(1)) {
        std::mt19937 rng(7);
        for (int i = 0; i < 80 * 25; ++i) s.cells[i * 2 + 1] = std::uint8_t(rng());
    }
    ScreenRenderer r(depth_of(state));
    std::string out;
    std::size_t bytes = 0;
    for (auto _ : state) {
        r.invalidate();
        out.clear();
        r.render(s.frame, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_out"] = double(bytes);
}
BENCHMARK(BM_RenderFullRepaint)
    ->ArgNames({"truecolor", "random_colours"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1});

// --- the ANSI driver --------------------------------------------------------------------

// A 40 KB picture as the galleries hold them: rows of shaded blocks and text in changing
// colours, CR LF line ends, so it scrolls an 80x25 screen many times over.
std::string picture(std::size_t size) {
    std::mt19937 rng(1993);
    std::string p;
    const char shades[] = {'\xB0', '\xB1', '\xB2', '\xDB', '\xDC', '\xDF', ' '};
    while (p.size() < size) {
        int col = 0;
        while (col < 79) {
            p += "\x1b[" + std::to_string(rng() % 2) + ";" + std::to_string(30 + rng() % 8) + ";" +
                 std::to_string(40 + rng() % 8) + "m";
            int run = 1 + int(rng() % 12);
            for (int i = 0; i < run && col < 79; ++i, ++col) p += shades[rng() % 7];
        }
        p += "\x1b[0m\r\n";
    }
    p.resize(size);
    return p;
}

void BM_AnsiDriverPicture40K(benchmark::State& state) {
    const std::string pic = picture(40 * 1024);
    std::vector<std::uint8_t> cells(80 * 25 * 2);
    for (auto _ : state) {
        dos::AnsiDriver driver;
        dos::TextScreen screen{cells.data(), 80, 25, 0, 0};
        driver.write(screen, pic);
        benchmark::DoNotOptimize(cells.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(pic.size()));
}
BENCHMARK(BM_AnsiDriverPicture40K)->Unit(benchmark::kMicrosecond);

// The same picture written line by line, with a frame for the terminal after each line, as
// playback without coalescing would do: the CPU side of a picture going to the terminal.
void BM_PictureLineByLineToTerminal(benchmark::State& state) {
    const std::string pic = picture(40 * 1024);
    std::vector<std::uint8_t> cells(80 * 25 * 2);
    Screen s;
    s.frame.cells = cells.data();
    std::size_t bytes = 0;
    for (auto _ : state) {
        dos::AnsiDriver driver;
        dos::TextScreen screen{cells.data(), 80, 25, 0, 0};
        ScreenRenderer r(ColorDepth::TrueColor);
        std::string out;
        bytes = 0;
        std::size_t start = 0;
        while (start < pic.size()) {
            std::size_t end = pic.find('\n', start);
            end = end == std::string::npos ? pic.size() : end + 1;
            driver.write(screen, std::string_view(pic).substr(start, end - start));
            start = end;
            out.clear();
            r.render(s.frame, out);
            bytes += out.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(pic.size()));
    state.counters["terminal_bytes"] = double(bytes);
}
BENCHMARK(BM_PictureLineByLineToTerminal)->Unit(benchmark::kMillisecond);

}  // namespace
