// The block the build wrote, read and played as the viewer does.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dosio.h"
#include "tools/manifest/this_issue.h"
#include "tools/picpack/ans.h"
#include "tools/picpack/check.h"
#include "tools/picpack/play.h"
#include "viewer/pictures.h"

namespace {

const manifest::Issue& issue() { return manifest::this_issue(); }

// The pointers lead into the lists of issue() itself, gallery 1 first, and nothing is copied.
std::vector<const manifest::Picture*> all_records() {
    std::vector<const manifest::Picture*> r;
    for (const auto& list : issue().galleries)
        for (const auto& p : list) r.push_back(&p);
    return r;
}

// A file that cannot be opened reads as an empty string, so the tests that cut pictures out of the
// block assert its size first.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string block_bytes() {
    return read(VORN_PICTURE_BLOCK_PATH);
}

// The view points into `block`, so the caller must keep that string alive. It covers the picture's
// own bytes, without the two empty lines after them.
std::string_view picture_of(const std::string& block, const manifest::Picture& p) {
    long at = issue().gallery_offset(p.gallery) + p.start;
    return std::string_view(block).substr(std::size_t(at), std::size_t(p.bytes));
}

std::string label(const manifest::Picture& p) {
    return p.name + " (gallery " + std::to_string(p.gallery) + ")";
}

// The viewer's sizes are constants compiled into it, so they have to agree with both the manifest
// and the file on disk.
TEST(PictureBlock, HasTheSizeThePlaybackSeeksBy) {
    EXPECT_EQ(block_bytes().size(), std::size_t(vornview::kPictureBlockBytes));
    EXPECT_EQ(vornview::kPictureBlockBytes, issue().picture_block);
    EXPECT_EQ(vornview::kGallery2Bytes, issue().second_gallery);
}

// Seek from the end as playback does, take len lines of at most 79 characters: each read must be
// one whole line, and the two reads after them the two empty lines.
TEST(PictureBlock, EveryRecordReadsBackAsTheViewerReadsIt) {
    for (const manifest::Picture* rp : all_records()) {
        const manifest::Picture& r = *rp;
        // Orders count from 1 and the viewer's tables from 0, with one table for each gallery.
        const vornview::FILES& rec =
            r.gallery == 1 ? vornview::pic[r.order - 1] : vornview::pic1[r.order - 1];
        ASSERT_EQ(rec.start, r.start) << label(r);
        ASSERT_EQ(rec.len, r.len) << label(r);
        dos::FILE* f = dos::fopen(VORN_PICTURE_BLOCK_PATH, "r");
        ASSERT_NE(f, nullptr);
        // `start` counts from the beginning of the picture's gallery, and `back` is the distance
        // from there to the end of the block. With a second gallery of 304 bytes in a block of
        // 428, its first picture is sought at -304, which is byte 124.
        long back = r.gallery == 1 ? vornview::kPictureBlockBytes : vornview::kGallery2Bytes;
        ASSERT_EQ(dos::fseek(f, rec.start - back, SEEK_END), 0) << label(r);
        char buf[100];
        for (int i = 0; i < rec.len; ++i) {
            // A size of 80 leaves room for 79 characters and the closing null. A longer line would
            // come back without its newline and fail the next check.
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
        bool last = r.gallery == 2 && r.order == vornview::kGallery2Count;
        // Only the last picture of gallery 2 has nothing behind it, so one more read there must
        // meet the end of the file.
        if (last) {
            EXPECT_EQ(dos::fgets(buf, 80, f), nullptr)
                << "the block does not end after the last picture";
        }
        dos::fclose(f);
    }
}

TEST(PictureBlock, EveryPictureKeepsTheFittingRules) {
    std::string block = block_bytes();
    // With a shorter block, picture_of could start past its end, where substr throws.
    ASSERT_EQ(block.size(), std::size_t(vornview::kPictureBlockBytes));
    for (const manifest::Picture* r : all_records())
        EXPECT_EQ(picpack::check_picture(picture_of(block, *r), r->len), "") << label(*r);
}

// Played onto 80x25, 80x50 and a screen tall enough never to scroll, every picture finishes its
// sequences, ends at column 1 and shows exactly the art it was drawn from: the whole of it when it
// fits, its last rows when it scrolled.
TEST(PictureBlock, EveryPicturePlaysAsItsSourceShowsIt) {
    std::string block = block_bytes();
    ASSERT_EQ(block.size(), std::size_t(vornview::kPictureBlockBytes));
    for (const manifest::Picture* rp : all_records()) {
        const manifest::Picture& r = *rp;
        picpack::Cells art;
        std::string why;
        const std::string source = std::string(VORN_ISSUE_DIR) + "/pictures/" + r.name + ".ans";
        ASSERT_TRUE(picpack::read_ans(read(source), art, &why)) << label(r) << ": " << why;
        const int h = art.rows();
        // After the last line the cursor needs a row of its own, so h + 1 is the smallest screen
        // that shows h rows without scrolling.
        for (int rows : {25, 50, h + 1}) {
            picpack::Played p = picpack::play(picture_of(block, r), rows);
            EXPECT_FALSE(p.unfinished) << label(r);
            EXPECT_EQ(p.cursor_x, 0) << label(r);
            // Art of 40 rows on a screen of 25 shows 24 of them, beginning with art row 16, and
            // the cursor rests on the empty row 24. On 50 rows all 40 show and `first` is 0.
            const int shown = std::min(h, rows - 1), first = h - shown;
            EXPECT_EQ(p.cursor_y, shown) << label(r) << " on " << rows << " rows";
            // Stops after three wrong cells, so one shifted picture does not flood the log with up
            // to 80 failures a row.
            int wrong = 0;
            for (int y = 0; y < shown && wrong < 3; ++y)
                for (int x = 0; x < 80 && wrong < 3; ++x) {
                    if (first + y == h - 1 && x == 79)
                        continue;  // the last row leaves column 80 blank
                    const picpack::Cell& c = art.cell(x, first + y);
                    // The attribute holds the foreground in its low four bits and the background
                    // above them: 7 on 1 is 0x17. Comparing looks instead of bytes lets the
                    // encoder write a cell in another way that shows the same.
                    std::string want = picpack::look(c.ch, std::uint8_t(c.fg | c.bg << 4));
                    std::string got = picpack::look(p.ch(x, y), p.attr(x, y));
                    if (want != got) {
                        ++wrong;
                        ADD_FAILURE() << label(r) << " on " << rows << " rows, cell " << x + 1
                                      << "," << y + 1 << ": drawn " << want << ", shown " << got;
                    }
                }
            // Below the picture the screen stays black.
            for (int y = shown; y < rows; ++y)
                for (int x = 0; x < 80; ++x)
                    ASSERT_EQ(picpack::look(p.ch(x, y), p.attr(x, y)), "solid 0")
                        << label(r) << " row " << y + 1;
        }
    }
}

}  // namespace
