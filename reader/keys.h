// The reader's key codes: an extended key is 200 plus its scan code.
#pragma once

namespace vorn {

inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kF1 = 259;
inline constexpr int kF2 = 260;
inline constexpr int kF3 = 261;
inline constexpr int kF4 = 262;
inline constexpr int kF5 = 263;
inline constexpr int kHome = 271;
inline constexpr int kUp = 272;
inline constexpr int kPgUp = 273;
inline constexpr int kLeft = 275;
inline constexpr int kRight = 277;
inline constexpr int kEnd = 279;
inline constexpr int kDown = 280;
inline constexpr int kPgDn = 281;

// One key in that form: a first read of 0 is followed by the scan code.
int readkey();

}  // namespace vorn
