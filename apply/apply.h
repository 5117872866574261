// apply.exe, the application form program: start-up and the choice menu, the slide-in, the
// line field editor and the four forms that write their pages to "vorn.app".
#pragma once
#include <cstdint>

namespace apply {

// One form field. The form sets everything but `text` and empties `text` when it starts;
// editfield writes only `text`.
struct FIELD {
    char text[80];  // NUL-terminated, at most `width` characters
    char fill;      // shown in empty cells
    std::int16_t x;
    std::int16_t y;
    std::int16_t width;  // 1..79, and x + width <= 80: the field's window is one column wider
    std::int16_t fg;
    std::int16_t bg;
};

inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kUp = 272;
inline constexpr int kDown = 280;

// The screen as the program found it; the exit handler slides it back.
extern unsigned char savedscreen[4000];

int apply_main(int argc, char** argv);
std::int16_t choicemenu();  // 1 after Esc, 0 after an application was made
void restorescreen();
void slidescreen(const unsigned char* block);  // a full 80x25 cell block
std::int16_t editfield(FIELD& field);          // 13, 272 or 280: the key that left the field
void commonform();
void memberform();
void courierform();
void distform();

// A key code: an extended key is 200 plus its scan code.
int readkey();

}  // namespace apply
