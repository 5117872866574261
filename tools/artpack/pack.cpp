/*
 * Builds one block of exactly the size the issue asks for out of the article texts, each padded
 * with blanks to fill its slot to the byte. run loads the manifest, issuecontents reduces it to
 * what packing needs, and pack finds the files, checks the table of slots, and sends each text
 * through splitlines and fit. The joined block is then read back by readrows, row by row as the
 * reader does it, and verify compares the rows with the source lines. Errors are gathered rather
 * than stopping at the first, and a block is written only when there are none.
 */
#include "tools/artpack/pack.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <system_error>

namespace artpack {

namespace fs = std::filesystem;

namespace {

std::string bytename(unsigned char c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", c);
    std::string name = hex;
    if (c == 0) name += " (NUL)";
    if (c == 9) name += " (TAB)";
    if (c == 26) name += " (Ctrl-Z, which would end the article there)";
    return name;
}

// Only spaces count as blank; an empty text is blank as well.
bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// `row` is `line` followed by nothing but the blanks it was padded with.
bool holds(std::string_view row, std::string_view line) {
    // substr shortens itself when the row is shorter than the line, so the comparison fails then
    // and the second substr is not reached.
    return row.substr(0, line.size()) == line && row.size() >= line.size() &&
           blank(row.substr(line.size()));
}

}  // namespace

// Entries with a gallery are left out of the articles but stay in the count, which lets pack tell
// a text file for a gallery entry from one for an entry that does not exist.
std::vector<Section> issuecontents(const manifest::Issue& issue) {
    std::vector<Section> sections;
    for (const manifest::Section& s : issue.sections) {
        Section section{s.dir, int(s.entries.size()), {}};
        for (const manifest::Entry& e : s.entries)
            if (e.gallery == 0) section.articles.push_back({e.number, e.start, e.end, e.lline});
        sections.push_back(std::move(section));
    }
    return sections;
}

// Takes LF and CR LF as line ends and reports each other control or non-ASCII byte with its line
// and column. The result is true when this call added no error, whatever the list held before.
// Empty input gives no lines at all.
bool splitlines(std::string_view bytes, std::vector<std::string>& lines,
                std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    lines.clear();
    std::string line;
    bool open = false;  // a line has begun and has not ended yet
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const std::string where = "line " + std::to_string(lines.size() + 1) + " column " +
                                  std::to_string(line.size() + 1) + ": ";
        // A CR counts as part of a line end only when an LF follows directly; in CR CR LF the
        // first CR is an error and the second ends the line.
        if (c == '\n' || (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) {
            if (c == '\r') ++i;
            lines.push_back(std::move(line));
            line.clear();
            open = false;
            continue;
        }
        open = true;
        if (c == '\r') {
            errors.push_back(where + "a CR that does not end a line");
        } else if (c < 32 || c == 127) {
            errors.push_back(where + "control byte " + bytename(c));
        } else if (c > 127) {
            errors.push_back(where + "byte " + bytename(c) +
                             " is not ASCII (texts are plain 7-bit ASCII)");
        }
        // A rejected byte is kept in the line too, so the columns of later errors still match the
        // file.
        line.push_back(static_cast<char>(c));
    }
    // "a\nb" gives two lines, but "a\n" only one, because nothing was begun after its LF.
    if (open) lines.push_back(std::move(line));  // a last line without its LF still counts
    return errors.size() == before;
}

// Pads the lines to exactly slot.next - slot.start bytes in `out`. The checks of shape come first
// and are all reported together; the byte count is worked out only when they pass. On failure
// `out` is left as it was.
bool fit(const std::vector<std::string>& lines, const Slot& slot, std::string& out,
         std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    const long n = static_cast<long>(lines.size());
    const long size = long{slot.next} - slot.start;
    // With pages of 12 rows and a table of 500, the last top line can be 488 at most.
    if (slot.lline < 0 || slot.lline + kPageRows > kTableRows) {
        errors.push_back("last top line " + std::to_string(slot.lline) +
                         " is outside what the reader's 500 rows can page");
    } else if (slot.lline > 0 && n != slot.lline + kPageRows) {
        // The last page must end on the last line: a last top line of 20 needs 20 + 12 = 32 lines.
        errors.push_back(std::to_string(n) + " lines, but its last top line " +
                         std::to_string(slot.lline) + " needs exactly " +
                         std::to_string(slot.lline + kPageRows));
    } else if (slot.lline == 0 && (n < 1 || n > kPageRows)) {
        errors.push_back(std::to_string(n) +
                         " lines, but an article of one page (last top line 0) has 1 to 12");
    }
    for (long i = 0; i < n; ++i) {
        if (lines[i].size() > std::size_t{kMaxLine})
            errors.push_back("line " + std::to_string(i + 1) + " has " +
                             std::to_string(lines[i].size()) + " characters, at most 78 fit");
    }
    if (size <= 0) errors.push_back("its slot at " + std::to_string(slot.start) + " is empty");
    // The sums below count on at least one line and a slot of positive size.
    if (errors.size() != before) return false;

    // Each line costs two bytes more than its text, for the CR LF.
    long text = 0;
    for (const std::string& line : lines) text += static_cast<long>(line.size()) + 2;

    // Rows beyond the text hold what its own rows cannot. An article that reads on into the
    // next one's bytes also needs its own rows to reach past the last page.
    long extra = 0;
    // Affects one-page articles only, since a longer one already has exactly lline + 12 lines
    // here. Five lines get 7 blank rows, so that the next article's text does not show on the
    // page.
    if (slot.end > slot.next) extra = std::max(0L, long{slot.lline} + kPageRows - n);
    if (size > n * kMaxRowBytes)
        extra = std::max(extra, (size - n * kMaxRowBytes + kMaxRowBytes - 1) / kMaxRowBytes);
    // The blank rows take what full lines cannot hold, but at least a CR LF each. With 80 bytes to
    // a full row, 10 lines in a slot of 1000 leave 200 bytes, which need 3 rows. Five lines in a
    // slot of 300 with 7 blank rows set aside 14 bytes.
    const long extrabytes = extra == 0 ? 0 : std::max(size - n * kMaxRowBytes, 2 * extra);
    const long room = size - extrabytes;
    if (text > room) {
        std::string why = "takes " + std::to_string(text) + " bytes with CR LF ends, its slot " +
                          std::to_string(slot.start) + "-" + std::to_string(slot.next) + " holds " +
                          std::to_string(size);
        if (extrabytes > 0) why += " (less " + std::to_string(extrabytes) + " for blank rows)";
        errors.push_back("too many bytes for the slot: " + why + "; " +
                         std::to_string(text - room) + " over");
        return false;
    }

    // Trailing blanks, a few on every line rather than many on some.
    std::vector<long> pad(lines.size(), 0);
    // What is left is handed out in rounds, an equal share to each line that still has room. Ten
    // blanks over three short lines go 3, 3, 3 and then 1, making 4, 3 and 3.
    long left = room - text;
    while (left > 0) {
        long open = 0;
        for (long i = 0; i < n; ++i)
            if (static_cast<long>(lines[i].size()) + pad[i] < kMaxLine) ++open;
        if (open == 0) break;  // cannot happen: room never exceeds 78 a line
        // At least one, or a remainder smaller than the number of open lines would never be used
        // up.
        const long share = std::max(1L, left / open);
        for (long i = 0; i < n && left > 0; ++i) {
            // A full line gets 0 here, and no line grows past the width limit.
            const long give =
                std::min({share, left, kMaxLine - static_cast<long>(lines[i].size()) - pad[i]});
            pad[i] += give;
            left -= give;
        }
    }

    out.clear();
    out.reserve(static_cast<std::size_t>(size));
    for (long i = 0; i < n; ++i) {
        out += lines[i];
        out.append(static_cast<std::size_t>(pad[i]), ' ');
        out += "\r\n";
    }
    for (long r = 0; r < extra; ++r) {
        // The first rows take the remainder: 200 bytes in 3 rows become 67, 67 and 66, CR LF
        // included. As extrabytes is at least 2 * extra, bytes - 2 is never negative.
        const long bytes = extrabytes / extra + (r < extrabytes % extra ? 1 : 0);
        out.append(static_cast<std::size_t>(bytes - 2), ' ');
        out += "\r\n";
    }
    return true;
}

// Repeats the reader's way through the block: CRs are skipped, and a row ends at an LF or after 80
// characters. A row's offset is the position after the last byte taken by the row before it. A
// start outside the block gives no rows.
std::vector<Row> readrows(std::string_view block, std::int32_t start, std::int32_t end) {
    std::vector<Row> rows;
    if (start < 0 || static_cast<std::size_t>(start) > block.size()) return rows;
    std::size_t pos = static_cast<std::size_t>(start);
    std::int32_t counter = start;
    // The end is tested only between rows, so a row begun before it is read to its own end, even
    // past it.
    while (counter < end && rows.size() < std::size_t{kTableRows}) {
        Row row{counter, {}};
        for (int col = 0; col < 80; ++col) {
            while (pos < block.size() && block[pos] == '\r') ++pos;
            if (pos >= block.size() || block[pos] == 26) return rows;  // the row is lost
            const char c = block[pos++];
            // Set after each byte taken, so skipped CRs move the counter only once a byte follows
            // them.
            counter = static_cast<std::int32_t>(pos);
            if (c == '\n') break;
            row.text.push_back(c);
        }
        // The reader's byte 79 is 255 whatever the row held; only a short row keeps its NUL.
        if (row.text.size() >= 79) {
            row.text.resize(79);
            row.text.push_back('\xFF');
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Gives an empty string when the article reads back as written, otherwise the first difference. It
// needs the whole block, because a reader that goes past slot.next takes rows from the next
// article.
std::string verify(std::string_view block, const Slot& slot,
                   const std::vector<std::string>& lines) {
    const std::vector<Row> rows = readrows(block, slot.start, slot.end);
    // Rows up to the bottom of the last page: 12 for an article of one page, 32 with a last top
    // line of 20.
    const std::size_t shown = static_cast<std::size_t>(slot.lline) + kPageRows;
    for (std::size_t i = 0; i < shown; ++i) {
        // Rows below the text are expected blank: an article of five lines must show nothing on
        // rows 5 to 11.
        const std::string_view expected = i < lines.size() ? lines[i] : std::string_view{};
        const std::string row = "row " + std::to_string(i);
        // A row that was never read does no harm if it had nothing to show.
        if (i >= rows.size()) {
            if (!blank(expected)) return row + " is never read, though it shows its line";
            continue;
        }
        if (rows[i].offset >= slot.next)
            return row + " is read from the next article's bytes but shows on its last page";
        if (!holds(rows[i].text, expected))
            return row + " reads back as \"" + rows[i].text + "\", not its line \"" +
                   std::string(expected) + "\"";
    }
    // Rows below the last page are checked only while they begin within the article's own slot;
    // what follows belongs to the next article.
    for (std::size_t i = shown; i < rows.size() && rows[i].offset < slot.next; ++i)
        if (!blank(rows[i].text))
            return "row " + std::to_string(i) + " below its text is not blank";
    if (lines.size() > shown) return "its last line is not on its last page";
    return "";
}

// Pieces keep the order of the sections and of the articles in them, and that order is also the
// order of the bytes in the block. Callers must test errors and not the block, which is already
// filled when the reading back finds a fault.
Result pack(const fs::path& root, const std::vector<Section>& sections, std::int32_t blocksize) {
    Result result;
    struct Piece {
        std::string file;
        Slot slot;
        std::vector<std::string> lines;
        std::string bytes;
    };
    std::vector<Piece> pieces;

    for (const Section& section : sections) {
        const fs::path dir = root / section.dir;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            result.errors.push_back(dir.string() + ": missing section folder");
            continue;
        }
        // Entry files are "<nn>-<slug>.txt"; anything else (contents.txt) is not an article.
        std::map<int, std::vector<fs::path>> files;
        for (const fs::directory_entry& f : fs::directory_iterator(dir, ec)) {
            const std::string name = f.path().filename().string();
            // The shortest name that can pass has 8 characters, such as "01-a.txt", so the indexes
            // used here and below stay within the name.
            if (name.size() < 8 || name[2] != '-' || f.path().extension() != ".txt") continue;
            if (name[0] < '0' || name[0] > '9' || name[1] < '0' || name[1] > '9') continue;
            files[(name[0] - '0') * 10 + (name[1] - '0')].push_back(f.path());
        }
        if (ec) result.errors.push_back(dir.string() + ": cannot be listed: " + ec.message());

        for (auto& [number, paths] : files) {
            // A folder is listed in no fixed order; sorting makes the file chosen and the messages
            // the same on each run.
            std::sort(paths.begin(), paths.end());
            const bool article =
                std::any_of(section.articles.begin(), section.articles.end(),
                            [n = number](const Entry& e) { return e.number == n; });
            if (paths.size() > 1)
                result.errors.push_back(paths[1].string() + ": a second file for entry " +
                                        std::to_string(number) + " besides " +
                                        paths[0].filename().string());
            if (!article) {
                const std::string why = number >= 1 && number <= section.count
                                            ? "starts the viewer and has no text"
                                            : "is not in the section, which has " +
                                                  std::to_string(section.count) + " entries";
                result.errors.push_back(paths[0].string() + ": entry " + std::to_string(number) +
                                        " " + why);
            }
        }
        for (const Entry& e : section.articles) {
            Piece piece;
            // `next` is filled in later, since it depends on the article after this one, which may
            // be in another section.
            piece.slot = {e.start, 0, e.end, e.lline};
            const auto found = files.find(e.number);
            if (found == files.end()) {
                char nn[8];
                // No file was found, so the pattern, such as "03-*.txt", stands in as the name;
                // opening it fails below and the message shows what was looked for.
                std::snprintf(nn, sizeof nn, "%02d", e.number % 100);
                piece.file = (dir / (std::string(nn) + "-*.txt")).string();
            } else {
                piece.file = found->second.front().string();
            }
            pieces.push_back(std::move(piece));
        }
    }

    // Slots run from each start to the next; the table must tile the block in order.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Slot& slot = pieces[i].slot;
        // Starts of 0, 900 and 1500 in a block of 2000 give the slots 0-900, 900-1500 and
        // 1500-2000. For the last article the checks below leave just one possible end, the block
        // size itself.
        slot.next = i + 1 < pieces.size() ? pieces[i + 1].slot.start : blocksize;
        const std::string& file = pieces[i].file;
        if (i == 0 && slot.start != 0)
            result.errors.push_back(file + ": the first article starts at " +
                                    std::to_string(slot.start) + ", not at 0");
        if (slot.next <= slot.start)
            result.errors.push_back(file + ": its slot " + std::to_string(slot.start) + "-" +
                                    std::to_string(slot.next) +
                                    " is empty (the table is out of order)");
        if (slot.end < slot.next)
            result.errors.push_back(file + ": the reader stops at " + std::to_string(slot.end) +
                                    ", before its slot ends at " + std::to_string(slot.next));
        if (slot.end > blocksize)
            result.errors.push_back(file + ": the reader reads to " + std::to_string(slot.end) +
                                    ", past the block's " + std::to_string(blocksize) + " bytes");
    }

    for (Piece& piece : pieces) {
        // Binary mode keeps CR and Ctrl-Z as they are in the file, so splitlines can judge them.
        std::ifstream in(piece.file, std::ios::binary);
        if (!in) {
            result.errors.push_back(piece.file + ": missing article file");
            continue;
        }
        std::ostringstream content;
        content << in.rdbuf();
        std::vector<std::string> rules;
        // fit runs only on lines without bad bytes, so a text with both kinds of fault shows the
        // byte errors first.
        if (splitlines(content.str(), piece.lines, rules))
            fit(piece.lines, piece.slot, piece.bytes, rules);
        for (const std::string& rule : rules) result.errors.push_back(piece.file + ": " + rule);
    }
    // Past this point each piece fills its slot exactly, which is what puts every article at its
    // start once they are joined.
    if (!result.errors.empty()) return result;

    for (const Piece& piece : pieces) result.block += piece.bytes;
    if (result.block.size() != static_cast<std::size_t>(blocksize)) {
        result.errors.push_back("the articles make " + std::to_string(result.block.size()) +
                                " bytes, the block has " + std::to_string(blocksize));
        return result;
    }
    // Has to wait until all pieces are joined, since an article's rows may run on into the one
    // after it.
    for (const Piece& piece : pieces) {
        const std::string fault = verify(result.block, piece.slot, piece.lines);
        if (!fault.empty()) result.errors.push_back(piece.file + ": reads back wrong: " + fault);
    }
    return result;
}

// Returns 0 when the block is written, 1 for broken rules or failed writing, and 2 for a wrong
// number of arguments.
int run(int argc, const char* const* argv, std::ostream& err) {
    if (argc != 3) {
        err << "usage: artpack <issue folder> <block file>\n";
        return 2;
    }
    const fs::path root = argv[1], out = argv[2];
    std::error_code ec;
    Result result;
    const manifest::Issue issue = manifest::load(root, result.errors);
    // Puts the issue folder in front of the manifest's messages; those from pack already carry
    // full paths.
    for (std::string& e : result.errors) e = (root / e).string();
    if (result.errors.empty())
        result = pack(root / "articles", issuecontents(issue), issue.article_block);
    if (!result.errors.empty()) {
        for (const std::string& e : result.errors) err << "artpack: " << e << "\n";
        err << "artpack: " << result.errors.size() << " broken rule"
            << (result.errors.size() == 1 ? "" : "s") << "; no article block written\n";
        fs::remove(out, ec);  // a stale block must not ship
        return 1;
    }
    // A failure here is not reported on the spot; it shows when the temporary file cannot be
    // written.
    if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
    // Written beside the target and renamed at the end, so a write that fails halfway does not
    // leave a partial block under the final name.
    const fs::path temp = out.string() + ".part";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(result.block.data(), static_cast<std::streamsize>(result.block.size()));
        // Also catches a file that could not be opened, because the stream is then already in a
        // failed state. The enclosing braces close the file before it is renamed.
        if (!file.flush()) {
            err << "artpack: " << temp.string() << ": cannot be written\n";
            fs::remove(temp, ec);
            return 1;
        }
    }
    fs::rename(temp, out, ec);
    if (ec) {
        err << "artpack: " << out.string() << ": cannot be written: " << ec.message() << "\n";
        fs::remove(temp, ec);
        return 1;
    }
    return 0;
}

}  // namespace artpack
