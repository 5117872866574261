#include <gtest/gtest.h>

#include <string>

#include "conio.h"
#include "dosio.h"
#include "headless.h"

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
