// Playback, headless in virtual time: on a small fake executable whose block holds marked
// pictures, and on the real picture block, every record of both galleries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ansi_driver.h"
#include "platform/dos.h"
#include "viewer/pictures.h"
#include "viewer/test_support.h"
#include "viewer/view.h"

namespace {

namespace fs = std::filesystem;
using namespace vornview::testing;
using dos::headless::kStopped;
using dos::headless::Session;

// Plays pictures through displayansi on a scripted console and checks the screen, the virtual
// clock and the keys left over. A test lays out vornview.exe in a temporary working folder, queues
// polls and keys on a Session, then runs play(), which copies play_args into the viewer's globals.
// The script has to be queued first, because the run consumes it: advance answers one key poll
// with nothing, key answers one with a key. A run that still waits for input when the script is
// used up returns kStopped instead of kPlayed. The last tests start the whole viewer or compare
// real records with a reference screen.
constexpr int kPlayed = 7;  // play() returned: the picture ended or was aborted

// What play() hands to displayansi.
struct Play {
    // The default speed of 10 leaves a pause of 100 - 10 * 10 = 0 ms after a line, so tests that
    // do not name a speed run without the viewer's own delay.
    std::int16_t group = 1, mode = 0, speed = 10;
    std::int32_t start = 0;
    std::int16_t len = 0;
} play_args;

// Has the signature of a main function because Session::run takes a program's entry point, just as
// it takes view_main; both parameters go unused and the values come from play_args.
int play(int, char**) {
    vornview::group = play_args.group;
    vornview::mode = play_args.mode;
    vornview::speed = play_args.speed;
    // The name is relative, so it is looked up in the folder that InFolder made current.
    vornview::displayansi("vornview.exe", play_args.start, play_args.len);
    return kPlayed;
}

// Runs the test in a folder of its own, whose vornview.exe the test lays out.
class InFolder : public ::testing::Test {
  protected:
    // mkdtemp replaces the X's in place, so the name must be a writable array. The old folder is
    // noted before the change so that TearDown can go back to it.
    void SetUp() override {
        char name[] = "/tmp/vornview_test_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
        old_ = fs::current_path();
        fs::current_path(dir_);
    }
    // Goes back first, so that the process does not stand in the folder being deleted.
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    fs::path dir_, old_;
};

// A three-letter prefix gives ten visible characters, "one row 00" and so on, which is why the
// tests read columns 1 to 10. Line numbers count from 0 and screen rows from 1: "one row 09"
// stands on row 10.
std::string lines(const std::string& prefix, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%s row %02d\r\n", prefix.c_str(), i);
        out += line;
    }
    return out;
}

// A fake vornview.exe: some program bytes, then a block of the real block's size holding
// marked pictures where the two sub-blocks begin, one further in and one at the very end.
class FakeBlock : public InFolder {
  protected:
    static constexpr std::int32_t kInner = 5000;  // a picture inside gallery 2
    // Three lines of 11 characters and CR LF, 3 * 13 = 39 bytes. No empty lines follow, so its
    // last LF is also the last byte of the block.
    static inline const std::string kLast = "last row 00\r\nlast row 01\r\nlast row 02\r\n";

    void SetUp() override {
        InFolder::SetUp();
        write(vornview::kPictureBlockBytes);
    }

    // Filler lines of tildes surround the marked pictures, so a read from a wrong offset shows up
    // on the screen instead of looking blank.
    void write(long block_bytes) {
        std::string block;
        while (static_cast<long>(block.size()) < block_bytes)
            block += std::string(60, '~') + "\r\n";
        // The filler grows by 62 bytes a step and can overshoot, so it is cut to the exact size.
        block.resize(static_cast<std::size_t>(block_bytes));
        // Overwrites as many bytes as the text has, so the block keeps its size and other offsets
        // stay put. A text that would not fit whole is left out.
        const auto place = [&](long at, const std::string& text) {
            if (at >= 0 && at + static_cast<long>(text.size()) <= block_bytes)
                block.replace(static_cast<std::size_t>(at), text.size(), text);
        };
        // The two empty lines after the tenth imitate the real records, for which the RealBlock
        // test asserts the same ending.
        place(0, lines("one", 10) + "\r\n\r\n");
        place(vornview::kGallery1Bytes, lines("two", 10) + "\r\n\r\n");
        place(vornview::kGallery1Bytes + kInner,
              " \x1b[1;33mbright\x1b[0m plain\r\n\x1b[44m\x1b[2Cblue\r\n\r\n\r\n");
        place(block_bytes - static_cast<long>(kLast.size()), kLast);
        // 23 bytes stand before the block, so its offsets are right only when counted back from
        // the end of the file. The temporary stream closes at the end of the statement, so the
        // file is complete before a run reads it.
        std::ofstream("vornview.exe", std::ios::binary) << "MZ the program itself\r\n" << block;
    }

