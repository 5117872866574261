// Stand-ins for the reader's art in the tests: each screen writes its own name at column 70 of a
// row of its own (see test_screens.h), white on black, so a test sees which screens were drawn and
// in what order; the rest of the bytes are code 0, which draws nothing.
#include "reader/test_screens.h"

#include "reader/screen_data.h"

#define VORN_MARKED(lines, name) \
    "\x0F"                       \
    "\x10" lines                 \
    "\x19"                       \
    "\x44" #name
#define NL "\x18"

namespace vorn {

const unsigned char INTSEL[943] = VORN_MARKED(NL, INTSEL);
const unsigned char INT1[1600] = VORN_MARKED(NL NL, INT1);
const unsigned char INT2[1978] = VORN_MARKED(NL NL NL, INT2);
const unsigned char INT3[2206] = VORN_MARKED(NL NL NL NL, INT3);
const unsigned char INT4[2518] = VORN_MARKED(NL NL NL NL NL, INT4);
const unsigned char HDR1[775] = VORN_MARKED(NL, HDR1);
const unsigned char HDR2[723] = VORN_MARKED(NL NL, HDR2);
const unsigned char HDR3[781] = VORN_MARKED(NL NL NL, HDR3);
const unsigned char HDR4[564] = VORN_MARKED(NL NL NL NL, HDR4);
const unsigned char HELP[982] = VORN_MARKED(NL NL NL NL NL NL, HELP);
const unsigned char CLOSE[858] = VORN_MARKED(NL NL NL NL NL NL NL, CLOSE);
// Its first cells read "BOX" in white on red; the others are character 0 on black.
const unsigned char BOX[42 * 23 * 2] =
    "B\x4F"
    "O\x4F"
    "X\x4F";

}  // namespace vorn
