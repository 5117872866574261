// A program in a tmux pane of its own, for the benchmarks that measure the built executables as
// a terminal shows them: keys in, the screen out. Each start gets a server of its own, since a
// killed server's socket can linger for a moment.
#pragma once
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace bench {

// Runs a shell command and gives back what it printed.
inline std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

inline bool have_tmux() { return !run("command -v tmux").empty(); }

class TmuxPane {
  public:
    using Clock = std::chrono::steady_clock;

    explicit TmuxPane(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("vorn-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    ~TmuxPane() {
        kill();
        std::filesystem::remove_all(dir_);
    }
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // A folder of the pane's own, removed with it.
    const std::filesystem::path& dir() const { return dir_; }

    void start(const std::string& command) {
        kill();
        ++runs_;
        run(tm() + " new-session -d -s p -x 80 -y 25 '" + command + "'");
    }
    void kill() { run(tm() + " kill-server 2>/dev/null"); }
    void keys(const std::string& k) { run(tm() + " send-keys -t p " + k); }
    std::string text() { return run(tm() + " capture-pane -p -t p"); }
    std::string screen() { return run(tm() + " capture-pane -p -e -t p"); }  // with colours
    long pane_pid() { return std::atol(run(tm() + " display -p -t p '#{pane_pid}'").c_str()); }

    bool wait_for(const std::string& shown, int ms = 10000) {
        for (auto end = Clock::now() + std::chrono::milliseconds(ms); Clock::now() < end;) {
            if (text().find(shown) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // The screen once it has stood unchanged for a second.
    std::string settled() {
        std::string last = screen();
        for (int still = 0; still < 20;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::string now = screen();
            still = now == last ? still + 1 : 0;
            last = now;
        }
        return last;
    }
    // Seconds from `from` until the pane shows `final`, or -1 after half a minute.
    double until(const std::string& final, Clock::time_point from) {
        while (screen() != final) {
            if (Clock::now() - from > std::chrono::seconds(30)) return -1;
        }
        return std::chrono::duration<double>(Clock::now() - from).count();
    }

  private:
    std::string tm() const {
        return "tmux -S " + (dir_ / ("sock" + std::to_string(runs_))).string() + " -f /dev/null";
    }
    std::filesystem::path dir_;
    int runs_ = 0;
};

}  // namespace bench