    int run(Session& s, Play p) {
        play_args = p;
        return s.run(play, {}, "vornview.exe");
    }

    // Enough empty polls for every line, then the key that ends the final wait.
    static void to_the_end(Session& s, int polls, int final_key = 'x') {
        // Playback polls once before each line. With too few polls the final key would arrive
        // between lines, where an 'x' is discarded; surplus ones are used up in the final wait, so
        // a generous count does no harm.
        for (int i = 0; i < polls; ++i) s.advance(0);
        s.key(final_key);
    }
};

TEST_F(FakeBlock, GalleryOneRecordZeroReadsTheWholeBlocksFirstByte) {
    Session s;
    to_the_end(s, 10);
    EXPECT_EQ(run(s, {.group = 1, .start = 0, .len = 10}), kPlayed);
    EXPECT_EQ(s.text(1, 1, 10), "one row 00");
    EXPECT_EQ(s.text(10, 1, 10), "one row 09");
    EXPECT_EQ(trimmed(s.text(11)), "");
    // An empty script shows that the final key was really read, not just that the lines came out.
    EXPECT_TRUE(s.script_empty());
}

// The same start of 0 must land kGallery1Bytes further on for group 2. Ten lines are marked there
// and four asked for, so a blank row 5 can only come from stopping at len.
TEST_F(FakeBlock, GalleryTwoRecordZeroReadsItsSubBlocksFirstByte) {
    Session s;
    to_the_end(s, 10);
    EXPECT_EQ(run(s, {.group = 2, .start = 0, .len = 4}), kPlayed);
    EXPECT_EQ(s.text(1, 1, 10), "two row 00");
    EXPECT_EQ(s.text(4, 1, 10), "two row 03");
    EXPECT_EQ(trimmed(s.text(5)), "");  // exactly len lines
}

TEST_F(FakeBlock, LinesGoOutUnchangedThroughTheAnsiDriver) {
    Session s;
    to_the_end(s, 2);
    EXPECT_EQ(run(s, {.group = 2, .start = kInner, .len = 2}), kPlayed);
    EXPECT_EQ(s.text(1, 1, 13), " bright plain");
    // Column 1 is the blank before the first sequence, columns 2 to 7 are "bright" in yellow on
    // black, and column 8 is the blank after the reset, back at 07.
    EXPECT_EQ(s.attrs(1, 1, 8), "070E0E0E0E0E0E07");
    EXPECT_EQ(s.text(2, 1, 6), "  blue");
    // The 2C sequence moves over two cells without writing, so the "b" of "blue" is in column 3,
    // light grey on blue. Note that attr takes the column first, while text and attrs take the row
    // first.
    EXPECT_EQ(s.attr(3, 2), 0x17);
    EXPECT_FALSE(s.machine().ansi.in_sequence());
}

TEST_F(FakeBlock, BlackClearedAndNoCursorBeforeTheFirstLine) {
    Session s;
    // Dirties the screen with yellow on blue, so that the black seen later must come from playback
    // clearing it.
    dos::textattr(0x1E);
    dos::clrscr();
    std::string first_look;
    // The callback runs at the poll before the first line, after the screen was prepared and
    // before anything was written. The cursor position counts from 0 here.
    s.then([&](Session& self) {
        first_look = self.attrs(1, 1, 2) + self.attrs(25, 79, 80);
        EXPECT_FALSE(self.machine().cursor_visible());
        EXPECT_EQ(self.machine().cursor_x, 0);
        EXPECT_EQ(self.machine().cursor_y, 0);
    });
    to_the_end(s, 1);
    EXPECT_EQ(run(s, {.group = 1, .start = 0, .len = 1}), kPlayed);
    // Four cells of two hex digits each, from the first and the last row: attribute 00, black on
    // black.
    EXPECT_EQ(first_look, "00000000");
}

