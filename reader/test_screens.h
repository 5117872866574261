// Where the tests' stand-in screens write their names: column 70 of these rows.
#pragma once

namespace vorn::testing {

inline constexpr int kMarkCol = 70;
inline constexpr int kMarkINTSEL = 2, kMarkINT1 = 3, kMarkINT2 = 4, kMarkINT3 = 5, kMarkINT4 = 6;
inline constexpr int kMarkHDR1 = 2, kMarkHDR2 = 3, kMarkHDR3 = 4, kMarkHDR4 = 5;
inline constexpr int kMarkHELP = 7, kMarkCLOSE = 8;

}  // namespace vorn::testing
