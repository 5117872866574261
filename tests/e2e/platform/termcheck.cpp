// A small program of the emulated PC that the terminal test drives: it draws with the console
// library, logs every key and mouse click it reads, changes a DAC entry, starts itself as a
// child through the command processor, keeps a burst of keys in a file, and ends in the ways a
// program can end.
#include <cstdio>
#include <cstring>

#include "platform/dos.h"

using namespace dos;

namespace termcheck {
namespace {

constexpr int kLogTop = 5, kLogBottom = 22;
int logrow = kLogTop;
int mouseavail = 0;

void note_exit() {
    dos::FILE* f = dos::fopen("atexit.log", "a");
    if (!f) return;
    dos::fputs("exit handler ran\n", f);
    dos::fclose(f);
}

void logline(const char* text) {
    if (logrow > kLogBottom) logrow = kLogTop;
    textattr(0x1F);
    gotoxy(3, logrow++);
    cprintf("%-40s", text);
}

int mouse_call(int ax, REGS* r) {
    r->x.ax = static_cast<std::uint16_t>(ax);
    int86(0x33, r, r);
    return r->x.ax;
}

int child() {
    textattr(0x4F);
    gotoxy(30, 12);
    cprintf("CHILD HERE");
    getch();
    return 7;
}

int check_main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "child") == 0) return child();
    if (argc > 1 && std::strcmp(argv[1], "refuse") == 0) {
        dos::printf("REFUSED");  // as a program turns down its command line: no line end
        dos::exit(0);
    }
    dos::atexit(note_exit);

    // "quiet": the mouse driver is left alone until the key m.
    const bool quiet = argc > 1 && std::strcmp(argv[1], "quiet") == 0;
    REGS r{};
    if (!quiet) mouseavail = mouse_call(0, &r) == 0xFFFF;
    textbackground(BLUE);
    textcolor(YELLOW);
    clrscr();
    _setcursortype(_NOCURSOR);
    gotoxy(1, 1);
    cprintf("PLATFORM CHECK");
    gotoxy(1, 2);
    textcolor(LIGHTGRAY);
    cprintf("mouse %s", mouseavail ? "yes" : "no");
    gotoxy(1, 3);
    cprintf("\xC9\xCD\xCD\xBB \x01 \xB0\xB1\xB2\xDB");
    textattr(0xCE);  // blinking yellow on red
    gotoxy(70, 1);
    cprintf("BLINK");
    textattr(0x1F);
    gotoxy(1, 25);
    cprintf("LAST ROW");
    if (mouseavail) mouse_call(1, &r);

    int last_buttons = 0;
    char text[64];
    for (;;) {
        if (kbhit()) {
            int c = getch();
            if (c == 0) {
                std::snprintf(text, sizeof text, "ext %d", getch());
                logline(text);
                continue;
            }
            std::snprintf(text, sizeof text, "key %d", c);
            logline(text);
            textattr(0x1F);
            gotoxy(11, 25);
            cprintf("last key %-3d", c);
            if (c == 'q') break;
            if (c == 'x') dos::exit(5);
            if (c == 'm' && !mouseavail) {
                mouseavail = mouse_call(0, &r) == 0xFFFF;
                if (mouseavail) mouse_call(1, &r);
            }
            if (c == 'p') {  // colour 1 (blue) becomes red, everywhere at once
                outportb(0x3C8, 1);
                outportb(0x3C9, 63);
                outportb(0x3C9, 0);
                outportb(0x3C9, 0);
            }
            if (c == 'b') {  // a burst: every key up to '.' goes to burst.log ("wb": no CR added)
                dos::FILE* f = dos::fopen("burst.log", "wb");
                int n = 0;
                for (int k; (k = getch()) != '.'; ++n) {
                    if (f) dos::fputc(k, f);
                }
                if (f) dos::fclose(f);
                std::snprintf(text, sizeof text, "burst %d", n);
                logline(text);
            }
            if (c == 'c') {
                int status = dos::system("termchk.exe child");
                std::snprintf(text, sizeof text, "child %d", status);
                logline(text);
            }
        }
        if (mouseavail) {
            mouse_call(3, &r);
            int buttons = r.x.bx;
            if (buttons != last_buttons && buttons) {
                std::snprintf(text, sizeof text, "click %d,%d b%d", r.x.cx / 8 + 1, r.x.dx / 8 + 1,
                              buttons);
                logline(text);
            }
            last_buttons = buttons;
        }
    }
    textattr(0x07);
    gotoxy(1, 24);
    cprintf("bye");
    _setcursortype(_NORMALCURSOR);
    return 3;
}

// The program starts itself as its child, linked in under its own file name.
constexpr LinkedProgram kLinked[] = {{"termchk.exe", check_main}};

}  // namespace
}  // namespace termcheck

int main(int argc, char** argv) {
    return dos::run_program(argc, argv, termcheck::check_main, termcheck::kLinked);
}
