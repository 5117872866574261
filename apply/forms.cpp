// The four forms and the application file: each form's screen, filled in field by field, is
// written as one page of 25 lines of 80 characters to "vorn.app".
#include <cstring>

#include "apply/apply.h"
#include "apply_screens.h"
#include "platform/dos.h"

using namespace dos;

namespace apply {

namespace {

struct Place {
    std::int16_t y, x, width;
};

constexpr Place kCommon[18] = {
    {10, 11, 18}, {12, 5, 24},  {13, 5, 24},  {15, 5, 24},  {16, 5, 24},  {18, 5, 24},
    {19, 5, 24},  {20, 5, 24},  {10, 44, 34}, {11, 42, 36}, {12, 45, 33}, {13, 48, 30},
    {14, 47, 31}, {15, 38, 40}, {16, 51, 27}, {18, 35, 43}, {19, 35, 43}, {20, 35, 43},
};
constexpr Place kMember[6] = {
    {10, 53, 24}, {14, 45, 32}, {15, 45, 32}, {16, 45, 32}, {18, 52, 25}, {19, 47, 32},
};
constexpr Place kCourier[9] = {
    {10, 30, 48}, {11, 48, 30}, {13, 6, 72}, {14, 6, 72}, {15, 6, 72},
    {17, 6, 72},  {18, 6, 72},  {19, 6, 72}, {20, 6, 72},
};
constexpr Place kDist[11] = {
    {10, 16, 62}, {11, 13, 65}, {12, 27, 51}, {13, 26, 52}, {14, 23, 55}, {15, 14, 64},
    {16, 14, 64}, {17, 19, 59}, {18, 22, 56}, {19, 16, 62}, {20, 27, 51},
};

// The message stays until a key is pressed; then the exit handler slides the old screen back.
// Left with Ctrl-Break instead, the program still ends as failed.
[[noreturn]] void fail(const char* what) {
    textcolor(RED);
    cprintf("%s", what);
    cprintf("\r\nDisk Full?");
    dos::setbreakstatus(10);
    readkey();
    dos::exit(10);
}

bool writepage(dos::FILE* fp, const unsigned char* block) {
    bool ok = true;
    for (int row = 0; row < 25 && ok; ++row) {
        for (int col = 0; col < 80 && ok; ++col)
            ok = dos::fputc(block[(row * 80 + col) * 2], fp) != EOF;
        ok = ok && dos::fputc('\n', fp) != EOF;
    }
    return ok && !dos::ferror(fp);
}

void fillin(FIELD* fields, const Place* places, int count, const unsigned char* screen,
            const char* mode) {
    for (int i = 0; i < count; ++i) fields[i].text[0] = '\0';
    _setcursortype(_NORMALCURSOR);
    dos::FILE* fp = dos::fopen("vorn.app", mode);
    if (!fp) fail("Error:  Could not open VORN.APP for writing.");
    dos::fseek(fp, 0, SEEK_END);
    const long start = dos::ftell(fp);  // where this form's page begins
    slidescreen(screen);
    for (int i = 0; i < count; ++i) {
        fields[i].fill = ' ';
        fields[i].x = places[i].x;
        fields[i].y = places[i].y;
        fields[i].width = places[i].width;
        fields[i].fg = CYAN;
        fields[i].bg = BLACK;
    }

    int current = 0;
    for (;;) {
        const int key = editfield(fields[current]);
        if (key == kUp) {
            current = current == 0 ? count - 1 : current - 1;
        } else if (key == kDown) {
            current = current == count - 1 ? 0 : current + 1;
        } else if (current == count - 1) {
            break;
        } else {
            ++current;
        }
    }

    unsigned char block[4000];
    gettext(1, 1, 80, 25, block);
    // A page that did not reach the disk must not pass for a sent application, and a torn one
    // is cut off again: the file holds whole pages only.
    const bool written = writepage(fp, block) && dos::fflush(fp) == 0;
    if (!written) dos::chsize(fp, start);
    if (dos::fclose(fp) == EOF || !written) fail("Error:  Could not write VORN.APP.");
}

}  // namespace

void commonform() {
    FIELD fields[18];
    fillin(fields, kCommon, 18, COMMON, "w");
}

void memberform() {
    FIELD fields[6];
    fillin(fields, kMember, 6, MEMBER, "a");
}

void courierform() {
    FIELD fields[9];
    fillin(fields, kCourier, 9, COURIER, "a");
}

void distform() {
    FIELD fields[11];
    fillin(fields, kDist, 11, DIST, "a");
}

}  // namespace apply
