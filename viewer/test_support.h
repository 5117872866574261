// Helpers shared by the viewer's headless tests.
#pragma once
#include <string>
#include <vector>

#include "platform/headless.h"
#include "viewer/token.h"
#include "viewer/view.h"

namespace vornview::testing {

inline constexpr int kScanF2 = 60, kScanF3 = 61, kScanUp = 72, kScanLeft = 75, kScanDown = 80;
inline constexpr int kHighlight = 0x3F;  // white on cyan
inline constexpr int kListEnd = 74;      // the last column of a list row

inline int start(dos::headless::Session& s, std::vector<std::string> args) {
    return s.run(view_main, std::move(args), "vornview.exe");
}

inline int start_gallery(dos::headless::Session& s, const std::string& gallery) {
    return start(s, {kLaunchToken, gallery});
}

// Trailing blanks dropped, for comparing a row with a short text.
inline std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

}  // namespace vornview::testing
