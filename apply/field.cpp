// The line field editor: append-only typing into one field, left with Enter, Up or Down.
#include <cstring>

#include "apply/apply.h"
#include "platform/dos.h"

using namespace dos;

namespace apply {

namespace {

// Always from the window's first cell.
void showtext(const char* work) {
    gotoxy(1, 1);
    cprintf("%s", work);
}

// Only characters of the code page go into a page. A control character would act on the
// screen or end the file early for a DOS reader (Ctrl-Z), and an extended key's scan code
// is no character at all.
bool storable(int c, bool extended) {
    return !extended && c >= 32 && c != 127;
}

}  // namespace

std::int16_t editfield(FIELD& field) {
    char work[80];
    const int width = field.width;
    const std::size_t len = strnlen(field.text, static_cast<std::size_t>(width));
    std::memcpy(work, field.text, len);
    work[len] = '\0';

    textcolor(field.fg);
    textbackground(field.bg);
    window(field.x, field.y, field.x + width, field.y);
    for (int i = 0; i < width; ++i) cprintf("%c", field.fill);

    std::int16_t count = static_cast<std::int16_t>(len);
    showtext(work);

    int key;
    for (;;) {
        int c = getch();
        const bool extended = c == 0;
        key = extended ? 200 + getch() : c;
        if (key == kEnter || key == kDown || key == kUp) break;
        if (key == kBackspace && count >= 1) {
            work[count - 1] = field.fill;
            work[count] = '\0';
            showtext(work);
            --count;
            gotoxy(count + 1, 1);
            work[count] = '\0';
        } else if (storable(c, extended) && count < width) {
            work[count] = static_cast<char>(c);
            work[count + 1] = '\0';
            showtext(work);
            ++count;
        } else {
            dos::printf("\a");
        }
    }

    std::memcpy(field.text, work, static_cast<std::size_t>(count) + 1);
    // window() homes the cursor; the caller expects it where editing ended
    const int column = field.x + wherex() - 1;
    window(1, 1, 80, 25);
    gotoxy(column, field.y);
    return static_cast<std::int16_t>(key);
}

}  // namespace apply
