// The crunched screen decoder: colour codes, new lines and runs, drawn straight into text video
// memory.
#pragma once
#include <cstdint>

namespace vorn {

// Decodes `length` bytes of crunched data onto the screen from `target` (a cell in
// dos::video_ram) on. Never reads past `length`; cells that would fall outside video memory are
// dropped. A run whose operand bytes lie beyond `length` ends the decoding without drawing.
void uncrunch(const unsigned char* data, std::uint8_t* target, int length);

}  // namespace vorn
