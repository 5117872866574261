/*
 * Turns picture recipes into one block of text laid out to match the viewer's record tables. Each
 * recipe's slot gives a line count and a byte count; the recipe is drawn at various heights until
 * the result fits, checked, then appended with its separator. Records must come in table order,
 * since each start is compared with the block's size so far. A failure yields no block, and a
 * reason if the caller passed somewhere to put it.
 */
#include <algorithm>
#include <cstdio>

#include "tools/picgen/check.h"
#include "tools/picgen/gallery.h"
#include "viewer/pictures.h"

namespace picgen {

SlotInfo slot_of(int gallery, int index) {
    const vornview::FILES* table = gallery == 1 ? vornview::pic : vornview::pic1;
    const int count = gallery == 1 ? vornview::kGallery1Count : vornview::kGallery2Count;
    const long size = gallery == 1 ? vornview::kGallery1Bytes : vornview::kGallery2Bytes;
    long next = index + 1 < count ? long(table[index + 1].start) : size;
    // The 4 is the blank-line separator build_block appends after each picture: starts of 0 and
    // 1004 leave 1000 bytes of text.
    return {long(table[index].start), table[index].len, next - table[index].start - 4};
}

std::optional<Rendered> render(const Recipe& recipe, std::string* why) {
    SlotInfo slot = slot_of(recipe.gallery, recipe.index);
    std::string last;
    // Canvas and generator are made afresh from the same seed, so no attempt depends on the
    // heights tried before it.
    auto attempt = [&](int rows) -> std::optional<Rendered> {
        Canvas canvas(rows);
        Rng rng(recipe.seed);
        recipe.draw(canvas, rng);
        auto f = fit(canvas, slot.lines, slot.bytes, &last);
        if (!f) return std::nullopt;
        return Rendered{std::move(canvas), std::move(*f)};
    };
    // Down in coarse steps to the first canvas that fits, then halve the gap to the one above it
    // that did not: a taller canvas needs more lines and bytes, so this finds the tallest.
    const int step = std::max(1, (recipe.max_rows - recipe.min_rows) / 12);
    std::optional<Rendered> found;
    int rows = recipe.max_rows;
    // With 40 to 100 rows the step is 5: 100 and 95 fail, 90 fits, and the halving then tries 92.
    // The clamp makes sure min_rows itself is tried before giving up.
    for (;; rows = std::max(recipe.min_rows, rows - step)) {
        if ((found = attempt(rows))) break;
        if (rows == recipe.min_rows) break;
    }
    if (found) {
        int lo = rows, hi = std::min(recipe.max_rows + 1, rows + step);  // lo fits, hi does not
        if (rows == recipe.max_rows) hi = lo + 1;
        while (hi - lo > 1) {
            int mid = (lo + hi) / 2;
            if (auto taller = attempt(mid))
                lo = mid, found = std::move(taller);
            else
                hi = mid;
        }
        // A failure here ends the search; no other height is tried.
        std::string broken = check_picture(found->fit.text, slot.lines);
        if (!broken.empty()) {
            if (why) *why = "picture " + std::string(recipe.name) + ": " + broken;
            return std::nullopt;
        }
        return found;
    }
    if (why) {
        char buf[300];
        std::snprintf(
            buf, sizeof buf,
            "picture %s (gallery %d, record %d) does not fit its slot at %d to %d rows: %s",
            recipe.name, recipe.gallery, recipe.index, recipe.min_rows, recipe.max_rows,
            last.c_str());
        *why = buf;
    }
    return std::nullopt;
}

std::optional<std::string> build_block(std::string* why,
                                       const std::function<void(const std::string&)>& report) {
    std::string block;
    for (const Recipe& recipe : pictures()) {
        SlotInfo slot = slot_of(recipe.gallery, recipe.index);
        // Table starts count from the beginning of their own gallery, and gallery 2 follows
        // gallery 1 in the block.
        long sub_start = recipe.gallery == 1 ? 0 : vornview::kGallery1Bytes;
        // A text of the wrong length also shows up here, at the next picture, as an order error.
        if (long(block.size()) != sub_start + slot.start) {
            if (why) *why = std::string("picture ") + recipe.name + " is out of block order";
            return std::nullopt;
        }
        auto r = render(recipe, why);
        if (!r) return std::nullopt;
        block += r->fit.text;
        block += "\r\n\r\n";
        if (report) {
            char buf[200];
            std::snprintf(buf, sizeof buf,
                          "%-9s g%d #%-2d %3d rows %4d lines (%3d natural, %3d filler) width %2d, "
                          "%5ld of %5ld bytes padding",
                          recipe.name, recipe.gallery, recipe.index, r->canvas.rows(), slot.lines,
                          r->fit.natural_lines, r->fit.filler_lines, r->fit.width, r->fit.padding,
                          slot.bytes);
            report(buf);
        }
    }
    // Catches a wrong length in the last picture, or recipes missing from the end.
    if (long(block.size()) != vornview::kPictureBlockBytes) {
        if (why)
            *why = "the block came to " + std::to_string(block.size()) + " bytes, not " +
                   std::to_string(vornview::kPictureBlockBytes);
        return std::nullopt;
    }
    return block;
}

}  // namespace picgen
