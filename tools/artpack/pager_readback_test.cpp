// Every article of the packed block opened with the reader's own ReadArticle and paged from
// its first page to its last: each page must show the text file's lines and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/headless.h"
#include "reader/contents.h"
#include "reader/mag.h"
#include "reader/mouse.h"

namespace {

namespace fs = std::filesystem;
using dos::headless::Session;

constexpr int kScanDown = 80;
// The page's twelve text lines stand on screen rows 10 to 21.
constexpr int kFirstTextRow = 10;

// open_article has the signature of a main and no parameter for an entry, so the test leaves the
// entry here before each run.
const vorn::Entry* opened = nullptr;

int open_article(int, char**) {
    vorn::mouseavail = 0;
    vorn::interface = 1;
    // The block file is its own last kArticleBlockSize bytes, as vorn.exe's tail is.
    vorn::ReadArticle(opened->start, opened->end, opened->lline, opened->title, opened->author,
                      ARTPACK_BLOCK);
    return 0;
}

std::vector<std::string> textlines(const char* dir, int number) {
    // Number 7 becomes "07", and with the dash added only names that begin "07-" match. No match
    // leaves the list empty, which the test reports as a missing file.
    char nn[12];  // room for any int, though entries number 1 to 99
    std::snprintf(nn, sizeof nn, "%02d", number);
    std::vector<std::string> lines;
    for (const auto& f : fs::directory_iterator(fs::path(ARTPACK_ARTICLES) / dir)) {
        const std::string name = f.path().filename().string();
        if (name.rfind(std::string(nn) + "-", 0) != 0 || f.path().extension() != ".txt") continue;
        std::ifstream in(f.path(), std::ios::binary);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    return lines;
}

std::string trimmed(std::string s) {
    // For a string of blanks the search gives npos, and npos + 1 is 0, so all of it goes.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

TEST(ArticlePager, ShowsEveryArticlesLinesOnEveryPage) {
    int articles = 0;
    for (const vorn::Section& section : vorn::contents) {
        for (int k = 0; k < section.count; ++k) {
            const vorn::Entry& e = section.entries[k];
            if (e.gallery != 0) continue;
            ++articles;
            SCOPED_TRACE(std::string(section.name) + " entry " + std::to_string(k + 1));
            const std::vector<std::string> lines = textlines(section.dir, k + 1);
            ASSERT_FALSE(lines.empty()) << "no text file";

            Session s({.mouse = false});
            int topline = 0;
            int faults = 0;
            // Each call compares the page on screen and then sends one key, so topline keeps step
            // with the reader.
            s.on_idle([&](Session& session) {
                for (int r = 0; r < 12 && faults < 5; ++r) {
                    const std::size_t line = static_cast<std::size_t>(topline + r);
                    // Rows past the end of a short article must be blank.
                    const std::string want = line < lines.size() ? trimmed(lines[line]) : "";
                    const std::string got = trimmed(session.text(kFirstTextRow + r));
                    if (got != want) {
                        ++faults;
                        ADD_FAILURE() << "top line " << topline << ", row " << line << ": \"" << got
                                      << "\" instead of \"" << want << "\"";
                    }
                }
                // After a fault the article is left at once, as the next pages would repeat the
                // same wrong rows.
                if (topline < e.lline && faults == 0) {
                    ++topline;
                    session.ext(kScanDown);
                } else {
                    // Escape ends the reading, and with it the run.
                    session.key(27);
                }
            });
            opened = &e;
            EXPECT_EQ(s.run(open_article, {}, "vorn.exe"), 0);
            EXPECT_EQ(topline, e.lline) << "paging stopped early";
            // The last page ends with the last line.
            if (e.lline > 0) {
                EXPECT_EQ(topline + 11, static_cast<int>(lines.size()) - 1);
            }
        }
    }
    // Without a fixed count, articles skipped by mistake would go unnoticed.
    EXPECT_EQ(articles, 69);
}

}  // namespace
