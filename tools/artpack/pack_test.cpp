/*
 * Tests the packer from its smallest step to the whole tool: splitting a text into lines, fitting
 * lines into a slot, loading rows as the reader does, verifying, then packing folders and running
 * the command line. The fit tests hand the packed bytes to verify, which has to find the same
 * lines in them, so the two are checked against each other. Texts and slots are made up in memory
 * for the single steps; the PackIssue tests write a small issue into a temporary folder and
 * describe its slots in sections_, and the two must agree for a clean pack. Broken rules are
 * looked for as parts of the joined messages, so further errors beside the expected one do no
 * harm.
 */
#include "tools/artpack/pack.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using artpack::Slot;
using Lines = std::vector<std::string>;

// The rows of a packed text, CR LF ends checked on the way.
Lines rowsof(const std::string& bytes) {
    Lines rows;
    std::size_t at = 0;
    // Each turn takes one row and moves past its LF, so an empty text gives no rows and
    // "a\r\n\r\n" gives "a" and "".
    while (at < bytes.size()) {
        const std::size_t lf = bytes.find('\n', at);
        EXPECT_NE(lf, std::string::npos) << "a row without its LF";
        // An EXPECT does not leave the function. Without this break lf + 1 would wrap round to 0
        // and the loop would start again from the first row for ever.
        if (lf == std::string::npos) break;
        // The test lf > at comes first so that a lone LF is not judged by the byte of the row
        // before it, nor by one before the text.
        EXPECT_TRUE(lf > at && bytes[lf - 1] == '\r') << "a row without CR LF at " << at;
        rows.push_back(bytes.substr(at, lf - 1 - at));
        at = lf + 1;
    }
    return rows;
}

// No messages give "", so a test can compare with "" to show the error list when it should have
// been empty.
std::string joined(const std::vector<std::string>& messages) {
    std::string all;
    for (const std::string& m : messages) all += m + "\n";
    return all;
}

Lines numbered(int count, std::size_t width) {
    Lines lines;
    for (int i = 0; i < count; ++i) {
        std::string line = "line " + std::to_string(i + 1);
        line.resize(std::max(width, line.size()), '.');
        lines.push_back(line);
    }
    return lines;
}

