/*
 * Draws a frame of text cells into an RGBA image, as a VGA text mode would show it. The palette is
 * first converted to 8-bit colours and the cursor to a range of scan lines; then each cell is
 * drawn from its character and attribute, changed by pointer, blink and cursor. Blinking comes in
 * through the phase, so no clock is read here.
 */
#include "render.h"

#include <array>
#include <cstring>

#include "font.h"

namespace dos::pixel {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// These are the codes whose eighth column the VGA repeats in the ninth; 0xC4, the horizontal line,
// thus runs on without gaps.
bool is_line_drawing(std::uint8_t ch) { return ch >= 0xC0 && ch <= 0xDF; }

}  // namespace

void render_into(const present::Frame& frame, Phase phase, Image& out) {
    render_into(frame, phase, out, cell_height(frame.rows));
}

void render_into(const present::Frame& frame, Phase phase, Image& out, int cell_h) {
    const int cols = frame.cols > 0 ? frame.cols : 0;
    const int rows = frame.rows > 0 ? frame.rows : 0;
    const Font& font = cell_h == 8 ? font_8x8() : font_8x16();
    // Any height but 8 got the 16-line font, so the height is taken back from the font.
    cell_h = font.height;
    out.width = cols * kCellWidth;
    out.height = rows * cell_h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);  // every pixel is drawn below

    std::array<Rgba, 16> colour{};
    for (std::size_t i = 0; i < 16; ++i) {
        const present::Rgb6& c = frame.palette[i];
        colour[i] = {present::dac_to_8bit(c.r), present::dac_to_8bit(c.g),
                     present::dac_to_8bit(c.b), 255};
    }

    // Scan lines start at 0, so a range from -1 to -1 matches none and the cursor stays undrawn.
    int cursor_first = -1, cursor_last = -1;
    if (frame.cursor_visible && phase.cursor_on) {
        bool solid = frame.cursor_shape == 1;
        cursor_first = solid ? 0 : cursor_first_line(cell_h);
        cursor_last = solid ? cell_h - 1 : cursor_last_line(cell_h);
    }

    const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            std::uint8_t ch = 0, attr = 0x07;
            if (frame.cells) {
                const std::uint8_t* cell = frame.cells + (static_cast<std::size_t>(y) * cols + x) * 2;
                ch = cell[0];
                attr = cell[1];
            }
            if (x + 1 == frame.pointer_col && y + 1 == frame.pointer_row) {
                attr = present::pointer_attribute(attr);
            }
            const Rgba& fg = colour[attr & 15];
            // Three bits only: bit 7 of the attribute is blink here, not a bright background.
            const Rgba& bg = colour[(attr >> 4) & 7];
            const bool text_shown = !(attr & 0x80) || phase.blink_on;
            const bool cursor_here = x == frame.cursor_x && y == frame.cursor_y;
            std::uint8_t* line = out.rgba.data() + static_cast<std::size_t>(y) * cell_h * stride +
                                 static_cast<std::size_t>(x) * kCellWidth * 4;
            for (int l = 0; l < cell_h; ++l, line += stride) {
                unsigned bits = text_shown ? font.row(ch, l) : 0;
                // Bit 0 becomes the ninth column: the line-drawing characters carry their eighth
                // pixel over so that lines join; the others get the background.
                bits = bits << 1 | (is_line_drawing(ch) ? bits & 1 : 0);
                // Comes after the shift, so that the cursor covers the ninth column too and shows
                // even while blinking text is off.
                if (cursor_here && l >= cursor_first && l <= cursor_last) bits = 0x1FF;
                for (int px = 0; px < kCellWidth; ++px) {
                    // A font byte of 0x81 arrives as 0x102 for a letter and 0x103 for a
                    // line-drawing character, whose ninth column is then lit.
                    std::memcpy(line + px * 4, (bits & (0x100u >> px)) ? fg.data() : bg.data(), 4);
                }
            }
        }
    }
}

Image render(const present::Frame& frame, Phase phase) {
    Image image;
    render_into(frame, phase, image);
    return image;
}

}  // namespace dos::pixel
