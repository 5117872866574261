// The table of contents: the seven sections in main-menu order and their entries,
// generated at build time from issue/layout.txt and the sections' contents files.
#pragma once
#include <cstdint>

#include "reader/contents_layout.h"  // kArticleBlockSize, generated from the issue

namespace vorn {

struct Entry {
    const char* label;   // 30 characters: the name after two or three blanks, blank-filled
    std::int32_t start;  // article: its bytes [start, end) in the article block
    std::int32_t end;
    std::int16_t lline;  // article: the last top line when paging
    const char* title;   // article: shown in the header
    const char* author;
    int gallery;  // 1 or 2 for an entry that starts the viewer, 0 for an article
};

struct Section {
    const char* name;  // as in the main menu
    const char* dir;   // its texts under issue/articles/, one file per entry in entry order
    const Entry* entries;
    int count;
};

inline constexpr int kSectionCount = 7;
inline constexpr int kLabelWidth = 30;
extern const Section contents[kSectionCount];

}  // namespace vorn
