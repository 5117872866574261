#include "reader/contents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tools/manifest/this_issue.h"

namespace {

using vorn::contents;

const manifest::Issue& issue() { return manifest::this_issue(); }

// The compiled table says what the issue's layout and contents files say, entry by entry.
TEST(Contents, IsTheIssuesTableOfContents) {
    ASSERT_EQ(issue().sections.size(), std::size_t(vorn::kSectionCount));
    EXPECT_EQ(vorn::kArticleBlockSize, issue().article_block);
    for (int s = 0; s < vorn::kSectionCount; ++s) {
        const manifest::Section& want = issue().sections[std::size_t(s)];
        EXPECT_EQ(contents[s].name, want.name);
        EXPECT_EQ(contents[s].dir, want.dir);
        ASSERT_EQ(contents[s].count, int(want.entries.size())) << want.dir;
        for (int k = 0; k < contents[s].count; ++k) {
            const vorn::Entry& e = contents[s].entries[k];
            const manifest::Entry& w = want.entries[std::size_t(k)];
            SCOPED_TRACE(want.dir + " entry " + std::to_string(k + 1));
            std::string label = std::string(std::size_t(want.indent), ' ') + w.name;
            label.resize(vorn::kLabelWidth, ' ');
            EXPECT_EQ(e.label, label);
            EXPECT_EQ(e.gallery, w.gallery);
            if (e.gallery) continue;
            EXPECT_EQ(e.start, w.start);
            EXPECT_EQ(e.end, w.end);
            EXPECT_EQ(e.lline, w.lline);
            EXPECT_EQ(e.title, w.title);
            EXPECT_EQ(e.author, w.author);
        }
    }
}

// Every entry's highlight spans columns 25 to 54: 30 columns, the name after its blanks.
TEST(Contents, LabelsAreThirtyColumnsAfterTheirLeadingBlanks) {
    for (const auto& section : contents)
        for (int k = 0; k < section.count; ++k) {
            const std::string label = section.entries[k].label;
            SCOPED_TRACE(section.name + std::string(" entry ") + std::to_string(k + 1));
            ASSERT_EQ(label.size(), std::size_t(vorn::kLabelWidth));
            EXPECT_GE(label.find_first_not_of(' '), 2u);
        }
}

// One entry starts each gallery.
TEST(Contents, EachGalleryHasOneEntry) {
    int seen[3] = {};
    for (const auto& section : contents)
        for (int k = 0; k < section.count; ++k) ++seen[section.entries[k].gallery];
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen[2], 1);
}

// The texts follow one another in menu order and fill the block: no article starts after the
// previous one ends (bytes no entry reads), the first starts at 0 and the last ends the block.
TEST(Contents, ArticlesLeaveNoGapInTheBlock) {
    const vorn::Entry* previous = nullptr;
    for (const auto& section : contents)
        for (int k = 0; k < section.count; ++k) {
            const vorn::Entry& e = section.entries[k];
            if (e.gallery != 0) continue;
            SCOPED_TRACE(section.name + std::string(" ") + std::to_string(k + 1));
            EXPECT_LT(e.start, e.end);
            EXPECT_GE(e.lline, 0);
            if (previous == nullptr) {
                EXPECT_EQ(e.start, 0);
            } else {
                EXPECT_LE(e.start, previous->end);
                EXPECT_GT(e.start, previous->start);
            }
            previous = &e;
        }
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->end, vorn::kArticleBlockSize);
}

}  // namespace
