/*
 * Reads an issue's layout, contents and gallery files into one Issue and gathers faults as
 * messages. load runs the layout first, because it creates the sections, entries and pictures
 * whose slots the other two readers fill; if the layout has faults, the others are not read. Each
 * reader splits its lines with words or fields, checks figures with number, and reports through a
 * Source that holds the current line and the caller's error list. checksum condenses the layout's
 * figures into one value.
 */
#include "tools/manifest/manifest.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <type_traits>

namespace manifest {

namespace fs = std::filesystem;

namespace {

// The reader advances `line` before it looks at each line, so messages count from 1. `errors`
// refers to the caller's list, which must outlive this object; that is also why the const fail can
// append to it.
struct Source {
    std::string file;  // as messages name it
    std::vector<std::string>& errors;
    int line = 0;
    void fail(const std::string& what) const {
        errors.push_back(file + ":" + std::to_string(line) + ": " + what);
    }
};

bool read_lines(const fs::path& path, std::vector<std::string>& lines,
                std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path.string() + ": cannot be read");
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        // Opened as binary, a CR LF file keeps its CR; dropping it gives the same lines as an LF
        // file.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return true;
}

// A '#' starts a comment anywhere in the line; without one, find returns npos and substr takes the
// whole line. Blank and comment lines give an empty list.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Keeps empty fields, so there is one field more than there are bars: "02|Pictures|GALLERY|" gives
// four, the last empty, and an empty line gives one.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        std::size_t bar = line.find('|', from);
        out.push_back(line.substr(from, bar == std::string::npos ? bar : bar - from));
        if (bar == std::string::npos) return out;
        from = bar + 1;
    }
}

// The whole string must be the number: "7O" stops at the O and fails, as do blanks or a plus sign,
// while "01" reads as 1. `out` may already be changed when a range failure returns false.
bool number(const std::string& s, long lo, long hi, long& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && p == end && out >= lo && out <= hi;
}

// The programs show these texts byte for byte in code page 437: plain ASCII reads the same.
bool printable(const std::string& s) {
    for (char c : s)
        if (c < 32 || c > 126) return false;
    return true;
}

bool blank(const std::string& s) {
    return s.find_first_not_of(" \t") == std::string::npos;
}

// The rest of `line` after its first `n` words, for names that hold blanks.
std::string rest_after(const std::string& line, int n) {
    // With n = 3, "section s1 3 Section s1" gives "Section s1": each round skips blanks and then a
    // word. Blanks inside the name are kept, those at its end are cut, and a line with too few
    // words gives an empty string.
    std::string s = line.substr(0, line.find('#'));
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = s.find_first_not_of(" \t", at);
        at = s.find_first_of(" \t", at);
        if (at == std::string::npos) return {};
    }
    at = s.find_first_not_of(" \t", at);
    if (at == std::string::npos) return {};
    std::size_t last = s.find_last_not_of(" \t");
    return s.substr(at, last - at + 1);
}

