// Shows the reader's screens as a reader of the magazine meets them: each decoded over a cleared
// screen together with what the program prints on it (the menu, the chooser's items, an
// article's title and bar, the section list), so that the places can be judged by eye.
//
//   reader_screens_show [--bare] [--ans DIR] [NAME...]
//
// Prints in the terminal with 24-bit colour (cells the screen leaves untouched show as a faint
// dot), or with --ans writes NAME.ans files of the decoded cells, for a picture.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "reader/credits.h"
#include "reader_screens.h"
#include "tools/scrc/crunch.h"

namespace {

constexpr int kCols = 80;
constexpr int kRows = 25;
// Black on black with character 0, so a cell that a screen really fills with these two bytes also
// counts as untouched.
constexpr std::uint8_t kUntouched = 0x00;  // character and attribute of a cell nothing drew

// An 80 by 25 text screen in memory, laid out like video memory with a character and an attribute
// for each cell. It starts out untouched, and whatever is put later covers what was there.
struct Screen {
    std::array<std::uint8_t, kCols * kRows * 2> cells;
    Screen() { cells.fill(kUntouched); }
    // Text is cut at column 80, but the starting place is not checked: the column has to be at
    // least 1 and the row within 1 to 25.
    void put(int col, int row, const char* text, int fg, int bg) {
        for (int i = 0; text[i] && col + i <= kCols; ++i) {
            std::uint8_t* c =
                &cells[static_cast<std::size_t>(((row - 1) * kCols + col - 1 + i) * 2)];
            c[0] = static_cast<std::uint8_t>(text[i]);
            // The background goes in the high half: 15 on 7 gives 0x7F.
            c[1] = static_cast<std::uint8_t>(fg | (bg << 4));
        }
    }
    void uncrunch(const unsigned char* data, std::size_t length) {
        scrc::decode(std::span(data, length), cells);
    }
    // Copies a raw block row by row without clipping, so it must fit on the screen. BOX at column
    // 19 and 42 wide ends at column 60.
    void block(const unsigned char* data, int left, int top, int w, int h) {
        for (int y = 0; y < h; ++y)
            std::memcpy(&cells[static_cast<std::size_t>(((top - 1 + y) * kCols + left - 1) * 2)],
                        data + y * w * 2, static_cast<std::size_t>(w * 2));
    }
};

const char* const kItems[8] = {"Vorn Stuff", "Articles", "Reviews", "Interviews",
                               "Captures",   "Lit.",     "Stories", "Quit "};

// The places and colours that belong to one interface: its main screen with the menu, then its
// article header with title, author and bar. The table below is filled by position, so the order
// of the fields matters.
struct Interface {
    const unsigned char* main;
    std::size_t main_length;
    int row;
    std::array<int, 8> cols;
    int off_fg, off_bg, on_fg, on_bg;
    const unsigned char* header;
    std::size_t header_length;
    int title_col, title_row, author_col, author_row, colour, bar_col, bar_row, filled, empty;
};

// Indexed by the interface number less one. The first row puts the menu on row 25 in 8 on 0 with
// the highlight in 15 on 0, and has the title at column 51 of row 6. The third row takes HDR4 and
// the fourth HDR3, so header numbers do not follow the interface.
const Interface kInterfaces[4] = {
    {vorn::INT3,
     sizeof vorn::INT3,
     25,
     {3, 15, 26, 35, 48, 58, 64, 74},
     8,
     0,
     15,
     0,
     vorn::HDR1,
     sizeof vorn::HDR1,
     51,
     6,
     9,
     6,
     9,
     34,
     8,
     9,
     1},
    {vorn::INT1,
     sizeof vorn::INT1,
     1,
     {4, 16, 26, 35, 48, 58, 64, 74},
     0,
     7,
     15,
     7,
     vorn::HDR2,
     sizeof vorn::HDR2,
     58,
     2,
     58,
     4,
     4,
     58,
     6,
     12,
     4},
    {vorn::INT2,
     sizeof vorn::INT2,
     24,
     {4, 16, 26, 35, 48, 58, 64, 74},
     8,
     0,
     15,
     0,
     vorn::HDR4,
     sizeof vorn::HDR4,
     42,
     5,
     43,
     6,
     14,
     32,
     8,
     14,
     6},
    {vorn::INT4,
     sizeof vorn::INT4,
     24,
     {4, 16, 26, 35, 46, 56, 61, 70},
     8,
     0,
     15,
     0,
     vorn::HDR3,
     sizeof vorn::HDR3,
     29,
     6,
     30,
     7,
     6,
     34,
     9,
     12,
     4},
};

// The first item is drawn highlighted, as in a menu that has just been set up.
void menu(Screen& s, const Interface& i) {
    for (int n = 0; n < 8; ++n)
        s.put(i.cols[n], i.row, kItems[n], n == 0 ? i.on_fg : i.off_fg,
              n == 0 ? i.on_bg : i.off_bg);
}

// Takes an interface from 1 to 4; other numbers would index outside the table.
Screen main_screen(int interface, bool bare) {
    Screen s;
    const Interface& i = kInterfaces[interface - 1];
    s.uncrunch(i.main, i.main_length);
    if (!bare) menu(s, i);
    return s;
}

Screen header(int interface, bool bare) {
    Screen s;
    const Interface& i = kInterfaces[interface - 1];
    s.uncrunch(i.header, i.header_length);
    if (bare) return s;
    s.put(i.title_col, i.title_row, "Winter Packs, Sorted", i.colour, 0);
    s.put(i.author_col, i.author_row, "Sable Lux", i.colour, 0);
    // 0xDF is the upper half block in code page 437. It is made a string because put() reads up to
    // a terminator.
    const char bar[2] = {'\xdf', 0};
    // Ten cells make up the bar, and four of them in the filled colour stand for 40 percent.
    for (int k = 0; k < 10; ++k)
        s.put(i.bar_col + k, i.bar_row, bar, k < 4 ? i.filled : i.empty, 0);
    s.put(1, 10, "The text of the article stands on rows 10 to 21, twelve lines a page.", 7, 0);
    return s;
}

Screen chooser(bool bare) {
    Screen s;
    s.uncrunch(vorn::INTSEL, sizeof vorn::INTSEL);
    if (bare) return s;
    // The four lines go on rows 19 to 22 inside the box, the first one bright as the current
    // choice.
    for (int n = 0; n < 4; ++n) s.put(25, 19 + n, vorn::kCredits[n], n == 0 ? 15 : 8, 0);
    return s;
}

// The box is laid over the main screen of interface 1, so the parts beside it stay visible, as
// does the menu unless bare is set.
Screen section(bool bare) {
    Screen s = main_screen(1, bare);
    s.block(vorn::BOX, 19, 1, 42, 23);
    if (bare) return s;
    const char* entries[9] = {"   Welcome to Issue Four      ", "   The Editorial              ",
                              "   The Small Print            ", "   Staff and How to Join      ",
                              "   Distribution Sites         ", "   News of the Scene          ",
                              "   Greetings                  ", "   Credits                    ",
                              "   The Gallery                "};
    // The entries are padded with blanks to the panel's 30 columns, 25 to 54, so the highlight on
    // the second one spans the full width.
    for (int n = 0; n < 9; ++n) s.put(25, 5 + n, entries[n], 15, n == 1 ? 1 : 7);
    return s;
}

struct Rgb {
    int r, g, b;
};
// The sixteen text colours as 24-bit values. Colour 6 has its green halved, which makes it brown
// instead of dark yellow.
constexpr Rgb kPalette[16] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                              {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                              {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                              {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};

void print(const std::string& name, const Screen& s) {
    std::string out = "\x1b[0m" + name + "\n";
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kCols; ++x) {
            const std::uint8_t* c = &s.cells[static_cast<std::size_t>((y * kCols + x) * 2)];
            char sgr[64];
            // Tested before the colours are worked out, because attribute 0 would otherwise print
            // as plain black and hide which cells were never drawn.
            if (c[0] == kUntouched && c[1] == kUntouched) {
                out += "\x1b[0;38;2;60;60;90;48;2;16;16;24m\xc2\xb7";
                continue;
            }
            // Four bits select the text colour, three the background and the top bit blinking:
            // 0x1F is white on blue. Each sequence starts with a reset so that blinking does not
            // spill into the next cell.
            const Rgb f = kPalette[c[1] & 15], b = kPalette[(c[1] >> 4) & 7];
            std::snprintf(sgr, sizeof sgr, "\x1b[0;%s38;2;%d;%d;%d;48;2;%d;%d;%dm",
                          (c[1] & 0x80) ? "5;" : "", f.r, f.g, f.b, b.r, b.g, b.b);
            out += sgr;
            dos::append_utf8(out, dos::cp437_to_unicode(c[0]));
        }
        out += "\x1b[0m\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

bool write_ans(const std::string& path, const Screen& s) {
    // Text attributes and ANSI codes number the colours with red and blue swapped: attribute 1 is
    // blue, which is 4 in ANSI.
    static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    std::string out;
    for (int y = 0; y < kRows; ++y) {
        // Each row is addressed directly. A line break after 80 columns could move down twice on a
        // display that has already wrapped.
        out += "\x1b[" + std::to_string(y + 1) + ";1H";
        for (int x = 0; x < kCols; ++x) {
            const std::uint8_t* c = &s.cells[static_cast<std::size_t>((y * kCols + x) * 2)];
            const int a = c[1];
            // Brightness is written as bold, so 0x1F becomes 0;1;37;44.
            out += "\x1b[0;" + std::string((a & 8) ? "1;" : "") + ((a & 0x80) ? "5;" : "") +
                   std::to_string(30 + kAnsi[a & 7]) + ";" +
                   std::to_string(40 + kAnsi[(a >> 4) & 7]) + "m";
            // Codes below 0x20 would act as controls, such as a line feed or an escape, so a blank
            // is written instead.
            out += static_cast<char>(c[0] < 0x20 ? ' ' : c[0]);
        }
    }
    out += "\x1b[0m";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // The file is closed even after a short write, and the close counts too, since buffered bytes
    // may fail only then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    bool bare = false;
    std::string ans_dir;
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--bare") {
            // With no directory after it, --ans fails this test and ends in the usage message with
            // status 2.
            bare = true;
        } else if (a == "--ans" && i + 1 < argc) {
            ans_dir = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "usage: %s [--bare] [--ans DIR] [NAME...]\n", argv[0]);
            return 2;
        } else {
            wanted.push_back(a);
        }
    }
    struct Named {
        std::string name;
        Screen screen;
    };
    std::vector<Named> all;
    all.push_back({"INTSEL", chooser(bare)});
    const char* mains[4] = {"INT3", "INT1", "INT2", "INT4"};
    // In the order of interfaces 1 to 4, matching the table, so that each name goes with its own
    // picture.
    const char* headers[4] = {"HDR1", "HDR2", "HDR4", "HDR3"};
    for (int i = 1; i <= 4; ++i) all.push_back({mains[i - 1], main_screen(i, bare)});
    for (int i = 1; i <= 4; ++i) all.push_back({headers[i - 1], header(i, bare)});
    Screen help, close;
    help.uncrunch(vorn::HELP, sizeof vorn::HELP);
    close.uncrunch(vorn::CLOSE, sizeof vorn::CLOSE);
    all.push_back({"HELP", help});
    all.push_back({"CLOSE", close});
    all.push_back({"BOX", section(bare)});

    int shown = 0;
    for (const Named& n : all) {
        // With no names given, all screens are wanted. A name that matches nothing is passed over
        // as long as another one matches.
        bool want = wanted.empty();
        for (const std::string& w : wanted) want = want || w == n.name;
        if (!want) continue;
        ++shown;
        if (ans_dir.empty()) {
            print(n.name, n.screen);
        } else if (!write_ans(ans_dir + "/" + n.name + ".ans", n.screen)) {
            std::fprintf(stderr, "cannot write %s/%s.ans\n", ans_dir.c_str(), n.name.c_str());
            return 1;
        }
    }
    if (shown == 0) {
        std::fprintf(stderr, "no such screen\n");
        return 1;
    }
    return 0;
}
