/*
 * Checks the round trip of a display through a file: save it, reset the machine, load it and
 * compare. The fixture starts each test on a reset machine and deletes the file afterwards, so the
 * missing-file case does not find one left by its neighbour. The second test feeds damaged copies
 * of a good file and expects a refusal that leaves the machine alone.
 */
#include "screen_handoff.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace dos::terminal {
namespace {

class ScreenHandoff : public testing::Test {
  protected:
    void SetUp() override { m.reset(); }
    void TearDown() override { std::remove(path.c_str()); }
    Machine m;
    std::string path = testing::TempDir() + "handoff_test.bin";
};

TEST_F(ScreenHandoff, ChildFindsTheParentsScreen) {
    // The mode comes first, because row 50 and cursor row 44 need a 50-row screen.
    m.set_mode(64);
    m.ch(80, 50) = 0xDB;
    m.attr(80, 50) = 0x4E;
    m.ch(1, 1) = 'V';
    m.cursor_x = 5;
    m.cursor_y = 44;
    m.cursor_shape = 0;
    m.dac[7] = Rgb{1, 2, 3};
    ASSERT_TRUE(save_display(m, path));
    // 80 x 50 cells of two bytes make 8000. Copied out before the reset, so the comparison has
    // something independent of m.
    std::vector<std::uint8_t> video(m.video(), m.video() + 8000);

    m.reset();
    ASSERT_TRUE(load_display(m, path));
    EXPECT_EQ(m.mode, 64);
    EXPECT_EQ(m.rows(), 50);
    EXPECT_EQ(m.win_bottom, 50);
    EXPECT_EQ(m.cursor_x, 5);
    EXPECT_EQ(m.cursor_y, 44);
    EXPECT_EQ(m.cursor_shape, 0);
    EXPECT_EQ(m.dac[7].b, 3);
    EXPECT_EQ(std::memcmp(m.video(), video.data(), video.size()), 0);
}

TEST_F(ScreenHandoff, ForeignOrBrokenFilesChangeNothing) {
    m.ch(1, 1) = 'x';
    EXPECT_FALSE(load_display(m, path));  // missing

    ASSERT_TRUE(save_display(m, path));
    std::ifstream in(path, std::ios::binary);
    std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    auto write = [&](const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
    std::string bad_cursor = good;
    // The length stays right, so only a check of the values can refuse this one.
    bad_cursor[10] = char(25);
    for (const std::string& bytes : {good.substr(0, good.size() - 1), good + "z",
                                     std::string("NOTASCREEN") + good, bad_cursor, std::string()}) {
        write(bytes);
        m.reset();
        m.ch(1, 1) = 'x';
        EXPECT_FALSE(load_display(m, path));
        EXPECT_EQ(m.ch(1, 1), 'x');
        EXPECT_EQ(m.cursor_y, 0);
    }
}

}  // namespace
}  // namespace dos::terminal
