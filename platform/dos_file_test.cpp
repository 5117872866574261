// Text streams behave as on DOS: CR dropped, Ctrl-Z ends the data, LF written as CR LF,
// seeks and positions in raw bytes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "conio.h"
#include "dosio.h"
#include "headless.h"

namespace dos {
namespace {

// Gives each test a path in the temporary folder named after the running test, and removes that
// file afterwards. The raw helpers go around the streams under test, so bytes on disk are set and
// checked without CR or Ctrl-Z handling.
class DosFile : public testing::Test {
protected:
    void SetUp() override {
        path_ = testing::TempDir() + "dosfile_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    void TearDown() override { std::remove(path_.c_str()); }
    void write_raw(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string read_raw() {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string read_all(const char* mode) {
        FILE* f = fopen(path_.c_str(), mode);
        EXPECT_NE(f, nullptr);
        std::string s;
        for (int c; (c = fgetc(f)) != EOF;) s += static_cast<char>(c);
        EXPECT_TRUE(feof(f));
        fclose(f);
        return s;
    }
    std::string path_;
};

TEST_F(DosFile, TextReadDropsEveryCrAndStopsAtCtrlZ) {
    // The literal is split because the hex escape would otherwise take in the first two letters of
    // "after".
    write_raw("one\r\ntwo\rthree\n\x1a" "after");
    EXPECT_EQ(read_all("r"), "one\ntwothree\n");
    EXPECT_EQ(read_all("rb"), "one\r\ntwo\rthree\n\x1a" "after");
}

TEST_F(DosFile, FgetsKeepsTheLineFeedAndStopsAtTheSize) {
    write_raw("abcdef\r\nxy");
    FILE* f = fopen(path_.c_str(), "r");
    char buf[16];
    ASSERT_NE(fgets(buf, 4, f), nullptr);
    EXPECT_STREQ(buf, "abc");
    ASSERT_NE(fgets(buf, 16, f), nullptr);
    EXPECT_STREQ(buf, "def\n");
    ASSERT_NE(fgets(buf, 16, f), nullptr);
    EXPECT_STREQ(buf, "xy");
    EXPECT_EQ(fgets(buf, 16, f), nullptr);
    EXPECT_TRUE(feof(f));
    fclose(f);
}

TEST_F(DosFile, SeekFromTheEndIsRawAndClearsEndOfFile) {
    write_raw("12\r\n34\r\n56");
    FILE* f = fopen(path_.c_str(), "r");
    while (fgetc(f) != EOF) {
    }
    // The file has ten raw bytes, CRs counted, so six back from the end is offset 4, the start of
    // the second line.
    ASSERT_EQ(fseek(f, -6, SEEK_END), 0);
    EXPECT_FALSE(feof(f));
    EXPECT_EQ(ftell(f), 4);
    EXPECT_EQ(fgetc(f), '3');
    EXPECT_NE(fseek(f, -100, SEEK_END), 0);  // before the start: refused, position kept
    EXPECT_EQ(fgetc(f), '4');
    fclose(f);
}

TEST_F(DosFile, TextWriteTurnsLineFeedsIntoCrLfAndAppendCreates) {
    FILE* f = fopen(path_.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("a\nb", f);
    fprintf(f, "%d\n", 42);
    EXPECT_EQ(fclose(f), 0);
    f = fopen(path_.c_str(), "a");
    fputc('\n', f);
    fclose(f);
    EXPECT_EQ(read_raw(), "a\r\nb42\r\n\r\n");
    std::remove(path_.c_str());
    f = fopen(path_.c_str(), "a");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(access(path_.c_str(), 0), 0);
    EXPECT_EQ(unlink(path_.c_str()), 0);
    EXPECT_NE(access(path_.c_str(), 0), 0);
}

TEST_F(DosFile, FailuresGiveNoStream) {
    EXPECT_EQ(fopen("/nonexistent-dir/x.dat", "r"), nullptr);
    EXPECT_EQ(fopen(path_.c_str(), "q"), nullptr);
    EXPECT_EQ(fopen("", "r"), nullptr);
    EXPECT_EQ(fgetc(nullptr), EOF);
    EXPECT_EQ(fclose(nullptr), EOF);
}

// A link is followed for reading only: no mode that writes reaches the file it names, and a
// dangling one creates nothing.
TEST_F(DosFile, WritingModesDoNotFollowALink) {
    const std::string target = path_ + ".target", link = path_ + ".link";
    for (const char* mode : {"w", "a", "wb", "ab", "r+", "w+", "a+"}) {
        SCOPED_TRACE(mode);
        std::ofstream(target, std::ios::binary) << "kept";
        ::symlink(target.c_str(), link.c_str());
        auto refused = [&] {
            FILE* f = fopen(link.c_str(), mode);
            if (f) fclose(f);
            return f == nullptr;
        };
        EXPECT_TRUE(refused());
        // With its target gone the link dangles. The open must refuse the link itself, or the
        // creating modes would make the file it names.
        std::remove(target.c_str());
        EXPECT_TRUE(refused());
        EXPECT_NE(::access(target.c_str(), F_OK), 0) << "a dangling link made its file";
        std::ofstream(target, std::ios::binary) << "kept";
        FILE* f = fopen(link.c_str(), "r");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(fgetc(f), 'k');
        fclose(f);
        std::ifstream in(target, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
        // Both go before the next mode is tried, as symlink fails when the link's name is already
        // taken.
        std::remove(link.c_str());
        std::remove(target.c_str());
    }
}

TEST_F(DosFile, FilesizeCountsPlainFilesOnly) {
    const std::string link = path_ + ".link", folder = path_ + ".d";
    EXPECT_EQ(filesize(path_.c_str()), -1);
    write_raw("12345");
    EXPECT_EQ(filesize(path_.c_str()), 5);
    ::symlink(path_.c_str(), link.c_str());
    EXPECT_EQ(filesize(link.c_str()), -1);  // a link, even to a file, is not followed
    ::mkdir(folder.c_str(), 0700);
    EXPECT_EQ(filesize(folder.c_str()), -1);
    EXPECT_EQ(filesize(nullptr), -1);
    std::remove(link.c_str());
    ::rmdir(folder.c_str());
}

TEST_F(DosFile, AFullDiskIsReportedByCloseOrWrite) {
    FILE* f = fopen("/dev/full", "w");
    if (!f) GTEST_SKIP() << "no /dev/full here";
    // Bytes gather in the host stream's buffer, so a full disk shows only when that is written
    // out. A failing fputc marks the stream, and fclose returns EOF for that mark as well as for a
    // failure of its own.
    for (int i = 0; i < 10000; ++i) fputc('x', f);
    EXPECT_EQ(fclose(f), EOF);
}

TEST_F(DosFile, ChsizeCutsTheFile) {
    FILE* f = fopen(path_.c_str(), "w");
    fputs("one\ntwo\n", f);
    // Five raw bytes are the first line with its CR LF. The text may still be in the buffer, so
    // chsize has to flush it before it cuts.
    EXPECT_EQ(chsize(f, 5), 0);
    EXPECT_EQ(fclose(f), 0);
    EXPECT_EQ(read_raw(), "one\r\n");
    EXPECT_EQ(chsize(nullptr, 0), -1);
}

// The file-size limit makes a write fail part way; what it left in the stream's buffer must
// not come back after the cut when the stream is closed.
TEST_F(DosFile, ChsizeAfterAFailedWriteLeavesOnlyWhatWasKept) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // A write past the limit raises SIGXFSZ, which by default ends the process; with the signal
    // ignored the write fails instead.
    void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    FILE* f = fopen(path_.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 300; ++i) fputc('x', f);
    // The three results are kept and checked later, once the limit, which holds for the whole
    // process, is lifted.
    const int flushed = fflush(f);
    const int cut = chsize(f, 0);
    const int closed = fclose(f);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(flushed, EOF);
    EXPECT_EQ(cut, 0);
    EXPECT_EQ(closed, EOF);  // the stream saw its write fail
    EXPECT_EQ(read_raw(), "");
}

// Whether a process other than this one could claim the current folder now.
bool another_process_claims() {
    // The child inherits the parent's lock descriptor. Closing that copy in lockfolder does not
    // release the lock while the parent's stays open, and the child then opens the folder afresh,
    // so its claim collides with the parent's as a stranger's would.
    const pid_t pid = ::fork();
    // The answer travels as the exit status, and a claim the child wins ends with it. _exit skips
    // the exit handlers and unflushed output copied from the test process.
    if (pid == 0) _exit(lockfolder() == 0 ? 0 : 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int claims_then_waits(int, char**) {
    EXPECT_EQ(lockfolder(), 0);
    EXPECT_FALSE(another_process_claims());
    // lockfolder drops the old claim before it takes a new one; two separate opens of one folder
    // would collide even within the same process.
    EXPECT_EQ(lockfolder(), 0) << "claiming again is the program's own business";
    EXPECT_FALSE(another_process_claims());
    getch();
    return 0;
}

// The claim lasts while the program runs and goes with it however it ends; it leaves no file.
TEST(FolderLock, HeldWhileTheProgramRunsHoweverItEnds) {
    namespace fs = std::filesystem;
    std::string folder = testing::TempDir() + "folderlock_XXXXXX";
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const fs::path old = fs::current_path();
    // lockfolder claims the current folder, so the test moves into a fresh, empty one that belongs
    // to this run.
    fs::current_path(folder);
    for (const char* ending : {"key", "break", "stopped"}) {
        SCOPED_TRACE(ending);
        headless::Session s;
        if (std::string(ending) == "key") s.key(' ');
        if (std::string(ending) == "break") s.ctrl_break();
        s.run(claims_then_waits, {});
        // Asked while the session still exists, so it is the program's end that must free the
        // folder, not the session's.
        EXPECT_TRUE(another_process_claims());
    }
    EXPECT_TRUE(fs::is_empty("."));
    fs::current_path(old);
    fs::remove_all(folder);
}

TEST_F(DosFile, TheTableHoldsTwentyStreams) {
    write_raw("x");
    std::vector<FILE*> open;
    // Twenty opens fill the table; the last five find no free slot and give null, though the file
    // is there.
    for (int i = 0; i < 25; ++i)
        if (FILE* f = fopen(path_.c_str(), "r")) open.push_back(f);
    EXPECT_EQ(open.size(), 20u);
    for (FILE* f : open) fclose(f);
    // fclose empties its slot, so a full table has room again once its streams are closed.
    FILE* again = fopen(path_.c_str(), "r");
    EXPECT_NE(again, nullptr);
    fclose(again);
}

}  // namespace
}  // namespace dos