// Walks the lines with a small state: a row belongs to the section or picture index opened last.
// Checks that need the whole file, such as ends, order of starts and missing sizes, come after the
// loop.
void read_layout(const fs::path& root, Issue& issue, std::vector<std::string>& errors) {
    std::vector<std::string> lines;
    if (!read_lines(root / "layout.txt", lines, errors)) return;
    Source src{"layout.txt", errors};
    const std::size_t before = errors.size();
    // At most one of `section` and `gallery` is set, since each heading clears the other; a bad
    // heading leaves both clear.
    Section* section = nullptr;
    int gallery = 0;  // a picture index is being read
    bool seen_article = false, seen_picture = false, seen_second = false;
    for (const std::string& text : lines) {
        ++src.line;
        const auto w = words(text);
        if (w.empty()) continue;
        long v = 0;
        // Generic because the article block is 32 bits wide and the other sizes are long; the
        // upper limit fits both. `seen` is set only by a size that reads well, so a bad one is
        // also reported as missing at the end.
        auto size = [&](bool& seen, auto& field) {
            if (w.size() != 2 || !number(w[1], 1, 100'000'000, v))
                return src.fail(w[0] + " takes one size in bytes");
            if (seen) return src.fail(w[0] + " is given twice");
            seen = true;
            field = static_cast<std::remove_reference_t<decltype(field)>>(v);
        };
        if (w[0] == "article-block") {
            size(seen_article, issue.article_block);
        } else if (w[0] == "picture-block") {
            size(seen_picture, issue.picture_block);
        } else if (w[0] == "second-gallery") {
            size(seen_second, issue.second_gallery);
        } else if (w[0] == "section") {
            gallery = 0;
            long indent = 0;
            // The indent stops at 29, which leaves at least one of the label's 30 columns for a
            // name.
            if (w.size() < 4 || !number(w[2], 0, kLabelWidth - 1, indent)) {
                src.fail("a section is 'section <folder> <indent> <name>'");
                section = nullptr;
                continue;
            }
            issue.sections.push_back({w[1], rest_after(text, 3), int(indent), {}});
            // push_back may move the sections, so the pointer is taken again after each one.
            section = &issue.sections.back();
        } else if (w[0] == "pictures") {
            section = nullptr;
            if (w.size() != 2 || (w[1] != "1" && w[1] != "2")) {
                src.fail("a picture index is 'pictures 1' or 'pictures 2'");
                gallery = 0;
                continue;
            }
            gallery = w[1][0] - '0';
            if (!issue.galleries[gallery - 1].empty())
                src.fail("the index of gallery " + w[1] + " is given twice");
        } else if (section) {
            Entry e;
            long n = 0, a = 0, b = 0, c = 0;
            if (!number(w[0], 1, kMaxEntries, n)) {
                src.fail("'" + w[0] + "' is not an entry number from 1 to " +
                         std::to_string(kMaxEntries));
                continue;
            }
            e.number = int(n);
            if (w.size() == 3 && w[1] == "gallery" && number(w[2], 1, 2, a)) {
                e.gallery = int(a);
            } else if (w.size() == 4 && number(w[1], 0, 100'000'000, a) &&
                       number(w[2], 0, 100'000'000, b) && number(w[3], 0, 32767, c)) {
                e.start = std::int32_t(a), e.end = std::int32_t(b), e.lline = int(c);
            } else {
                // No continue here: the entry is still appended, with zero figures, so that the
                // ones after it keep their numbers and the bad line gives one message.
                src.fail("an entry is '<n> <start> <end> <lline>' or '<n> gallery <1|2>'");
            }
            // Tested before the append, so in a clean layout entries[i].number is i + 1.
            // read_contents relies on that order.
            if (e.number != int(section->entries.size()) + 1)
                src.fail("entry " + w[0] + " of " + section->dir + " is out of order");
            section->entries.push_back(e);
        } else if (gallery) {
            long n = 0, a = 0, b = 1;
            if (!number(w[0], 1, 999, n)) {
                src.fail("'" + w[0] + "' is not a picture number");
                continue;
            }
            if (w.size() != 3 || !number(w[1], 0, 100'000'000, a) || !number(w[2], 1, 32767, b))
                src.fail("a picture is '<n> <start> <len>'");
            auto& list = issue.galleries[gallery - 1];
            if (n != long(list.size()) + 1)
                src.fail("picture " + w[0] + " of gallery " + std::to_string(gallery) +
                         " is out of order");
            Picture p;
            p.gallery = gallery, p.order = int(n), p.start = std::int32_t(a), p.len = int(b);
            list.push_back(p);
        } else {
            src.fail("'" + w[0] + "' is not a size, a section or a picture index");
        }
    }
    // The faults below belong to no single line, so they are given the last line's number.
    src.line = int(lines.size());
    // Slots are checked once every line read well: a line that did not leaves a hole.
    const bool whole = errors.size() == before;
    if (!seen_article) src.fail("no article-block size");
    if (!seen_picture) src.fail("no picture-block size");
    if (!seen_second) src.fail("no second-gallery size");
    // Equal sizes are refused too, as they would leave no bytes for the first gallery.
    if (seen_picture && seen_second && issue.second_gallery >= issue.picture_block)
        src.fail("the second gallery is not smaller than the whole picture block");
    if (int(issue.sections.size()) != kSectionCount)
        src.fail(std::to_string(issue.sections.size()) + " sections, the main menu has " +
                 std::to_string(kSectionCount));
    if (!whole) return;
    for (const Section& s : issue.sections) {
        if (s.entries.empty()) src.fail("section " + s.dir + " has no entries");
        for (const Entry& e : s.entries) {
            // A gallery entry has no range of its own; its start and end are both 0 and would fail
            // the test below.
            if (e.gallery) continue;
            const std::string at = s.dir + " entry " + std::to_string(e.number);
            if (e.start >= e.end) src.fail(at + ": its start is not before its end");
            // `end` may equal the block size: an article ending at 70 fits a block of 70.
            if (seen_article && e.end > issue.article_block)
                src.fail(at + ": it ends beyond the article block");
        }
    }
    // Picture sizes are worked out from both block sizes, so without them there is nothing to
    // measure against.
    if (!seen_picture || !seen_second) return;
    for (int g = 1; g <= 2; ++g) {
        auto& list = issue.galleries[g - 1];
        if (list.empty()) src.fail("gallery " + std::to_string(g) + " has no pictures");
        for (std::size_t i = 0; i < list.size(); ++i) {
            Picture& p = list[i];
            const long next =
                i + 1 < list.size() ? long(list[i + 1].start) : issue.gallery_bytes(g);
            // A picture runs to the next start, or to the end of its sub-block, less 4 bytes for
            // two empty CR LF lines. Start 0 in a sub-block of 30 leaves 26 bytes, enough for 13
            // lines but not 14. A next start that is not larger makes this negative, so the check
            // below also catches starts out of order.
            p.bytes = next - p.start - 4;
            const std::string at =
                "gallery " + std::to_string(g) + " picture " + std::to_string(p.order);
            if (i == 0 && p.start != 0) src.fail(at + ": the first picture starts at 0");
            // Each line needs its CR LF at least.
            if (p.bytes < 2L * p.len)
                src.fail(at + ": " + std::to_string(p.bytes) + " bytes cannot hold " +
                         std::to_string(p.len) + " lines and the two empty lines after them");
        }
    }
}

