// The article reader: an article's lines from the block at the end of the reader's own file,
// paged twelve at a time under the interface's header.
#include <cstdio>

#include "platform/dos.h"
#include "reader/keys.h"
#include "reader/mag.h"
#include "reader/mouse.h"
#include "reader/palette.h"
#include "reader/screen_data.h"
#include "reader/uncrunch.h"

using namespace dos;

namespace vorn {

namespace {

constexpr int kTableRows = 500;
constexpr int kRowBytes = 81;
constexpr int kPageRows = 12;
constexpr int kLastTextRow = 21;

struct Look {
    const unsigned char* header;
    int length;
    int titlex, titley, authorx, authory;
    int titlecolor, textcolor;
    int reg;  // the DAC register behind the text colour, or -1 to leave the palette alone
    std::uint8_t r, g, b;
    int barx, bary, filled, empty;
};

// The headers do not follow the interface numbers either: interface 3 uses HDR4, 4 uses HDR3.
const Look kLooks[4] = {
    {HDR1, sizeof HDR1, 51, 6, 9, 6, LIGHTBLUE, LIGHTGRAY, -1, 0, 0, 0, 34, 8, LIGHTBLUE, BLUE},
    {HDR2, sizeof HDR2, 58, 2, 58, 4, RED, YELLOW, 62, 55, 0, 20, 58, 6, LIGHTRED, RED},
    {HDR4, sizeof HDR4, 42, 5, 43, 6, YELLOW, MAGENTA, 5, 50, 32, 0, 32, 8, YELLOW, BROWN},
    {HDR3, sizeof HDR3, 29, 6, 30, 7, BROWN, GREEN, 2, 50, 36, 54, 34, 9, LIGHTRED, RED},
};

// Reads rows while the reading position is short of `end`; returns how many were kept.
int loadrows(dos::FILE* f, std::int32_t start, std::int32_t end, char (*article)[kRowBytes]) {
    dos::fseek(f, long{start} - kArticleBlockSize, SEEK_END);
    // The stream drops CR bytes, so the raw position is what counts the block's bytes.
    const long base = dos::ftell(f);
    std::int32_t counter = start;
    int rows = 0;
    while (counter < end && rows < kTableRows) {
        char* row = article[rows];
        for (int col = 0; col < 80; ++col) {
            const int c = dos::fgetc(f);
            counter = static_cast<std::int32_t>(start + (dos::ftell(f) - base));
            if (c == EOF || c == '\n') {
                row[col] = '\0';
                break;
            }
            row[col] = static_cast<char>(c);
        }
        if (dos::feof(f)) break;  // the row in progress is dropped
        row[79] = static_cast<char>(255);
        row[80] = '\0';
        ++rows;
    }
    return rows;
}

void shade(const Look& look) {
    if (look.reg < 0) return;
    disable();
    outportb(kDacWriteIndex, static_cast<std::uint8_t>(look.reg));
    outportb(kDacData, look.r);
    outportb(kDacData, look.g);
    outportb(kDacData, look.b);
    enable();
}

void drawbar(const Look& look, int percent) {
    gotoxy(look.barx, look.bary);
    for (int cell = 1; cell <= 10; ++cell) {
        textcolor(cell <= percent ? look.filled : look.empty);
        cprintf("%s", "\xDF");
    }
}

// A key, the right button (as Esc) or one line of mouse movement.
int waitevent(int& lastrow) {
    for (;;) {
        if (kbhit()) return readkey();
        keyhook();
        if (mouseavail) {
            const int old = lastrow;
            int row = 0;
            int col = 0;
            int button = 0;
            mousepos(&row, &col, &button);
            lastrow = row;
            if (button == 2) {
                mouse_release();
                return kEsc;
            }
            if (row > old) return kDown;
            if (row < old) return kUp;
            // At rest: back to a known row, so that any movement is one line.
            lastrow = 80;
            movemouse(5, 10);
        }
    }
}

int newtopline(int key, int topline, int lline) {
    switch (key) {
        case kHome:
            return 0;
        case kUp:
            return topline >= 1 ? topline - 1 : topline;
        case kPgUp:
            return topline > 13 ? topline - 13 : 0;
        case kEnd:
            return lline;
        case kDown:
            return topline < lline ? topline + 1 : topline;
        case kPgDn:
            return topline < lline - 14 ? topline + 13 : lline;
        default:
            return topline;
    }
}

}  // namespace

void ReadArticle(std::int32_t start, std::int32_t end, std::int16_t lline, const char* title,
                 const char* author, const char* file) {
    const Look& look = kLooks[(interface >= 1 && interface <= 4 ? interface : 1) - 1];

    readpalette(0, 256, pal);
    dos::FILE* f = file ? dos::fopen(file, "r") : nullptr;
    if (f == nullptr) {
        gotoxy(1, 1);
        cprintf("ERROR:  VORN.DAT is missing.");
        waitkey();
        return;
    }
    if (mouseavail) hidemouse();
    char article[kTableRows][kRowBytes];
    const int rows = loadrows(f, start, end, article);
    dos::fclose(f);

    textbackground(BLACK);
    clrscr();
    uncrunch(look.header, sc, look.length);
    textcolor(look.titlecolor);
    gotoxy(look.titlex, look.titley);
    cprintf("%s", title ? title : "");
    gotoxy(look.authorx, look.authory);
    cprintf("%s", author ? author : "");

    int topline = mouseavail ? -1 : 0;
    int key = 0;
    int lastrow = 0;
    while (key != kEsc) {
        gotoxy(1, 10);
        textbackground(BLACK);
        textcolor(look.textcolor);
        shade(look);
        // Twelve at most: a line of backspaces must not keep the cursor from reaching row 22.
        for (int n = 0; n < kPageRows && wherey() <= kLastTextRow; ++n) {
            const int line = topline + n;
            cprintf("%-80s", line >= 0 && line < rows ? article[line] : "");
        }
        const int percent = lline == 0 ? 10 : static_cast<int>(10.0 * topline / lline);
        drawbar(look, percent);

        key = waitevent(lastrow);
        topline = newtopline(key, topline, lline);
    }

    textbackground(BLACK);
    clrscr();
    loadpalette(0, 256, pal);
}

}  // namespace vorn
