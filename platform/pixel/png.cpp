/*
 * Saves an Image as a PNG file and loads one back, with libpng doing the coding. Writing first
 * tries to index the pixels by colour, and whether that yields a palette decides the file's colour
 * type. Reading has libpng convert what it finds to four bytes a pixel, straight into the Image.
 * An error inside libpng jumps back into write_file or read_file, which frees libpng's structs;
 * the public functions own the FILE and turn the kept message into the caller's error text.
 */
#include "png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace dos::pixel {
namespace {

// Returns false so that a caller can report and leave in one statement; with a null error the
// message is dropped.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// libpng reports errors by longjmp; the message is kept here for the caller.
struct ErrorSink {
    std::string message;
};

void on_png_error(png_structp png, png_const_charp message) {
    if (auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png))) sink->message = message;
    // libpng requires that an error handler does not return, so control jumps back to the setjmp
    // of write_file or read_file.
    png_longjmp(png, 1);
}

// With this empty handler in place, libpng does not print its warnings to stderr.
void on_png_warning(png_structp, png_const_charp) {}

std::uint32_t pixel_at(const Image& image, std::size_t i) {
    const std::uint8_t* p = image.rgba.data() + i * 4;
    // Red lands in the top byte and alpha in the lowest: 1, 2, 3, 255 becomes 0x010203FF.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The palette in order of first appearance, or empty when the image does not fit one.
std::vector<std::uint32_t> palette_of(const Image& image, std::vector<std::uint8_t>& indices) {
    std::vector<std::uint32_t> palette;
    std::map<std::uint32_t, std::uint8_t> index_of;
    const std::size_t n = static_cast<std::size_t>(image.width) * image.height;
    indices.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t c = pixel_at(image, i);
        // The palette is written without alpha, so a single pixel that is not fully opaque rules
        // it out.
        if ((c & 0xFF) != 0xFF) return {};
        auto [it, added] = index_of.try_emplace(c, static_cast<std::uint8_t>(palette.size()));
        if (added) {
            // A 257th colour does not fit a byte index; the wrapped 0 just stored for it goes away
            // with the map.
            if (palette.size() == 256) return {};
            palette.push_back(c);
        }
        indices[i] = it->second;
    }
    return palette;
}

// Everything libpng touches between setjmp and longjmp lives in here, so that no local with a
// destructor is skipped by the jump.
bool write_file(std::FILE* file, const Image& image, const std::vector<std::uint32_t>& palette,
                const std::vector<std::uint8_t>& indices, ErrorSink& sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, on_png_error, on_png_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Both are sized before setjmp, so a longjmp skips no destructor of theirs and the ordinary
    // return frees them.
    std::vector<png_color> colours(palette.size());
    std::vector<png_const_bytep> rows(static_cast<std::size_t>(image.height));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    // write_png lets no image without pixels through, so an empty palette here means RGBA.
    const bool indexed = !palette.empty();
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        for (std::size_t i = 0; i < palette.size(); ++i) {
            colours[i] = {static_cast<png_byte>(palette[i] >> 24),
                          static_cast<png_byte>(palette[i] >> 16),
                          static_cast<png_byte>(palette[i] >> 8)};
        }
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    }
    for (int y = 0; y < image.height; ++y) {
        rows[static_cast<std::size_t>(y)] =
            indexed ? indices.data() + static_cast<std::size_t>(y) * image.width
                    : image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4;
    }
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool read_file(std::FILE* file, Image& out, ErrorSink& sink) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, on_png_error, on_png_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    // Together these steps bring each kind of PNG to four 8-bit channels. Expanding turns palettes
    // into RGB, small greys into 8 bits and transparency entries into alpha; the filler adds 255
    // only where there is no alpha. The row pointers set up below count on four bytes a pixel.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Has to come before png_read_update_info; png_read_image then makes the passes an interlaced
    // file needs.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    rows.resize(static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        rows[static_cast<std::size_t>(y)] = out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4;
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool write_png(const Image& image, const std::string& path, std::string* error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return fail(error, path + ": the image is empty or its pixels do not match its size");
    }
    std::vector<std::uint8_t> indices;
    std::vector<std::uint32_t> palette = palette_of(image, indices);
    // Written beside the target and renamed over it, so a failed write keeps the old file.
    const std::string temp = path + ".part";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return fail(error, path + ": " + std::strerror(errno));
    ErrorSink sink;
    bool ok = write_file(file, image, palette, indices, sink);
    // fclose stands first in the test so that the file is closed whether or not writing worked. It
    // also flushes, so a full disk may show up only here; an earlier libpng message is kept.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        sink.message = std::strerror(errno);
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        sink.message = std::strerror(errno);
    }
    if (!ok) {
        std::remove(temp.c_str());
        return fail(error, path + ": " + (sink.message.empty() ? "cannot write PNG" : sink.message));
    }
    return true;
}

bool read_png(const std::string& path, Image& out, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return fail(error, path + ": " + std::strerror(errno));
    ErrorSink sink;
    bool ok = read_file(file, out, sink);
    std::fclose(file);
    if (!ok) {
        // A failed decode may leave a size and half-filled pixels, so the caller gets an empty
        // image instead. When the file cannot be opened, out stays as it was.
        out = Image{};
        return fail(error, path + ": " + (sink.message.empty() ? "not a PNG file" : sink.message));
    }
    return true;
}

}  // namespace dos::pixel
