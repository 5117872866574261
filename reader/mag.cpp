/*
 * Runs the reader from start to exit and owns the state its modules share: the chosen interface,
 * the main menu, the saved palette and the pointer to video memory. vorn_main resets that state,
 * checks the launch word, sets up mouse and cursor, saves the palette and then passes through
 * chooser, main loop and closing screen. The chooser must come before the loop because it fills
 * Main, which the loop draws and queries on each pass. Section functions are called from the loop
 * and return to it, after which the main screen is drawn afresh.
 */
#include "reader/mag.h"

#include <cctype>

#include "platform/dos.h"
#include "reader/mouse.h"
#include "reader/palette.h"
#include "reader/screen_data.h"
#include "reader/token.h"
#include "reader/uncrunch.h"

using namespace dos;

namespace vorn {

std::int16_t interface = 0;
Menu Main(LIGHTGRAY, BLACK, WHITE, BLUE);
char pal[256][3];
std::uint8_t* const sc = kVideoSegment;

namespace {

// Compares without regard to letter case and stops at the first difference or at the end of the
// shorter word.
bool istoken(const char* word) {
    const char* t = kLaunchToken;
    for (; *t != '\0' && *word != '\0'; ++t, ++word)
        if (std::toupper(static_cast<unsigned char>(*t)) !=
            std::toupper(static_cast<unsigned char>(*word)))
            return false;
    // Both words must end together, so a mere beginning of the token, an empty word or the token
    // with a letter added is refused.
    return *t == '\0' && *word == '\0';
}

// Each run starts from the state a freshly loaded program had; tests run it many times.
void freshstart() {
    interface = 0;
    mouseavail = 0;
    mouse = 0;
    Main = Menu(LIGHTGRAY, BLACK, WHITE, BLUE);
}

// Indexed by menu selection less one, so the order must match the main menu's items: selection 3,
// Reviews, calls runreviews.
void (*const kSections[7])() = {runinfo,     runarticles, runreviews, runinterview,
                                runcaptures, runlit,      runstories};

void help() {
    textbackground(BLACK);
    clrscr();
    uncrunch(HELP, sc, sizeof HELP);
    getch();
}

// Leaves on 8, the Quit item, or on -1, the menu's cancel. Codes 259 and 260 are F1 and F2 as
// numbered in keys.h; other values, such as 261 for F3, just lead to another redraw.
void mainloop() {
    std::int16_t selection = 0;
    while (selection != 8 && selection != -1) {
        drawmainscreen();
        selection = Main.ExecuteLR();
        if (selection >= 1 && selection <= 7) {
            kSections[selection - 1]();
        } else if (selection == 259) {
            help();
        } else if (selection == 260) {
            selectinterface();
        }
    }
}

// The cursor is placed and made visible after the picture is drawn, and the exit follows at once,
// so the closing screen is what remains.
[[noreturn]] void closing() {
    textbackground(BLACK);
    clrscr();
    uncrunch(CLOSE, sc, sizeof CLOSE);
    gotoxy(1, 24);
    _setcursortype(_NORMALCURSOR);
    textcolor(LIGHTGRAY);
    dos::exit(0);
}

}  // namespace

void keyhook() {}

// Polls instead of blocking in getch, so that keyhook runs on each pass while no key is waiting.
int waitkey() {
    while (!kbhit()) keyhook();
    return getch();
}

int vorn_main(int argc, char** argv) {
    freshstart();
    // The count is tested first, so argv[1] is read only when an argument was given. A refused
    // start ends here, before the mouse, the cursor or the screen has been touched.
    if (argc < 2 || !istoken(argv[1])) {
        dos::printf("Get a life");
        dos::exit(0);
    }
    mouseavail = static_cast<std::int16_t>(chk_mouse());
    _setcursortype(_NOCURSOR);
    clrscr();
    textcolor(WHITE);
    // Saves all 256 colours before the first picture is drawn. No return is needed below, as
    // closing ends the program.
    readpalette(0, 256, pal);
    selectinterface();
    mainloop();
    closing();
}

}  // namespace vorn
