/*
 * Runs tiny text programs in headless sessions and compares the PNGs saved on the way, pixel for
 * pixel, with screens drawn straight through the ANSI driver. Each test attaches a Director to a
 * Session and queues its steps before calling run, because the steps are used up from inside the
 * program's own waits for a key.
 */
#include "director.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "platform/dos.h"
#include "platform/pixel/png.h"

namespace screenshots {
namespace {

namespace fs = std::filesystem;
using dos::headless::Session;

class Shots : public ::testing::Test {
protected:
    // The process id and test name keep concurrent runs in separate folders. This must stay
    // declared above album, which is initialized from it.
    fs::path dir = fs::temp_directory_path() /
                   ("vorn_shots_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Album album{dir.string()};
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    dos::pixel::Image saved(const std::string& name) {
        dos::pixel::Image image;
        std::string error;
        EXPECT_TRUE(dos::pixel::read_png((dir / (name + ".png")).string(), image, &error)) << error;
        return image;
    }
    // The screen `bytes` make on a fresh 80x25 text screen, cursor hidden, as a PNG would show it.
    static dos::pixel::Image expected(const std::string& bytes) {
        Session s;
        dos::Machine& m = s.machine();
        dos::TextScreen screen = m.screen();
        m.ansi.write(screen, bytes);
        dos::present::Frame frame = dos::present::snapshot(m);
        frame.cursor_visible = false;
        return dos::pixel::render(frame);
    }
};

std::string numbered(int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) out += "line " + std::to_string(i) + "\r\n";
    return out;
}

// Draws in three steps with a look at the keyboard between, as a screen with a fade would.
int draws_in_steps(int, char**) {
    dos::_setcursortype(dos::_NOCURSOR);
    for (int i = 0; i < 3; ++i) {
        dos::printf("%s", numbered(i + 1, i + 1).c_str());
        dos::kbhit();
    }
    dos::getch();
    return 0;
}

TEST_F(Shots, AtRestWaitsForTheScreenToSettle) {
    Session s;
    Director d(s, album, "steps");
    d.at_rest("settled", [](Session& t) { t.key(' '); });
    EXPECT_EQ(s.run(draws_in_steps, {}), 0);
    EXPECT_EQ(d.unfinished(), "");
    EXPECT_EQ(saved("settled").rgba, expected(numbered(1, 3)).rgba);
}

int lines_to_show = 0;

// Streams numbered lines as the viewer plays a picture: a look at the keyboard before each.
int streams_lines(int, char**) {
    dos::_setcursortype(dos::_NOCURSOR);
    for (int i = 1; i <= lines_to_show; ++i) {
        if (dos::kbhit()) return 1;
        dos::printf("%s", numbered(i, i).c_str());
    }
    dos::getch();
    return 0;
}

TEST_F(Shots, FirstScreenIsTheScreenBeforeTheFirstScroll) {
    struct Case {
        int lines;
        std::string shows;
    };
    // 24 lines fill the screen down to the row the 25th would scroll from.
    for (const Case& c : {Case{60, numbered(1, 24)}, Case{25, numbered(1, 24)}, Case{10, numbered(1, 10)},
                          Case{24, numbered(1, 24)}}) {
        // Must equal the count given to FirstScreen, which takes a wait beyond that number as the
        // picture's end.
        lines_to_show = c.lines;
        const std::string shot = "first" + std::to_string(c.lines);
        Session s;
        Director d(s, album, "stream");
        d.when(FirstScreen(album, shot, c.lines), "", [](Session& t) { t.key(27); });
        // The status is not checked because it varies: Esc stops the 60-line stream at a kbhit
        // with 1, while the shorter ones take it at getch and return 0.
        s.run(streams_lines, {});
        EXPECT_EQ(d.unfinished(), "");
        EXPECT_EQ(saved(shot).rgba, expected(c.shows).rgba) << c.lines;
    }
}

// The number changes before every kbhit, so no two successive pictures match; only the exception
// from the Director's wait limit ends the loop.
int never_rests(int, char**) {
    for (int i = 0;; ++i) {
        dos::gotoxy(1, 1);
        dos::cprintf("%d", i);
        dos::kbhit();
    }
}

TEST_F(Shots, AScreenThatNeverSettlesIsAnErrorNotAHang) {
    Session s;
    Director d(s, album, "restless");
    d.at_rest("never", nullptr);
    try {
        s.run(never_rests, {});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("restless: the screen for step 1 (never) never settled"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(fs::exists(dir / "never.png"));
}

}  // namespace
}  // namespace screenshots
