// The issue as its folder holds it: the layout the programs are built with (issue/layout.txt),
// the writers' contents files and the gallery records, read with one message per fault.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace manifest {

// A section entry: an article, or (gallery 1 or 2) the one that starts the viewer.
struct Entry {
    int number = 0;  // from 1, as the entry's text file and contents line are numbered
    std::int32_t start = 0, end = 0;
    int lline = 0;
    int gallery = 0;
    std::string name, title, author;  // from the contents file
};

struct Section {
    std::string dir;   // under issue/articles/
    std::string name;  // as the main menu shows it
    int indent = 3;    // blanks before each entry's name in its 30-column label
    std::vector<Entry> entries;
};

struct Picture {
    int gallery = 1;
    int order = 0;           // from 1, its place in the gallery's list and sub-block
    std::int32_t start = 0;  // from the start of the gallery's sub-block
    int len = 0;             // lines
    long bytes = 0;          // of the picture, without the two empty lines that follow it
    std::string name, desc, artist, group;
};

struct Issue {
    std::int32_t article_block = 0;
    long picture_block = 0;
    long second_gallery = 0;  // the second sub-block, at the end of the picture block
    std::vector<Section> sections;
    std::vector<Picture> galleries[2];

    long gallery_bytes(int gallery) const {
        return gallery == 1 ? picture_block - second_gallery : second_gallery;
    }
    long gallery_offset(int gallery) const { return gallery == 1 ? 0 : gallery_bytes(1); }
};

inline constexpr int kLabelWidth = 30;
inline constexpr int kSectionCount = 7;  // the main menu's sections
inline constexpr int kMaxEntries = 18;   // rows 5 to 22 of the section box
// What the viewer's list columns show of a record.
inline constexpr int kNameWidth = 8, kDescWidth = 22, kArtistWidth = 17, kGroupWidth = 9;

// Reads issue/layout.txt, issue/articles/*/contents.txt and issue/pictures/gallery.txt under
// `root`. Every fault is added to `errors` as "<file>:<line>: <what>"; the Issue is whole only
// when none was.
Issue load(const std::filesystem::path& root, std::vector<std::string>& errors);

// FNV-1a over the figures of the layout: block sizes, every entry's start, end, lline and
// gallery, every picture's start and len. A slip in any of them changes it.
std::uint32_t checksum(const Issue& issue);

}  // namespace manifest