struct PaceCase {
    std::int16_t speed;
    std::uint64_t ms_per_line;
};

class Pace : public FakeBlock, public ::testing::WithParamInterface<PaceCase> {};

// The callback comes after ten polls, so it runs in the final wait, when the pause after the tenth
// line is over too. The advances add no time of their own: at speed 1 the clock must read 10 * 90
// = 900 ms.
TEST_P(Pace, APauseOf100Less10TimesTheSpeedAfterEachLine) {
    Session s;
    std::uint64_t at_end = 0;
    for (int i = 0; i < 10; ++i) s.advance(0);
    s.then([&](Session& self) { at_end = self.now_ms(); }).key('x');
    EXPECT_EQ(run(s, {.group = 1, .speed = GetParam().speed, .start = 0, .len = 10}), kPlayed);
    EXPECT_EQ(at_end, 10 * GetParam().ms_per_line);
}

// Speed 10 is not among these because its pause is 0 and the console's own pace decides; RealBlock
// measures that.
INSTANTIATE_TEST_SUITE_P(Speeds, Pace,
                         ::testing::Values(PaceCase{0, 100}, PaceCase{1, 90}, PaceCase{5, 50},
                                           PaceCase{9, 10}),
                         [](const auto& p) { return "Speed" + std::to_string(p.param.speed); });

// A pause key before line `at`, then the screen looked at while the pause waits.
struct PauseCase {
    const char* name;
    std::function<void(Session&)> press;
    // Counts the lines already out when the pause begins, so the row after them must still be
    // blank.
    int shown_while_paused;
};

