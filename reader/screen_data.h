// The reader's screens, as the reader expects them: crunched screens of these exact lengths and
// BOX, a raw block of 42 x 23 cells.
#pragma once

namespace vorn {

extern const unsigned char INTSEL[943];
extern const unsigned char INT1[1600];
extern const unsigned char INT2[1978];
extern const unsigned char INT3[2206];
extern const unsigned char INT4[2518];
extern const unsigned char HDR1[775];
extern const unsigned char HDR2[723];
extern const unsigned char HDR3[781];
extern const unsigned char HDR4[564];
extern const unsigned char HELP[982];
extern const unsigned char CLOSE[858];
extern const unsigned char BOX[42 * 23 * 2];

}  // namespace vorn
