// Code page 437 to Unicode and back, the glyphs of the control range included.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

char32_t cp437_to_unicode(std::uint8_t c);
std::optional<std::uint8_t> unicode_to_cp437(char32_t u);  // nullopt when CP437 has no such glyph
void append_utf8(std::string& out, char32_t u);
std::string cp437_to_utf8(std::string_view bytes);  // every byte as its glyph

}  // namespace dos
