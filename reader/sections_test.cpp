// The section menus, run through the whole reader on the tests' marked screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "reader/contents.h"
#include "reader/mag.h"
#include "reader/test_screens.h"
#include "reader/test_support.h"
#include "reader/token.h"

namespace {

using namespace vorn::testing;
using dos::headless::kStopped;
using dos::headless::Session;
namespace fs = std::filesystem;

// Each test in a folder of its own, since the reader opens "vorn.exe" where it runs.
class Section : public ::testing::Test {
  protected:
    // Parameterized test names hold a slash, as in EntriesInTheBoxOverTheMainScreen/Section1,
    // which would split the folder name into two levels, so it becomes an underscore. The old
    // folder is stored before the move, for TearDown to return to.
    void SetUp() override {
        home_ = fs::current_path();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = home_ / ("sections." + name);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        // A run that ended before TearDown can leave a reader behind, and
        // WithoutTheFileTheMessageThenTheSectionAgain depends on there being none.
        fs::remove("vorn.exe");
    }
    void TearDown() override {
        // Leaves the folder before deleting it, since some systems refuse to remove the current
        // directory.
        fs::current_path(home_);
        fs::remove_all(dir_);
    }

    // A reader whose block holds `text` at `start`.
    static void write_reader(std::int32_t start, const std::string& text) {
        // The text replaces as many filler bytes as it has itself, so the block keeps its size as
        // long as the text fits after start.
        std::string block(vorn::kArticleBlockSize, '\n');
        block.replace(static_cast<std::size_t>(start), text.size(), text);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the reader runs.
        std::ofstream("vorn.exe", std::ios::binary) << "MZ program" << block;
    }

    // Interface 1, then the section of main-menu item `item`.
    static Session& open(Session& s, int item) {
        // Counts from item 1, so item 3 takes two Rights. Call this before start(), because the
        // keys are scripted first and read during the run.
        s.key(13);
        for (int i = 1; i < item; ++i) s.ext(kScanRight);
        s.key(13);
        return s;
    }

    static int start(Session& s) {
        return s.run(vorn::vorn_main, {vorn::kLaunchToken}, "vorn.exe");
    }