// Matches lines to the section's entries by position, with `k` as the next slot, and requires each
// line's number to agree with it. The slots must already exist from the layout.
void read_contents(const fs::path& root, Section& s, std::vector<std::string>& errors) {
    const std::string name = "articles/" + s.dir + "/contents.txt";
    std::vector<std::string> lines;
    if (!read_lines(root / "articles" / s.dir / "contents.txt", lines, errors)) return;
    Source src{name, errors};
    std::size_t k = 0;
    for (const std::string& text : lines) {
        ++src.line;
        if (blank(text)) continue;
        // Short lines are filled up with empty fields, so f[1] to f[3] can be read below; more
        // than four fields are refused.
        auto f = fields(text);
        while (f.size() < 4) f.emplace_back();
        long n = 0;
        if (f.size() > 4 || !number(f[0], 1, kMaxEntries, n)) {
            src.fail("a line is '<nn>|<menu name>|<title>|<author>'");
            continue;
        }
        if (k >= s.entries.size() || s.entries[k].number != n) {
            src.fail("entry " + f[0] + " is not the layout's entry " + std::to_string(k + 1) +
                     " of section " + s.dir);
            // A misnumbered line still uses up its slot, so the lines after it are compared with
            // their own entries.
            ++k;
            continue;
        }
        Entry& e = s.entries[k++];
        e.name = f[1], e.title = f[2], e.author = f[3];
        // Tests the whole line, so one message covers all its fields.
        if (!printable(text)) src.fail("a byte that is not printable ASCII");
        // The indent counts against the label: with an indent of 2 a name may have 28 characters,
        // and 29 is refused.
        if (int(e.name.size()) + s.indent > kLabelWidth)
            src.fail("the menu name '" + e.name + "' is longer than its " +
                     std::to_string(kLabelWidth - s.indent) + " columns");
        // The layout decides which kind an entry is; this test and the next make the title agree
        // with it in both directions.
        if (e.gallery && e.title != "GALLERY")
            src.fail("entry " + f[0] + " starts gallery " + std::to_string(e.gallery) +
                     " in the layout, so its title is GALLERY");
        if (!e.gallery && (e.title == "GALLERY" || e.title.empty() || e.author.empty()))
            src.fail("entry " + f[0] +
                     " is an article in the layout: it needs a title and an author");
    }
    if (k < s.entries.size())
        src.fail(std::to_string(k) + " entries, the layout has " +
                 std::to_string(s.entries.size()));
}

