// The front-end for a real terminal: raw mode, mouse reporting, the emulated screen drawn with
// 24-bit colour (or the 256-colour palette), keys decoded to BIOS keys, the terminal restored on
// every way out.
#pragma once
#include <memory>

#include "platform/frontend.h"

namespace dos {

std::unique_ptr<Frontend> make_terminal_frontend();

}  // namespace dos
