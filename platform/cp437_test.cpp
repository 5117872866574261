/*
 * Checks the code page conversions against known glyphs, then in both directions, with characters
 * outside the page refused.
 */
#include "cp437.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

TEST(Cp437, GlyphsOfTheArtAndTheControlRange) {
    EXPECT_EQ(cp437_to_utf8("\xDB\xB0\xB1\xB2\xDC\xDF\xC4\xFA"), "█░▒▓▄▀─·");
    EXPECT_EQ(cp437_to_utf8("\x01\x1A\x7F"), "☺→⌂");
    EXPECT_EQ(cp437_to_utf8(std::string_view("\0A", 2)), " A");  // NUL shows blank
}

TEST(Cp437, EveryByteButNulRoundTrips) {
    // NUL starts no round trip: it shares the space's glyph, which maps back to 0x20.
    for (int c = 1; c < 256; ++c)
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(c))), c) << c;
    EXPECT_FALSE(unicode_to_cp437(U'€').has_value());
    EXPECT_FALSE(unicode_to_cp437(0x1F600).has_value());
}

}  // namespace
}  // namespace dos
