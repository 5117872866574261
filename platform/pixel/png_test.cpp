/*
 * Checks the PNG code on real files: pixels come back unchanged, equal pixels give equal files,
 * and failures give a reason without harming a file already there. The images are chosen so that
 * both the palette form and the RGBA form get written. Each test works in its own temporary
 * directory, made by the fixture beforehand and removed with its contents afterwards.
 */
#include "png.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/headless.h"

namespace dos::pixel {
namespace {

namespace fs = std::filesystem;

// The process id and the test name in the path keep tests that run side by side apart.
class Png : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() /
                   ("vorn_png_" + std::to_string(::getpid()) +
                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

Image screen_image() {
    headless::Session session;
    Machine& m = session.machine();
    for (int i = 0; i < 80 * 25; ++i) {
        // The casts wrap at 256 and 7 is odd, so the 2000 cells show each character and each
        // attribute value.
        m.video()[i * 2] = static_cast<std::uint8_t>(i);
        m.video()[i * 2 + 1] = static_cast<std::uint8_t>(i * 7);
    }
    return render(present::snapshot(m));
}

TEST_F(Png, PixelsSurviveTheRoundTrip) {
    Image noisy{3, 2, {}};  // translucent and more than a palette holds
    // The first alpha byte is 3 * 37 = 111, which already rules out a palette.
    for (int i = 0; i < 3 * 2 * 4; ++i) noisy.rgba.push_back(static_cast<std::uint8_t>(i * 37));
    Image gradient{300, 1, {}};
    for (int i = 0; i < 300; ++i) {
        // 300 distinct opaque colours: pixels 0 and 256 agree in red and blue but have green 0 and
        // 128. The 257th colour overflows the palette, so RGBA is written.
        for (int v : {i & 255, i / 2, 255 - (i & 255), 255}) gradient.rgba.push_back(static_cast<std::uint8_t>(v));
    }
    for (const Image& image : {screen_image(), noisy, gradient}) {
        std::string path = (dir / "shot.png").string(), error;
        ASSERT_TRUE(write_png(image, path, &error)) << error;
        Image back;
        ASSERT_TRUE(read_png(path, back, &error)) << error;
        EXPECT_EQ(back.width, image.width);
        EXPECT_EQ(back.height, image.height);
        EXPECT_EQ(back.rgba, image.rgba);
    }
}

TEST_F(Png, SamePixelsSameFile) {
    Image image = screen_image();
    std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
    ASSERT_TRUE(write_png(image, a));
    ASSERT_TRUE(write_png(image, b));
    auto bytes = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(a), bytes(b));
    EXPECT_LT(fs::file_size(a), 720u * 400 / 4);  // a palette image, not 1.1 MB of RGBA
}

TEST_F(Png, FailuresSayWhyAndKeepWhatWasThere) {
    std::string error;
    EXPECT_FALSE(write_png(screen_image(), (dir / "no" / "such" / "dir.png").string(), &error));
    EXPECT_NE(error.find("dir.png"), std::string::npos) << error;

    std::string kept = (dir / "kept.png").string();
    ASSERT_TRUE(write_png(screen_image(), kept));
    auto size = fs::file_size(kept);
    // Three bytes where 2 by 2 pixels need 16: refused before any file is opened.
    EXPECT_FALSE(write_png(Image{2, 2, std::vector<std::uint8_t>(3)}, kept, &error));
    EXPECT_FALSE(error.empty());
    fs::create_directory(kept + ".part");  // the new file cannot be made
    EXPECT_FALSE(write_png(Image{1, 1, {9, 9, 9, 255}}, kept, &error));
    EXPECT_EQ(fs::file_size(kept), size);

    std::string text = (dir / "text.png").string();
    std::ofstream(text) << "not a picture";
    // Filled beforehand, so that the empty image below shows that the failed read cleared it.
    Image out{1, 1, {1, 2, 3, 4}};
    EXPECT_FALSE(read_png(text, out, &error));
    EXPECT_NE(error.find("text.png"), std::string::npos) << error;
    EXPECT_TRUE(out.rgba.empty());
    EXPECT_FALSE(read_png((dir / "missing.png").string(), out, &error));
}

}  // namespace
}  // namespace dos::pixel
