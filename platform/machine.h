// The emulated PC, one per process: text video memory and mode, cursor, VGA DAC, keyboard
// buffer, mouse driver state, console state, standard output's ANSI driver, DOS's stream table,
// exit handlers and the programs linked into the executable. The console library, the DOS
// services and the front-ends all work on this one object; reset() starts all of it afresh.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "ansi_driver.h"
#include "console_pace.h"
#include "present/change.h"
#include "stream.h"
#include "video.h"

namespace dos {

class Frontend;

struct Rgb {
    std::uint8_t r, g, b;  // 6-bit DAC values, 0..63
};

struct MouseState {
    bool present = true;       // whether service 0 finds a driver
    bool asked = false;        // the program has called the driver: it has a use for the mouse
    int button_count = 2;      // BX of service 0
    int x = 320, y = 100;      // pointer, in pixels (8 per text cell)
    int buttons = 0;           // bit 0 left, bit 1 right
    int show_counter = -1;     // the pointer is visible while this is 0
    int releases[2] = {0, 0};  // releases per button since service 6 last asked
    int release_x[2] = {0, 0}, release_y[2] = {0, 0};
    bool visible() const { return present && show_counter >= 0; }
    int col() const { return x / 8 + 1; }  // 1-based cell under the pointer
    int row() const { return y / 8 + 1; }
};

// A program of the executable that the command processor can start by its file name.
using ProgramMain = int (*)(int argc, char** argv);
struct LinkedProgram {
    std::string_view file;  // "vornview.exe": the command names it, and it must exist
    ProgramMain main;
};

// How the process's program wants to be shown; its main gives them to run_program.
struct ProgramOptions {
    // On the terminal's alternate screen, so that the user's own screen is back when the
    // program ends: for a program that puts back the screen it found.
    bool alternate_screen = false;
    // The console's period pace on standard output; off only to measure our own cost.
    bool console_pace = true;
};

class Machine {
public:
    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Power-on state: mode 3, blank screen, default DAC, empty keyboard, mouse reset,
    // whole-screen window, attribute 07h, every stream closed, no exit handlers, no linked
    // programs, break status 0, no folder claimed. The front-end is kept.
    void reset();

    // --- display ---
    std::array<std::uint8_t, kVideoBytes> vram{};
    std::uint8_t* video() { return vram.data(); }
    const std::uint8_t* video() const { return vram.data(); }
    int mode = 3;  // 3: 80x25, 64: 80x50
    int cols() const { return 80; }
    int rows() const { return mode == 64 ? 50 : 25; }
    std::uint8_t& ch(int col, int row) { return vram[cell(col, row)]; }
    std::uint8_t& attr(int col, int row) { return vram[cell(col, row) + 1]; }
    static std::size_t cell(int col, int row) { return std::size_t(((row - 1) * 80 + (col - 1)) * 2); }
    void set_mode(int m);  // clears the screen, reloads the DAC, normal cursor, window reset

    int cursor_x = 0, cursor_y = 0;  // hardware cursor, 0-based screen position
    int cursor_shape = 2;            // 0 hidden, 1 solid, 2 normal
    bool cursor_visible() const { return cursor_shape != 0; }
    TextScreen screen();             // a view for the ANSI driver; write back with sync_cursor
    void sync_cursor(const TextScreen& s) { cursor_x = s.cursor_x; cursor_y = s.cursor_y; }

    // --- VGA DAC and attribute controller ---
    std::array<Rgb, 256> dac{};
    int dac_read_index = 0, dac_read_component = 0;
    int dac_write_index = 0, dac_write_component = 0;
    std::uint8_t dac_latch[3] = {0, 0, 0};
    std::uint8_t dac_state = 0;  // read at 0x3C7: 3 after a read index was set, 0 after a write one
    bool interrupts = true;
    void load_default_dac();
    static int dac_index_of_color(int color);  // 0-5 -> 0-5, 6 -> 20, 7 -> 7, 8-15 -> 56-63
    Rgb color_rgb(int color) const { return dac[dac_index_of_color(color & 15)]; }

    // --- keyboard: BIOS buffer of (scan << 8 | ascii) ---
    std::deque<std::uint16_t> keys;
    int pending_scan = -1;  // the scan code getch gives after an extended key's 0
    void push_key(int ascii, int scan) { keys.push_back(std::uint16_t((scan & 0xFF) << 8 | (ascii & 0xFF))); }
    void push_extended(int scan) { push_key(0, scan); }

    // --- mouse driver ---
    MouseState mouse;
    void mouse_set_buttons(int buttons);  // records releases for service 6
    void mouse_move_to(int px, int py);   // clamped to the screen
    // The driver's rule for a wheel: a notch is one row (8 pixels) of movement, down for a
    // positive count, so a program that scrolls by movement scrolls a line a notch.
    void mouse_wheel(int notches);

    // --- console library state ---
    int win_left = 1, win_top = 1, win_right = 80, win_bottom = 25;  // screen coordinates
    std::uint8_t text_attr = 0x07;
    // The rows (0-based) the latest write to the screen touched: a terminal too small for the
    // screen shows them, when a frame changed more than it can show.
    int written_top = 0, written_bottom = -1;
    void wrote_rows(int top, int bottom) {
        written_top = top < bottom ? top : bottom;
        written_bottom = top < bottom ? bottom : top;
    }

    // --- standard output ---
    AnsiDriver ansi;
    bool console_in_use = false;  // set at the first console operation
    // Counts writes to standard output: a program streaming output is busy even when a write
    // leaves the screen as it was (a picture's line that only moves the cursor).
    std::uint64_t output_writes = 0;
    ConsolePace pace;

    // --- sound ---
    int beeps = 0;
    void beep();  // BEL: counted, and sounded by the front-end

    // --- DOS ---
    static constexpr std::size_t kStreams = 20;  // DOS's handle table
    std::array<FILE, kStreams> streams{};
    void close_streams(int from_owner);  // those opened by programs nested this deep or deeper
    static constexpr std::size_t kMaxExitHandlers = 32;
    std::vector<void (*)()> exit_handlers;  // every running program's, the innermost's last
    int depth = 0;                          // programs running, the outermost is 1
    int break_status = 0;                   // the status Ctrl-Break ends the running program with
    int folder_lock = -1;                   // the current folder, open for its lock (lockfolder)
    bool time_read = false;                 // the time of day was read since the last key test
    present::Watch key_test;                // the machine as the last key test saw it
    std::vector<LinkedProgram> linked;
    ProgramOptions options;
    const LinkedProgram* find_linked(std::string_view file) const;

    Frontend* frontend = nullptr;
};

// The process's one machine (tests may make others for a front-end part alone).
Machine& machine();

// Called by every console operation: the first one hands the display to the front-end.
void use_console();

}  // namespace dos
