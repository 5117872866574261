// Images to and from PNG files, through libpng.
#pragma once
#include <string>

#include "render.h"

namespace dos::pixel {

// Writes the image; an opaque image of at most 256 colours (every text screen) as a palette
// image, which is a fraction of the size. The same pixels make the same file. On failure returns
// false with the reason in *error; a file already there is kept.
bool write_png(const Image& image, const std::string& path, std::string* error = nullptr);

// Reads any PNG into 8-bit RGBA.
bool read_png(const std::string& path, Image& out, std::string* error = nullptr);

}  // namespace dos::pixel
