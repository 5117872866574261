// A 5x7 block font drawn in pixels, for the logos and captions of the pictures.
#pragma once
#include <functional>
#include <string_view>

#include "tools/picgen/canvas.h"

namespace picgen {

using Paint = std::function<int(int x, int py)>;  // the colour of a lit pixel at (x, py)

// Draws `s` with its top left at pixel (x, py), each font pixel `scale` pixels square, letters
// `gap` font pixels apart. Returns the width in pixels.
int draw_text(Canvas& c, int x, int py, std::string_view s, int scale, const Paint& paint,
              int gap = 1);
int text_width(std::string_view s, int scale, int gap = 1);

// Tall letters: each font pixel num/den pixels wide (3/2: one and a half) and 3 pixels high.
void draw_text_stretched(Canvas& c, int x, int py, std::string_view s, int num, int den,
                         const Paint& paint);

// As draw_text, with a drop shadow one pixel down and right.
int draw_text_shadow(Canvas& c, int x, int py, std::string_view s, int scale, const Paint& paint,
                     int shadow, int gap = 1);

}  // namespace picgen
