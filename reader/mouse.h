// The mouse routines: one driver call each through interrupt 33h.
#pragma once
#include <cstdint>

namespace vorn {

extern std::int16_t mouseavail;  // 1 when a driver answered at start-up
extern std::int16_t mouse;       // the driver's button count; 0 without a driver

int chk_mouse();  // resets the driver; 1 when there is one
void showmouse();
void hidemouse();
void mousepos(int* row, int* col, int* button);  // pixels; -1, -1, 0 when mouse is 0
void movemouse(int x, int y);                    // to the cell at column x + 1, row y + 1
void mouse_release();                            // waits until no button is down

}  // namespace vorn
