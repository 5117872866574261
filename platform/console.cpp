// The console library: output goes straight into video memory at the cursor, in the current
// window and colours; input and waits go through the front-end.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "conio.h"
#include "frontend.h"
#include "machine.h"

namespace dos {
namespace {

// The public functions reach the machine through here, so use_console has run before they touch
// its state.
Machine& console() {
    use_console();
    return machine();
}

// Window edges are 1-based and inclusive, while cursor_x and cursor_y are 0-based screen
// positions; hence the many -1s below.
int win_width(const Machine& m) { return m.win_right - m.win_left + 1; }
int win_height(const Machine& m) { return m.win_bottom - m.win_top + 1; }

// The cursor may have been moved outside the window by standard output; writing starts inside.
void clamp_into_window(Machine& m) {
    m.cursor_x = std::clamp(m.cursor_x, m.win_left - 1, m.win_right - 1);
    m.cursor_y = std::clamp(m.cursor_y, m.win_top - 1, m.win_bottom - 1);
}

void window_line_feed(Machine& m) {
    // On the window's last row only the window's own rows and columns scroll, and the cursor stays
    // put. The edges go down by one because scroll_up counts from 0.
    if (m.cursor_y + 1 > m.win_bottom - 1) {
        TextScreen s = m.screen();
        scroll_up(s, m.win_left - 1, m.win_top - 1, m.win_right - 1, m.win_bottom - 1, m.text_attr);
    } else {
        ++m.cursor_y;
    }
}

// Unlike the ANSI driver, this has no case for tab: byte 9 is stored as a character. Escape
// sequences are not interpreted either.
void console_char(Machine& m, std::uint8_t c) {
    switch (c) {
        case 7:
            m.beep();
            return;
        case 8:
            if (m.cursor_x > m.win_left - 1) --m.cursor_x;
            return;
        case 10:
            window_line_feed(m);
            return;
        case 13:
            m.cursor_x = m.win_left - 1;
            return;
        default:
            break;
    }
    m.ch(m.cursor_x + 1, m.cursor_y + 1) = c;
    m.attr(m.cursor_x + 1, m.cursor_y + 1) = m.text_attr;
    // In a window over columns 10 to 20, a character written at cursor_x 19 raises it to 20, past
    // the limit of 19, so the cursor returns to 9 and drops a line.
    if (++m.cursor_x > m.win_right - 1) {
        m.cursor_x = m.win_left - 1;
        window_line_feed(m);
    }
}

int console_write(const char* text, std::size_t n) {
    Machine& m = console();
    clamp_into_window(m);
    const int first_row = m.cursor_y;
    for (std::size_t i = 0; i < n; ++i) console_char(m, static_cast<std::uint8_t>(text[i]));
    m.wrote_rows(first_row, m.cursor_y);
    return static_cast<int>(n);
}

// A program whose screen did not change since its last key test is only polling: the front-end
// may sleep until input comes, or until the clock's next second when the program shows the time.
Wait key_test_wait(Machine& m) {
    Wait wait = Wait::None;
    // A changed screen is recorded for the next comparison and no wait is asked for, so a program
    // that is still drawing is not held up.
    if (m.key_test.unchanged(m))
        wait = m.time_read ? Wait::UntilNextSecond : Wait::UntilInput;
    else
        m.key_test.take(m);
    // Cleared at each test, so the flag covers only the time since the previous one.
    m.time_read = false;
    return wait;
}

bool valid_rect(const Machine& m, int left, int top, int right, int bottom) {
    return left >= 1 && top >= 1 && left <= right && top <= bottom && right <= m.cols() &&
           bottom <= m.rows();
}

}  // namespace

void gotoxy(int x, int y) {
    Machine& m = console();
    if (x < 1 || y < 1 || x > win_width(m) || y > win_height(m)) return;
    // In a window starting at column 10, x 3 gives cursor_x 11, which is screen column 12.
    m.cursor_x = m.win_left - 1 + x - 1;
    m.cursor_y = m.win_top - 1 + y - 1;
}

// The reverse of gotoxy. The cursor is not clamped here, so after standard output has moved it
// outside the window the result can lie outside 1 to the window's width.
int wherex() {
    Machine& m = console();
    return m.cursor_x - (m.win_left - 1) + 1;
}

int wherey() {
    Machine& m = console();
    return m.cursor_y - (m.win_top - 1) + 1;
}

// A refused rectangle leaves the old window and cursor alone. An accepted one sends the cursor to
// its top left corner but clears nothing.
void window(int left, int top, int right, int bottom) {
    Machine& m = console();
    if (!valid_rect(m, left, top, right, bottom)) return;
    m.win_left = left;
    m.win_top = top;
    m.win_right = right;
    m.win_bottom = bottom;
    m.cursor_x = left - 1;
    m.cursor_y = top - 1;
}

// Clears the current window only, in the current colours.
void clrscr() {
    Machine& m = console();
    for (int y = m.win_top; y <= m.win_bottom; ++y)
        for (int x = m.win_left; x <= m.win_right; ++x) {
            m.ch(x, y) = ' ';
            m.attr(x, y) = m.text_attr;
        }
    m.cursor_x = m.win_left - 1;
    m.cursor_y = m.win_top - 1;
}

void textcolor(int color) {
    Machine& m = console();
    // Keeps the background and replaces both foreground and blink: 14 + 128 over 17h gives 9Eh,
    // and a colour without 128 turns blink off.
    m.text_attr = static_cast<std::uint8_t>((m.text_attr & 0x70) | (color & 0x8F));
}

void textbackground(int color) {
    Machine& m = console();
    // Keeps foreground and blink; only the low three bits of the colour count.
    m.text_attr = static_cast<std::uint8_t>((m.text_attr & 0x8F) | ((color & 7) << 4));
}

void textattr(int attribute) { console().text_attr = static_cast<std::uint8_t>(attribute); }

int cprintf(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy, which must be ended
    // on each way out.
    va_copy(again, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return n;
    }
    // n leaves out the terminator, so 511 characters are the most that fit here.
    if (static_cast<std::size_t>(n) < sizeof small) {
        va_end(again);
        return console_write(small, static_cast<std::size_t>(n));
    }
    // One byte more for the terminator, which vsnprintf writes but the screen never gets.
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, again);
    va_end(again);
    return console_write(big.data(), static_cast<std::size_t>(n));
}

