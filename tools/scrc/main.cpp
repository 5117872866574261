// scrc: the screen compiler. Turns `.ans` art into C++ data, crunched or as raw cell blocks.
//
//   scrc --header OUT.h --source OUT.cpp --namespace NS [--report]
//        [crunched NAME FILE.ans BYTES]... [raw NAME FILE.ans COLS ROWS]...
//
// The source includes the header by its file name. Nothing is written when any screen fails.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tools/scrc/compile.h"
#include "tools/scrc/emit.h"

namespace {

// Returns the exit status, so `main` can print and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "scrc: %s\n", message.c_str());
    return 1;
}

// Takes plain digits only, without sign or spaces. At most nine of them keeps the value under one
// thousand million, which fits a 32-bit `long`, so `stol` cannot throw for range.
std::optional<long> number(const std::string& text, long low, long high) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    const long v = std::stol(text);
    if (v < low || v > high) return std::nullopt;
    return v;
}

// ASCII letters, digits and underscores, with no digit in front: HDR9 passes, 9HDR does not.
bool identifier(const std::string& s) {
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    for (char c : s)
        if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
              (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

// Binary mode hands over the art's CR LF pairs and Ctrl-Z byte unchanged on Windows too. An empty
// file gives an empty string, not `nullopt`.
std::optional<std::string> slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // The flush brings out write errors while they can still be returned; the destructor would
    // drop them.
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string header, source, ns;
    bool report = false;
    std::vector<scrc::Blob> blobs;
    std::vector<std::string> errors;

    // The loop has no step of its own: each branch moves `i` past the argument and its values.
    for (std::size_t i = 0; i < args.size();) {
        const std::string& a = args[i];
        // True when `n` more values follow. With 4 arguments and `i` at 0, 3 is the most that
        // passes.
        auto need = [&](std::size_t n) { return i + n < args.size(); };
        if (a == "--header" || a == "--source" || a == "--namespace") {
            if (!need(1)) return fail(a + " needs a value");
            (a == "--header" ? header : a == "--source" ? source : ns) = args[i + 1];
            i += 2;
        } else if (a == "--report") {
            report = true;
            ++i;
        } else if (a == "crunched" || a == "raw") {
            const bool crunched = a == "crunched";
            const std::size_t n = crunched ? 3 : 4;
            if (!need(n)) return fail(a + " needs NAME FILE " + (crunched ? "BYTES" : "COLS ROWS"));
            const std::string& name = args[i + 1];
            const std::string& file = args[i + 2];
            if (!identifier(name)) return fail("'" + name + "' is not a C++ name");
            const auto art = slurp(file);
            if (!art) return fail(name + ": cannot read " + file);
            scrc::Compiled c;
            if (crunched) {
                const auto bytes = number(args[i + 3], 1, 65535);
                if (!bytes)
                    return fail(name + ": the length must be 1 to 65535, not '" + args[i + 3] +
                                "'");
                c = scrc::compile_crunched(name, file, *art, static_cast<std::size_t>(*bytes));
                if (report && c.error.empty())
                    std::printf("%-10s %5zu of %5ld bytes (%ld padding)\n", name.c_str(), c.needed,
                                *bytes, *bytes - static_cast<long>(c.needed));
            } else {
                // This range only keeps the conversion sensible. The real limits are in
                // `compile_raw`, so 81 columns pass here and are refused there.
                const auto cols = number(args[i + 3], 1, 1000);
                const auto rows = number(args[i + 4], 1, 1000);
                if (!cols || !rows) return fail(name + ": columns and rows must be numbers");
                c = scrc::compile_raw(name, file, *art, static_cast<int>(*cols),
                                      static_cast<int>(*rows));
            }
            // A screen that fails is noted and the loop goes on, so one run reports the faults of
            // several screens. Bad arguments and unreadable files end it at once. The empty blob
            // added for a failed screen is never written, because the errors are checked first.
            if (!c.error.empty()) errors.push_back(c.error);
            blobs.push_back({name, std::move(c.bytes)});
            i += n + 1;
        } else {
            return fail("unknown argument '" + a + "'");
        }
    }
    for (const std::string& e : errors) std::fprintf(stderr, "scrc: %s\n", e.c_str());
    if (!errors.empty()) return 1;
    // Checked after the loop, so the options may stand before, between or after the screens.
    if (header.empty() || source.empty() || ns.empty())
        return fail("--header, --source and --namespace are all needed");
    if (blobs.empty()) return fail("no screens given");
    // Drops the directories: out/gen/screens.h is included as screens.h, so the compiler must find
    // it beside the source or on its include path.
    const std::string include = std::filesystem::path(header).filename().string();
    // The header goes first, and if it cannot be written the source is not tried.
    if (!write_file(header, scrc::header_text(ns, blobs)) ||
        !write_file(source, scrc::source_text(ns, include, blobs)))
        return fail("cannot write " + header + " or " + source);
    return 0;
}
