#include "reader/contents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vorn::contents;

TEST(Contents, SectionsInMainMenuOrderWithTheirEntryCounts) {
    const char* names[] = {"Vorn Stuff", "Articles", "Reviews", "Interviews",
                           "Captures",   "Lit.",     "Stories"};
    const int counts[] = {9, 14, 15, 5, 8, 15, 5};
    for (int s = 0; s < vorn::kSectionCount; ++s) {
        EXPECT_STREQ(contents[s].name, names[s]);
        EXPECT_EQ(contents[s].count, counts[s]) << names[s];
    }
}

TEST(Contents, LabelsAreThirtyColumnsAfterTheirLeadingBlanks) {
    for (const auto& section : contents) {
        const std::size_t lead = std::strcmp(section.name, "Reviews") == 0 ? 2 : 3;
        for (int k = 0; k < section.count; ++k) {
            const std::string label = section.entries[k].label;
            SCOPED_TRACE(section.name + std::string(" entry ") + std::to_string(k + 1));
            ASSERT_EQ(label.size(), std::size_t(vorn::kLabelWidth));
            EXPECT_EQ(label.find_first_not_of(' '), lead);
        }
    }
}

TEST(Contents, OnlyTheTwoGalleryEntriesStartTheViewer) {
    for (int s = 0; s < vorn::kSectionCount; ++s)
        for (int k = 0; k < contents[s].count; ++k) {
            int expected = 0;
            if (s == 0 && k == 8) expected = 1;
            if (s == 2 && k == 7) expected = 2;
            EXPECT_EQ(contents[s].entries[k].gallery, expected) << s << " " << k;
        }
}

// Each article ends where the next begins, except the two overlaps the issue was made with.
TEST(Contents, ArticlesTileTheBlockExceptTheTwoKnownOverlaps) {
    const vorn::Entry* previous = nullptr;
    std::string where;
    for (const auto& section : contents)
        for (int k = 0; k < section.count; ++k) {
            const vorn::Entry& e = section.entries[k];
            if (e.gallery != 0) continue;
            const std::string here = section.name + std::string(" ") + std::to_string(k + 1);
            EXPECT_LT(e.start, e.end) << here;
            EXPECT_GE(e.lline, 0) << here;
            EXPECT_NE(std::strlen(e.title), 0u) << here;
            EXPECT_NE(std::strlen(e.author), 0u) << here;
            if (previous == nullptr) {
                EXPECT_EQ(e.start, 0);
            } else if (here == "Articles 4") {
                EXPECT_EQ(previous->end, 31975);
                EXPECT_EQ(e.start, 31075);
            } else if (here == "Interviews 1") {
                EXPECT_EQ(previous->end, 140409);
                EXPECT_EQ(e.start, 140408);
            } else {
                EXPECT_EQ(e.start, previous->end) << here << " after " << where;
            }
            previous = &e;
            where = here;
        }
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->end, 225611);
}

TEST(Contents, SectionRangesInTheBlock) {
    struct Range {
        std::int32_t first, last;
    };
    const Range ranges[] = {{0, 22659},       {22659, 78395},   {78395, 140409}, {140408, 163657},
                            {163657, 198644}, {198644, 211956}, {211956, 225611}};
    for (int s = 0; s < vorn::kSectionCount; ++s) {
        EXPECT_EQ(contents[s].entries[0].start, ranges[s].first) << contents[s].name;
        int last = contents[s].count - 1;
        while (contents[s].entries[last].gallery != 0) --last;
        EXPECT_EQ(contents[s].entries[last].end, ranges[s].last) << contents[s].name;
    }
}

TEST(Contents, SomeEntriesAsTheIssueGivesThem) {
    struct Expect {
        int section, entry;
        std::int32_t start, end;
        int lline;
    };
    const Expect rows[] = {
        {0, 1, 0, 1213, 13},         {1, 4, 31075, 33014, 15},     {1, 13, 65391, 75024, 134},
        {2, 9, 115451, 116504, 1},   {2, 15, 133377, 140409, 108}, {4, 1, 163657, 164496, 0},
        {4, 5, 174790, 184139, 302}, {5, 15, 211325, 211956, 13},  {6, 4, 216907, 223931, 68}};
    for (const auto& r : rows) {
        const vorn::Entry& e = contents[r.section].entries[r.entry - 1];
        EXPECT_EQ(e.start, r.start);
        EXPECT_EQ(e.end, r.end);
        EXPECT_EQ(e.lline, r.lline);
    }
}

// The writers keep their names, titles and handles in issue/articles/<dir>/contents.txt as
// "<nn>|<menu name>|<title>|<author>"; the compiled table must say the same.
TEST(Contents, AgreesWithTheWritersContentsFiles) {
    for (const auto& section : contents) {
        const std::string path =
            std::string(VORN_ARTICLES_DIR) + "/" + section.dir + "/contents.txt";
        std::ifstream in(path);
        ASSERT_TRUE(in) << path;
        std::vector<std::vector<std::string>> lines;
        for (std::string line; std::getline(in, line);) {
            if (line.find_first_not_of(" \r") == std::string::npos) continue;
            std::vector<std::string> fields;
            std::stringstream split(line);
            for (std::string f; std::getline(split, f, '|');) fields.push_back(f);
            while (fields.size() < 4) fields.emplace_back();
            lines.push_back(fields);
        }
        ASSERT_EQ(int(lines.size()), section.count) << path;
        const std::string lead = std::strcmp(section.name, "Reviews") == 0 ? "  " : "   ";
        for (int k = 0; k < section.count; ++k) {
            const auto& f = lines[std::size_t(k)];
            const vorn::Entry& e = section.entries[k];
            SCOPED_TRACE(path + " line " + std::to_string(k + 1));
            EXPECT_EQ(std::stoi(f[0]), k + 1);
            std::string label = lead + f[1];
            label.resize(vorn::kLabelWidth, ' ');
            EXPECT_EQ(e.label, label);
            if (e.gallery != 0) {
                EXPECT_EQ(f[2], "GALLERY");
            } else {
                EXPECT_EQ(e.title, f[2]);
                EXPECT_EQ(e.author, f[3]);
            }
        }
    }
}

}  // namespace