class Pause : public FakeBlock, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(Pause, WaitsForExactlyOneKeyThenGoesOn) {
    Session s;
    s.advance(0).advance(0);
    GetParam().press(s);
    std::string paused_on;
    std::uint64_t paused_at = 0;
    // Runs while the pause waits for its key. For two lines shown, paused_on becomes "|one row
    // 01": nothing before the bar because row 3 is blank, then the text of row 2.
    s.then([&](Session& self) {
        paused_on = trimmed(self.text(GetParam().shown_while_paused + 1));
        paused_on += "|" + self.text(GetParam().shown_while_paused, 1, 10);
        paused_at = self.now_ms();
    });
    s.key(27);  // ends the pause only: Esc is the pause's one key
    to_the_end(s, 10);
    EXPECT_EQ(run(s, {.group = 1, .speed = 0, .start = 0, .len = 10}), kPlayed);
    char last_shown[32];
    std::snprintf(last_shown, sizeof last_shown, "one row %02d", GetParam().shown_while_paused - 1);
    EXPECT_EQ(paused_on, std::string("|") + last_shown);
    // Speed 0 costs 100 ms a line, so two lines give 200 ms and the Down case, with three, 300 ms.
    EXPECT_EQ(paused_at, 100u * static_cast<unsigned>(GetParam().shown_while_paused));
    EXPECT_EQ(s.text(10, 1, 10), "one row 09");  // played on to the end after the pause
    EXPECT_TRUE(s.script_empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Pause,
    ::testing::Values(PauseCase{"Space", [](Session& s) { s.key(' '); }, 2},
                      PauseCase{"LowerP", [](Session& s) { s.key('p'); }, 2},
                      PauseCase{"UpperP", [](Session& s) { s.key('P'); }, 2},
                      // Its 0 is discarded before line 3, its scan code 80 ('P') pauses before 4.
                      PauseCase{"DownIsAP", [](Session& s) { s.ext(kScanDown); }, 3}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FakeBlock, OtherKeysAreDiscardedWithoutAPause) {
    Session s;
    s.advance(0).key('x').key('q').ext(kScanLeft);
    to_the_end(s, 10);
    EXPECT_EQ(run(s, {.group = 1, .start = 0, .len = 10}), kPlayed);
    EXPECT_EQ(s.text(10, 1, 10), "one row 09");
    EXPECT_TRUE(s.script_empty());
}

TEST_F(FakeBlock, EscBetweenLinesAbortsWithoutTheFinalWait) {
    Session s;
    s.advance(0).advance(0).advance(0).key(27);
    EXPECT_EQ(run(s, {.group = 1, .start = 0, .len = 10}), kPlayed);
    EXPECT_EQ(s.text(3, 1, 10), "one row 02");
    EXPECT_EQ(trimmed(s.text(4)), "");
}

TEST_F(FakeBlock, EscWhilePausedOnlyEndsThePauseASecondOneAborts) {
    Session s;
    s.advance(0).key(' ').key(27).advance(0).key(27);
    EXPECT_EQ(run(s, {.group = 1, .start = 0, .len = 10}), kPlayed);
    EXPECT_EQ(s.text(2, 1, 10), "one row 01");
    EXPECT_EQ(s.text(3, 1, 10), "one row 02");
    EXPECT_EQ(trimmed(s.text(4)), "");
}

// The final wait reads one code only. An extended key gives 0 first, so its scan code stays behind
// for whoever reads next; the list test further down shows the effect.
TEST_F(FakeBlock, AnExtendedFinalKeyLeavesItsScanCodeWaiting) {
    Session s;
    for (int i = 0; i < 3; ++i) s.advance(0);
    s.ext(kScanLeft);
    EXPECT_EQ(run(s, {.group = 1, .start = 0, .len = 3}), kPlayed);
    EXPECT_EQ(s.machine().pending_scan, kScanLeft);
}

// A count of zero or below writes no line but does not skip the final wait. The script is empty,
// so that wait shows up as kStopped.
TEST_F(FakeBlock, NoLinesStillWaitsForTheFinalKey) {
    for (std::int16_t len : {std::int16_t{0}, std::int16_t{-5}}) {
        Session s;
        EXPECT_EQ(run(s, {.group = 1, .start = 0, .len = len}), kStopped);
        EXPECT_EQ(trimmed(s.text(1)), "");
    }
}

TEST_F(FakeBlock, AReadPastTheEndStopsInsteadOfRepeatingTheLastLine) {
    Session s;
    to_the_end(s, 20);
    // The start counts from gallery 2's first byte, so this is 39 bytes before the end of the
    // block: three lines are there and twelve are asked for.
    const auto from_end = static_cast<std::int32_t>(vornview::kGallery2Bytes - kLast.size());
    EXPECT_EQ(run(s, {.group = 2, .start = from_end, .len = 12}), kPlayed);
    EXPECT_EQ(s.text(3, 1, 11), "last row 02");
    EXPECT_EQ(trimmed(s.text(4)), "");
}

// Without a block to play from, straight back: the screen, the mode and the keys untouched.
class NothingToPlay : public InFolder {};

TEST_F(NothingToPlay, AMissingFileShortFileOrOtherGalleryReturnsAtOnce) {
    // The key is queued only to be left alone: a script that is not empty proves that nothing was
    // read. Mode 1 is asked for so that a change to 50 rows would show as a screen mode other than
    // 3.
    const auto attempt = [](const char* what, std::int16_t group) {
        Session s;
        s.key('k');
        dos::gotoxy(1, 1);
        dos::cprintf("list");
        play_args = {.group = group, .mode = 1, .start = 0, .len = 5};
        EXPECT_EQ(s.run(play, {}, "vornview.exe"), kPlayed) << what;
        EXPECT_EQ(s.text(1, 1, 4), "list") << what;
        EXPECT_EQ(s.machine().mode, 3) << what;
        EXPECT_FALSE(s.script_empty()) << what;
    };
    // Has to come before the file is written, since the folder starts out empty.
    attempt("missing", 1);
    std::ofstream("vornview.exe", std::ios::binary)
        << std::string(static_cast<std::size_t>(vornview::kPictureBlockBytes - 1), 'a');
    attempt("one byte short", 1);
    attempt("one byte short", 2);
    // Opening the file again replaces it with one of full size, so from here on only the gallery
    // number can be the reason for returning.
    std::ofstream("vornview.exe", std::ios::binary)
        << std::string(static_cast<std::size_t>(vornview::kPictureBlockBytes), 'a');
    attempt("gallery 3", 3);
    attempt("gallery 0", 0);
}

// The whole program on the fake block: Enter plays the highlighted record and comes back.
TEST_F(FakeBlock, Mode1PlaysOn50RowsAndTheListComesBackIn80x25) {
    Session s;
    int rows_while_playing = 0;
    // F2 selects 50 rows, F3 wraps the speed from 10 to 0, and two Downs put the highlight on
    // record 2, which Enter plays.
    s.ext(kScanF2).ext(kScanF3).ext(kScanDown).ext(kScanDown).key(13);
    for (int i = 0; i < vornview::pic[2].len; ++i) s.advance(0);
    // The rows are read in the final wait, before the space ends it and the list goes back to 25
    // rows. The last empty poll gives the list an idle pass to draw its status line.
    s.then([&](Session& self) { rows_while_playing = self.machine().rows(); }).key(' ').advance(0);
    EXPECT_EQ(start_gallery(s, "1"), kStopped);
    EXPECT_EQ(rows_while_playing, 50);
    EXPECT_EQ(s.machine().mode, 3);
    EXPECT_FALSE(s.machine().cursor_visible());
    EXPECT_EQ(vornview::bar, 2);
    EXPECT_EQ(s.attr(5, 13), kHighlight);
    EXPECT_EQ(trimmed(s.text(13, 6, 14)), vornview::pic[2].name);
    EXPECT_EQ(s.text(7, 13, 20), "50      ");
    EXPECT_EQ(s.text(7, 29, 30), "0 ");
}

TEST_F(FakeBlock, AFinalDownReachesTheListAsThePlainCode80) {
    Session s;
    s.key(13);
    // One empty poll for each line brings playback to its final wait, which takes the 0 of the
    // Down. The list's waitkey then reads a bare 80 and returns it unchanged, while the next Down
    // arrives as 200 + 80 = 280.
    for (int i = 0; i < vornview::pic[0].len; ++i) s.advance(0);
    s.ext(kScanDown);  // ends the final wait; its 80 is read by the list: not Down
    s.ext(kScanDown).advance(0);
    EXPECT_EQ(start_gallery(s, "1"), kStopped);
    EXPECT_EQ(vornview::bar, 1);
}

// The real block, through the viewer's own reading and writing.
class RealBlock : public InFolder {
  protected:
    void SetUp() override {
        InFolder::SetUp();
        const fs::path block = VORN_PICTURE_BLOCK_FILE;
        ASSERT_TRUE(fs::exists(block)) << "no picture block at " << block;
        // Here the block alone is the whole file, with no program bytes before it. Deleting the
        // folder removes the link and not the block it points to.
        fs::create_symlink(block, dir_ / "vornview.exe");
        std::ifstream in(block, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
        ASSERT_EQ(static_cast<long>(bytes_.size()), vornview::kPictureBlockBytes);
    }
    std::string bytes_;
};

// The screen that the picture's raw bytes draw on a fresh screen of `rows` rows.
std::vector<std::uint8_t> reference(std::string_view raw, int rows) {
    // Two bytes a cell, character then attribute. Only the characters are set to blanks; the
    // attributes stay 0, the black that playback clears the screen to.
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(80 * rows * 2));
    for (std::size_t i = 0; i < cells.size(); i += 2) cells[i] = ' ';
    dos::TextScreen screen{cells.data(), 80, rows, 0, 0};
    dos::AnsiDriver driver;
    driver.reset();
    // The bytes go to the driver in one piece, without displayansi, so the comparison covers how
    // playback finds, splits and passes on the lines, not the driver itself.
    driver.write(screen, raw);
    return cells;
}

// At speed 10 the console's own pace shows the picture: gallery 2's longest (640 lines) passes
// in about a second, about ten lines a frame, so every part of it is on the screen for a frame.
TEST_F(RealBlock, TheTallestPictureAtSpeed10ScrollsPastInAboutASecond) {
    const vornview::FILES* rec = &vornview::pic1[0];
    for (int r = 0; r < vornview::kGallery2Count; ++r) {
        if (vornview::pic1[r].len > rec->len) rec = &vornview::pic1[r];
    }
    ASSERT_GE(rec->len, 600);
    Session s;
    struct Poll {
        std::uint64_t ms, lines;
    };
    std::vector<Poll> polls;
    for (int i = 0; i < rec->len; ++i) {
        // Notes the time and the writes so far at the poll before each line, so there must be
        // exactly len entries.
        s.advance(0).then([&](Session& self) {
            polls.push_back({self.now_ms(), self.machine().output_writes});
        });
    }
    s.key('x');
    play_args = {.group = 2, .mode = 0, .speed = 10, .start = rec->start, .len = rec->len};
    ASSERT_EQ(s.run(play, {}, "vornview.exe"), kPlayed);
    ASSERT_EQ(polls.size(), std::size_t(rec->len));
    // For 640 lines this is 640 * 1000 / 600 = 1066 ms. The last poll comes before the last line
    // and time moves in frames, hence the margins on both sides.
    const std::uint64_t console_ms = std::uint64_t(rec->len) * 1000 / 600;  // 600 lines a second
    EXPECT_GE(polls.back().ms, console_ms - 30);
    EXPECT_LE(polls.back().ms, console_ms + 35);
    std::uint64_t frame_start_lines = 0, last_ms = 0;
    for (const Poll& p : polls) {
        // Polls at the same time belong to one frame, so limits are checked only when the clock
        // has moved. At 600 lines a second, 17 ms make 10.2 lines, which the limit rounds up to
        // 11.
        if (p.ms == last_ms) continue;
        EXPECT_LE(p.ms - last_ms, 17u) << "a frame's pause, no longer";
        EXPECT_LE(p.lines - frame_start_lines, 11u) << "about ten lines a frame";
        frame_start_lines = p.lines;
        last_ms = p.ms;
    }
}

TEST_F(RealBlock, EveryRecordPlaysToItsLastLineAndEndsOnItsLastScreenful) {
    for (int gallery : {1, 2}) {
        const vornview::FILES* table = gallery == 1 ? vornview::pic : vornview::pic1;
        const int count = gallery == 1 ? vornview::kGallery1Count : vornview::kGallery2Count;
        // Record starts count from their own gallery's first byte, so gallery 2 needs the size of
        // gallery 1 added.
        const long base = gallery == 1 ? 0 : vornview::kGallery1Bytes;
        for (int r = 0; r < count; ++r) {
            const vornview::FILES& rec = table[r];
            // The picture's raw bytes: len CR LF lines from its start, then its two empty ones.
            std::size_t end = static_cast<std::size_t>(base + rec.start);
            // Each step moves past one CR LF, so after len steps end is just behind the last line.
            // The two empty lines that must follow confirm that start and len agree with the data.
            for (int i = 0; i < rec.len; ++i) end = bytes_.find("\r\n", end) + 2;
            ASSERT_EQ(bytes_.compare(end, 4, "\r\n\r\n"), 0) << gallery << ":" << rec.name;
            const std::string_view raw(bytes_.data() + base + rec.start,
                                       end - static_cast<std::size_t>(base + rec.start));
            for (std::int16_t mode : {std::int16_t{0}, std::int16_t{1}}) {
                Session s;
                // Starts as true so that the check below fails if the callback never runs.
                bool open_sequence = true;
                std::vector<std::uint8_t> shown;
                for (int i = 0; i < rec.len; ++i) s.advance(0);
                // Copies the screen during the final wait, while the picture still stands. A row
                // takes 160 bytes, so this is 4000 bytes in mode 0 and 8000 in mode 1.
                s.then([&](Session& self) {
                     open_sequence = self.machine().ansi.in_sequence();
                     const int n = self.machine().rows() * 160;
                     shown.assign(dos::video_ram, dos::video_ram + n);
                 }).key('x');
                play_args = {.group = static_cast<std::int16_t>(gallery),
                             .mode = mode,
                             .start = rec.start,
                             .len = rec.len};
                ASSERT_EQ(s.run(play, {}, "vornview.exe"), kPlayed) << rec.name;
                EXPECT_FALSE(open_sequence) << rec.name;
                EXPECT_TRUE(shown == reference(raw, mode == 1 ? 50 : 25))
                    << gallery << ":" << rec.name << " mode " << mode;
            }
        }
    }
}

}  // namespace
