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
        EditCase{"LeftAndRightAreRefused", "", 5, {kLeft, kRight, kEnter}, "", kEnter, 2, 10},
        EditCase{"EscAndTabAreRefused", "", 5, {27, 9, kEnter}, "", kEnter, 2, 10},
        EditCase{"FunctionKeysAreRefused", "ab", 5, {kF5, 259, kEnter}, "ab", kEnter, 2, 12},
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

// Keys that the console would act on (a LF clears the row, a CR and a BS move back, a BEL
// beeps), typed or as an extended key's low byte, are refused: nothing outside the field
// changes, not even the cell behind it, and the field shows just what was typed.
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
                ASSERT_EQ(after[i], before[i]) << "col " << col << " row " << r;
                ASSERT_EQ(after[i + 1], before[i + 1]) << "col " << col << " row " << r;
            }
        EXPECT_LE(std::strlen(field.text), 5u);
        EXPECT_EQ(field.text[std::strlen(field.text) - 1], 'z');
        std::string shown = field.text;
        shown.resize(5, ' ');
        EXPECT_EQ(s.text(12, 30, 34), shown);
    }
}

// A key as the keyboard delivers it: an ordinary byte, or 0 and then a scan code.
struct Key {
    const char* name;
    bool extended;
    int code;
    bool stored;
};

// Between two typed letters; a refused key beeps and leaves both the text and the field's cells
// as they were, where a stored one stands between the letters.
TEST(EditField, OnlyCharactersOfTheCodePageAreStored) {
    const Key keys[] = {
        {"Space", false, 32, true},
        {"Tilde", false, 126, true},
        {"CCedilla", false, 128, true},
        {"BoxCross", false, 216, true},  // the byte an Alt-Q's key code also ends in
        {"LastByte", false, 255, true},
        {"CtrlA", false, 1, false},
        {"Bell", false, 7, false},
        {"Tab", false, 9, false},
        {"CtrlJ", false, 10, false},  // would scroll the one-row field and blank what was typed
        {"CtrlZ", false, 26, false},  // would end the page for a DOS reader
        {"Esc", false, 27, false},
        {"LastControl", false, 31, false},
        {"DeleteByte", false, 127, false},
        {"Insert", true, 82, false},
        {"Delete", true, 83, false},
        {"Left", true, 75, false},
        {"Right", true, 77, false},
        {"Home", true, 71, false},
        {"End", true, 79, false},
        {"PgUp", true, 73, false},
        {"PgDn", true, 81, false},
        {"F1", true, 59, false},
        {"F11", true, 133, false},
        {"F12", true, 134, false},
        {"AltQ", true, 16, false},
        {"ScanZero", true, 0, false},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        Session s;
        field = makefield("", 20, 9, 5);
        s.key('a');
        k.extended ? s.ext(k.code) : s.key(k.code);
        s.key('b').key(kEnter);
        ASSERT_EQ(s.run(editonce, {}), 0);
        const std::string typed = k.stored ? std::string{'a', static_cast<char>(k.code), 'b'} : "ab";
        EXPECT_EQ(std::string(field.text), typed);
        EXPECT_EQ(s.beeps(), k.stored ? 0 : 1);
        std::string cells;
        for (int col = 20; col <= 24; ++col) cells += static_cast<char>(s.ch(col, 9));
        EXPECT_EQ(cells, (typed + "     ").substr(0, 5));
        EXPECT_EQ(result, kEnter);
    }
}

// Every key the keyboard can deliver, but the four that edit or leave: the characters of the
// code page are stored in order, everything else beeps.
TEST(EditField, EveryKeyIsStoredOrRefused) {
    std::vector<Key> all;
    std::string storable;
    for (int c = 1; c <= 255; ++c) {
        if (c == kBackspace || c == kEnter) continue;
        const bool stored = c >= 32 && c != 127;
        all.push_back({"", false, c, stored});
        if (stored) storable += static_cast<char>(c);
    }
    for (int scan = 0; scan <= 255; ++scan)
        if (200 + scan != kUp && 200 + scan != kDown) all.push_back({"", true, scan, false});
    int beeps = 0;
    std::string stored;
    // in runs that fit the widest field, so that no beep comes from a full one
    for (std::size_t from = 0; from < all.size();) {
        Session s;
        field = makefield("", 1, 1, 79);
        for (int room = 79; from < all.size() && (room > 0 || !all[from].stored); ++from) {
            const Key& k = all[from];
            k.extended ? s.ext(k.code) : s.key(k.code);
            room -= k.stored;
        }
        s.key(kEnter);
        ASSERT_EQ(s.run(editonce, {}), 0);
        stored += field.text;
        beeps += s.beeps();
    }
    EXPECT_EQ(stored, storable);
    EXPECT_EQ(beeps, 30 + 254);  // the other control bytes and every other extended key
}

}  // namespace
}  // namespace apply
