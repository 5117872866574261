#include <gtest/gtest.h>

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
    s.on_command([](headless::Session& session, const std::vector<std::string>&) {
        return session.run(child_waits, {});
    });
    s.key(' ').ctrl_break();
    EXPECT_EQ(s.run(starts_a_child_then_waits, {}), 10);
    EXPECT_EQ(break_status_seen, 0);
}

int args_seen(int argc, char** argv) {
    dos::printf("%d:%s:%s", argc, argv[0], argc > 1 ? argv[1] : "-");
    return 0;
}

int starts_a_child(int, char**) {
    clrscr();
    return dos::system("child.exe  TOKEN   2");
}

TEST(CommandProcessor, SplitsTheCommandAndReportsAMissingProgram) {
    headless::Session s;
    EXPECT_EQ(s.run(starts_a_child, {}), -1);
    ASSERT_EQ(s.commands().size(), 1u);
    EXPECT_EQ(s.commands()[0], (std::vector<std::string>{"child.exe", "TOKEN", "2"}));
    EXPECT_EQ(s.text(1, 1, 24), "Bad command or file name");
}

TEST(CommandProcessor, AChildRunsOnTheSameMachine) {
    headless::Session s;
    s.on_command([](headless::Session& session, const std::vector<std::string>& argv) {
        std::vector<std::string> rest(argv.begin() + 1, argv.end());
        return session.run(args_seen, rest, argv[0]);
    });
    EXPECT_EQ(s.run(starts_a_child, {}), 0);
    EXPECT_EQ(s.text(1, 1, 17), "3:child.exe:TOKEN");
}

}  // namespace
}  // namespace dos
