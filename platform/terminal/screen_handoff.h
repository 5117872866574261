// The display a parent program leaves to a child it starts, and the child hands back: on DOS
// both ran on the same video memory, DAC and cursor, so a child drew over the screen it found.
// Carried in a small file whose name the child finds in its environment.
#pragma once
#include <string>

#include "platform/machine.h"

namespace dos::terminal {

inline constexpr const char* kHandoffVariable = "VORN_SCREEN_HANDOFF";

// Mode, cursor, DAC and the mode's video memory. False when the file cannot be written.
bool save_display(const Machine& m, const std::string& path);

// Loads what save_display wrote. A missing, short or foreign file changes nothing: false.
bool load_display(Machine& m, const std::string& path);

}  // namespace dos::terminal
