// Saving and restoring VGA DAC entries through the DAC's ports.
#pragma once

namespace vorn {

// Entries start .. start + number - 1. A range that does not lie within 0..255 does nothing.
void readpalette(int start, int number, char palette[][3]);
void loadpalette(int start, int number, const char palette[][3]);

}  // namespace vorn
