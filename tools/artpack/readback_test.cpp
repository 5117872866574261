// Every article of the issue read back from the packed block the way the reader loads it,
// through the DOS text stream, and compared with its text file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "reader/contents.h"
#include "reader/mag.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTableRows = 500;

struct Row {
    std::int32_t offset;
    std::string text;
};

// The reader's loading rules: a text stream opened "r" (no CR reaches us, Ctrl-Z ends the data),
// one seek from the end, rows of at most 80 characters with LF as NUL and bytes 79 and 80 set
// once a row is complete, the end test between rows, the row in progress lost at end of file.
struct Loaded {
    std::vector<Row> rows;
    std::int32_t counter = 0;  // where the reading stopped
};

Loaded load(const char* file, std::int32_t start, std::int32_t end) {
    Loaded loaded;
    std::vector<Row>& rows = loaded.rows;
    dos::FILE* f = dos::fopen(file, "r");
    if (f == nullptr) return loaded;
    dos::fseek(f, long{start} - vorn::kArticleBlockSize, SEEK_END);
    const long base = dos::ftell(f);  // CR bytes are passed unseen; the raw position counts them
    std::int32_t counter = start;
    char row[81];
    while (counter < end && rows.size() < std::size_t{kTableRows}) {
        const std::int32_t offset = counter;
        for (int col = 0; col < 80; ++col) {
            const int c = dos::fgetc(f);
            counter = static_cast<std::int32_t>(start + (dos::ftell(f) - base));
            row[col] = c == '\n' || c == EOF ? '\0' : static_cast<char>(c);
            if (row[col] == '\0') break;
        }
        if (dos::feof(f)) break;
        row[79] = static_cast<char>(255);
        row[80] = '\0';
        rows.push_back({offset, row});
    }
    dos::fclose(f);
    loaded.counter = counter;
    return loaded;
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The article file of entry `number` of a section folder: "<nn>-<slug>.txt".
fs::path textfile(const char* dir, int number) {
    char nn[4];
    std::snprintf(nn, sizeof nn, "%02d", number);
    for (const auto& f : fs::directory_iterator(fs::path(ARTPACK_ARTICLES) / dir)) {
        const std::string name = f.path().filename().string();
        if (name.rfind(std::string(nn) + "-", 0) == 0 && f.path().extension() == ".txt")
            return f.path();
    }
    return {};
}

std::vector<std::string> linesof(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool blank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

TEST(ArticleBlock, IsTheIssuesSizeAndHoldsOnlyPrintableTextInCrLfRows) {
    const std::string block = slurp(ARTPACK_BLOCK);
    ASSERT_EQ(block.size(), std::size_t(vorn::kArticleBlockSize));
    for (std::size_t i = 0; i < block.size(); ++i) {
        const auto c = static_cast<unsigned char>(block[i]);
        if (c == '\r') {
            ASSERT_TRUE(i + 1 < block.size() && block[i + 1] == '\n') << "lone CR at " << i;
        } else if (c == '\n') {
            ASSERT_TRUE(i > 0 && block[i - 1] == '\r') << "LF without CR at " << i;
        } else {
            ASSERT_TRUE(c >= 32 && c < 127) << "byte " << int(c) << " at " << i;
        }
    }
    EXPECT_EQ(block.substr(block.size() - 2), "\r\n");
}

TEST(ArticleBlock, EveryArticleReadsBackAsItsText) {
    struct Article {
        const vorn::Section* section;
        int number;
        const vorn::Entry* entry;
    };
    std::vector<Article> articles;
    for (const vorn::Section& section : vorn::contents)
        for (int k = 0; k < section.count; ++k)
            if (section.entries[k].gallery == 0)
                articles.push_back({&section, k + 1, &section.entries[k]});
    EXPECT_EQ(articles.size(), 69u);

    for (std::size_t a = 0; a < articles.size(); ++a) {
        const vorn::Entry& e = *articles[a].entry;
        const fs::path path = textfile(articles[a].section->dir, articles[a].number);
        SCOPED_TRACE(std::string(articles[a].section->name) + " entry " +
                     std::to_string(articles[a].number) + " (" + path.filename().string() + ")");
        ASSERT_FALSE(path.empty()) << "no text file";
        const std::vector<std::string> lines = linesof(slurp(path));
        // Its own bytes end where the next article begins.
        const std::int32_t next =
            a + 1 < articles.size() ? articles[a + 1].entry->start : vorn::kArticleBlockSize;

        const Loaded loaded = load(ARTPACK_BLOCK, e.start, e.end);
        const std::vector<Row>& rows = loaded.rows;
        const std::size_t shown = static_cast<std::size_t>(e.lline) + 12;
        if (e.lline > 0) {
            EXPECT_EQ(lines.size(), shown);
        } else {
            EXPECT_GE(lines.size(), 1u);
            EXPECT_LE(lines.size(), 12u);
        }
        ASSERT_LE(rows.size(), std::size_t{kTableRows});
        std::size_t own = 0;
        while (own < rows.size() && rows[own].offset < next) ++own;
        ASSERT_GE(own, lines.size()) << "rows read";
        if (e.end > next) {
            EXPECT_GE(own, shown) << "the next article shows on the last page";
        }
        EXPECT_EQ(own == rows.size() ? loaded.counter : rows[own].offset, next)
            << "its rows do not end where the next article begins";

        // Every row that topline 0 to lline shows: its own line, padded with blanks only.
        for (std::size_t i = 0; i < own; ++i) {
            const std::string& row = rows[i].text;
            if (i < lines.size()) {
                EXPECT_EQ(row.substr(0, lines[i].size()), lines[i]) << "row " << i;
                EXPECT_TRUE(blank(row.substr(std::min(row.size(), lines[i].size()))))
                    << "row " << i;
                EXPECT_LE(row.size(), 78u) << "row " << i;
            } else {
                EXPECT_TRUE(blank(row)) << "row " << i << " below the text: " << row;
            }
        }
        // The last page ends with the last line.
        if (e.lline > 0 && own >= shown) {
            EXPECT_EQ(rows[shown - 1].text.substr(0, lines.back().size()), lines.back());
        }
    }
}

}  // namespace
