// The issue this build was made from (VORN_ISSUE_DIR), loaded once, for the tests that check
// the built programs and blocks against it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/manifest/manifest.h"

namespace manifest {

inline const Issue& this_issue() {
    static const Issue loaded = [] {
        std::vector<std::string> errors;
        Issue i = load(VORN_ISSUE_DIR, errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        return i;
    }();
    return loaded;
}

}  // namespace manifest