// Records may come in any order, since gallery and number pick the slot. That is why the search
// for slots without a record has to wait until the end.
void read_gallery(const fs::path& root, Issue& issue, std::vector<std::string>& errors) {
    std::vector<std::string> lines;
    if (!read_lines(root / "pictures" / "gallery.txt", lines, errors)) return;
    Source src{"pictures/gallery.txt", errors};
    std::map<std::string, int> names;
    for (const std::string& text : lines) {
        ++src.line;
        // Only a '#' in the first column makes a comment here; elsewhere it is part of a field,
        // unlike in the layout.
        if (blank(text) || text[0] == '#') continue;
        auto f = fields(text);
        long g = 0, n = 0;
        if (f.size() != 6 || !number(f[0], 1, 2, g) || !number(f[1], 1, 999, n)) {
            src.fail("a line is '<gallery>|<nn>|<name>|<description>|<artist>|<group>'");
            continue;
        }
        auto& list = issue.galleries[g - 1];
        // Keeps the index below within the list; number has already refused anything under 1.
        if (n > long(list.size())) {
            src.fail("gallery " + f[0] + " has no picture " + f[1] + " in the layout");
            continue;
        }
        Picture& p = list[std::size_t(n - 1)];
        if (!printable(text)) src.fail("a byte that is not printable ASCII");
        // A filled name marks a slot as taken, so this must run before the name is assigned.
        if (!p.name.empty()) src.fail("gallery " + f[0] + " picture " + f[1] + " is given twice");
        p.name = f[2], p.desc = f[3], p.artist = f[4], p.group = f[5];
        if (p.name.empty() ||
            p.name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") != std::string::npos)
            src.fail("the name '" + p.name +
                     "' is not capitals and digits (it names its .ans file)");
        // One map serves both galleries, so a name may not appear in either twice. A new key
        // starts at 0, which lets the first use pass.
        if (names[p.name]++) src.fail("the name " + p.name + " is used twice");
        auto width = [&](const std::string& what, const std::string& s, int most) {
            if (int(s.size()) > most)
                src.fail("the " + what + " '" + s + "' is longer than its " + std::to_string(most) +
                         " columns in the list");
        };
        width("name", p.name, kNameWidth);
        width("description", p.desc, kDescWidth);
        width("artist", p.artist, kArtistWidth);
        width("group", p.group, kGroupWidth);
    }
    src.line = int(lines.size());
    // An empty name means no record reached the slot, or one that came without a name.
    for (const auto& list : issue.galleries)
        for (const Picture& p : list)
            if (p.name.empty())
                src.fail("no record for gallery " + std::to_string(p.gallery) + " picture " +
                         std::to_string(p.order));
}

}  // namespace

// Compares the error count with its value at entry, so messages already in the caller's list do
// not stop the reading. After a clean layout, faults in the contents and gallery files are
// reported together.
Issue load(const fs::path& root, std::vector<std::string>& errors) {
    Issue issue;
    const std::size_t before = errors.size();
    read_layout(root, issue, errors);
    if (errors.size() != before) return issue;
    for (Section& s : issue.sections) read_contents(root, s, errors);
    read_gallery(root, issue, errors);
    return issue;
}

// Takes in figures only: texts may change without changing the result, and a picture's `bytes` is
// left out because it follows from the starts and sizes.
std::uint32_t checksum(const Issue& issue) {
    std::uint32_t h = 2166136261u;
    auto mix = [&](long v) {
        // Hashes the decimal digits, so the result does not depend on byte order or the width of
        // long. The blank after each number keeps 1, 23 apart from 12, 3. The unsigned product
        // wraps at 32 bits.
        for (char c : std::to_string(v) + ' ') h = (h ^ std::uint8_t(c)) * 16777619u;
    };
    // The order of the mix calls is part of the result; moving one changes the checksum even for
    // the same layout.
    mix(issue.article_block), mix(issue.picture_block), mix(issue.second_gallery);
    for (const Section& s : issue.sections)
        for (const Entry& e : s.entries) mix(e.start), mix(e.end), mix(e.lline), mix(e.gallery);
    for (const auto& list : issue.galleries)
        for (const Picture& p : list) mix(p.gallery), mix(p.start), mix(p.len);
    return h;
}

}  // namespace manifest
