/*
 * Checks play on its own by reading back the text of rows, and run through real files by decoding
 * the PNGs it writes. The Run fixture gives each test a folder with the numbered lines as art.ans,
 * calls run with its own error stream, and removes the folder afterwards. Most expectations follow
 * from those thirty lines: how many scroll off, how high the picture is, and which background
 * colour lies at a chosen pixel.
 */
#include "ansipng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/pixel/png.h"

namespace ansipng {
namespace {

namespace fs = std::filesystem;

// Thirty numbered lines, each on a background of its own, then a SAUCE-style tail.
std::string numbered_lines() {
    std::string art;
    for (int i = 1; i <= 30; ++i) art += "\x1b[4" + std::to_string(i % 8) + "mline " + std::to_string(i) + "\r\n";
    return art + "\x1aSAUCE00 tail";
}

// Leaves out the attributes and the trailing blanks. For a blank row find_last_not_of gives npos,
// and npos + 1 wraps to 0, so the result is empty.
std::string row_text(const Screen& s, int row) {
    std::string out;
    for (int c = 0; c < kCols; ++c) out += static_cast<char>(s.cells[(static_cast<std::size_t>(row) * kCols + c) * 2]);
    return out.substr(0, out.find_last_not_of(' ') + 1);
}

TEST(Play, ModeScreensScrollAndTheTallOneKeepsEveryLine) {
    const std::string art = numbered_lines().substr(0, numbered_lines().find('\x1a'));
    Screen tall = play(art, 0);
    EXPECT_EQ(tall.rows, 30);
    EXPECT_EQ(row_text(tall, 0), "line 1");
    EXPECT_EQ(row_text(tall, 29), "line 30");
    Screen mode = play(art, 25);
    EXPECT_EQ(mode.rows, 25);
    EXPECT_EQ(row_text(mode, 0), "line 7");  // the last line feed scrolled too
    EXPECT_EQ(row_text(mode, 23), "line 30");
    EXPECT_EQ(play("", 0).rows, 1);
    EXPECT_EQ(play(std::string(500, '\n'), 0).rows, 1);  // nothing visible, nothing kept
    // A program's screen placed with cursor positions keeps its last row.
    Screen placed = play("\x1b[25;1Hbottom\x1b[1;1Htop", 0);
    EXPECT_EQ(placed.rows, 25);
    EXPECT_EQ(row_text(placed, 24), "bottom");
}

class Run : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() /
                   ("ansipng_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Built from dir, so it must be declared after it: members are initialised in the order of
    // their declaration.
    std::string input = (dir / "art.ans").string();
    std::ostringstream err;
    void SetUp() override {
        fs::create_directories(dir);
        std::ofstream(input, std::ios::binary) << numbered_lines();
    }
    void TearDown() override { fs::remove_all(dir); }
    int go(std::vector<std::string> args) { return run(args, err); }
    dos::pixel::Image read(const std::string& name) {
        dos::pixel::Image image;
        std::string error;
        EXPECT_TRUE(dos::pixel::read_png((dir / name).string(), image, &error)) << error;
        return image;
    }
};

TEST_F(Run, WritesTheScreenAtNineBySixteenOrNineByEight) {
    struct Case {
        std::vector<std::string> options;
        int height;
    };
    // The 30 lines fill 30 * 16 = 480 pixels on the tall screen, while both mode screens are 400
    // high. The 50-row case has to stay last, because the checks after the loop read the out.png
    // it leaves.
    for (const Case& c : std::vector<Case>{{{}, 30 * 16}, {{"--rows", "all"}, 30 * 16},
                                           {{"--rows", "25"}, 400}, {{"--rows", "50"}, 400}}) {
        std::vector<std::string> args = c.options;
        args.push_back(input);
        args.push_back((dir / "out.png").string());
        ASSERT_EQ(go(args), 0) << err.str();
        dos::pixel::Image image = read("out.png");
        EXPECT_EQ(image.width, 720);
        EXPECT_EQ(image.height, c.height) << c.options.size();
    }
    // In 80x50 the first line's red background is 8 pixels deep.
    dos::pixel::Image fifty = read("out.png");
    // Pixel 40 is inside the blank between "line" and the number: background only.
    auto red = [](const dos::pixel::Image& im, int y) {
        return im.rgba[static_cast<std::size_t>(y) * im.width * 4 + 40 * 4] == 0xAA;
    };
    EXPECT_TRUE(red(fifty, 7));
    EXPECT_FALSE(red(fifty, 8));
}

TEST_F(Run, PagesAreScreenfulsOfTheTallScreen) {
    ASSERT_EQ(go({"--pages", input, (dir / "art.png").string()}), 0) << err.str();
    EXPECT_TRUE(fs::exists(dir / "art-1.png"));
    EXPECT_TRUE(fs::exists(dir / "art-2.png"));
    EXPECT_FALSE(fs::exists(dir / "art-3.png"));
    dos::pixel::Image second = read("art-2.png");
    EXPECT_EQ(second.height, 400);
    // Page 2 begins with line 26 (background 2, green) and is blank below line 30.
    auto pixel = [&](int y) {
        auto at = second.rgba.begin() + (y * 720 + 40) * 4;
        return std::vector<int>(at, at + 3);
    };
    EXPECT_EQ(pixel(0), (std::vector<int>{0, 0xAA, 0}));
    EXPECT_EQ(pixel(5 * 16), (std::vector<int>{0, 0, 0}));
}

TEST_F(Run, StopsAtCtrlZUnlessRaw) {
    // The cut file ends after one visible row. Played raw, the Ctrl-Z stands on the second row and
    // the coloured text on the third, hence 3 * 16 pixels.
    std::ofstream(input, std::ios::binary) << "\x1b[44mtop\r\n\x1a\r\n\x1b[41mSAUCE";
    ASSERT_EQ(go({input, (dir / "cut.png").string()}), 0) << err.str();
    ASSERT_EQ(go({"--raw", input, (dir / "raw.png").string()}), 0) << err.str();
    EXPECT_EQ(read("cut.png").height, 16);
    EXPECT_EQ(read("raw.png").height, 3 * 16);
}

TEST_F(Run, BadUsageAndUnreadableFilesSaySo) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    const std::string out = (dir / "x.png").string();
    // 9000 line feeds are estimated at 9000 + 112 + 2 rows, over the limit of 8000, so this file
    // is refused unplayed.
    std::ofstream((dir / "long.ans").string(), std::ios::binary) << std::string(9000, '\n');
    for (const Case& c : std::vector<Case>{
             {{input}, 2, "one input file and one output"},
             {{"--rows", "43", input, out}, 2, "not '43'"},
             {{"--rows"}, 2, "--rows needs"},
             {{"--wide", input, out}, 2, "unknown option '--wide'"},
             {{"--pages", "--rows", "25", input, out}, 2, "leave out --rows"},
             {{(dir / "missing.ans").string(), out}, 1, "cannot read"},
             {{input, (dir / "no" / "x.png").string()}, 1, "x.png"},
             {{(dir / "long.ans").string(), out}, 1, "--rows 25"}}) {
        // Empties the stream, so that each case is matched against its own message only.
        err.str("");
        EXPECT_EQ(go(c.args), c.status) << c.says;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace ansipng
