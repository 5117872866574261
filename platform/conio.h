// The text console library the three programs draw with: windows, colours, formatted output
// at the cursor, block copies of cells, cursor shape, text mode, keyboard and delay.
// Coordinates are 1-based; gotoxy/wherex/wherey are relative to the current window,
// puttext/gettext use screen coordinates whatever the window.
#pragma once

namespace dos {

enum CursorType { _NOCURSOR = 0, _SOLIDCURSOR = 1, _NORMALCURSOR = 2 };
enum TextMode { C80 = 3, C4350 = 64 };
enum Color {
    BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
    DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};

void gotoxy(int x, int y);  // ignored when outside the window
int wherex();
int wherey();
void window(int left, int top, int right, int bottom);  // ignored when it does not fit the screen
void clrscr();
void textcolor(int color);       // 0..15, plus 128 for blink
void textbackground(int color);  // 0..7
void textattr(int attribute);
int cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int cputs(const char* text);
int putch(int c);
int puttext(int left, int top, int right, int bottom, const void* source);  // 1 done, 0 refused
int gettext(int left, int top, int right, int bottom, void* destination);   // 1 done, 0 refused
void _setcursortype(int type);
void textmode(int mode);  // C80 or C4350; clears the screen, the window becomes the whole screen
int kbhit();
int getch();  // an extended key reads as 0, then its scan code
void delay(unsigned milliseconds);

}  // namespace dos