TEST(PackSplitLines, LineEnds) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // A last line counts the same with or without its LF, CR LF counts as one end, empty lines are
    // kept, and an empty file has no lines at all rather than one empty line.
    const Case cases[] = {
        {"ab\ncd\n", {"ab", "cd"}},     {"ab\ncd", {"ab", "cd"}},  // no LF after the last line
        {"ab\r\ncd\r\n", {"ab", "cd"}}, {"\n\nx\n", {"", "", "x"}}, {"", {}},
    };
    for (const Case& c : cases) {
        Lines lines;
        std::vector<std::string> errors;
        EXPECT_TRUE(artpack::splitlines(c.bytes, lines, errors)) << joined(errors);
        EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST(PackSplitLines, BadBytesAreNamedWithTheirPlace) {
    struct Case {
        std::string bytes;
        std::string message;
    };
    // Lines and columns count from 1, so the NUL after "ab" stands at column 3. That case gives
    // its length because a string built from the bare literal would stop at the NUL. The é is two
    // bytes, and the message must name the first of them, 0xC3, at column 4.
    const Case cases[] = {
        {std::string("ab\0c\n", 5), "line 1 column 3: control byte 0x00 (NUL)"},
        {"ok\nab\x1A\n", "line 2 column 3: control byte 0x1A (Ctrl-Z"},
        {"a\tb\n", "control byte 0x09 (TAB)"},
        {"bell\x07\n", "control byte 0x07"},
        {"a\rb\n", "line 1 column 2: a CR that does not end a line"},
        {"caf\xC3\xA9\n", "line 1 column 4: byte 0xC3 is not ASCII"},
        {"del\x7F\n", "control byte 0x7F"},
    };
    for (const Case& c : cases) {
        Lines lines;
        std::vector<std::string> errors;
        EXPECT_FALSE(artpack::splitlines(c.bytes, lines, errors));
        EXPECT_NE(joined(errors).find(c.message), std::string::npos)
            << "want \"" << c.message << "\", got:\n"
            << joined(errors);
    }
}

TEST(PackFit, FillsTheSlotExactlyWithBlanksSpreadOverTheLines) {
    Lines lines{"a", "b", "c"};
    std::string out;
    std::vector<std::string> errors;
    // Three lines of one character and their CR LF take 9 bytes, just the slot, so no blank is
    // added.
    ASSERT_TRUE(artpack::fit(lines, {0, 9, 9, 0}, out, errors)) << joined(errors);
    EXPECT_EQ(out, "a\r\nb\r\nc\r\n");

    // The slot has 116 - 100 = 16 bytes, 7 more than the text. Shared over three lines that is 2
    // each, and the first line takes the odd one. The old contents of out must be gone.
    ASSERT_TRUE(artpack::fit(lines, {100, 116, 116, 0}, out, errors)) << joined(errors);
    EXPECT_EQ(out, "a   \r\nb  \r\nc  \r\n");
}

TEST(PackFit, AFullLineTakesNoBlanksAndTheRestTakeItsShare) {
    const Lines lines{std::string(78, 'x'), "y", "z"};
    std::string out;
    std::vector<std::string> errors;
    // The 78 characters and CR LF already make a full row of 80 bytes, so the 20 spare bytes go to
    // the two short lines, 10 each.
    ASSERT_TRUE(artpack::fit(lines, {0, 80 + 3 + 3 + 20, 80 + 3 + 3 + 20, 0}, out, errors))
        << joined(errors);
    EXPECT_EQ(rowsof(out), (Lines{std::string(78, 'x'), "y" + std::string(10, ' '),
                                  "z" + std::string(10, ' ')}));
}

// Where the rows cannot take the slot's bytes, blank rows follow below the last page.
TEST(PackFit, BlankRowsBelowTheLastPageTakeWhatTheLinesCannot) {
    struct Case {
        int lines, lline;
        long size;
        Lines tail;  // the rows after the text
    };
    // A line takes 80 bytes at most. 13 lines take 1040, and the 13 bytes beyond them become one
    // row of 11 blanks and CR LF. In the last case two lines take 160 and leave 200, too much for
    // two rows, so three share it: 67 + 67 + 66 bytes, ends included.
    const Case cases[] = {
        {13, 1, 13 * 80 + 13, {std::string(11, ' ')}},
        {13, 1, 13 * 80, {}},
        // One byte over: a row needs two, so one line gives up a blank.
        {1, 0, 81, {""}},
        {2, 0, 2 * 80 + 200, {std::string(65, ' '), std::string(65, ' '), std::string(64, ' ')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        const Lines lines = numbered(c.lines, 10);
        const Slot slot{0, static_cast<std::int32_t>(c.size), static_cast<std::int32_t>(c.size),
                        c.lline};
        std::string out;
        std::vector<std::string> errors;
        ASSERT_TRUE(artpack::fit(lines, slot, out, errors)) << joined(errors);
        ASSERT_EQ(out.size(), std::size_t(c.size));
        const Lines rows = rowsof(out);
        ASSERT_EQ(rows.size(), lines.size() + c.tail.size());
        // The text rows come first, so what follows the first c.lines rows is the filling alone.
        EXPECT_EQ(Lines(rows.begin() + c.lines, rows.end()), c.tail);
        EXPECT_EQ(artpack::verify(out, slot, lines), "");
    }
}

// Every size a text can take, across the boundaries where a row's 80 bytes run out.
TEST(PackFit, EverySizeFromTheTextUpFillsExactlyAndReadsBack) {
    // The text takes 125 bytes with its ends, and the five lines can grow to 400. The sizes run on
    // through three full blank rows to one byte more, 641, so each point where another row becomes
    // necessary is crossed. The empty line and the full one are the extremes of what a line can
    // take.
    const Lines lines{"The harbour lights", "", std::string(78, '='), "go out one by one.", "x"};
    long text = 0;
    for (const std::string& l : lines) text += static_cast<long>(l.size()) + 2;
    for (long size = text; size <= 5 * 80 + 3 * 80 + 1; ++size) {
        const Slot slot{1000, static_cast<std::int32_t>(1000 + size),
                        static_cast<std::int32_t>(1000 + size), 0};
        std::string out;
        std::vector<std::string> errors;
        ASSERT_TRUE(artpack::fit(lines, slot, out, errors)) << size << "\n" << joined(errors);
        ASSERT_EQ(out.size(), std::size_t(size));
        const Lines rows = rowsof(out);
        // These hold the fewest and the most blanks added to a line that still has room. Full
        // lines are left out, as their share was cut short. If all are full the start values stay,
        // longest is below shortest, and nothing is compared.
        std::size_t shortest = 78, longest = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_LE(rows[i].size(), 78u) << "size " << size << " row " << i;
            if (i < lines.size() && rows[i].size() < 78) {
                shortest = std::min(shortest, rows[i].size() - lines[i].size());
                longest = std::max(longest, rows[i].size() - lines[i].size());
            }
        }
        // Evenly: lines not yet full differ by at most one blank.
        if (rows.size() == lines.size() && longest >= shortest) {
            EXPECT_LE(longest - shortest, 1u) << "size " << size;
        }
        // The slot starts at 1000, so the block needs that many bytes before it; they are no
        // blanks, so a read from a wrong start would show.
        std::string block(1000, '#');
        block += out;
        EXPECT_EQ(artpack::verify(block, slot, lines), "") << "size " << size;
    }
}

TEST(PackFit, BrokenRulesAreNamed) {
    struct Case {
        const char* what;
        Lines lines;
        Slot slot;
        std::string message;
    };
    Lines longline = numbered(3, 5);
    longline[1] = std::string(79, 'w');
    const Case cases[] = {
        {"too few",
         numbered(13, 5),
         {0, 2000, 2000, 2},
         "13 lines, but its last top line 2 needs exactly 14"},
        {"too many",
         numbered(15, 5),
         {0, 2000, 2000, 2},
         "15 lines, but its last top line 2 needs exactly 14"},
        {"too many for a page",
         numbered(13, 5),
         {0, 2000, 2000, 0},
         "13 lines, but an article of one page"},
        {"empty", {}, {0, 100, 100, 0}, "0 lines"},
        {"too long", longline, {0, 200, 200, 0}, "line 2 has 79 characters, at most 78"},
        {"too big", numbered(2, 30), {0, 63, 63, 0}, "too many bytes for the slot: takes 64 bytes"},
        {"past the table",
         numbered(500, 1),
         {0, 40000, 40000, 489},
         "outside what the reader's 500 rows"},
        {"negative", numbered(12, 1), {0, 40000, 40000, -1}, "last top line -1"},
        {"empty slot", numbered(1, 1), {50, 50, 50, 0}, "slot at 50 is empty"},
        // Reading on into the next text needs twelve rows of its own: 11 blank rows of 2 bytes.
        {"no room for blank rows", {"ab"}, {0, 23, 40, 0}, "(less 22 for blank rows); 3 over"},
    };
    for (const Case& c : cases) {
        std::string out;
        std::vector<std::string> errors;
        EXPECT_FALSE(artpack::fit(c.lines, c.slot, out, errors)) << c.what;
        EXPECT_NE(joined(errors).find(c.message), std::string::npos)
            << c.what << ": want \"" << c.message << "\", got:\n"
            << joined(errors);
    }
}

// An article whose reading runs on into the next one's bytes must not show them.
TEST(PackFit, AnArticleThatReadsOnKeepsTheNextTextOffItsPage) {
    // The article owns 40 bytes but the reader goes on to 60. Twelve rows cost 24 bytes in ends
    // and the text 9, which leaves 7 blanks to spread, and the next text then starts at row 12,
    // just below the page.
    const Lines lines{"only line"};
    const Slot slot{0, 40, 60, 0};
    std::string out;
    std::vector<std::string> errors;
    ASSERT_TRUE(artpack::fit(lines, slot, out, errors)) << joined(errors);
    ASSERT_EQ(out.size(), 40u);
    EXPECT_EQ(rowsof(out).size(), 12u);
    const std::string block = out + "NEXT ARTICLE\r\nmore\r\n";
    EXPECT_EQ(artpack::verify(block, slot, lines), "");
    // Packed without the blank rows, the next text would stand on the page.
    const std::string bare = "only line" + std::string(29, ' ') + "\r\nNEXT ARTICLE\r\nmore\r\n";
    // The first row alone fills the 40 bytes here, so the next article still starts at 40 but
    // becomes row 1, in view on the only page.
    EXPECT_NE(artpack::verify(bare, slot, lines).find("next article's bytes"), std::string::npos);
}

TEST(PackReadRows, TheReadersLoadingRules) {
    struct Case {
        const char* what;
        std::string block;
        std::int32_t start, end;
        std::vector<std::pair<std::int32_t, std::string>> rows;
    };
    const std::string l79(79, 'a'), l80(80, 'b'),
        l100 = std::string(80, 'c') + std::string(20, 'd');
    // The number with each row is where it began in the block. A row is begun only while its start
    // lies before end: with end 5 the row at 4 is read whole and the one at 8 is not, with end 4
    // the row at 4 is not begun. Of 80 b's the row keeps 79 and 255 takes the last place; the next
    // row begins at 80 and finds just the LF. The Ctrl-Z literal is split because the d would
    // otherwise count as a hex digit of the escape.
    const Case cases[] = {
        {"CR LF ends", "ab\r\ncd\r\n", 0, 8, {{0, "ab"}, {4, "cd"}}},
        {"LF alone", "ab\ncd\n", 0, 6, {{0, "ab"}, {3, "cd"}}},
        {"the row reaching end is read whole", "ab\r\ncd\r\nef\r\n", 0, 5, {{0, "ab"}, {4, "cd"}}},
        {"end test between rows", "ab\r\ncd\r\n", 0, 4, {{0, "ab"}}},
        {"start at end", "ab\r\n", 4, 4, {}},
        {"start past end", "ab\r\ncd\r\n", 4, 2, {}},
        {"Ctrl-Z drops the row in progress",
         "ab\r\nc\x1A"
         "d\r\n",
         0,
         9,
         {{0, "ab"}}},
        {"a last line without LF is dropped", "ab\r\ncd", 0, 6, {{0, "ab"}}},
        {"79 characters gain 255", l79 + "\n", 0, 80, {{0, l79.substr(0, 79) + "\xFF"}}},
        {"80 characters: 79, 255, then an empty row",
         l80 + "\n",
         0,
         81,
         {{0, std::string(79, 'b') + "\xFF"}, {80, ""}}},
        {"100 characters run on into a second row",
         l100 + "\n",
         0,
         101,
         {{0, std::string(79, 'c') + "\xFF"}, {80, std::string(20, 'd')}}},
        {"a start inside the block", "xx\r\nab\r\n", 4, 8, {{4, "ab"}}},
        {"past the block's end", "ab\r\n", 0, 100, {{0, "ab"}}},
    };
    for (const Case& c : cases) {
        const auto rows = artpack::readrows(c.block, c.start, c.end);
        std::vector<std::pair<std::int32_t, std::string>> got;
        for (const auto& r : rows) got.emplace_back(r.offset, r.text);
        EXPECT_EQ(got, c.rows) << c.what;
    }
    // Each LF is an empty row, so 600 are on offer and the table's limit of 500 ends the reading.
    EXPECT_EQ(artpack::readrows(std::string(600, '\n'), 0, 600).size(), 500u);
}

TEST(PackVerify, FindsRowsThatDoNotReadBackAsTheText) {
    const Lines lines{"first", "second"};
    const Slot slot{0, 20, 20, 0};
    // The rows take 8 and 12 bytes, the slot's 20. Blanks after a line's text are not a
    // difference.
    EXPECT_EQ(artpack::verify("first \r\nsecond    \r\n", slot, lines), "");
    EXPECT_NE(artpack::verify("first \r\nsecund    \r\n", slot, lines).find("row 1 reads back"),
              std::string::npos);
    // The third row begins at byte 15, before the end at 18, so it is read, and it lies on the
    // first page, where past the text only blanks may stand.
    EXPECT_NE(artpack::verify("first\r\nsecond\r\nxx\r\n", {0, 18, 18, 0}, lines)
                  .find("row 2 reads back"),
              std::string::npos);
    // Ctrl-Z ends the data before the first LF, so the row in progress is lost and there is not
    // even a row 0.
    EXPECT_NE(artpack::verify("first\x1A", slot, lines).find("row 0 is never read"),
              std::string::npos);
    // Below the last page only blanks may follow in its own bytes.
    const Lines page = numbered(13, 3);
    std::string block;
    for (const std::string& l : page) block += l + "\r\n";
    const auto size = static_cast<std::int32_t>(block.size() + 6);
    EXPECT_EQ(artpack::verify(block + "    \r\n", {0, size, size, 1}, page), "");
    EXPECT_NE(artpack::verify(block + "  x \r\n", {0, size, size, 1}, page).find("not blank"),
              std::string::npos);
}

// A small issue on disk: two sections, one with a gallery entry that has no text.
class PackIssue : public testing::Test {
  public:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folder. A test may also call SetUp itself to get the files back as they were,
        // which is why the folder is removed first.
        root_ = fs::temp_directory_path() /
                ("artpack-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "1-one");
        fs::create_directories(root_ / "2-two");
        // This file lies among the articles without being one, and pack must pass over it without
        // an error.
        write("1-one/contents.txt", "01|One|One|Someone\n02|Two|Two|Someone\n");
        write("1-one/01-first.txt", "Hello.\n");
        write("1-one/02-second.txt", "A\nB\n");
        write("2-two/02-third.txt", "Last.\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    void write(const std::string& name, const std::string& text) {
        // Binary mode keeps the bytes as given. The stream is a temporary, closed at the end of
        // the statement, so the file is complete before pack reads it.
        std::ofstream(root_ / name, std::ios::binary) << text;
    }

    // Each article starts where the one before stops, across the sections too, and the last stops
    // at 50, the block size the tests pass. The count of 2-two includes its gallery entry, so its
    // one article has number 2.
    std::vector<artpack::Section> sections_{
        {"1-one", 2, {{1, 0, 20, 0}, {2, 20, 30, 0}}},
        {"2-two", 2, {{2, 30, 50, 0}}},  // entry 1 starts the viewer
    };
    fs::path root_;
};

TEST_F(PackIssue, PacksEachTextAtItsStart) {
    const artpack::Result result = artpack::pack(root_, sections_, 50);
    ASSERT_EQ(joined(result.errors), "");
    ASSERT_EQ(result.block.size(), 50u);
    // "Hello." and CR LF take 8 of 20 bytes, which leaves 12 blanks. The second slot ends at 30,
    // the start of the next section's article, so its two lines get 2 blanks each.
    EXPECT_EQ(result.block.substr(0, 20), "Hello." + std::string(12, ' ') + "\r\n");
    EXPECT_EQ(result.block.substr(20, 10), "A  \r\nB  \r\n");
    EXPECT_EQ(result.block.substr(30), "Last." + std::string(13, ' ') + "\r\n");
}

TEST_F(PackIssue, EveryBrokenRuleIsReportedWithItsFile) {
    struct Case {
        const char* what;
        // The change gets the fixture as a PackIssue&, through which a test class derived from it
        // could not reach protected members; that is why they are public.
        std::function<void(PackIssue&)> change;
        std::string message;
    };
    // These paths hold for all cases, since SetUp arrives at the same root_ each time within one
    // test.
    const std::string one = (root_ / "1-one").string(), two = (root_ / "2-two").string();
    // The last five cases alter the table or a byte, not the set of files. A slot ends at the next
    // article's start, so moving the third article to 10 makes the second one's slot 20-10, and
    // the message names the second file. "ABCD" and "EFGH" need 12 bytes of a slot of 10.
    const Case cases[] = {
        {"missing file", [](PackIssue& f) { fs::remove(f.root_ / "1-one/02-second.txt"); },
         one + "/02-*.txt: missing article file"},
        {"a text for the gallery entry", [](PackIssue& f) { f.write("2-two/01-pics.txt", "x\n"); },
         two + "/01-pics.txt: entry 1 starts the viewer and has no text"},
        {"an entry the section has not", [](PackIssue& f) { f.write("2-two/07-extra.txt", "x\n"); },
         two + "/07-extra.txt: entry 7 is not in the section, which has 2 entries"},
        {"two files for one entry", [](PackIssue& f) { f.write("1-one/01-zweite.txt", "x\n"); },
         one + "/01-zweite.txt: a second file for entry 1 besides 01-first.txt"},
        {"missing folder", [](PackIssue& f) { fs::remove_all(f.root_ / "2-two"); },
         two + ": missing section folder"},
        {"too big", [](PackIssue& f) { f.write("1-one/02-second.txt", "ABCD\nEFGH\n"); },
         one + "/02-second.txt: too many bytes for the slot: takes 12 bytes"},
        {"bad byte",
         [](PackIssue& f) {
             // The literal is split because the a after the escape would count as one more hex
             // digit.
             f.write("2-two/02-third.txt",
                     "L\x1A"
                     "ast\n");
         },
         two + "/02-third.txt: line 1 column 2: control byte 0x1A"},
        {"first start not 0", [](PackIssue& f) { f.sections_[0].articles[0].start = 1; },
         "01-first.txt: the first article starts at 1, not at 0"},
        {"reading stops early", [](PackIssue& f) { f.sections_[0].articles[1].end = 29; },
         "02-second.txt: the reader stops at 29, before its slot ends at 30"},
        {"out of order", [](PackIssue& f) { f.sections_[1].articles[0].start = 10; },
         "02-second.txt: its slot 20-10 is empty"},
        {"reading past the block", [](PackIssue& f) { f.sections_[1].articles[0].end = 51; },
         "02-third.txt: the reader reads to 51, past the block's 50 bytes"},
    };
    for (const Case& c : cases) {
        SetUp();
        // SetUp brings back the files but not sections_, so the table is saved here and put back
        // after the case.
        const auto saved = sections_;
        c.change(*this);
        const artpack::Result result = artpack::pack(root_, sections_, 50);
        EXPECT_NE(joined(result.errors).find(c.message), std::string::npos)
            << c.what << ": want \"" << c.message << "\", got:\n"
            << joined(result.errors);
        sections_ = saved;
    }

    // All of them at once, not just the first.
    SetUp();
    // One fault in each section: a line one character too long, and a file without a line. Both
    // must be reported by a single call.
    write("1-one/01-first.txt", std::string(79, 'x') + "\n");
    write("2-two/02-third.txt", "");
    const std::string all = joined(artpack::pack(root_, sections_, 50).errors);
    EXPECT_NE(all.find("01-first.txt: line 1 has 79 characters"), std::string::npos) << all;
    EXPECT_NE(all.find("02-third.txt: 0 lines"), std::string::npos) << all;
}

TEST_F(PackIssue, TheToolFailsWithoutLeavingAStaleBlock) {
    const fs::path out = root_ / "out" / "articles.blk";
    fs::create_directories(out.parent_path());
    // A block from an earlier run must be gone after a failure, or a build could go on with old
    // texts.
    std::ofstream(out) << "an old block";
    std::ostringstream err;
    // argv holds pointers into these strings, so they need names that outlive the calls.
    const std::string folder = (root_ / "nowhere").string(), file = out.string();
    const char* argv[] = {"artpack", folder.c_str(), file.c_str()};
    EXPECT_EQ(artpack::run(3, argv, err), 1);
    EXPECT_NE(err.str().find("nowhere/layout.txt: cannot be read"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("no article block written"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(out));

    std::ostringstream usage;
    // Only two arguments are counted, so the block file is missing: wrong usage gives 2, a failed
    // pack 1.
    EXPECT_EQ(artpack::run(2, argv, usage), 2);
    EXPECT_NE(usage.str().find("usage: artpack"), std::string::npos);
}

TEST(PackTool, WritesTheIssuesBlock) {
    // The test does not create this folder, so run has to.
    const fs::path out =
        fs::temp_directory_path() / ("artpack-run-" + std::to_string(::getpid())) / "articles.blk";
    std::ostringstream err;
    const std::string file = out.string();
    const char* argv[] = {"artpack", ARTPACK_ISSUE, file.c_str()};
    ASSERT_EQ(artpack::run(3, argv, err), 0) << err.str();
    std::vector<std::string> errors;
    // The size must be the one the issue's own manifest gives, so a change of the issue needs no
    // change here.
    EXPECT_EQ(fs::file_size(out),
              std::uintmax_t(manifest::load(ARTPACK_ISSUE, errors).article_block));
    // No partly written file may stay beside the finished block.
    EXPECT_FALSE(fs::exists(file + ".part"));
    fs::remove_all(out.parent_path());
}

}  // namespace
