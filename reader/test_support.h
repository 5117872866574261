// Helpers shared by the reader's headless tests.
#pragma once
#include <string>

#include "platform/headless.h"

namespace vorn::testing {

// Scan codes of the BIOS keys the reader uses.
inline constexpr int kScanF1 = 59, kScanF2 = 60, kScanF3 = 61, kScanF4 = 62, kScanF5 = 63;
inline constexpr int kScanHome = 71, kScanUp = 72, kScanPgUp = 73, kScanLeft = 75;
inline constexpr int kScanRight = 77, kScanEnd = 79, kScanDown = 80, kScanPgDn = 81;

// Trailing blanks dropped, for comparing a row with a short text.
inline std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

}  // namespace vorn::testing
