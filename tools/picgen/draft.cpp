#include <algorithm>
#include <cstdio>

#include "tools/picgen/gallery.h"

namespace picgen {

std::optional<Rendered> render(const Recipe& recipe, int lines, long bytes, std::string* why) {
    std::string last;
    auto attempt = [&](int rows) -> std::optional<Rendered> {
        Canvas canvas(rows);
        Rng rng(recipe.seed);
        recipe.draw(canvas, rng);
        auto f = picpack::fit(canvas.cells(), lines, bytes, &last);
        if (!f) return std::nullopt;
        return Rendered{std::move(canvas), std::move(*f)};
    };
    // Down in coarse steps to the first canvas that fits, then halve the gap to the one above it
    // that did not: a taller canvas needs more lines and bytes, so this finds the tallest.
    const int step = std::max(1, (recipe.max_rows - recipe.min_rows) / 12);
    std::optional<Rendered> found;
    int rows = recipe.max_rows;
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
        return found;
    }
    if (why) {
        char buf[300];
        std::snprintf(buf, sizeof buf, "%s does not fit its slot at %d to %d rows: %s", recipe.name,
                      recipe.min_rows, recipe.max_rows, last.c_str());
        *why = buf;
    }
    return std::nullopt;
}

}  // namespace picgen
