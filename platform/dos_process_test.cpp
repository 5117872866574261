#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "conio.h"
#include "dosio.h"
#include "headless.h"
#include "program.h"

namespace dos {
namespace {

std::string trail;
void first() { trail += "1"; }
void second() { trail += "2"; }

int exits_with_7(int, char**) {
    dos::atexit(first);
    dos::atexit(second);
    dos::exit(7);
}

int returns_3(int, char**) {
    dos::atexit(first);
    return 3;
}

TEST(Exit, HandlersRunNewestFirstOnExitAndOnReturn) {
    headless::Session s;
    trail.clear();
    EXPECT_EQ(s.run(exits_with_7, {}), 7);
    EXPECT_EQ(trail, "21");
    trail.clear();
    EXPECT_EQ(s.run(returns_3, {}), 3);
    EXPECT_EQ(trail, "1");
}

int waits_for_a_key(int, char**) {
    dos::atexit(first);
    getch();
    return 0;
}

TEST(Exit, AProgramStoppedByTheTestRunsNoHandlers) {
    headless::Session s;
    trail.clear();
    EXPECT_EQ(s.run(waits_for_a_key, {}), headless::kStopped);
    EXPECT_EQ(trail, "");
    EXPECT_EQ(s.run(returns_3, {}), 3);
    EXPECT_EQ(trail, "1");  // the stopped program's handler did not linger
}

int waits_with_break_status_10(int, char**) {
    dos::atexit(first);
    dos::setbreakstatus(10);
    getch();
    return 3;
}

int break_status_seen = -1;

int starts_a_child_then_waits(int, char**) {
    dos::setbreakstatus(10);
    dos::system("child.exe");
    getch();
    return 3;
}

int child_waits(int, char**) {
    break_status_seen = dos::setbreakstatus(0);
    getch();
    return 4;
}

// Ctrl-Break and a hang-up end the program through its exit handlers, with the status it set
// for a break, or 0; a child starts from 0, and its parent's setting stays the parent's.
TEST(Exit, ABreakEndsWithTheProgramsBreakStatus) {
    using Input = headless::Session& (headless::Session::*)();
    struct Case {
        const char* name;
        Input input;
        ProgramMain program;
        int status;
    };
    const Case cases[] = {
        {"BreakAfterSetting", &headless::Session::ctrl_break, waits_with_break_status_10, 10},
        {"HangUpAfterSetting", &headless::Session::end_of_input, waits_with_break_status_10, 10},
        {"BreakByDefault", &headless::Session::ctrl_break, waits_for_a_key, 0},
        {"HangUpByDefault", &headless::Session::end_of_input, waits_for_a_key, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Session s;
        trail.clear();
        (s.*c.input)();
        EXPECT_EQ(s.run(c.program, {}), c.status);
        EXPECT_EQ(trail, "1");
    }
    headless::Session s;
    s.ctrl_break();
    EXPECT_EQ(s.run(waits_for_a_key, {}), 0) << "a setting outlived its program";
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path dir = home / "exit.break-status-child";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    std::ofstream("child.exe") << "MZ";
    s.link("child.exe", child_waits);
    s.key(' ').ctrl_break();
    EXPECT_EQ(s.run(starts_a_child_then_waits, {}), 10);
    EXPECT_EQ(break_status_seen, 0);
    std::filesystem::current_path(home);
    std::filesystem::remove_all(dir);
}

int args_seen(int argc, char** argv) {
    dos::printf("%d:%s:%s", argc, argv[0], argc > 1 ? argv[1] : "-");
    return 0;
}

int starts_a_child(int, char**) {
    clrscr();
    return dos::system("child.exe  TOKEN   2");
}

// Each command-processor test runs in a folder of its own: a linked program's file must exist
// in the current folder.
class CommandProcessor : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        dir_ = home_ / ("commands." + std::string(::testing::UnitTest::GetInstance()
                                                      ->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(dir_);
    }
    static void make_file(const char* name) { std::ofstream(name) << "MZ"; }
    std::filesystem::path home_, dir_;
};

TEST_F(CommandProcessor, SplitsTheCommandAndReportsAMissingProgram) {
    headless::Session s;
    EXPECT_EQ(s.run(starts_a_child, {}), -1);
    ASSERT_EQ(s.commands().size(), 1u);
    EXPECT_EQ(s.commands()[0], (std::vector<std::string>{"child.exe", "TOKEN", "2"}));
    EXPECT_EQ(s.text(1, 1, 24), "Bad command or file name");
}

TEST_F(CommandProcessor, ALinkedChildRunsOnTheSameMachineByItsFileName) {
    headless::Session s;
    make_file("child.exe");
    s.link("CHILD.EXE", args_seen);  // DOS names ignore letter case
    EXPECT_EQ(s.run(starts_a_child, {}), 0);
    EXPECT_EQ(s.text(1, 1, 17), "3:child.exe:TOKEN");
}

// The command names the program's file: a linked program whose file is not in the current
// folder is as missing as one that is not linked.
TEST_F(CommandProcessor, ALinkedProgramWithoutItsFileIsABadCommand) {
    headless::Session s;
    s.link("child.exe", args_seen);
    EXPECT_EQ(s.run(starts_a_child, {}), -1);
    EXPECT_EQ(s.text(1, 1, 24), "Bad command or file name");
    std::filesystem::create_directories("sub");
    make_file("sub/child.exe");
    s.link("sub/child.exe", args_seen);
    EXPECT_EQ(s.run([](int, char**) { return dos::system("sub/child.exe"); }, {}), -1);
}

dos::FILE* parent_stream = nullptr;
dos::FILE* child_stream = nullptr;

int child_leaves_things(int, char**) {
    dos::atexit(second);
    child_stream = dos::fopen("child.txt", "w");
    // The child starts with the whole screen and attribute 07h, whatever its parent set.
    dos::cprintf("%c", 'c');
    dos::textattr(0x4E);
    dos::window(1, 20, 80, 25);
    dos::exit(4);
}

int parent_of_a_child(int, char**) {
    dos::atexit(first);
    parent_stream = dos::fopen("parent.txt", "w");
    dos::textattr(0x1F);
    dos::window(10, 5, 30, 8);
    trail += std::to_string(dos::system("child.exe"));
    dos::gotoxy(2, 1);  // back in its own window and colours
    dos::cprintf("p");
    return dos::fputs("still open", parent_stream) == 0 ? 0 : 9;
}

TEST_F(CommandProcessor, AChildKeepsTheScreenButHasItsOwnHandlersStreamsAndConsole) {
    headless::Session s;
    make_file("child.exe");
    s.link("child.exe", child_leaves_things);
    trail.clear();
    EXPECT_EQ(s.run(parent_of_a_child, {}), 0);
    EXPECT_EQ(trail, "241");  // the child's handler at its end, the parent's at its own
    EXPECT_EQ(s.ch(10, 5), 'c');  // where the parent's cursor stood, in the child's attribute
    EXPECT_EQ(s.attr(10, 5), 0x07);
    EXPECT_EQ(s.ch(11, 5), 'p');
    EXPECT_EQ(s.attr(11, 5), 0x1F);
    EXPECT_EQ(dos::fputs("x", child_stream), EOF);  // closed when the child ended
    EXPECT_EQ(dos::fputs("x", parent_stream), EOF);  // and the parent's at its end
}

int opens_and_waits(int, char**) {
    dos::fopen("left-open.txt", "w");
    return dos::getch();
}

TEST_F(CommandProcessor, AStreamOpenedInOneSessionIsGoneInTheNext) {
    dos::FILE* first = nullptr;
    {
        headless::Session s;
        first = dos::fopen("outside.txt", "w");  // by the test itself, left open
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(s.run(opens_and_waits, {}), headless::kStopped);  // stopped with one open
        EXPECT_NE(dos::fopen("probe.txt", "w"), first);
    }
    headless::Session next;
    EXPECT_EQ(dos::fopen("probe.txt", "w"), first);  // the whole table is free again
}

}  // namespace
}  // namespace dos
