/*
 * Accepts or refuses a TERM value by comparing its leading part with a fixed list of families, and
 * words the message for a refusal.
 */
#include "term_type.h"

#include <string_view>

namespace dos::terminal {
namespace {

// Matching is case-sensitive and a family must be followed by the end, a dash or a dot. So
// "iterm2" needs its own entry beside "iterm", and "Eterm" beside "eterm".
constexpr std::string_view kAnsiFamilies[] = {
    "xterm",  "screen",   "tmux",    "rxvt",    "linux",  "vt100",   "vt102",  "vt220",
    "vt320",  "vt420",    "vt520",   "ansi",    "pcansi", "cons25",  "putty",  "konsole",
    "gnome",  "vte",      "alacritty", "kitty", "foot",   "wezterm", "st",     "mintty",
    "cygwin", "eterm",    "Eterm",   "mlterm",  "contour", "ghostty", "rio",   "terminator",
    "termite", "hterm",   "ms-terminal", "nsterm", "iterm", "iterm2", "fbterm", "jfbterm",
};

}  // namespace

bool speaks_ansi(const char* term) {
    if (term == nullptr) return false;
    std::string_view t = term;
    for (std::string_view family : kAnsiFamilies) {
        // "xterm-256color", "screen.xterm-256color", "rxvt-unicode"; not "stx" or "vt52".
        if (t.starts_with(family) &&
            (t.size() == family.size() || t[family.size()] == '-' || t[family.size()] == '.')) {
            // The character after the family is read only when the name is longer than the family,
            // so the index stays in range.
            return true;
        }
    }
    return false;
}

std::string needs_ansi_message(const char* term) {
    // Null is tested before the first character is read, so both unset and empty get their own
    // wording.
    std::string what = term == nullptr   ? std::string("TERM is not set")
                       : *term == '\0'   ? std::string("TERM is empty")
                                         : "TERM is \"" + std::string(term) + "\"";
    return "This program needs an ANSI terminal (" + what +
           "): start it in one such as xterm, tmux, screen or the Linux console.\n";
}

}  // namespace dos::terminal
