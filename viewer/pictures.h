// The viewer's two picture tables and the size of the picture block they index, generated at
// build time from issue/layout.txt and issue/pictures/gallery.txt.
#pragma once
#include <cstdint>

#include "viewer/pictures_layout.h"  // counts and block sizes, generated from the issue

namespace vornview {

struct FILES {
    char name[10];
    char desc[30];
    char artist[30];
    char group[20];
    std::int32_t start;  // from the beginning of the gallery's sub-block
    std::int16_t len;    // text lines
};

extern const FILES pic[kGallery1Count];
extern const FILES pic1[kGallery2Count];

}  // namespace vornview
