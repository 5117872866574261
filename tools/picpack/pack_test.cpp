/*
 * Tests the packer at two levels: pack() on a made-up issue with one picture in each gallery, and
 * run() on the issue folder that VORN_ISSUE_DIR names. The fixture gives each test its own folder
 * of sources, and the slot sizes are chosen per test so that a picture fits or breaks one
 * particular rule. The command's tests read its streams, its exit code and the block file, as a
 * build would see them.
 */
#include "tools/picpack/pack.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tools/picpack/ans.h"

namespace picpack {
namespace {

namespace fs = std::filesystem;

// A folder with pictures/ for the sources, removed afterwards.
class PackTest : public testing::Test {
  protected:
    // The process id and the test's name in the folder's name keep tests that run at the same time
    // out of each other's sources.
    void SetUp() override {
        root_ =
            fs::temp_directory_path() /
            ("picpack_test_" + std::to_string(::getpid()) +
             "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "pictures");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Binary mode keeps each CR LF as written. The stream is a temporary that closes at the end of
    // the statement, so the file is complete before pack() reads it.
    void source(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "pictures" / (name + ".ans"), std::ios::binary) << text;
    }

    // One picture in each gallery, each owning `bytes` bytes and `len` lines.
    manifest::Issue issue(int len1, long bytes1, int len2 = 3, long bytes2 = 200) {
        manifest::Issue i;
        i.galleries[0].push_back({1, 1, 0, len1, bytes1, "ONE", "", "", ""});
        i.galleries[1].push_back({2, 1, 0, len2, bytes2, "TWO", "", "", ""});
        // The sizes count 4 bytes for the empty lines after each picture: issue(4, 120, 6, 300)
        // gives a second gallery of 304 bytes and a block of 428.
        i.second_gallery = bytes2 + 4;
        i.picture_block = bytes1 + 4 + i.second_gallery;
        return i;
    }

    fs::path root_;
};

// A row of 30 marks in its own colour on each row: one line a row at least.
std::string stripes(int rows) {
    Cells c(rows);
    // The colour runs from 1 to 15 and starts over, so no row is drawn in colour 0 and
    // neighbouring rows always differ.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < 30; ++x) c.cell(x, y) = {'#', std::uint8_t(1 + y % 15), kBlack};
    return write_ans(c);
}

TEST_F(PackTest, FillsEverySlotExactlyWithItsEmptyLinesAfter) {
    source("ONE", "\x1b[31mred\r\n");
    source("TWO", stripes(2));
    // Both slots are far larger than the few bytes of text in the sources, so the total comes out
    // right only if the fitted text is filled up to its slot.
    const manifest::Issue i = issue(4, 120, 6, 300);
    Result r = pack(root_, i);
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    ASSERT_EQ(long(r.block.size()), i.picture_block);
    EXPECT_EQ(r.block.substr(120, 4), "\r\n\r\n");
    EXPECT_EQ(r.block.substr(r.block.size() - 4), "\r\n\r\n");
    EXPECT_EQ(r.block[124], ' ') << "the second gallery starts right after the first";
}

TEST_F(PackTest, NamesTheFileAndTheRuleWhenAPictureDoesNotFit) {
    struct Case {
        const char* what;
        std::string one;  // the source of picture ONE, or "" for none at all
        int len;
        long bytes;
        const char* complaint;
    };
    const Case cases[] = {
        {"too many lines", stripes(6), 2, 4000, "too many lines: it needs 6 lines"},
        {"too many bytes", stripes(3), 3, 60, "too many bytes: it needs at least"},
        {"too few bytes", "x\r\n", 1, 500, "too few bytes"},
        {"no source", "", 3, 300, "cannot be read"},
        {"a source the packer cannot read", "\x1b[5mx", 3, 300, "line 1: ESC[5m"},
    };
    for (const Case& c : cases) {
        // The source of the case before must go, or the case without a source would find it.
        fs::remove(root_ / "pictures" / "ONE.ans");
        if (!c.one.empty()) source("ONE", c.one);
        // TWO fits its default slot of 3 lines and 200 bytes, so the one error expected below can
        // come only from ONE.
        source("TWO", "two\r\n");
        Result r = pack(root_, issue(c.len, c.bytes));
        ASSERT_EQ(r.errors.size(), 1u) << c.what;
        const std::string& e = r.errors.front();
        EXPECT_NE(e.find((root_ / "pictures" / "ONE.ans").string() + " (gallery 1, picture 1): "),
                  std::string::npos)
            << e;
        EXPECT_NE(e.find(c.complaint), std::string::npos) << c.what << ": " << e;
        // No block comes out even though the other picture fitted.
        EXPECT_TRUE(r.block.empty()) << c.what;
    }
}

// The report gives every slot of the issue its budget, and the command writes the block.
TEST(Picpack, ReportsEachSlotsBudgetAndWritesTheBlock) {
    const char* report[] = {"picpack", "--report", VORN_ISSUE_DIR};
    std::ostringstream out, err;
    ASSERT_EQ(run(3, report, out, err), 0) << err.str();
    std::vector<std::string> errors;
    const manifest::Issue issue = manifest::load(VORN_ISSUE_DIR, errors);
    ASSERT_TRUE(errors.empty());
    for (const auto& list : issue.galleries)
        for (const manifest::Picture& p : list) {
            // The newline before and the space after keep a name from matching inside a longer
            // one. The first picture is found too, because the heading line stands above it.
            const std::size_t at = out.str().find("\n" + p.name + " ");
            ASSERT_NE(at, std::string::npos) << p.name;
            std::istringstream row(out.str().substr(at + 1, out.str().find('\n', at + 1) - at));
            std::string name, slot, bar1, bar2;
            long lines = 0, bytes = 0, rows = 0, need_lines = 0, need_bytes = 0, room_lines = 0,
                 room_bytes = 0;
            row >> name >> slot >> lines >> bytes >> bar1 >> rows >> need_lines >> need_bytes >>
                bar2 >> room_lines >> room_bytes;
            // The need is read as a number, so a dash in that column fails here: every picture
            // must have a measured need.
            ASSERT_TRUE(row) << row.str();
            EXPECT_EQ(slot, std::to_string(p.gallery) + (p.order < 10 ? "/0" : "/") +
                                std::to_string(p.order));
            EXPECT_EQ(lines, p.len) << row.str();
            EXPECT_EQ(bytes, p.bytes) << row.str();
            EXPECT_GT(rows, 0) << row.str();
            EXPECT_EQ(room_lines, lines - need_lines) << row.str();
            EXPECT_EQ(room_bytes, bytes - need_bytes) << row.str();
            EXPECT_GE(room_bytes, 0) << row.str();
        }
    const fs::path block = fs::temp_directory_path() / ("picpack_test_block_" + std::to_string(::getpid()));
    const std::string path = block.string();
    const char* write[] = {"picpack", VORN_ISSUE_DIR, path.c_str()};
    ASSERT_EQ(run(3, write, out, err), 0) << err.str();
    EXPECT_EQ(long(fs::file_size(block)), issue.picture_block);
    fs::remove(block);
    const char* bad[] = {"picpack", "--report"};
    EXPECT_EQ(run(2, bad, out, err), 2);
}

// A picture that does not fit stops the build: the message names it, and no block is left
// behind, not even the one an earlier build wrote.
TEST_F(PackTest, TheToolFailsWithoutLeavingAStaleBlock) {
    // SetUp has already made the folder and its pictures/, so the copy has to merge into what
    // exists.
    fs::copy(VORN_ISSUE_DIR, root_,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::vector<std::string> errors;
    const manifest::Issue issue = manifest::load(root_, errors);
    ASSERT_TRUE(errors.empty());
    const std::string broken = issue.galleries[1].back().name;
    // Each striped row needs a line of its own, so one row more than the slot has lines cannot
    // fit. It is the last picture of the block, so all others have been placed before it fails.
    source(broken, stripes(issue.galleries[1].back().len + 1));
    const fs::path block = root_ / "pictures.blk";
    std::ofstream(block) << "an old block";
    // Named strings, because argv keeps pointers into them until run() returns.
    const std::string root = root_.string(), path = block.string();
    const char* argv[] = {"picpack", root.c_str(), path.c_str()};
    std::ostringstream out, err;
    EXPECT_EQ(run(3, argv, out, err), 1);
    EXPECT_NE(err.str().find(broken + ".ans (gallery 2, picture " +
                             std::to_string(issue.galleries[1].back().order) + "): "),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("too many lines"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("no picture block written"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(block));

    // With no manifest there are no rows to report, so the message goes to `err`, with the folder
    // put before the file's name.
    const std::string nowhere = (root_ / "nowhere").string();
    const char* missing[] = {"picpack", "--report", nowhere.c_str()};
    EXPECT_EQ(run(3, missing, out, err), 1);
    EXPECT_NE(err.str().find("nowhere/layout.txt: cannot be read"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace picpack
