/*
 * Walks a picture's bytes once and returns the first broken rule as text, or an empty string.
 * Plain bytes pass, while control bytes, line ends and escape sequences each have their own test.
 * Each CR LF is consumed as a pair, which moves the line count and the line start on together.
 * Whether the text ends properly and has the right number of lines is settled only after the walk.
 */
#include "tools/picpack/check.h"

#include <cstdio>
#include <vector>

#include "tools/picpack/encoder.h"

namespace picpack {
namespace {

// Lines count from 0 inside the walk and from 1 in messages. Text beyond the buffer is cut off, so
// a long quoted sequence may appear shortened.
std::string at(int line, const char* what) {
    char buf[120];
    std::snprintf(buf, sizeof buf, "line %d: %s", line + 1, what);
    return buf;
}

// Three digits at most keep v below 1000, so it cannot overflow. Leading zeros pass: "031" counts
// as 31.
bool number(std::string_view s, int lo, int hi) {
    if (s.empty() || s.size() > 3) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return v >= lo && v <= hi;
}

// Yields at least one part, so "" gives one empty part and "1;" gives "1" and "". That is how
// allowed() comes to refuse an empty SGR. The parts are views into the caller's text.
std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (;;) {
        std::size_t semi = s.find(';', from);
        out.push_back(s.substr(from, semi == s.npos ? s.npos : semi - from));
        if (semi == s.npos) return out;
        from = semi + 1;
    }
}

// The sequences the pictures may use: SGR 0, 1, 30-37, 40-47; nC; nD; A; row;colH; s; u; 2J; ?7h.
bool allowed(std::string_view params, char final) {
    switch (final) {
        case 'm':
            for (std::string_view p : split(params))
                if (!(p == "0" || p == "1" || number(p, 30, 37) || number(p, 40, 47))) return false;
            return true;
        case 'C':
        case 'D':
            return number(params, 1, 255);
        case 'A':
            return params.empty();
        case 'H': {
            auto p = split(params);
            return p.size() == 2 && number(p[0], 1, 50) && number(p[1], 1, 80);
        }
        case 's':
        case 'u':
            return params.empty();
        case 'J':
            return params == "2";
        case 'h':
            return params == "?7";
        default:
            return false;
    }
}

}  // namespace

std::string check_picture(std::string_view pic, int lines) {
    if (pic.size() < 3 || pic[0] != ' ' || pic[1] != '\x1b' || pic[2] != '[')
        return "does not begin with a blank and an escape sequence";
    int line = 0;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < pic.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(pic[i]);
        if (c == 0) return at(line, "holds a NUL");
        if (c == 0x1A) return at(line, "holds a Ctrl-Z, which ends a text stream");
        // The CR branch steps over its own LF, so one seen here has no CR before it.
        if (c == '\n') return at(line, "holds a line feed without its carriage return");
        if (c == '\r') {
            if (i + 1 >= pic.size() || pic[i + 1] != '\n')
                return at(line, "holds a lone carriage return");
            // The difference counts the bytes before the CR, escape sequences included: 78 passes,
            // 79 does not.
            if (i - line_start > std::size_t(kMaxLineBytes))
                return at(line, "is longer than 78 bytes");
            ++i;
            ++line;
            line_start = i + 1;
            continue;
        }
        if (c == 0x1B) {
            if (i + 1 >= pic.size() || pic[i + 1] != '[')
                return at(line, "holds an ESC not followed by [");
            std::size_t j = i + 2;
            while (j < pic.size() &&
                   ((pic[j] >= '0' && pic[j] <= '9') || pic[j] == ';' || pic[j] == '?'))
                ++j;
            // Must come before allowed(), since pic[j] is read there as the final byte.
            if (j >= pic.size() || pic[j] == '\r')
                return at(line, "ends inside an escape sequence");
            if (!allowed(pic.substr(i + 2, j - i - 2), pic[j]))
                return at(line, ("uses a sequence outside the pictures' set: ESC[" +
                                 std::string(pic.substr(i + 2, j - i - 1)))
                                    .c_str());
            i = j;
        }
    }
    // A last line without CR LF ends up here whatever its length, as length is measured only at a
    // CR.
    if (line_start != pic.size()) return at(line, "does not end with CR LF");
    if (line != lines) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "has %d lines, not %d", line, lines);
        return buf;
    }
    return {};
}

}  // namespace picpack
