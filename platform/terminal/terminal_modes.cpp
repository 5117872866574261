/*
 * Builds the escape strings that take a terminal into a set of modes, from one set to another, and
 * back out; the caller gets a string and does the writing. An empty title means nothing is pushed
 * on the title stack, and all three builders keep to that: the first title pushes once, and one
 * pop follows, in change_bytes or leave_bytes.
 */
#include "terminal_modes.h"

namespace dos::terminal {
namespace {

constexpr const char* kMouseOn = "\x1b[?1003h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1003l";
// The title is pushed on the terminal's title stack, so popping it brings the user's back.
constexpr const char* kPushTitle = "\x1b[22;0t";
constexpr const char* kPopTitle = "\x1b[23;0t";

std::string set_title(const std::string& title) {
    std::string out = "\x1b]0;";
    for (char c : title) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and be
        // dropped.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;  // nothing ends it early
    }
    return out + "\x07";
}

}  // namespace

std::string enter_bytes(const TerminalModes& m) {
    std::string out;
    if (m.alternate) out += "\x1b[?1049h";
    out += "\x1b[?7l\x1b[?25l";
    if (m.mouse) out += kMouseOn;
    if (!m.title.empty()) out += kPushTitle + set_title(m.title);
    return out;
}

std::string change_bytes(const TerminalModes& from, const TerminalModes& to) {
    std::string out;
    if (from.mouse != to.mouse) out += to.mouse ? kMouseOn : kMouseOff;
    if (from.title != to.title) {
        if (to.title.empty()) {
            out += kPopTitle;
        } else {
            // A second push would save the program's own title, and the single pop would bring
            // that back.
            if (from.title.empty()) out += kPushTitle;
            out += set_title(to.title);
        }
    }
    return out;
}

std::string leave_bytes(const TerminalModes& m) {
    std::string out;
    if (m.mouse) out += kMouseOff;
    out += "\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h";
    if (m.alternate) out += "\x1b[?1049l";
    if (!m.title.empty()) out += kPopTitle;
    if (m.give_back_cols > 0 && m.give_back_rows > 0) {
        out += resize_request(m.give_back_cols, m.give_back_rows);
    }
    return out;
}

std::string resize_request(int cols, int rows) {
    // Rows go first: 80 columns by 24 rows gives 8;24;80.
    return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
}

}  // namespace dos::terminal
