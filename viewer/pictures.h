// The viewer's two picture tables and the size of the picture block they index.
#pragma once
#include <cstdint>

namespace vornview {

struct FILES {
    char name[10];
    char desc[30];
    char artist[30];
    char group[20];
    std::int32_t start;  // from the beginning of the gallery's sub-block
    std::int16_t len;    // text lines
};

inline constexpr int kGallery1Count = 19;
inline constexpr int kGallery2Count = 11;

// The block is appended to vornview.exe: gallery 1's sub-block, then gallery 2's, which ends at
// the end of the file. Playback seeks back from the end by these distances.
inline constexpr long kPictureBlockBytes = 366979;
inline constexpr long kGallery2Bytes = 293110;
inline constexpr long kGallery1Bytes = kPictureBlockBytes - kGallery2Bytes;  // 73869

extern const FILES pic[kGallery1Count];
extern const FILES pic1[kGallery2Count];

}  // namespace vornview
