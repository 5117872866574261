// The article packer: the issue's article texts laid out at the offsets of the table of
// contents, every rule of the block checked on the way.
#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tools/manifest/manifest.h"

namespace artpack {

inline constexpr int kMaxLine = 78;      // characters a text line may have
inline constexpr int kMaxRowBytes = 80;  // block bytes one row can take: 78 and CR LF
inline constexpr int kPageRows = 12;     // text rows of one page
inline constexpr int kTableRows = 500;   // the reader's line table

// The bytes an article owns, and how the reader reads and pages it.
struct Slot {
    std::int32_t start = 0;  // its first byte in the block
    std::int32_t next = 0;   // the next article's start (the block's size for the last one)
    std::int32_t end = 0;    // where the reader stops reading: next, or beyond it
    int lline = 0;           // the last top line
};

// One article entry of a section: its entry number (the nn of its file) and its slot.
struct Entry {
    int number = 0;
    std::int32_t start = 0;
    std::int32_t end = 0;
    int lline = 0;
};

struct Section {
    std::string dir;  // under the articles folder
    int count = 0;    // entries of the section, gallery entries included
    std::vector<Entry> articles;
};

// The issue's table of contents in the packer's terms.
std::vector<Section> issuecontents(const manifest::Issue& issue);

// The lines of an article file. False, with a message per broken rule added to `errors`,
// when a byte is not printable ASCII or a line end.
bool splitlines(std::string_view bytes, std::vector<std::string>& lines,
                std::vector<std::string>& errors);

// The rows of `lines` laid out to fill the slot exactly, CR LF ends, padded with blanks
// where nothing shows. False, with a message per broken rule, when the text does not fit.
bool fit(const std::vector<std::string>& lines, const Slot& slot, std::string& out,
         std::vector<std::string>& errors);

// One row as the reader keeps it, with where it began in the block.
struct Row {
    std::int32_t offset = 0;
    std::string text;  // up to the reader's NUL
};

// The reader's loading of [start, end) from an in-memory block: CR dropped, Ctrl-Z or the
// block's end end the data (the row in progress is lost), 80 characters a row at most, the
// end test between rows, at most 500 rows.
std::vector<Row> readrows(std::string_view block, std::int32_t start, std::int32_t end);

// Checks that a packed article reads back as its text: every row that paging can show is
// its own line or blank, the last shown row is its last line, rows read from the next
// article's bytes lie beyond the shown ones. Returns the first fault, or "".
std::string verify(std::string_view block, const Slot& slot, const std::vector<std::string>& lines);

struct Result {
    std::string block;                // blocksize bytes, when errors is empty
    std::vector<std::string> errors;  // "<file>: <rule>" for every broken rule
};

// Packs every article of `sections` found under `root` into a block of `blocksize` bytes.
Result pack(const std::filesystem::path& root, const std::vector<Section>& sections,
            std::int32_t blocksize);

// The command line: artpack <issue folder> <block file>. 0 when the block is written.
int run(int argc, const char* const* argv, std::ostream& err);

}  // namespace artpack
