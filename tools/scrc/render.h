// Turns `.ans` art into cells by playing it through the platform's ANSI driver.
#pragma once
#include <string_view>
#include <vector>

#include "tools/scrc/crunch.h"

namespace scrc {

// Height of the screen the art is played onto: tall enough that a full last row does not scroll
// the picture away, as an ANSI editor shows it.
inline constexpr int kRenderRows = 50;

// The art up to its first Ctrl-Z (a SAUCE record may follow), played from the driver's power-on
// state onto kRenderRows rows of 80 cells. A cell counts as touched when the art wrote it, whatever
// it wrote.
std::vector<Cell> render_ans(std::string_view art);

}  // namespace scrc
