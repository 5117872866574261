// The forms and the application file, run headless in a working directory of their own.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <optional>

#include "apply/apply.h"
#include "apply/test_support.h"
#include "apply_screens.h"
#include "platform/dos.h"

namespace apply {
namespace {

using dos::headless::Session;
using testing::Answer;
using testing::enters;
using testing::FileSizeLimit;
using testing::exists;
using testing::page;
using testing::readfile;
using testing::WorkDir;

constexpr int kUpScan = 72, kDownScan = 80;

int runapply(Session& s) {
    return s.run(apply_main, {}, "apply.exe");
}

TEST(Forms, TwoApplicationsMakeThreePagesWithTheAnswersAtTheirColumns) {
    WorkDir dir;
    ASSERT_TRUE(dir.ok());
    Session s;
    s.ext(kDownScan).key('\r');  // courier
    // common questions: a handle, one line of affils, the rest left empty but the real name
    // and the last comment line, which is filled to its width
    s.keys("Quillfeather\r").keys("Hollow Lantern\r").keys(enters(6));
    s.keys("Ada Wren\r").keys(enters(8));
    s.keys(std::string(43, 'w') + "\r");
    // courier: first and last fields
    s.keys("Yes, all of them\r").keys(enters(7)).keys("Nights and weekends.\r");
    s.key('\r');  // member: INFO
    s.key(' ');
    s.keys("Art\r").keys(enters(4)).keys("a rented 386\r");
    s.key(27).key(' ');
    ASSERT_EQ(runapply(s), 0);

    const std::string expected =
        page(COMMON, {{10, 11, "Quillfeather"},
                      {12, 5, "Hollow Lantern"},
                      {10, 44, "Ada Wren"},
                      {20, 35, std::string(43, 'w')}}) +
        page(COURIER, {{10, 30, "Yes, all of them"}, {20, 6, "Nights and weekends."}}) +
        page(MEMBER, {{10, 53, "Art"}, {19, 47, "a rented 386"}});
    const std::string file = readfile("vorn.app");
    ASSERT_EQ(file.size(), 3u * 2050);
    EXPECT_EQ(file, expected);

    // The design's worked example, line 10 of the common-questions page.
    const std::string line10 = file.substr(9 * 82, 82);
    EXPECT_EQ(line10.substr(0, 1), "\xB3");
    EXPECT_EQ(line10.substr(2, 7), "Handle:");
    EXPECT_EQ(line10.substr(10, 18), "Quillfeather      ");
    EXPECT_EQ(line10.substr(30, 1), "\xB3");
    EXPECT_EQ(line10.substr(32, 10), "Real Name:");
    EXPECT_EQ(line10.substr(43, 34), "Ada Wren" + std::string(26, ' '));
    EXPECT_EQ(line10.substr(79, 3), "\xB3\r\n");
    // a field filled to its width runs right up to its last column
    EXPECT_EQ(file.substr(19 * 82 + 34, 44), std::string(43, 'w') + ' ');
}

struct LoopCase {
    const char* name;
    std::vector<int> keys;  // key codes for the courier form, which has 9 fields
    std::vector<Answer> answers;
};

class FieldLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(FieldLoop, OnlyEnterOnTheLastFieldFinishes) {
    WorkDir dir;
    Session s;
    // an empty vorn.app, made once the program runs, lets the courier form go without the
    // common questions
    s.then([](Session&) { testing::writefile("vorn.app", ""); });
    s.ext(kDownScan).key('\r');
    for (int k : GetParam().keys) k >= 200 ? s.ext(k - 200) : s.key(k);
    int status = 0;
    bool finished = false;
    s.then([&](Session& self) {
        finished = self.text(13).find("Application Form") != std::string::npos;
    });
    s.key(27).key(' ');
    status = runapply(s);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(finished);
    EXPECT_EQ(readfile("vorn.app"), page(COURIER, GetParam().answers));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FieldLoop,
    ::testing::Values(LoopCase{"UpOnFirstGoesToLast", {kUp, 'L', kEnter}, {{20, 6, "L"}}},
                      LoopCase{"DownOnLastGoesToFirst",
                               {kUp, 'L', kDown, 'F', kUp, kEnter},
                               {{10, 30, "F"}, {20, 6, "L"}}},
                      LoopCase{"EnterAndDownMoveAlike",
                               {'1', kDown, '2', kEnter, '3', kDown, '4', kEnter, '5', kDown, '6',
                                kEnter, '7', kDown, '8', kEnter, '9', kEnter},
                               {{10, 30, "1"},
                                {11, 48, "2"},
                                {13, 6, "3"},
                                {14, 6, "4"},
                                {15, 6, "5"},
                                {17, 6, "6"},
                                {18, 6, "7"},
                                {19, 6, "8"},
                                {20, 6, "9"}}},
                      LoopCase{"AnAnswerComesBackToBeExtendedOrShortened",
                               {'a', 'b', 'c', kDown, kUp, 'd', 8, 8, 'x', kUp, kEnter},
                               {{10, 30, "abx"}}},
                      // control keys are refused, so the page holds only what was typed and the
                      // form's own cells
                      LoopCase{"ControlKeysLeaveThePageWhole",
                               {'a', 'b', 10, 'c', kEnter, 'p', 'q', 269, 'r', kEnter, 's', 264,
                                't', 7, 26, kUp, kUp, kUp, kEnter},
                               {{10, 30, "abc"}, {11, 48, "pqr"}, {13, 6, "st"}}}),
    [](const auto& p) { return std::string(p.param.name); });

// --- failures: the message, status 10, and nothing of earlier pages lost ----------------------

struct FailureRun {
    int status = 0;
    std::string chars[26];  // while the message waited: each row's bytes, from index 1
    std::string attrs[26];  // and its attributes, two hex digits a cell
    std::vector<unsigned char> after;
};

// Runs the script, then answers the first wait that follows it (the failure message's) with a
// key, looking at the screen first.
FailureRun runtofailure(Session& s) {
    FailureRun out;
    int waits = 0;
    s.on_idle([&](Session& self) {
        if (waits++) return;  // a second wait is a fault: the program is stopped
        for (int r = 1; r <= 25; ++r) {
            for (int c = 1; c <= 80; ++c) out.chars[r] += static_cast<char>(self.ch(c, r));
            out.attrs[r] = self.attrs(r);
        }
        self.key(' ');
    });
    out.status = runapply(s);
    s.on_idle(nullptr);
    out.after = testing::snapshot(s);
    return out;
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

TEST(Forms, OpenFailureOfTheCommonQuestionsEndsWithStatus10) {
    WorkDir dir;
    Session s;
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c)
            s.machine().ch(c, r) = static_cast<std::uint8_t>('0' + r % 10);
    const auto before = testing::snapshot(s);
    // a link to a folder that is not there: "vorn.app" does not exist, and cannot be created
    s.then([](Session&) { std::filesystem::create_symlink("no/such/folder/app", "vorn.app"); });
    s.ext(kDownScan).key('\r');
    const FailureRun r = runtofailure(s);
    EXPECT_EQ(r.status, 10);
    // written in red in the menu's window, which wraps and scrolls it
    EXPECT_EQ(r.chars[17].substr(25, 28), "Error:  Could not open VORN.");
    EXPECT_EQ(r.chars[18].substr(25, 28), "APP for writing.            ");
    EXPECT_EQ(r.chars[19].substr(25, 28), "Disk Full?                  ");
    EXPECT_EQ(r.attrs[19].substr(25 * 2, 2), "04");
    // then the exit handler slid the screen from before the start back
    EXPECT_EQ(r.after, before);
    EXPECT_FALSE(exists("no"));
}

TEST(Forms, OpenFailureOfAnApplicationEndsWithStatus10AndWritesNothing) {
    WorkDir dir;
    Session s;
    // a folder in the way: "vorn.app" exists, so the common questions are skipped, and it
    // cannot be opened for appending
    s.then([](Session&) { std::filesystem::create_directory("vorn.app"); });
    s.key('\r').key(' ');  // member, INFO
    const FailureRun r = runtofailure(s);
    EXPECT_EQ(r.status, 10);
    EXPECT_EQ(r.chars[19].substr(25, 10), "Disk Full?");
    EXPECT_TRUE(std::filesystem::is_empty("vorn.app"));
}

// A "vorn.app" that is a link is no file the form may write: the page never lands in the file
// it names, and a dangling one creates nothing. Set aside at the start, it costs nothing.
TEST(Forms, ALinkIsNeverWrittenThrough) {
    struct Case {
        const char* name;
        bool atstart;   // made before the run, else once the menu is up
        bool dangling;  // names a file of the folder that is not there
        int status;
    };
    const Case cases[] = {
        {"MadeDuringTheRun", false, false, 10},
        {"DanglingMadeDuringTheRun", false, true, 10},
        {"DanglingAtTheStart", true, true, 10},
        {"PresentAtTheStart", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkDir dir;
        auto makelink = [&c] {
            if (!c.dangling) testing::writefile("elsewhere.txt", "someone's own text");
            std::filesystem::create_symlink("elsewhere.txt", "vorn.app");
        };
        if (c.atstart) makelink();
        Session s;
        if (!c.atstart) s.then([&](Session&) { makelink(); });
        s.ext(kDownScan).key('\r');
        if (c.status == 10) {
            const FailureRun r = runtofailure(s);
            EXPECT_EQ(r.status, 10);
            EXPECT_TRUE(contains(r.chars[17] + r.chars[18], "Could not open VORN."));
        } else {
            s.keys(enters(18 + 9)).key(27).key(' ');
            EXPECT_EQ(runapply(s), c.status);
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("vorn.app")));
            EXPECT_EQ(readfile("vorn.app").size(), 2u * 2050);
        }
        if (c.dangling)
            EXPECT_FALSE(exists("elsewhere.txt"));
        else
            EXPECT_EQ(readfile("elsewhere.txt"), "someone's own text");
    }
}

TEST(Forms, AnEarlierFileThatCannotBeMovedStaysAndStopsTheRun) {
    WorkDir dir;
    std::filesystem::create_directory("vorn.app");
    std::filesystem::create_directories("vorn.bak/older");
    Session s;
    s.ext(kUpScan).key('\r');  // dist site
    const FailureRun r = runtofailure(s);
    EXPECT_EQ(r.status, 10);
    EXPECT_TRUE(std::filesystem::is_directory("vorn.app"));
    EXPECT_TRUE(std::filesystem::is_directory("vorn.bak/older"));
}

// Permissions stop only an ordinary user; the superuser writes anyway.
bool permissionsbind() {
    return geteuid() != 0;
}

TEST(Forms, ReadOnlyFolderWithAReadOnlyApplicationEndsWithStatus10) {
    if (!permissionsbind()) GTEST_SKIP() << "running as the superuser";
    WorkDir dir;
    testing::writefile("vorn.app", "earlier");
    namespace fs = std::filesystem;
    fs::permissions("vorn.app", fs::perms::owner_read);
    fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
    Session s;
    s.ext(kDownScan).key('\r');
    const FailureRun r = runtofailure(s);
    EXPECT_EQ(r.status, 10);
    EXPECT_EQ(readfile("vorn.app"), "earlier");
}

TEST(Forms, ReadOnlyFolderStopsTheCommonQuestions) {
    if (!permissionsbind()) GTEST_SKIP() << "running as the superuser";
    WorkDir dir;
    namespace fs = std::filesystem;
    fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
    Session s;
    s.key('\r').key(' ');
    const FailureRun r = runtofailure(s);
    EXPECT_EQ(r.status, 10);
    EXPECT_FALSE(exists("vorn.app"));
}

TEST(Forms, AFullDiskIsReportedNotIgnored) {
    WorkDir dir;
    Session s;
    // an empty vorn.app lets the courier form go without the common questions
    s.then([](Session&) { testing::writefile("vorn.app", ""); });
    s.ext(kDownScan).key('\r').keys("Yes\r").keys(enters(8));
    // the last Enter was taken by the form; the message waits at the cursor behind field 9
    FailureRun r;
    {
        FileSizeLimit limit(1000);
        r = runtofailure(s);
    }
    EXPECT_EQ(r.status, 10);
    EXPECT_EQ(r.chars[20].substr(5, 33), "Error:  Could not write VORN.APP.");
    EXPECT_EQ(r.attrs[20].substr(5 * 2, 2), "04");
    EXPECT_EQ(r.chars[21].substr(0, 10), "Disk Full?");
    EXPECT_EQ(r.attrs[21].substr(0, 2), "04");
}

TEST(Forms, ADiskFullUnderTheCommonPageEndsWithStatus10) {
    WorkDir dir;
    Session s;
    s.key('\r').key(' ').keys(enters(18));
    FailureRun r;
    {
        FileSizeLimit limit(1000);
        r = runtofailure(s);
    }
    EXPECT_EQ(r.status, 10);
    // behind the last comment line, field 18 at row 20, column 35
    EXPECT_EQ(r.chars[20].substr(34, 33), "Error:  Could not write VORN.APP.");
    EXPECT_EQ(r.chars[21].substr(0, 10), "Disk Full?");
}

TEST(Forms, ADiskFullUnderASecondPageKeepsTheFirst) {
    WorkDir dir;
    Session s;
    s.ext(kDownScan).key('\r').keys("Marsh Hen\r").keys(enters(17)).keys(enters(9));
    FailureRun r;
    {
        FileSizeLimit limit(3000);
        r = runtofailure(s);
    }
    EXPECT_EQ(r.status, 10);
    EXPECT_TRUE(contains(r.chars[20], "Could not write VORN.APP."));
    const std::string file = readfile("vorn.app");
    ASSERT_GE(file.size(), 2050u);
    EXPECT_EQ(file.substr(0, 2050), page(COMMON, {{10, 11, "Marsh Hen"}}));
}

// Ctrl-C or a hang-up while a failure message waits still ends the run as failed; in a field,
// with nothing failed, it ends as any other way out does.
TEST(Forms, ABreakWhileTheMessageWaitsKeepsStatus10) {
    using Input = Session& (Session::*)();
    struct Case {
        const char* name;
        bool writefails;  // else the open fails
        bool infield;     // the break comes in the first field, before anything failed
        Input input;
        int status;
    };
    const Case cases[] = {
        {"BreakAtTheOpenFailure", false, false, &Session::ctrl_break, 10},
        {"HangUpAtTheOpenFailure", false, false, &Session::end_of_input, 10},
        {"BreakAtTheWriteFailure", true, false, &Session::ctrl_break, 10},
        {"HangUpAtTheWriteFailure", true, false, &Session::end_of_input, 10},
        {"BreakInAField", false, true, &Session::ctrl_break, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkDir dir;
        Session s;
        const auto before = testing::snapshot(s);
        if (!c.writefails && !c.infield)
            s.then([](Session&) { std::filesystem::create_directory("vorn.app"); });
        s.ext(kDownScan).key('\r');
        if (c.writefails) s.keys(enters(18));
        (s.*c.input)();
        std::optional<FileSizeLimit> limit;
        if (c.writefails) limit.emplace(1000);
        const int status = runapply(s);
        limit.reset();
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(testing::snapshot(s), before);  // the exit handler ran
    }
}

// However far a page got before the disk filled, the file is cut back to its last whole page.
TEST(Forms, AFailedWriteLeavesOnlyWholePages) {
    struct Case {
        const char* name;
        rlim_t limit;
        std::size_t pages;  // whole pages left: common, courier, member
    };
    const Case cases[] = {
        {"InTheCommonPage", 1000, 0},
        {"AtTheEndOfTheCommonPage", 2050, 1},
        {"InTheFirstApplication", 3000, 1},
        {"InTheSecondApplication", 4100 + 2049, 2},
    };
    const std::string pages = page(COMMON, {}) + page(COURIER, {}) + page(MEMBER, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkDir dir;
        Session s;
        s.ext(kDownScan).key('\r').keys(enters(18 + 9));
        s.key('\r').key(' ').keys(enters(6));
        FailureRun r;
        {
            FileSizeLimit limit(c.limit);
            r = runtofailure(s);
        }
        EXPECT_EQ(r.status, 10);
        const std::string file = readfile("vorn.app");
        EXPECT_EQ(file.size(), c.pages * 2050);
        EXPECT_TRUE(file == pages.substr(0, c.pages * 2050)) << "not the pages as written";
    }
}

// Past the file-size limit the kernel sends a signal that would end the program unseen; the
// program reports the write like any other that failed.
TEST(Forms, TheFileSizeLimitIsAWriteFailureNotTheEnd) {
    WorkDir dir;
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit l{};
            getrlimit(RLIMIT_FSIZE, &l);
            l.rlim_cur = 1000;
            setrlimit(RLIMIT_FSIZE, &l);
            Session s;
            s.ext(kDownScan).key('\r').keys(enters(18)).key(' ');
            const int status = runapply(s);
            _exit(status == 10 && readfile("vorn.app").empty() ? 10 : 1);
        },
        ::testing::ExitedWithCode(10), "");
}

TEST(Forms, TheMessageStaysUntilAKeyIsPressed) {
    WorkDir dir;
    Session s;
    s.then([](Session&) { std::filesystem::create_directory("vorn.app"); });
    s.ext(kDownScan).key('\r');
    bool readable = false;
    std::uint64_t at = 0;
    int waits = 0;
    s.on_idle([&](Session& self) {
        if (waits++) return;
        readable = contains(self.text(19), "Disk Full?");
        at = self.now_ms();
        self.ext(kUpScan);  // an arrow ends the wait as any key does
    });
    EXPECT_EQ(runapply(s), 10);
    s.on_idle(nullptr);
    EXPECT_TRUE(readable);
    // the form's slide-in never started: the wait came before any delay of the exit handler
    EXPECT_EQ(at, 0u);
    EXPECT_EQ(s.now_ms(), 270u);
}

}  // namespace
}  // namespace apply
