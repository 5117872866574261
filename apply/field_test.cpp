// The line field editor, driven headless through one call of editfield.
#include <gtest/gtest.h>

#include <cstring>

#include "apply/apply.h"
#include "apply/test_support.h"
#include "platform/dos.h"
#include "platform/machine.h"

namespace apply {
namespace {

using dos::headless::Session;

// Key codes as the forms see them; extended ones are 200 + scan.
constexpr int kLeft = 275, kRight = 277, kF5 = 263, kF6 = 264, kF8 = 266, kNumLock = 269;

FIELD field;
int result;

int editonce(int, char**) {
    result = editfield(field);
    return 0;
}

void type(Session& s, const std::vector<int>& codes) {
    for (int k : codes) k >= 200 ? s.ext(k - 200) : s.key(k);
}

FIELD makefield(const char* text, int x, int y, int width) {
    FIELD f{};
    std::strncpy(f.text, text, sizeof f.text - 1);
    f.fill = ' ';
    f.x = static_cast<std::int16_t>(x);
    f.y = static_cast<std::int16_t>(y);
    f.width = static_cast<std::int16_t>(width);
    f.fg = dos::CYAN;
    f.bg = dos::BLACK;
    return f;
}

struct EditCase {
    const char* name;
    const char* before;
    int width;
    std::vector<int> keys;
    std::string after;
    int left_with;
    int beeps;
    int cursor_col;  // 1-based screen column once the field is left
};

class EditKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditKeys, StoresTextBeepsAndReturnsTheKey) {
    const EditCase& c = GetParam();
    Session s;
    field = makefield(c.before, 10, 5, c.width);
    type(s, c.keys);
    ASSERT_EQ(s.run(editonce, {}), 0);
    EXPECT_EQ(std::string(field.text), c.after);
    EXPECT_EQ(result, c.left_with);
    EXPECT_EQ(s.beeps(), c.beeps);
    EXPECT_EQ(s.machine().cursor_x + 1, c.cursor_col);
    EXPECT_EQ(s.machine().cursor_y + 1, 5);
    // the whole screen is the window again, in the field's colours
    const dos::Machine& m = s.machine();
    EXPECT_EQ(std::vector<int>({m.win_left, m.win_top, m.win_right, m.win_bottom}),
              std::vector<int>({1, 1, 80, 25}));
    EXPECT_EQ(m.text_attr, 0x03);
}

INSTANTIATE_TEST_SUITE_P(
    Apply, EditKeys,
    ::testing::Values(
        EditCase{"EmptyEnter", "", 5, {kEnter}, "", kEnter, 0, 10},
        EditCase{"Typed", "", 5, {'a', 'b', 'c', kEnter}, "abc", kEnter, 0, 13},
        EditCase{"BackspaceRemovesTheLast",
                 "",
                 5,
                 {'a', 'b', 'c', 8, 'd', kEnter},
                 "abd",
                 kEnter,
                 0,
                 13},
        EditCase{"BackspaceOnEmptyBeeps", "", 5, {8, 'x', kEnter}, "x", kEnter, 1, 11},
        EditCase{"FullFieldBeepsButStillEdits",
                 "",
                 3,
                 {'a', 'b', 'c', 'd', 'e', 8, 'z', kUp},
                 "abz",
                 kUp,
                 2,
                 13},
        EditCase{"ComingBackAppends", "hi", 5, {'!', kDown}, "hi!", kDown, 0, 13},
        EditCase{"ComingBackShortens", "hello", 5, {8, 8, kEnter}, "hel", kEnter, 0, 13},
        EditCase{"UpKeepsTheText", "", 5, {'q', kUp}, "q", kUp, 0, 11},
        EditCase{"DownKeepsTheText", "", 5, {'q', kDown}, "q", kDown, 0, 11},
        EditCase{
            "LeftAndRightAreStored", "", 5, {kLeft, kRight, kEnter}, "\x13\x15", kEnter, 0, 12},
        EditCase{"EscAndTabAreStored", "", 5, {27, 9, kEnter}, "\x1b\t", kEnter, 0, 12},
        // F5 stores a BEL, which beeps each time the text is written again; F1 stores 3
        EditCase{
            "ExtendedKeysStoreTheirLowByte", "", 5, {kF5, 259, kEnter}, "\x07\x03", kEnter, 2, 11},
        EditCase{"AKeyWithLowByteZeroIsRefused", "", 5, {256, 'a', kEnter}, "a", kEnter, 1, 11},
        EditCase{"TextLongerThanTheFieldIsCut", "abcdefgh", 3, {kEnter}, "abc", kEnter, 0, 13}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(EditField, EmptyFieldShowsFillCellsWithTheCursorOnTheFirst) {
    Session s;
    field = makefield("", 20, 7, 6);
    field.fill = '.';
    s.then([](Session& self) {
        EXPECT_EQ(self.text(7, 19, 27), " ......  ");
        EXPECT_EQ(self.attrs(7, 20, 25), "030303030303");
        EXPECT_EQ(self.machine().cursor_x + 1, 20);
    });
    s.key(kEnter);
    ASSERT_EQ(s.run(editonce, {}), 0);
}

TEST(EditField, BackspaceShowsTheFillInTheErasedCell) {
    Session s;
    field = makefield("abc", 20, 7, 6);
    field.fill = '.';
    s.then([](Session& self) { EXPECT_EQ(self.text(7, 20, 25), "abc..."); });
    s.key(8).then([](Session& self) {
        EXPECT_EQ(self.text(7, 20, 25), "ab....");
        EXPECT_EQ(self.machine().cursor_x + 1, 22);
    });
    s.key(kEnter);
    ASSERT_EQ(s.run(editonce, {}), 0);
    EXPECT_STREQ(field.text, "ab");
}

TEST(EditField, AFullFieldLeavesTheCursorInTheCellBehindIt) {
    Session s;
    field = makefield("", 71, 3, 9);  // the widest a field may reach: its window ends at 80
    s.keys("123456789").then([](Session& self) {
        EXPECT_EQ(self.text(3, 71, 79), "123456789");
        EXPECT_EQ(self.machine().cursor_x + 1, 80);
        EXPECT_EQ(self.machine().cursor_y + 1, 3);
    });
    s.key(kEnter);
    ASSERT_EQ(s.run(editonce, {}), 0);
}

// Control characters go to the console, which acts on them inside the field's one-row window:
// a LF clears that row, a CR and a BS move back, a BEL beeps. Nothing outside it changes, and
// the cell behind the field is at most blanked, never written.
TEST(EditField, ControlCharactersStayInsideTheFieldsWindow) {
    struct Case {
        const char* name;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"LineFeed", {'a', 'b', 10, 'c'}},
        {"LineFeedFromTheExtraCell", {'a', 'b', 'c', 'd', 'e', kF8}},
        {"CarriageReturn", {'a', 'b', kNumLock, 'c'}},
        {"Backspace", {'a', kF6, kF6, kF6, 'b'}},
        {"Bell", {7, 'a', kF5}},
        {"Everything", {10, 13 + 256, 7, 8 + 256, 'x', 10, 'y', 266, 269, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        for (int r = 1; r <= 25; ++r)
            for (int col = 1; col <= 80; ++col) {
                s.machine().ch(col, r) = '#';
                s.machine().attr(col, r) = 0x4E;
            }
        const auto before = testing::snapshot(s);
        field = makefield("", 30, 12, 5);
        type(s, c.keys);
        s.key(8).key('z').key(kEnter);  // editing goes on normally afterwards
        ASSERT_EQ(s.run(editonce, {}), 0);
        const auto after = testing::snapshot(s);
        for (int r = 1; r <= 25; ++r)
            for (int col = 1; col <= 80; ++col) {
                if (r == 12 && col >= 30 && col <= 34) continue;  // the field itself
                const std::size_t i = static_cast<std::size_t>((r - 1) * 80 + col - 1) * 2;
                if (r == 12 && col == 35 && after[i] == ' ') continue;  // cleared by a LF
                ASSERT_EQ(after[i], before[i]) << "col " << col << " row " << r;
                ASSERT_EQ(after[i + 1], before[i + 1]) << "col " << col << " row " << r;
            }
        EXPECT_LE(std::strlen(field.text), 5u);
        EXPECT_EQ(field.text[std::strlen(field.text) - 1], 'z');
    }
}

}  // namespace
}  // namespace apply
