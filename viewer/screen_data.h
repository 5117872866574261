// The viewer's background screen, a raw block of 80 x 25 cells compiled from screens/main.ans.
#pragma once

namespace vornview {

inline constexpr int kMainBytes = 80 * 25 * 2;
extern const unsigned char MAIN[kMainBytes];

}  // namespace vornview
