// The block the build wrote, read and played as the viewer does.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dosio.h"
#include "tools/picgen/check.h"
#include "tools/picgen/gallery.h"
#include "tools/picgen/play.h"
#include "viewer/pictures.h"

namespace {

using picgen::SlotInfo;

// Names one table entry: gallery 1 or 2, and the index inside that gallery, from 0.
struct Record {
    int gallery;
    int index;
};

// Gallery 1 comes first, as it does in the block.
std::vector<Record> all_records() {
    std::vector<Record> r;
    for (int i = 0; i < vornview::kGallery1Count; ++i) r.push_back({1, i});
    for (int i = 0; i < vornview::kGallery2Count; ++i) r.push_back({2, i});
    return r;
}

const vornview::FILES& record(const Record& r) {
    return r.gallery == 1 ? vornview::pic[r.index] : vornview::pic1[r.index];
}

// Binary mode keeps the stored line ends, so offsets count real bytes. A file that cannot be
// opened gives an empty string, which the size checks in the tests then report.
std::string block_bytes() {
    std::ifstream in(VORN_PICTURE_BLOCK_PATH, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The slot's start counts from its own gallery, so gallery 2 is shifted by the size of gallery 1.
// The view points into `block`, which must outlive it. substr throws when the offset is past the
// end, hence the size assertion before the callers' loops.
std::string_view picture_of(const std::string& block, const Record& r) {
    SlotInfo s = picgen::slot_of(r.gallery, r.index);
    long at = (r.gallery == 1 ? 0 : vornview::kGallery1Bytes) + s.start;
    return std::string_view(block).substr(std::size_t(at), std::size_t(s.bytes));
}

std::string label(const Record& r) {
    return std::string(record(r).name) + " (gallery " + std::to_string(r.gallery) + ")";
}

// Seeks count back from the end of the file by these constants, so a single missing byte would
// shift the pictures. The literal pins the point where gallery 2 begins.
TEST(PictureBlock, HasTheSizeThePlaybackSeeksBy) {
    EXPECT_EQ(block_bytes().size(), std::size_t(vornview::kPictureBlockBytes));
    EXPECT_EQ(vornview::kGallery1Bytes, 73869);
}

// Seek from the end as playback does, take len lines of at most 79 characters: each read must be
// one whole line, and the two reads after them the two empty lines.
TEST(PictureBlock, EveryRecordReadsBackAsTheViewerReadsIt) {
    for (const Record& r : all_records()) {
        const vornview::FILES& rec = record(r);
        dos::FILE* f = dos::fopen(VORN_PICTURE_BLOCK_PATH, "r");
        ASSERT_NE(f, nullptr);
        // Gallery 1 starts a whole block before the end, gallery 2 only its own size before it; a
        // record with start 0 lands exactly on its gallery's first byte.
        long back = r.gallery == 1 ? vornview::kPictureBlockBytes : vornview::kGallery2Bytes;
        ASSERT_EQ(dos::fseek(f, rec.start - back, SEEK_END), 0) << label(r);
        char buf[100];
        for (int i = 0; i < rec.len; ++i) {
            // A limit of 80 includes the terminator, so a longer line comes back without its
            // newline and fails the next check.
            ASSERT_NE(dos::fgets(buf, 80, f), nullptr) << label(r) << " line " << i;
            std::size_t n = std::strlen(buf);
            ASSERT_TRUE(n >= 1 && buf[n - 1] == '\n')
                << label(r) << " line " << i << " is not one whole line";
            if (i == 0) {
                EXPECT_EQ(std::string(buf, 3), " \x1b[") << label(r);
            }
        }
        for (int blank = 0; blank < 2; ++blank) {
            ASSERT_NE(dos::fgets(buf, 80, f), nullptr) << label(r);
            EXPECT_STREQ(buf, "\n") << label(r) << " is not followed by its two empty lines";
        }
        // Only the last record of gallery 2 is followed by the end of the file; after another
        // record the read would return the next picture's first line.
        bool last = r.gallery == 2 && r.index == vornview::kGallery2Count - 1;
        if (last) {
            EXPECT_EQ(dos::fgets(buf, 80, f), nullptr)
                << "the block does not end after the last picture";
        }
        dos::fclose(f);
    }
}

// An empty answer from check_picture counts as a pass; other text is shown by the failed
// comparison.
TEST(PictureBlock, EveryPictureKeepsTheFittingRules) {
    std::string block = block_bytes();
    ASSERT_EQ(block.size(), std::size_t(vornview::kPictureBlockBytes));
    for (const Record& r : all_records())
        EXPECT_EQ(picgen::check_picture(picture_of(block, r), record(r).len), "") << label(r);
}

// The limits count characters without the terminator. A name may fill all 8 but must not be empty;
// the other texts may be.
TEST(PictureBlock, TableTextsFitTheirListColumns) {
    for (const Record& r : all_records()) {
        const vornview::FILES& rec = record(r);
        EXPECT_LE(std::strlen(rec.name), 8u) << label(r);
        EXPECT_LE(std::strlen(rec.desc), 22u) << label(r);
        EXPECT_LE(std::strlen(rec.artist), 17u) << label(r);
        EXPECT_LE(std::strlen(rec.group), 9u) << label(r);
        EXPECT_GT(std::strlen(rec.name), 0u) << label(r);
    }
}

// Played onto 80x25, 80x50 and a screen tall enough never to scroll, every picture finishes its
// sequences, ends at column 1 and shows exactly the art it was drawn from: the whole of it when it
// fits, its last rows when it scrolled.
TEST(PictureBlock, EveryPicturePlaysAsDrawn) {
    std::string block = block_bytes();
    ASSERT_EQ(block.size(), std::size_t(vornview::kPictureBlockBytes));
    const auto& recipes = picgen::pictures();
    for (std::size_t k = 0; k < recipes.size(); ++k) {
        const Record r{recipes[k].gallery, recipes[k].index};
        std::string why;
        auto art = picgen::render(recipes[k], &why);
        ASSERT_TRUE(art) << why;
        // The stored bytes must equal a fresh rendering before cells are compared, or the loops
        // below would hold the block against a different drawing.
        ASSERT_EQ(art->fit.text, std::string(picture_of(block, r)))
            << label(r) << ": block is not what picgen draws";
        const int h = art->canvas.rows();
        for (int rows : {25, 50, h + 1}) {
            picgen::Played p = picgen::play(picture_of(block, r), rows);
            EXPECT_FALSE(p.unfinished) << label(r);
            EXPECT_EQ(p.cursor_x, 0) << label(r);
            // The last line end leaves the cursor on a row of its own, so at most rows - 1 picture
            // rows are visible: 40 rows on a 25-row screen show 24, starting at first = 16.
            const int shown = std::min(h, rows - 1), first = h - shown;
            EXPECT_EQ(p.cursor_y, shown) << label(r) << " on " << rows << " rows";
            // Counting stops at three wrong cells, so one shifted row does not flood the log; the
            // count restarts for each screen height.
            int wrong = 0;
            for (int y = 0; y < shown && wrong < 3; ++y)
                for (int x = 0; x < 80 && wrong < 3; ++x) {
                    if (first + y == h - 1 && x == 79)
                        continue;  // the last row leaves column 80 blank
                    picgen::Cell c = art->canvas.cell(x, first + y);
                    // The attribute has the colour in its low four bits and the background above:
                    // 14 on 1 is 0x1E. Both sides go through look, so cells are compared by what
                    // they show.
                    std::string want = picgen::look(c.ch, std::uint8_t(c.fg | c.bg << 4));
                    std::string got = picgen::look(p.ch(x, y), p.attr(x, y));
                    if (want != got) {
                        ++wrong;
                        ADD_FAILURE() << label(r) << " on " << rows << " rows, cell " << x + 1
                                      << "," << y + 1 << ": drawn " << want << ", shown " << got;
                    }
                }
            // Below the picture the screen stays black.
            for (int y = shown; y < rows; ++y)
                for (int x = 0; x < 80; ++x)
                    ASSERT_EQ(picgen::look(p.ch(x, y), p.attr(x, y)), "solid 0")
                        << label(r) << " row " << y + 1;
        }
    }
}

}  // namespace