int cputs(const char* text) { return console_write(text, std::strlen(text)); }

int putch(int c) {
    char b = static_cast<char>(c);
    console_write(&b, 1);
    // The character comes back as an unsigned byte, so putch(-1) returns 255.
    return c & 0xFF;
}

// source holds character and attribute pairs packed row by row, so 10 columns by 3 rows read 60
// bytes. The cursor does not move.
int puttext(int left, int top, int right, int bottom, const void* source) {
    Machine& m = console();
    if (!source || !valid_rect(m, left, top, right, bottom)) return 0;
    const auto* src = static_cast<const std::uint8_t*>(source);
    const std::size_t row_bytes = static_cast<std::size_t>(right - left + 1) * 2;
    for (int y = top; y <= bottom; ++y, src += row_bytes) std::memcpy(&m.ch(left, y), src, row_bytes);
    m.wrote_rows(top - 1, bottom - 1);
    return 1;
}

// The caller must provide width * height * 2 bytes, as the size cannot be checked here. The layout
// is the one puttext reads.
int gettext(int left, int top, int right, int bottom, void* destination) {
    Machine& m = console();
    if (!destination || !valid_rect(m, left, top, right, bottom)) return 0;
    auto* dst = static_cast<std::uint8_t*>(destination);
    const std::size_t row_bytes = static_cast<std::size_t>(right - left + 1) * 2;
    for (int y = top; y <= bottom; ++y, dst += row_bytes) std::memcpy(dst, &m.ch(left, y), row_bytes);
    return 1;
}

void _setcursortype(int type) {
    Machine& m = console();
    // Other values leave the shape as it was.
    if (type >= 0 && type <= 2) m.cursor_shape = type;
}

void textmode(int mode) { console().set_mode(mode); }

int kbhit() {
    Machine& m = console();
    // The second half of an extended key counts as a key, so a loop on kbhit still collects it.
    if (m.pending_scan >= 0 || !m.keys.empty()) return 1;
    if (m.frontend) {
        // Shown before the poll, which may sleep: the user must see the current screen while the
        // program waits.
        m.frontend->present(m);
        m.frontend->poll(m, Poll::KeyTest, key_test_wait(m));
    }
    return m.keys.empty() ? 0 : 1;
}

int getch() {
    Machine& m = console();
    // The scan code owed from the last call comes before any queued key, or the two halves would
    // be torn apart.
    if (m.pending_scan >= 0) {
        int scan = m.pending_scan;
        m.pending_scan = -1;
        return scan;
    }
    if (m.keys.empty() && m.frontend) m.frontend->present(m);
    // A loop, because a poll may return without having queued a key.
    while (m.keys.empty()) {
        if (!m.frontend) return 0;  // no keyboard at all: nothing can arrive
        m.frontend->poll(m, Poll::KeyRead, Wait::UntilInput);
    }
    std::uint16_t k = m.keys.front();
    m.keys.pop_front();
    // The low byte is the character and the high byte the scan code: 4800h returns 0 now and 48h
    // on the next call.
    int ascii = k & 0xFF;
    if (ascii == 0) m.pending_scan = k >> 8;
    return ascii;
}

void delay(unsigned milliseconds) {
    Machine& m = console();
    // Without a front-end there is no waiting at all, and a zero delay does not even present the
    // screen.
    if (milliseconds == 0 || !m.frontend) return;
    m.pace.waited(milliseconds);
    // Puts the finished frame up first, so that it is what stays visible during the sleep.
    m.frontend->present(m);
    m.frontend->sleep(m, milliseconds);
}

}  // namespace dos
