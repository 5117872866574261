/*
 * Checks the crunched screen decoder against the emulated text memory. The fixture fills that
 * memory with a marker byte before each test, draw() decodes a short byte list, and ch() and at()
 * read back single cells. untouched_from() then shows that nothing was written beyond the expected
 * output. Table-driven cases cover the attribute codes and runs cut off by the length, and a
 * randomized test feeds in arbitrary bytes.
 */
#include "reader/uncrunch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/dos.h"

namespace {

using Bytes = std::vector<unsigned char>;

// None of the fixed byte lists draws this value as a character or an attribute, so a cell that
// still holds it was not written.
constexpr std::uint8_t kUntouched = 0xEE;

// Columns and rows count from 1 and a cell takes two bytes: cell(10, 5) is (4 * 80 + 9) * 2 = 658
// bytes in.
std::uint8_t* cell(int col, int row) {
    return dos::video_ram + ((row - 1) * 80 + (col - 1)) * 2;
}
std::uint8_t ch(int col, int row) {
    return cell(col, row)[0];
}
std::uint8_t at(int col, int row) {
    return cell(col, row)[1];
}

class Uncrunch : public ::testing::Test {
  protected:
    void SetUp() override { std::memset(dos::video_ram, kUntouched, dos::kVideoBytes); }
    // Exactly as many bytes as the length says, so a read past it is a heap overflow.
    static void draw(const Bytes& data, std::uint8_t* target = dos::video_ram) {
        auto copy = std::make_unique<unsigned char[]>(data.size());
        // An empty vector may return a null data(), which memcpy must not be given even for zero
        // bytes.
        if (!data.empty()) std::memcpy(copy.get(), data.data(), data.size());
        vorn::uncrunch(copy.get(), target, static_cast<int>(data.size()));
    }
    static bool untouched_from(std::size_t offset) {
        for (std::size_t i = offset; i < dos::kVideoBytes; ++i)
            if (dos::video_ram[i] != kUntouched) return false;
        return true;
    }
};

TEST_F(Uncrunch, LengthZeroDrawsNothing) {
    const unsigned char data[] = {0x0F, 'A'};
    vorn::uncrunch(data, dos::video_ram, 0);
    EXPECT_TRUE(untouched_from(0));
}

TEST_F(Uncrunch, CharactersTakeTheCurrentAttributeFromZero) {
    // 0x0E sets text colour 14 and 0x11 background 1, so B gets 0x1E, while A was drawn before
    // either code.
    draw({'A', 0x0E, 0x11, 'B'});
    EXPECT_EQ(ch(1, 1), 'A');
    EXPECT_EQ(at(1, 1), 0x00);  // the attribute starts black on black
    EXPECT_EQ(ch(2, 1), 'B');
    EXPECT_EQ(at(2, 1), 0x1E);
    EXPECT_TRUE(untouched_from(4 * 1));
}

TEST_F(Uncrunch, AttributeStartsAtZeroOnEveryCall) {
    draw({0x0F, 0x14, 'A'});
    // The first call ends with attribute 0x4F; if it were carried over, the B drawn on the same
    // cell would show it.
    draw({'B'});
    EXPECT_EQ(at(1, 1), 0x00);
}

struct AttributeCase {
    const char* name;
    Bytes codes;
    std::uint8_t expected;
};

class UncrunchAttribute : public Uncrunch, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(UncrunchAttribute, Attribute) {
    Bytes data = GetParam().codes;
    // The codes alone write no cell, so a character is needed to make the attribute visible.
    data.push_back('X');
    draw(data);
    EXPECT_EQ(at(1, 1), GetParam().expected);
}

// In the first case 0x1B sets blink (0x80), 0x15 makes it 0xD0, 0x03 gives 0xD3 and 0x0C replaces
// only the low half, giving 0xDC.
INSTANTIATE_TEST_SUITE_P(
    Codes, UncrunchAttribute,
    ::testing::Values(
        AttributeCase{"TextColourKeepsBackgroundAndBlink", {0x1B, 0x15, 0x03, 0x0C}, 0xDC},
        AttributeCase{"BackgroundKeepsTextAndBlink", {0x1B, 0x0E, 0x12, 0x17}, 0xFE},
        AttributeCase{"BlinkTwiceRestores", {0x09, 0x13, 0x1B, 0x1B}, 0x39},
        AttributeCase{"BlinkOnce", {0x09, 0x13, 0x1B}, 0xB9},
        AttributeCase{"Bytes28To31ChangeNothing", {0x0A, 0x11, 0x1C, 0x1D, 0x1E, 0x1F}, 0x1A}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(Uncrunch, Bytes28To31WriteNothing) {
    draw({0x1C, 0x1D, 0x1E, 0x1F, 'Z'});
    EXPECT_EQ(ch(1, 1), 'Z');
    EXPECT_TRUE(untouched_from(2));
}

TEST_F(Uncrunch, BlankRunCountZeroIsOneBlank) {
    draw({0x07, 0x19, 0, 'x'});
    EXPECT_EQ(ch(1, 1), ' ');
    EXPECT_EQ(at(1, 1), 0x07);
    EXPECT_EQ(ch(2, 1), 'x');
    EXPECT_TRUE(untouched_from(4));
}

TEST_F(Uncrunch, BlankRunCount255Is256Blanks) {
    draw({0x07, 0x19, 255});
    for (int i = 0; i < 256; ++i) EXPECT_EQ(dos::video_ram[i * 2], ' ') << i;
    EXPECT_TRUE(untouched_from(256 * 2));  // crosses row ends: 3 rows and 16 cells
}

TEST_F(Uncrunch, CharacterRunCount79FillsOneRow) {
    // The count byte is one less than the run, so 79 draws 80 cells.
    draw({0x04, 0x1A, 79, 0xB1});
    for (int col = 1; col <= 80; ++col) {
        EXPECT_EQ(ch(col, 1), 0xB1);
        EXPECT_EQ(at(col, 1), 0x04);
    }
    EXPECT_EQ(ch(1, 2), kUntouched);
}

TEST_F(Uncrunch, NewLineLeavesTheRestOfAShortRowUntouched) {
    draw({0x07, 'a', 'b', 0x18, 'c'});
    EXPECT_EQ(ch(2, 1), 'b');
    EXPECT_EQ(ch(3, 1), kUntouched);
    EXPECT_EQ(ch(1, 2), 'c');
}

TEST_F(Uncrunch, NewLineGoesBelowTheLineStartNotTheOutputPosition) {
    // 100 cells run on into row 2; the new line still lands on row 2, over them.
    draw({0x07, 0x1A, 99, '-', 0x18, '*'});
    // Cells 81 to 100 take columns 1 to 20 of row 2, so this is the last cell of the run.
    EXPECT_EQ(ch(20, 2), '-');
    EXPECT_EQ(ch(1, 2), '*');
    EXPECT_EQ(ch(1, 3), kUntouched);
}

TEST_F(Uncrunch, DrawsFromTheTargetCell) {
    draw({0x07, 'q', 0x18, 'r'}, cell(10, 5));
    EXPECT_EQ(ch(10, 5), 'q');
    EXPECT_EQ(ch(10, 6), 'r');
}

TEST_F(Uncrunch, TrailingNewLinesBeyondTheScreenWriteNothing) {
    Bytes data = {0x07, 0x10, 'e'};
    data.insert(data.end(), 79, 0x18);
    draw(data);
    EXPECT_EQ(ch(1, 1), 'e');
    EXPECT_TRUE(untouched_from(2));
}

// A run whose operand bytes are cut off by the length draws nothing and ends the screen.
struct CutCase {
    const char* name;
    Bytes data;
};

class UncrunchCutOff : public Uncrunch, public ::testing::WithParamInterface<CutCase> {};

TEST_P(UncrunchCutOff, DrawsWhatCameBeforeAndStops) {
    draw(GetParam().data);
    EXPECT_EQ(ch(1, 1), 'A');
    EXPECT_TRUE(untouched_from(2));
}

// In the last case the count 5 is present but the character is not: after code 0x1A the index is
// 3, and 3 + 1 reaches the length of 4, so decoding ends there.
INSTANTIATE_TEST_SUITE_P(Runs, UncrunchCutOff,
                         ::testing::Values(CutCase{"BlankRunWithoutCount", {0x07, 'A', 0x19}},
                                           CutCase{"CharRunWithoutCount", {0x07, 'A', 0x1A}},
                                           CutCase{"CharRunWithoutCharacter",
                                                   {0x07, 'A', 0x1A, 5}}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(Uncrunch, RunsStopAtTheEndOfVideoMemory) {
    std::uint8_t* last = dos::video_ram + dos::kVideoBytes - 2;
    // Only the first # fits. The blanks and the x that follow would overwrite it if the position
    // stuck at the last cell instead of moving past the end.
    draw({0x07, 0x1A, 255, '#', 0x19, 255, 'x'}, last);
    EXPECT_EQ(last[0], '#');
    EXPECT_EQ(last[1], 0x07);
}

TEST_F(Uncrunch, TargetOutsideVideoMemoryDrawsNothing) {
    std::uint8_t elsewhere[4] = {1, 2, 3, 4};
    const unsigned char data[] = {0x07, 'A', 'B'};
    vorn::uncrunch(data, elsewhere, 3);
    EXPECT_EQ(elsewhere[0], 1);
    EXPECT_TRUE(untouched_from(0));
}

TEST_F(Uncrunch, NegativeLengthDrawsNothing) {
    const unsigned char data[] = {0x07, 'A'};
    vorn::uncrunch(data, dos::video_ram, -5);
    EXPECT_TRUE(untouched_from(0));
}

// Any bytes at any target: no read past the length, no write outside video memory (the
// sanitizer build turns either into a failure).
TEST_F(Uncrunch, ArbitraryDataStaysInBounds) {
    // The fixed seed gives the same 400 rounds on every run, so a failure can be repeated.
    std::mt19937 random(1993);
    for (int round = 0; round < 400; ++round) {
        Bytes data(random() % 600);
        // About one byte in 40 is forced to 24, far more than chance would give, so that new lines
        // often carry the output past the end of video memory.
        for (auto& b : data) b = static_cast<unsigned char>(random() % 40 == 0 ? 24 : random());
        // Doubling a cell number keeps the target on a character byte, never on an attribute.
        const std::size_t target = (random() % (dos::kVideoBytes / 2)) * 2;
        draw(data, dos::video_ram + target);
    }
    SUCCEED();
}

}  // namespace
