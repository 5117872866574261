// The picture viewer's module: its state, the list with its status line, and playback.
#pragma once
#include <cstdint>

namespace vornview {

// Module state, read by playback. `group` is the gallery number from the command line, not a
// record's group.
extern std::int16_t mode;   // 0: 80x25, 1: 80x50
extern std::int16_t speed;  // 0..10, 10 the fastest
extern std::int16_t top;    // record in the first list row
extern std::int16_t bar;    // highlighted list row, 0..10
extern std::int16_t totalfiles;
extern std::int16_t group;

extern const char* const modenames[2];

int view_main(int argc, char** argv);
int waitkey();  // a key code: 200 + scan code for an extended key
void keyhook();
void putinfo();
void displayfiles();
void displayansi(const char* ansi, std::int32_t start, std::int16_t len);

// Screen positions the list and the status line are drawn at.
inline constexpr int kListCol = 5, kListRow = 11, kListRows = 11;
inline constexpr int kModeCol = 13, kSpeedCol = 29, kClockCol = 49, kStatusRow = 7;

}  // namespace vornview
