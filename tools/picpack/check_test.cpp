/*
 * Runs check_picture over small pictures, most of them breaking a single rule, and looks for a
 * telling word in the message.
 */
#include "tools/picpack/check.h"

#include <gtest/gtest.h>

namespace picpack {
namespace {

struct Case {
    const char* what;
    std::string picture;
    // Compared last by the checker, so it matters only when the bytes themselves pass.
    int lines;
    const char* complaint;  // part of the message; nullptr when the picture is fine
};

TEST(CheckPicture, CatchesWhatTheViewerCannotPlay) {
    const std::string ok =
        " \x1b[0m\x1b[2J\x1b[1;34;40mAB\x1b[5C\x1b[255D\x1b[A\x1b[s\x1b[u\x1b[3;5H\x1b[?7h\r\n";
    // The blank and the reset take 5 bytes, so 73 more make a line of 78 and 74 make 79. The NUL
    // case passes its length, 8, because a string built from the bare literal would stop at the
    // NUL.
    const Case cases[] = {
        {"every allowed sequence", ok, 1, nullptr},
        {"wrong line count", ok, 2, "lines"},
        {"no leading blank", "\x1b[0mX\r\n", 1, "begin"},
        {"line of 79 bytes", " \x1b[0m" + std::string(74, 'x') + "\r\n", 1, "78"},
        {"line of 78 bytes", " \x1b[0m" + std::string(73, 'x') + "\r\n", 1, nullptr},
        {"NUL", std::string(" \x1b[0m\0\r\n", 8), 1, "NUL"},
        {"Ctrl-Z", " \x1b[0m\x1a\r\n", 1, "Ctrl-Z"},
        {"lone LF", " \x1b[0m\nx\r\n", 1, "line feed"},
        {"lone CR", " \x1b[0m\rx\r\n", 1, "carriage return"},
        {"blink", " \x1b[5m\r\n", 1, "sequence"},
        {"cursor down", " \x1b[0m\x1b[B\r\n", 1, "sequence"},
        {"erase line", " \x1b[0m\x1b[K\r\n", 1, "sequence"},
        {"sequence cut by the line end", " \x1b[0m\x1b[3\r\nm\r\n", 2, "inside"},
        {"ESC without [", " \x1b[0m\x1bx\r\n", 1, "ESC"},
        {"no final CR LF", " \x1b[0m", 0, "CR LF"},
        {"empty SGR", " \x1b[m\r\n", 1, "sequence"},
    };
    for (const Case& c : cases) {
        std::string msg = check_picture(c.picture, c.lines);
        // A null complaint demands an exactly empty message, so a good picture must raise nothing
        // at all.
        if (!c.complaint)
            EXPECT_EQ(msg, "") << c.what;
        else
            EXPECT_NE(msg.find(c.complaint), std::string::npos) << c.what << ": " << msg;
    }
}

}  // namespace
}  // namespace picpack
