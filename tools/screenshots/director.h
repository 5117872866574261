// Walks a program running headless through its screens: each step waits until the program waits
// for input on a settled screen (or until the step's own test says the moment has come), may
// save that screen as a PNG, then gives the program its next input.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/present/frame.h"

namespace screenshots {

// Where the pictures go; names are checked to be used once.
class Album {
public:
    explicit Album(std::string dir) : dir_(std::move(dir)) {}
    void save(dos::headless::Session& s, const std::string& name);  // throws on failure
    void save(const dos::present::Frame& frame, const std::string& name);
    const std::set<std::string>& saved() const { return saved_; }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::set<std::string> saved_;
};

class Director {
public:
    using Input = std::function<void(dos::headless::Session&)>;
    using Moment = std::function<bool(dos::headless::Session&, int waits)>;

    Director(dos::headless::Session& s, Album& album, std::string program);

    // When the screen has settled: save it as `shot` (none when empty), then `input`.
    Director& at_rest(std::string shot, Input input);
    Director& press(int ascii) { return at_rest("", [ascii](auto& s) { s.key(ascii); }); }
    Director& press_ext(int scan) { return at_rest("", [scan](auto& s) { s.ext(scan); }); }
    // When `moment` first holds (called at each wait with the count of waits in this step).
    Director& when(Moment moment, std::string shot, Input input);
    // At each rest, `input` for as long as `again` holds.
    Director& repeat(Input input, std::function<bool(dos::headless::Session&)> again);

    const std::string& program() const { return program_; }
    // Steps left unreached after the run, as a message; empty when all ran.
    std::string unfinished() const;

private:
    struct Step {
        Moment moment;  // empty: the screen has settled
        std::string shot;
        Input input;
        std::function<bool(dos::headless::Session&)> again;
    };
    void on_wait(dos::headless::Session& s);

    Album& album_;
    std::string program_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int waits_ = 0;
    int repeats_ = 0;
    std::vector<std::uint8_t> last_;
};

// A moment for Director::when that saves a streamed picture's first screenful: the screen as
// it stood before the picture's first scroll, or at its end when it is shorter. The program
// waits once before each of the picture's `lines` lines and once for a key at the end.
class FirstScreen {
public:
    FirstScreen(Album& album, std::string shot, int lines)
        : album_(album), shot_(std::move(shot)), lines_(lines) {}
    bool operator()(dos::headless::Session& s, int waits);

private:
    Album& album_;
    std::string shot_;
    int lines_;
    std::vector<std::uint8_t> before_;
    int before_y_ = 0;
};

}  // namespace screenshots
