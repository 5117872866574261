/*
 * Tests the issue reader and the tables made from it. One test pins the real issue's figures; the
 * others start from the texts of small_issue, change them in memory and have the Load fixture
 * write them to a temporary folder and read them back through load. Faults are recognised by part
 * of their message, so a change of wording in the reader has to be followed here. The last test
 * compares pieces of the generated C++ text literally.
 */
#include "tools/manifest/manifest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "tools/manifest/tables.h"

namespace manifest {
namespace {

namespace fs = std::filesystem;

// Everything else reads this issue's figures from layout.txt; this is where a slip in typing one
// of them shows. The checksum covers every offset, lline and picture slot.
TEST(IssueLayout, IsTheLayoutThisIssueWasMadeWith) {
    std::vector<std::string> errors;
    const Issue issue = load(VORN_ISSUE_DIR, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(issue.article_block, 225611);
    EXPECT_EQ(issue.picture_block, 366979);
    // A deliberate change to any layout figure needs a new constant here; on failure the message
    // prints the computed value in hex.
    EXPECT_EQ(checksum(issue), 0x44caa727u) << std::hex << checksum(issue);
}

// A small issue that reads cleanly: seven sections of one article each, one with a gallery entry
// as well, and one picture in each gallery.
std::map<std::string, std::string> small_issue() {
    // Maps each path under the issue folder to its text, so a test can edit or drop a file before
    // anything is written.
    std::map<std::string, std::string> files;
    std::string layout = "article-block 70  # the texts\npicture-block 60\nsecond-gallery 30\n";
    for (int s = 1; s <= 7; ++s) {
        const std::string dir = "s" + std::to_string(s);
        layout += "section " + dir + " " + (s == 2 ? "2" : "3") + " Section " + dir + "\n";
        // Section s covers bytes 10(s - 1) to 10s, so the seventh ends at 70, exactly the article
        // block's size.
        layout += "01 " + std::to_string(10 * (s - 1)) + " " + std::to_string(10 * s) + " 0\n";
        files["articles/" + dir + "/contents.txt"] = "01|First|A Title|A Writer\n";
    }
    // Placed just before the heading of s3, the row becomes the second entry of s2, the one
    // section with an indent of 2.
    layout.insert(layout.find("section s3"), "02 gallery 1\n");
    files["articles/s2/contents.txt"] += "02|Pictures|GALLERY|\n";
    // The block of 60 splits into two sub-blocks of 30. Each holds one picture of 5 lines, which
    // need 10 of its 26 usable bytes.
    files["layout.txt"] = layout + "pictures 1\n01 0 5\npictures 2\n01 0 5\n";
    files["pictures/gallery.txt"] =
        "# a comment\n1|01|ONE|One|Someone|Group\n2|01|TWO|Two|Else|G\n";
    return files;
}

class Load : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        root_ =
            fs::temp_directory_path() /
            ("manifest_test_" + std::to_string(::getpid()));
    }
    void TearDown() override { fs::remove_all(root_); }

    // Replaces the whole folder with `files`, loads it and returns the messages; `out` receives
    // the Issue even when there were faults.
    std::vector<std::string> load_from(const std::map<std::string, std::string>& files,
                                       Issue* out = nullptr) {
        // Without this a file left by an earlier call would still be found, and a case that drops
        // a file would test nothing.
        fs::remove_all(root_);
        for (const auto& [name, text] : files) {
            fs::create_directories((root_ / name).parent_path());
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before load opens it.
            std::ofstream(root_ / name, std::ios::binary) << text;
        }
        std::vector<std::string> errors;
        Issue issue = load(root_, errors);
        if (out) *out = issue;
        return errors;
    }

