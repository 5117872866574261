// The seven compiled screens hold what the program and the pages of vorn.app rely on: frames,
// labels and their colours, titles, the logo, the blank cells under every field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apply_screens.h"

namespace apply {
namespace {

// Each value is a whole text-mode attribute byte, with the foreground colour in the low four bits
// and the background in the high ones. The high bits are zero in all four, so comparing full bytes
// also demands a black background.
constexpr unsigned char kFrame = 0x08, kGrey = 0x07, kWhite = 0x0F, kCyan = 0x03;

// Columns and rows count from 1, as in the forms' field tables, and each cell takes two bytes,
// character first. Column 31 of row 9 is (8 * 80 + 30) * 2 = 1340. Nothing checks the range: col
// must stay within 1 to 80 and row within 1 to 25.
unsigned char ch(const unsigned char* s, int col, int row) {
    return s[((row - 1) * 80 + col - 1) * 2];
}
// The attribute is the byte after the character, so column 31 of row 9 gives 1341.
unsigned char at(const unsigned char* s, int col, int row) {
    return s[((row - 1) * 80 + col - 1) * 2 + 1];
}
// The row comes before the column here, the reverse of ch and at. A run that passes column 80
// carries on into the next row, so callers keep col + n - 1 at 80 or less.
std::string text(const unsigned char* s, int row, int col, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += static_cast<char>(ch(s, col + static_cast<int>(i), row));
    return out;
}
// Only characters count: a blank cell must hold a space, not a zero byte, and may have any
// attribute.
bool blankrow(const unsigned char* s, int row) {
    return text(s, row, 1, 80) == std::string(80, ' ');
}

// 80 columns by 25 rows by 2 bytes is 4000. The size has to be checked on the arrays themselves,
// since the helpers receive bare pointers, and it keeps their offsets, at most 3999, inside the
// data.
static_assert(sizeof CHOICE == 4000 && sizeof INFO == 4000 && sizeof COMMON == 4000 &&
              sizeof MEMBER == 4000 && sizeof COURIER == 4000 && sizeof DIST == 4000 &&
              sizeof FINAL == 4000);

struct Form {
    const char* name;
    const unsigned char* screen;
};
const Form kForms[] = {
    {"COMMON", COMMON}, {"MEMBER", MEMBER}, {"COURIER", COURIER}, {"DIST", DIST}};

// Rows 7 and 21 are fixed as top and bottom; only the divider moves. A failed ASSERT leaves this
// helper alone, not the test that called it, so the remaining forms are still checked.
void expectbox(const unsigned char* s, int divider_row) {
    const int sides[] = {1, 80};
    EXPECT_EQ(ch(s, 1, 7), 0xDA);
    EXPECT_EQ(ch(s, 80, 7), 0xBF);
    EXPECT_EQ(ch(s, 1, 21), 0xC0);
    EXPECT_EQ(ch(s, 80, 21), 0xD9);
    EXPECT_EQ(ch(s, 1, divider_row), 0xC3);
    EXPECT_EQ(ch(s, 80, divider_row), 0xB4);
    // Tees and crosses are let through at any column, because a form may have an inner side that
    // meets these lines. Where COMMON has them is pinned by its own test.
    for (int y : {7, divider_row, 21})
        for (int x = 2; x <= 79; ++x)
            if (ch(s, x, y) != 0xC2 && ch(s, x, y) != 0xC5 && ch(s, x, y) != 0xC1) {
                ASSERT_EQ(ch(s, x, y), 0xC4) << x << "," << y;
            }
    // The divider row is skipped because its ends are junctions, not plain verticals, and were
    // compared above.
    for (int y = 8; y <= 20; ++y)
        if (y != divider_row) {
            for (int x : sides) ASSERT_EQ(ch(s, x, y), 0xB3) << x << "," << y;
        }
    for (int y = 7; y <= 21; ++y)
        for (int x : sides) ASSERT_EQ(at(s, x, y), kFrame) << x << "," << y;
}

TEST(Screens, FormsShareTheLogoAndTheBox) {
    for (const Form& f : kForms) {
        SCOPED_TRACE(f.name);
        // A row is 160 bytes, so this compares colours along with characters. The explicit length
        // keeps a zero byte from ending the string early. FINAL serves as the reference for all
        // four forms.
        for (int row = 1; row <= 5; ++row)
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.screen) + (row - 1) * 160, 160),
                      std::string(reinterpret_cast<const char*>(FINAL) + (row - 1) * 160, 160))
                << "logo row " << row;
        EXPECT_FALSE(blankrow(f.screen, 1));
        for (int row : {6, 22, 23, 24, 25}) EXPECT_TRUE(blankrow(f.screen, row)) << row;
        expectbox(f.screen, 9);
    }
}

