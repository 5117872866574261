// A text screen as the VGA card shows it, in pixels: 9 pixels a character cell across, 16 lines
// down (8 in 80x50), so 80x25 and 80x50 are both 720x400. The browser page and the screenshots
// draw with this.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/present/frame.h"

namespace dos::pixel {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel (R, G, B, A), row by row
};

// Where the card's blink is in its cycle: blinking text (attribute bit 7) shows its foreground
// only while blink_on; the cursor shows only while cursor_on.
struct Phase {
    bool blink_on = true;
    bool cursor_on = true;
};

inline constexpr int kCellWidth = 9;

// Scan lines a cell: 8 for the 50-row screen, 16 for any other (25 rows, or a taller page).
constexpr int cell_height(int rows) { return rows == 50 ? 8 : 16; }

// The normal cursor's scan lines, as the card sets them at a mode change: 13-14 of 16, 6-7 of 8.
// The solid cursor fills the cell.
constexpr int cursor_first_line(int cell_h) { return cell_h == 16 ? 13 : 6; }
constexpr int cursor_last_line(int cell_h) { return cell_h == 16 ? 14 : 7; }

Image render(const present::Frame& frame, Phase phase = {});
void render_into(const present::Frame& frame, Phase phase, Image& out);  // reuses out's buffer
// With the cell height chosen (16 or 8) rather than taken from the row count, for pages of any
// height in either font.
void render_into(const present::Frame& frame, Phase phase, Image& out, int cell_h);

}  // namespace dos::pixel