    fs::path home_;
    fs::path dir_;
};

// runsection() puts BOX at column 19 of row 1, and the test art begins with these three letters.
bool shows_box(Session& s) {
    return s.text(1, 19, 21) == "BOX";
}

class EachSection : public Section, public ::testing::WithParamInterface<int> {};

TEST_P(EachSection, EntriesInTheBoxOverTheMainScreen) {
    const int item = GetParam();
    const vorn::Section& section = vorn::contents[item - 1];
    Session s({.mouse = false});
    open(s, item);
    EXPECT_EQ(start(s), kStopped);
    EXPECT_TRUE(shows_box(s));
    EXPECT_EQ(s.text(kMarkINT3, kMarkCol, kMarkCol + 3), "INT3");
    // The main menu behind, its highlight on the section's item.
    EXPECT_EQ(s.text(25, 3, 12), "Vorn Stuff");
    // One column inside each main-menu item on row 25, in item order. Note that attr() takes the
    // column first, while text() takes the row first.
    const int cols[] = {3, 15, 26, 35, 48, 58, 64, 74};
    EXPECT_EQ(s.attr(cols[item - 1], 25), 0x0F);
    for (int k = 1; k <= section.count; ++k) {
        // Entry k sits on row 4 + k. Columns 25 to 54 are compared without trimming, so a label
        // must fill all 30 cells.
        EXPECT_EQ(s.text(4 + k, 25, 54), section.entries[k - 1].label) << k;
        // White on blue (0x1F) marks the selected entry and white on light gray (0x7F) the others.
        // Checking columns 25 and 54 shows that the bar spans the whole label.
        EXPECT_EQ(s.attr(25, 4 + k), k == 1 ? 0x1F : 0x7F) << k;
        EXPECT_EQ(s.attr(54, 4 + k), k == 1 ? 0x1F : 0x7F) << k;
    }
    EXPECT_NE(s.attr(25, 5 + section.count), 0x7F);  // nothing below the last entry
}

// Range leaves out its upper bound, so this gives items 1 to 7.
INSTANTIATE_TEST_SUITE_P(Sections, EachSection, ::testing::Range(1, 8),
                         [](const auto& p) { return "Section" + std::to_string(p.param); });

// Selects entry downs + 1 of the section: eight Downs reach the ninth entry, on row 13. The
// gallery is text because it is compared with a word of the command line.
struct GalleryCase {
    int item, downs;
    const char* gallery;
};

class Gallery : public Section, public ::testing::WithParamInterface<GalleryCase> {};

// Stands in for the viewer linked into the reader: it leaves a mark on the shared screen.
int fake_viewer(int, char**) {
    // Row 24 lies below the box, which ends at row 23, so redrawing the box cannot hide this mark;
    // the clrscr() in startviewer() has to wipe it.
    dos::gotoxy(1, 24);
    dos::cprintf("viewer was here");
    dos::machine().dac[9] = {1, 1, 1};
    return 0;
}

TEST_P(Gallery, StartsTheViewerThenClearsAndDrawsTheSectionAgain) {
    const GalleryCase& c = GetParam();
    Session s({.mouse = false});
    std::ofstream("vornview.exe") << "MZ viewer";
    s.link("vornview.exe", fake_viewer);
    open(s, c.item);
    for (int i = 0; i < c.downs; ++i) s.ext(kScanDown);
    s.key(13);
    EXPECT_EQ(start(s), kStopped);
    ASSERT_EQ(s.commands().size(), 1u);
    EXPECT_EQ(s.commands()[0],
              (std::vector<std::string>{"vornview.exe", vorn::kLaunchToken, c.gallery}));
    EXPECT_EQ(trimmed(s.text(24)), "");  // cleared before the section came back
    EXPECT_TRUE(shows_box(s));
    // runsection() keeps one Menu for all rounds of its loop, so the highlight is still on the
    // gallery entry after the viewer returns.
    EXPECT_EQ(s.attr(25, 5 + c.downs), 0x1F);
    EXPECT_EQ(s.attr(25, 5), 0x7F);
}

INSTANTIATE_TEST_SUITE_P(Entries, Gallery,
                         ::testing::Values(GalleryCase{1, 8, "1"}, GalleryCase{3, 7, "2"}),
                         [](const auto& p) { return std::string("Gallery") + p.param.gallery; });

TEST_F(Section, AMissingViewerIsWipedToo) {
    Session s({.mouse = false});
    open(s, 1);
    // Reaches the same gallery entry as the first Gallery case, but with neither a viewer file nor
    // a linked program.
    for (int i = 0; i < 8; ++i) s.ext(kScanDown);
    s.key(13);
    EXPECT_EQ(start(s), kStopped);
    EXPECT_EQ(s.commands().size(), 1u);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(s.text(r).find("Bad command"), std::string::npos);
    EXPECT_TRUE(shows_box(s));
}

TEST_F(Section, AnArticleOpensAndTheHighlightStaysOnItAfterwards) {
    const vorn::Entry& e = vorn::contents[0].entries[1];
    write_reader(e.start, "Marrow writes\nthe second line\n");
    Session s({.mouse = false});
    open(s, 1).ext(kScanDown).key(13);
    // The article is checked between Enter and Esc, because by the end of the run the section has
    // been drawn over it.
    s.then([&](Session& t) {
        EXPECT_EQ(t.text(kMarkHDR1, kMarkCol, kMarkCol + 3), "HDR1");
        EXPECT_EQ(trimmed(t.text(6, 51)), e.title);
        EXPECT_EQ(trimmed(t.text(10)), "Marrow writes");
        EXPECT_EQ(trimmed(t.text(11)), "the second line");
    });
    s.key(27);
    EXPECT_EQ(start(s), kStopped);
    EXPECT_TRUE(shows_box(s));
    EXPECT_EQ(s.attr(25, 6), 0x1F);
    EXPECT_EQ(s.attr(25, 5), 0x7F);
}

TEST_F(Section, WithoutTheFileTheMessageThenTheSectionAgain) {
    Session s({.mouse = false});
    // write_reader() is not called, so there is no vorn.exe for ReadArticle() to open.
    open(s, 2).key(13);
    s.then([](Session& t) {
        EXPECT_EQ(t.text(1, 1, 28), "ERROR:  VORN.DAT is missing.");
        // The first entry's label starts at this spot, so blanks mean that it is gone from the
        // screen.
        EXPECT_TRUE(t.text(5, 25, 27) == "   ");  // over the section screen
    });
    s.key(' ');
    EXPECT_EQ(start(s), kStopped);
    EXPECT_TRUE(shows_box(s));
    EXPECT_EQ(s.attr(25, 5), 0x1F);
}

TEST_F(Section, FunctionKeysOnlyRedrawTheSection) {
    Session s({.mouse = false});
    // In runsection() a result that is neither an entry number nor -1 opens nothing and goes round
    // the loop again, which redraws the section with the highlight where it was.
    open(s, 4).ext(kScanDown).ext(kScanF1).ext(kScanF2).ext(kScanF5);
    EXPECT_EQ(start(s), kStopped);
    EXPECT_TRUE(shows_box(s));
    EXPECT_NE(s.text(kMarkHELP, kMarkCol, kMarkCol + 3), "HELP");
    EXPECT_EQ(vorn::interface, 1);
    EXPECT_EQ(s.attr(25, 6), 0x1F);
    EXPECT_TRUE(s.commands().empty());
}

// Esc goes back to the main loop, where the main menu runs again: Right and Enter open the
// next section, and a new visit starts on its first entry.
TEST_F(Section, EscReturnsToTheMainMenu) {
    // The Menu is local to runsection(), so the two Downs made in section 1 are forgotten and
    // section 2 opens with row 5 highlighted.
    Session s({.mouse = false});
    open(s, 1).ext(kScanDown).ext(kScanDown).key(27).ext(kScanRight).key(13);
    EXPECT_EQ(start(s), kStopped);
    EXPECT_EQ(s.text(5, 25, 54), vorn::contents[1].entries[0].label);
    EXPECT_EQ(s.attr(25, 5), 0x1F);
    EXPECT_EQ(s.attr(15, 25), 0x0F);
}

TEST_F(Section, RightButtonReturnsToo) {
    Session s;
    // Mask 2 is the right button. Section 3 comes up only if the click has left section 1, because
    // the two Rights must reach the main menu.
    open(s, 1).buttons(2).advance(1).buttons(0).ext(kScanRight).ext(kScanRight).key(13);
    EXPECT_EQ(start(s), kStopped);
    EXPECT_EQ(s.text(5, 25, 54), vorn::contents[2].entries[0].label);
}

TEST_F(Section, AClickOpensAnEntryWithoutMovingTheHighlight) {
    const vorn::Entry& e = vorn::contents[6].entries[2];
    write_reader(e.start, "clicked open\n");
    Session s;
    // Row 7 holds the third entry, entries[2]. The highlight stays on row 5, where it was when the
    // section opened.
    open(s, 7).mouse_to(40, 7).buttons(1).buttons(0);
    s.then([](Session& t) { EXPECT_EQ(trimmed(t.text(10)), "clicked open"); });
    s.key(27);
    EXPECT_EQ(start(s), kStopped);
    EXPECT_TRUE(shows_box(s));
    EXPECT_EQ(s.attr(25, 5), 0x1F);
    EXPECT_EQ(s.attr(25, 7), 0x7F);
}

}  // namespace