    fs::path root_;
};

TEST_F(Load, ReadsASmallIssue) {
    Issue issue;
    const auto errors = load_from(small_issue(), &issue);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(issue.sections.size(), 7u);
    EXPECT_EQ(issue.sections[1].name, "Section s2");
    EXPECT_EQ(issue.sections[1].indent, 2);
    EXPECT_EQ(issue.sections[1].entries[1].gallery, 1);
    EXPECT_EQ(issue.sections[6].entries[0].end, 70);
    // The sub-block's 30 bytes less the two empty lines of 2 bytes each.
    EXPECT_EQ(issue.galleries[0][0].bytes, 30 - 4);
    EXPECT_EQ(issue.galleries[1][0].artist, "Else");
    // The second gallery begins where the first ends, at 60 - 30.
    EXPECT_EQ(issue.gallery_offset(2), 30);
}

// Each case makes one edit to a fresh small issue and looks for one complaint. Others may come
// with it: a misspelt article-block size is also reported as missing.
TEST_F(Load, NamesTheFileTheLineAndTheFault) {
    struct Case {
        const char* file;
        std::string from, to;  // the first `from` in the file becomes `to`
        const char* complaint;
    };
    const Case cases[] = {
        {"layout.txt", "article-block 70", "article-block 7O", "layout.txt:1: article-block takes"},
        {"layout.txt", "second-gallery 30\n", "", "no second-gallery size"},
        {"layout.txt", "second-gallery 30", "second-gallery 60", "not smaller than the whole"},
        {"layout.txt", "picture-block", "frame-block", "'frame-block' is not a size"},
        {"layout.txt", "02 gallery 1", "03 gallery 1", "entry 03 of s2 is out of order"},
        {"layout.txt", "02 gallery 1", "02 gallery 3", "'<n> gallery <1|2>'"},
        {"layout.txt", "01 0 10 0", "01 10 10 0", "s1 entry 1: its start is not before its end"},
        {"layout.txt", "01 60 70 0", "01 60 71 0", "s7 entry 1: it ends beyond the article block"},
        {"layout.txt", "section s7 3 Section s7\n01 60 70 0\n", "",
         "6 sections, the main menu has 7"},
        {"layout.txt", "pictures 1\n01 0 5", "pictures 1\n01 2 5", "the first picture starts at 0"},
        {"layout.txt", "pictures 2\n01 0 5", "pictures 2\n01 0 14",
         "26 bytes cannot hold 14 lines"},
        {"articles/s1/contents.txt", "A Title", "", "s1/contents.txt:1: entry 01 is an article"},
        {"articles/s2/contents.txt", "GALLERY", "Pictures", "so its title is GALLERY"},
        {"articles/s2/contents.txt", "First", std::string(29, 'x'), "longer than its 28 columns"},
        {"articles/s2/contents.txt", "02|Pictures|GALLERY|\n", "", "1 entries, the layout has 2"},
        {"articles/s3/contents.txt", "01|", "02|", "entry 02 is not the layout's entry 1"},
        {"articles/s4/contents.txt", "A Writer", "A Wr\xc3\xaft\xc3\xa9r",
         "contents.txt:1: a byte that"},
        {"pictures/gallery.txt", "Someone", "Some\tone", "gallery.txt:2: a byte that is not"},
        {"pictures/gallery.txt", "ONE", "LONGNAME9", "name 'LONGNAME9' is longer than its 8"},
        {"pictures/gallery.txt", "ONE", "One", "'One' is not capitals and digits"},
        {"pictures/gallery.txt", "|Two|", "|Two has a description too long|", "description"},
        {"pictures/gallery.txt", "2|01|TWO", "1|02|TWO", "gallery 1 has no picture 02"},
        {"pictures/gallery.txt", "TWO", "ONE", "gallery.txt:3: the name ONE is used twice"},
        {"pictures/gallery.txt", "2|01|TWO|Two|Else|G\n", "", "no record for gallery 2 picture 1"},
    };
    for (const Case& c : cases) {
        auto files = small_issue();
        std::string& text = files[c.file];
        const std::size_t at = text.find(c.from);
        // Stops when the small issue no longer holds the text to replace; replace would throw on
        // npos.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        const auto errors = load_from(files);
        std::string all;
        // Joined into one string, so the complaint may stand in any of the messages.
        for (const std::string& e : errors) all += e + "\n";
        EXPECT_NE(all.find(c.complaint), std::string::npos) << c.complaint << " in:\n" << all;
    }
    // A line that cannot be read is one message, not one for every line after it.
    auto broken = small_issue();
    // The row keeps its slot, so "02 gallery 1" after it is still in order. The range checks are
    // skipped for a layout with a bad line; otherwise the slot's zero start and end would add a
    // second message.
    broken["layout.txt"].replace(broken["layout.txt"].find("01 10 20 0"), 10, "01 10 2O 0");
    const auto one = load_from(broken);
    ASSERT_EQ(one.size(), 1u) << one.back();
    EXPECT_EQ(one[0],
              "layout.txt:7: an entry is '<n> <start> <end> <lline>' or '<n> gallery <1|2>'");

    auto files = small_issue();
    files.erase("pictures/gallery.txt");
    const auto errors = load_from(files);
    // One message, because the reader returns before it looks for pictures without a record.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("gallery.txt: cannot be read"), std::string::npos) << errors[0];
}

// The generated tables hold the issue's texts as C++ literals, blank-filled labels included.
TEST_F(Load, TablesQuoteTheTextsAndFillTheLabels) {
    auto files = small_issue();
    // Quotes and a backslash are printable, so the reader accepts them; the table must escape
    // them.
    files["articles/s1/contents.txt"] = "01|First|Say \"hi\" \\ bye|A Writer\n";
    Issue issue;
    const auto errors = load_from(files, &issue);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const Tables t = tables(issue);
    // The label is filled to 30 columns: 3 blanks of indent, 5 letters and 22 blanks.
    EXPECT_NE(t.contents_source.find("{\"   First                      \", 0, 10, 0, "
                                     "\"Say \\\"hi\\\" \\\\ bye\", \"A Writer\", 0}"),
              std::string::npos)
        << t.contents_source;
    // Here the indent is 2 and the name has 8 letters, which leaves 20 blanks.
    const std::string gallery = "  Pictures" + std::string(20, ' ');
    // The contents line has GALLERY as its title, but the table row holds an empty title and marks
    // the entry by the final 1.
    EXPECT_NE(t.contents_source.find("{\"" + gallery + "\", 0, 0, 0, \"\", \"\", 1}"),
              std::string::npos)
        << t.contents_source;
    EXPECT_NE(t.pictures_source.find("{\"TWO\", \"Two\", \"Else\", \"G\", 0, 5}"),
              std::string::npos);
    EXPECT_NE(t.pictures_header.find("kGallery2Bytes = 30;"), std::string::npos);
    EXPECT_NE(t.contents_header.find("kArticleBlockSize = 70;"), std::string::npos);
}

}  // namespace
}  // namespace manifest