// The inner side parts the two columns of questions: fields on the left end at column 28 at the
// latest, and labels on the right start at column 33. It meets the top, divider and bottom lines
// with a different junction each, and row 9 is therefore missing from the list of plain verticals.
TEST(Screens, CommonHasItsInnerSideInColumn31) {
    EXPECT_EQ(ch(COMMON, 31, 7), 0xC2);
    EXPECT_EQ(ch(COMMON, 31, 9), 0xC5);
    EXPECT_EQ(ch(COMMON, 31, 21), 0xC1);
    for (int y : {8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        EXPECT_EQ(ch(COMMON, 31, y), 0xB3) << y;
    for (int y = 7; y <= 21; ++y) EXPECT_EQ(at(COMMON, 31, y), kFrame) << y;
}

// The label colours: first character dark grey, second light grey, the rest white; a hint in
// parentheses light grey between dark grey parentheses; the closing colon dark grey.
std::vector<unsigned char> labelcolours(const std::string& label) {
    // The label needs at least two characters, since the second one is written without a check.
    // The later steps overwrite the earlier ones, so their order matters.
    std::vector<unsigned char> out(label.size(), kWhite);
    out[0] = kFrame;
    out[1] = kGrey;
    // A hint counts only if its closing parenthesis stands right before the final colon. The
    // courier label ending in ":):" has that parenthesis but no " (", so it stays white up to the
    // last colon.
    const std::size_t open = label.rfind(" (");
    if (open != std::string::npos && label[label.size() - 2] == ')') {
        // For "CoSysOps (If Any):" open is 8: cells 9 to 16 turn light grey, then the parentheses
        // at 9 and 16 go back to dark grey, and the colon at 17 follows below.
        for (std::size_t i = open + 1; i < label.size() - 1; ++i) out[i] = kGrey;
        out[open + 1] = kFrame;
        out[label.size() - 2] = kFrame;
    }
    out.back() = kFrame;
    return out;
}

struct Label {
    const unsigned char* screen;
    int row, col;
    std::string text;  // "-" for the dash of a further answer line
};

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Label>& labels() {
    static const std::vector<Label> all = {
        {COMMON, 10, 3, "Handle:"},
        {COMMON, 11, 3, "Current Affils:"},
        {COMMON, 12, 3, "-"},
        {COMMON, 13, 3, "-"},
        {COMMON, 14, 3, "User References:"},
        {COMMON, 15, 3, "-"},
        {COMMON, 16, 3, "-"},
        {COMMON, 17, 3, "Board References:"},
        {COMMON, 18, 3, "-"},
        {COMMON, 19, 3, "-"},
        {COMMON, 20, 3, "-"},
        {COMMON, 10, 33, "Real Name:"},
        {COMMON, 11, 33, "Address:"},
        {COMMON, 12, 33, "City/State:"},
        {COMMON, 13, 33, "Voice Phone #:"},
        {COMMON, 14, 33, "Data Phone #:"},
        {COMMON, 15, 33, "Age:"},
        {COMMON, 16, 33, "Modem Speed/Type:"},
        {COMMON, 17, 33, "Enter a Quick Comment About Yourself:"},
        {COMMON, 18, 33, "-"},
        {COMMON, 19, 33, "-"},
        {COMMON, 20, 33, "-"},
        {MEMBER, 10, 4, "What Will You Do For Vorn? (Art/Articles/Music):"},
        {MEMBER, 14, 4, "What type of art do you do? (ANSi/VGA):"},
        {MEMBER, 15, 4, "What type of music do you do? (MOD/669):"},
        {MEMBER, 16, 4, "What subject of articles do you write?:"},
        {MEMBER, 18, 4, "How many pieces of work will you do per month?:"},
        {MEMBER, 19, 4, "What software(s) do you use for your work?:"},
        {COURIER, 10, 4, "Do You Pay for LD Calls?:"},
        {COURIER, 11, 4, "Will You call the WHQ at least once a week?:"},
        {COURIER, 12, 4, "Enter Below, a list of Boards you can Courier to (5+):"},
        {COURIER, 13, 4, "-"},
        {COURIER, 14, 4, "-"},
        {COURIER, 15, 4, "-"},
        {COURIER, 16, 4, "Enter a comment below about yourself and your courier abilities. :):"},
        {COURIER, 17, 4, "-"},
        {COURIER, 18, 4, "-"},
        {COURIER, 19, 4, "-"},
        {COURIER, 20, 4, "-"},
        {DIST, 10, 4, "Board Name:"},
        {DIST, 11, 4, "Board #:"},
        {DIST, 12, 4, "Location (City/State):"},
        {DIST, 13, 4, "Current Board Affils:"},
        {DIST, 14, 4, "CoSysOps (If Any):"},
        {DIST, 15, 4, "Networks:"},
        {DIST, 16, 4, "Software:"},
        {DIST, 17, 4, "Total Meggage:"},
        {DIST, 18, 4, "Modem Type/Speed:"},
        {DIST, 19, 4, "# of Users:"},
        {DIST, 20, 4, "BBS Theme (Warez/Art):"},
    };
    return all;
}

TEST(Screens, LabelsStandWhereTheFormsSayInTheirColours) {
    for (const Label& l : labels()) {
        SCOPED_TRACE(l.text + " at row " + std::to_string(l.row));
        EXPECT_EQ(text(l.screen, l.row, l.col, l.text.size()), l.text);
        // A lone dash must not reach labelcolours, which would write a second colour into a vector
        // of one.
        const std::vector<unsigned char> want =
            l.text == "-" ? std::vector<unsigned char>{kFrame} : labelcolours(l.text);
        // A space shows no foreground colour, so its attribute is left open.
        for (std::size_t i = 0; i < l.text.size(); ++i)
            if (l.text[i] != ' ') {
                EXPECT_EQ(at(l.screen, l.col + static_cast<int>(i), l.row), want[i]) << i;
            }
    }
}

// The numbers repeat the field tables of apply/forms.cpp, which sit in an unnamed namespace and
// can't be used from here. A field moved or widened there has to be changed here too.
struct Place {
    const unsigned char* screen;
    int row, first, width;
};

TEST(Screens, EveryFieldAndTheCellBehindItAreBlank) {
    const std::vector<Place> places = {
        {COMMON, 10, 11, 18},  {COMMON, 12, 5, 24},   {COMMON, 13, 5, 24},  {COMMON, 15, 5, 24},
        {COMMON, 16, 5, 24},   {COMMON, 18, 5, 24},   {COMMON, 19, 5, 24},  {COMMON, 20, 5, 24},
        {COMMON, 10, 44, 34},  {COMMON, 11, 42, 36},  {COMMON, 12, 45, 33}, {COMMON, 13, 48, 30},
        {COMMON, 14, 47, 31},  {COMMON, 15, 38, 40},  {COMMON, 16, 51, 27}, {COMMON, 18, 35, 43},
        {COMMON, 19, 35, 43},  {COMMON, 20, 35, 43},  {MEMBER, 10, 53, 24}, {MEMBER, 14, 45, 32},
        {MEMBER, 15, 45, 32},  {MEMBER, 16, 45, 32},  {MEMBER, 18, 52, 25}, {MEMBER, 19, 47, 32},
        {COURIER, 10, 30, 48}, {COURIER, 11, 48, 30}, {COURIER, 13, 6, 72}, {COURIER, 14, 6, 72},
        {COURIER, 15, 6, 72},  {COURIER, 17, 6, 72},  {COURIER, 18, 6, 72}, {COURIER, 19, 6, 72},
        {COURIER, 20, 6, 72},  {DIST, 10, 16, 62},    {DIST, 11, 13, 65},   {DIST, 12, 27, 51},
        {DIST, 13, 26, 52},    {DIST, 14, 23, 55},    {DIST, 15, 14, 64},   {DIST, 16, 14, 64},
        {DIST, 17, 19, 59},    {DIST, 18, 22, 56},    {DIST, 19, 16, 62},   {DIST, 20, 27, 51},
    };
    // The extra cell is the one just behind the field. For the last COMMON line, 35 with width 43,
    // columns 35 to 78 are read. The page is copied from the whole screen, so a stray character
    // there could end up in the file after an answer.
    for (const Place& p : places)
        EXPECT_EQ(text(p.screen, p.row, p.first, static_cast<std::size_t>(p.width) + 1),
                  std::string(static_cast<std::size_t>(p.width) + 1, ' '))
            << "row " << p.row << " col " << p.first;
}

TEST(Screens, TitlesHeadingsAndTheMemberNote) {
    // Unlike a label, a title has one colour throughout, so a single byte describes it.
    struct Title {
        const unsigned char* screen;
        int row, col;
        std::string text;
        unsigned char colour;
    };
    // The member note is on row 12, which no member field covers, so it remains in the written
    // page.
    const Title titles[] = {
        {COMMON, 8, 3, "General Information", kWhite},
        {COMMON, 8, 33, "Personal Information", kWhite},
        {MEMBER, 8, 29, "Vorn Member Application", kWhite},
        {COURIER, 8, 30, "Courier Application", kWhite},
        {DIST, 8, 28, "Dist. Site Application", kWhite},
        {MEMBER, 12, 4, "Enter \"N/A\" if you do not fit in to one of the categories asked below.",
         kCyan},
        {CHOICE, 13, 28, "The Vorn Application Form", kWhite},
        {INFO, 1, 25, "Important Info, please read!", kWhite},
        {INFO, 2, 25, "----------------------------", kFrame},
        {INFO, 20, 25, "-= Press Any Key To Continue =-", kFrame},
    };
    for (const Title& t : titles) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(text(t.screen, t.row, t.col, t.text.size()), t.text);
        for (std::size_t i = 0; i < t.text.size(); ++i)
            if (t.text[i] != ' ') {
                EXPECT_EQ(at(t.screen, t.col + static_cast<int>(i), t.row), t.colour);
            }
    }
}

TEST(Screens, ChoiceLayout) {
    for (int row : {12, 14, 20})
        for (int x = 1; x <= 80; ++x) {
            ASSERT_EQ(ch(CHOICE, x, row), 0xC4) << x << "," << row;
            ASSERT_EQ(at(CHOICE, x, row), kFrame) << x << "," << row;
        }
    // The brackets enclose columns 26 to 53, the same 28 columns in which the open-failure test of
    // apply/forms_test.cpp expects its message.
    for (int row : {16, 17, 18}) {
        EXPECT_EQ(ch(CHOICE, 25, row), '[');
        EXPECT_EQ(ch(CHOICE, 54, row), ']');
        EXPECT_EQ(at(CHOICE, 25, row), kFrame);
        EXPECT_EQ(at(CHOICE, 54, row), kFrame);
    }
    // Row 13 is left out because it carries the title, and rows 16 to 18 because of their
    // brackets.
    for (int row : {1, 15, 19, 21, 22, 23, 24, 25}) EXPECT_TRUE(blankrow(CHOICE, row)) << row;
    for (int row = 2; row <= 11; ++row) EXPECT_FALSE(blankrow(CHOICE, row)) << "logo row " << row;
}

TEST(Screens, InfoTellsWhereToSendWorkInCyan) {
    // The rows are joined at their full 80 columns, so a phrase may stand on any of them but must
    // not be split by padding at a row's end. The search respects upper and lower case.
    std::string body;
    for (int row = 3; row <= 13; ++row) {
        body += text(INFO, row, 1, 80);
        for (int x = 1; x <= 80; ++x)
            if (ch(INFO, x, row) != ' ') {
                ASSERT_EQ(at(INFO, x, row), kCyan) << x << "," << row;
            }
    }
    for (const char* part :
         {"The Glass Orchard", "+1 (555) 013-4471", "VORNGUEST", "MOTH", "member", "couriers"})
        EXPECT_NE(body.find(part), std::string::npos) << part;
}

// This screen divides at row 15 instead of 9, with the message above and the credits below.
TEST(Screens, FinalBoxMessageAndCredits) {
    const int sides[] = {1, 80};
    EXPECT_EQ(ch(FINAL, 1, 7), 0xDA);
    EXPECT_EQ(ch(FINAL, 1, 21), 0xC0);
    EXPECT_EQ(ch(FINAL, 1, 15), 0xC3);
    EXPECT_EQ(ch(FINAL, 80, 15), 0xB4);
    for (int y = 7; y <= 21; ++y)
        for (int x : sides) EXPECT_EQ(at(FINAL, x, y), kFrame) << x << "," << y;
    std::string upper;
    // Joining rows 9 to 12 lets the wording move between them without failing the test. The later
    // lines are searched one by one and so are tied to their rows.
    for (int row = 9; row <= 12; ++row) upper += text(FINAL, row, 1, 80);
    EXPECT_NE(upper.find("The Glass Orchard"), std::string::npos);
    EXPECT_NE(upper.find("within a week"), std::string::npos);
    EXPECT_NE(text(FINAL, 13, 1, 80).find("Good luck"), std::string::npos);
    EXPECT_NE(text(FINAL, 16, 1, 80).find("Credits"), std::string::npos);
    EXPECT_NE(text(FINAL, 17, 1, 80).find("Bytewright"), std::string::npos);
}

}  // namespace
}  // namespace apply
