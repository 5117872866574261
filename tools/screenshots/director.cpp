#include "director.h"

#include <algorithm>
#include <stdexcept>

#include "platform/pixel/png.h"
#include "platform/present/frame.h"

namespace screenshots {
namespace {

// A screen that keeps changing this long is a program that never waits quietly.
constexpr int kMaxWaits = 20000;
// A repeated input that never gets the program anywhere.
constexpr int kMaxRepeats = 500;

// Everything a screenshot shows, to tell a settled screen from one still being drawn.
std::vector<std::uint8_t> picture_of(const dos::present::Frame& f) {
    std::vector<std::uint8_t> bytes(f.cells, f.cells + static_cast<std::size_t>(f.cols) * f.rows * 2);
    for (const auto& c : f.palette) bytes.insert(bytes.end(), {c.r, c.g, c.b});
    for (int v : {f.rows, f.pointer_col, f.pointer_row, int(f.cursor_visible), f.cursor_x,
                  f.cursor_y, f.cursor_shape}) {
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    return bytes;
}

// The rows moved up by one to three (a line may hold more than one line feed).
bool scrolled(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& now,
              int cols, int rows) {
    const std::size_t row = static_cast<std::size_t>(cols) * 2;
    for (int by = 1; by <= 3; ++by) {
        const std::size_t kept = static_cast<std::size_t>(rows - by - 1) * row;
        if (std::equal(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(kept),
                       before.begin() + static_cast<std::ptrdiff_t>(by * row))) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Album::save(dos::headless::Session& s, const std::string& name) {
    save(dos::present::snapshot(s.machine()), name);
}

void Album::save(const dos::present::Frame& frame, const std::string& name) {
    if (!saved_.insert(name).second) throw std::runtime_error(name + ".png would be written twice");
    std::string error;
    if (!dos::pixel::write_png(dos::pixel::render(frame), dir_ + "/" + name + ".png", &error)) {
        throw std::runtime_error(error);
    }
}

Director::Director(dos::headless::Session& s, Album& album, std::string program)
    : album_(album), program_(std::move(program)) {
    s.on_idle([this](dos::headless::Session& t) { on_wait(t); });
}

Director& Director::at_rest(std::string shot, Input input) {
    steps_.push_back(Step{nullptr, std::move(shot), std::move(input), nullptr});
    return *this;
}

Director& Director::when(Moment moment, std::string shot, Input input) {
    steps_.push_back(Step{std::move(moment), std::move(shot), std::move(input), nullptr});
    return *this;
}

Director& Director::repeat(Input input, std::function<bool(dos::headless::Session&)> again) {
    steps_.push_back(Step{nullptr, "", std::move(input), std::move(again)});
    return *this;
}

void Director::on_wait(dos::headless::Session& s) {
    if (next_ == steps_.size()) return;  // nothing more to give: the session stops the program
    const Step& step = steps_[next_];
    ++waits_;
    std::vector<std::uint8_t> now = picture_of(dos::present::snapshot(s.machine()));
    const bool ready = step.moment ? step.moment(s, waits_) : now == last_;
    last_ = std::move(now);
    if (!ready) {
        if (waits_ > kMaxWaits) {
            throw std::runtime_error(program_ + ": the screen for step " + std::to_string(next_ + 1) +
                                     (step.shot.empty() ? "" : " (" + step.shot + ")") +
                                     " never settled");
        }
        s.advance(0);  // let the program go round its loop once more
        return;
    }
    waits_ = 0;
    last_.clear();
    if (step.again) {
        if (step.again(s)) {
            if (++repeats_ > kMaxRepeats) {
                throw std::runtime_error(program_ + ": step " + std::to_string(next_ + 1) +
                                         " repeats without end");
            }
            step.input(s);
            return;
        }
        repeats_ = 0;
        ++next_;
        s.advance(0);
        return;
    }
    if (!step.shot.empty()) album_.save(s, step.shot);
    ++next_;
    if (step.input) {
        step.input(s);
    } else if (next_ < steps_.size()) {
        s.advance(0);  // the next step gives the input
    }
}

std::string Director::unfinished() const {
    if (next_ == steps_.size()) return {};
    const Step& step = steps_[next_];
    return program_ + " ended before step " + std::to_string(next_ + 1) +
           (step.shot.empty() ? "" : " (" + step.shot + ")");
}

bool FirstScreen::operator()(dos::headless::Session& s, int waits) {
    const dos::present::Frame now = dos::present::snapshot(s.machine());
    std::vector<std::uint8_t> cells(now.cells, now.cells + static_cast<std::size_t>(now.cols) * now.rows * 2);
    // Near the bottom only: rows of blanks higher up would pass for a scroll.
    if (!before_.empty() && before_y_ >= now.rows - 4 && scrolled(before_, cells, now.cols, now.rows)) {
        dos::present::Frame then = now;
        then.cells = before_.data();
        album_.save(then, shot_);
        return true;
    }
    if (waits > lines_) {
        album_.save(now, shot_);
        return true;
    }
    before_ = std::move(cells);
    before_y_ = now.cursor_y;
    return false;
}

}  // namespace screenshots
