// Start-up, the picture list and the live status line.
#include "viewer/view.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"
#include "viewer/pictures.h"
#include "viewer/screen_data.h"
#include "viewer/token.h"

using namespace dos;

namespace vornview {

// Shows the list of pictures and acts on its keys. view_main checks the launch token, sets the
// state below from the gallery argument, then draws the list, waits for a key and handles it until
// Esc. While no key is there, waitkey keeps calling keyhook, which redraws the status line, so the
// clock and changed settings appear only in idle passes. The highlighted record is top + bar, an
// index shared by the list and Enter.
std::int16_t mode = 0;
std::int16_t speed = 10;
std::int16_t top = 0;
std::int16_t bar = 0;
std::int16_t totalfiles = 0;
std::int16_t group = 0;

const char* const modenames[2] = {"25", "50"};

namespace {

constexpr int kEsc = 27, kEnter = 13;
constexpr int kF2 = 260, kF3 = 261, kUp = 272, kDown = 280;

// Like atoi, but a number out of range cannot wrap round into 1 or 2 and pick a gallery.
std::int16_t gallerynumber(const char* word) {
    if (word == nullptr) return 0;
    // strtol reports a number out of range through errno but never clears it, so an old ERANGE
    // would be taken for a new one.
    errno = 0;
    long g = std::strtol(word, nullptr, 10);
    // 65537 would become 1 in 16 bits; as 32767 it selects no gallery.
    if (errno == ERANGE || g > INT16_MAX) return INT16_MAX;
    if (g < INT16_MIN) return INT16_MIN;
    return static_cast<std::int16_t>(g);
}

// Does not check the index: callers must keep it below totalfiles. Groups other than 1 and 2 have
// no table and give null.
const FILES* record(int index) {
    if (group == 1) return &pic[index];
    if (group == 2) return &pic1[index];
    return nullptr;
}

void drawmain() {
    _setcursortype(_NOCURSOR);
    puttext(1, 1, 80, 25, MAIN);
}

}  // namespace

void putinfo() {
    textcolor(WHITE);
    textbackground(BLACK);
    struct time t;
    gettime(&t);
    gotoxy(kClockCol, kStatusRow);
    cprintf("%02d:%02d:%02d", t.ti_hour, t.ti_min, t.ti_sec);
    gotoxy(kModeCol, kStatusRow);
    cprintf("%-8s", modenames[mode]);
    gotoxy(kSpeedCol, kStatusRow);
    // The padding matters when 10 wraps to 0: "0 " also covers the old second digit.
    cprintf("%-2d", speed);
}

void keyhook() {
    putinfo();
}

// An extended key arrives as 0 and then its scan code, so F2 with scan code 60 becomes 260 and
// cannot be mistaken for a plain character.
int waitkey() {
    while (!kbhit()) keyhook();
    int c = getch();
    if (c != 0) return c;
    return 200 + getch();
}

void displayfiles() {
    for (int i = 0; i < totalfiles && i < kListRows; ++i) {
        textbackground(BLACK);
        textcolor(LIGHTGRAY);
        gotoxy(kListCol, kListRow + i);
        if (i == bar) {
            textbackground(CYAN);
            textcolor(WHITE);
        }
        const FILES& r = *record(top + i);
        // The precisions only stop a field without its NUL at the end of its array.
        cprintf(" %-9.*s  %-22.*s %-19.*s %-15.*s", int(sizeof r.name), r.name, int(sizeof r.desc),
                r.desc, int(sizeof r.artist), r.artist, int(sizeof r.group), r.group);
        textbackground(BLACK);
        textcolor(LIGHTGRAY);
    }
}

int view_main(int argc, char** argv) {
    // A fresh run starts from the loaded program's values; tests run it many times.
    mode = 0;
    speed = 10;
    top = 0;
    bar = 0;
    totalfiles = 0;
    int keypressed = 0;

    if (argc < 2 || std::strcmp(argv[1], kLaunchToken) != 0) {
        dos::printf("\nPlease run VORN.EXE to view the mag.");
        return 0;
    }
    const std::int16_t g = gallerynumber(argc > 2 ? argv[2] : nullptr);
    if (g == 1) {
        totalfiles = kGallery1Count;
    } else if (g == 2) {
        totalfiles = kGallery2Count;
    }
    group = g;

    drawmain();
    while (keypressed != kEsc) {
        displayfiles();
        keypressed = waitkey();
        switch (keypressed) {
            case kF3:
                if (++speed == 11) speed = 0;
                break;
            case kF2:
                if (++mode == 2) mode = 0;
                break;
            case kDown:
                // The highlight moves down to row 10 first, then the list scrolls until its last
                // record is in the last row. With 11 records or fewer top stays 0.
                if (bar < 10 && bar < totalfiles - 1) {
                    ++bar;
                } else if (top < totalfiles - 11) {
                    ++top;
                }
                break;
            case kUp:
                if (--bar < 0) {
                    bar = 0;
                    if (top > 0) --top;
                }
                break;
            case kEnter:
                if (const FILES* r = record(top + bar); r != nullptr && totalfiles > 0)
                    displayansi("vornview.exe", r->start, r->len);
                // Playback can leave 50 rows and other contents behind, so mode, screen and hidden
                // cursor are set again. This happens even if nothing was played.
                textmode(C80);
                drawmain();
                break;
            default:
                break;
        }
    }
    _setcursortype(_NORMALCURSOR);
    return 0;
}

}  // namespace vornview
