/*
 * Finds a cell's one visible colour, testing the glyph before comparing its colours.
 */
#include "tools/picpack/cells.h"

namespace picpack {

int solid_color(const Cell& c) {
    if (c.ch == ' ' || c.ch == 0 || c.ch == 0xFF) return c.bg;
    if (c.ch == kFullBlock) return c.fg;
    if (c.fg == c.bg) return c.bg;
    return -1;
}

}  // namespace picpack
