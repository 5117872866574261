/*
 * Carries out the state changes of the emulated PC that take more than a field access: power-on,
 * mode switch, palette, pointer, streams and bell. The constructor goes through reset(), which
 * goes through set_mode(), so a new machine and a reset one reach the same state by the same path.
 * Sizes come from rows(), which follows the mode, so the mode has to be set before anything is
 * measured by it.
 */
#include "machine.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "frontend.h"

namespace dos {
namespace {

Machine the_machine;

}  // namespace

// Constant-initialised: the programs' own constants (the reader's `sc`) may be set from it
// before this file's objects are constructed.
constinit std::uint8_t* const video_ram = the_machine.vram.data();

Machine::Machine() {
    ansi.on_bell = [this] { beep(); };
    exit_handlers.reserve(kMaxExitHandlers);
    reset();
}

Machine::~Machine() {
    close_streams(0);
    if (folder_lock >= 0) ::close(folder_lock);
}

void Machine::close_streams(int from_owner) {
    for (FILE& f : streams) {
        // A null host marks a free slot. With from_owner 2, the streams of owners 2 and 3 are
        // closed and those of owner 1 stay open.
        if (!f.host || f.owner < from_owner) continue;
        std::fclose(f.host);
        f = FILE{};
    }
}

const LinkedProgram* Machine::find_linked(std::string_view file) const {
    auto same = [](std::string_view a, std::string_view b) {
        // The lengths are compared first because std::equal reads as many characters from b as a
        // has.
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (const LinkedProgram& p : linked)
        if (same(p.file, file)) return &p;
    return nullptr;
}

void Machine::reset() {
    close_streams(0);
    exit_handlers.clear();
    depth = 0;
    break_status = 0;
    if (folder_lock >= 0) ::close(folder_lock);
    folder_lock = -1;
    time_read = false;
    key_test.forget();
    linked.clear();
    dac_state = 0;
    set_mode(3);
    keys.clear();
    pending_scan = -1;
    mouse = MouseState{};
    // Needs the mode set above: 25 rows give 100, the middle of 200 pixel lines.
    mouse.y = rows() * 4;
    text_attr = 0x07;
    written_top = 0;
    written_bottom = -1;
    ansi.reset();
    console_in_use = false;
    output_writes = 0;
    pace = ConsolePace{};
    options = ProgramOptions{};
    interrupts = true;
    beeps = 0;
}

void Machine::set_mode(int m) {
    mode = m == 64 ? 64 : 3;
    for (std::size_t i = 0; i < kVideoBytes; i += 2) {
        vram[i] = ' ';
        vram[i + 1] = 0x07;
    }
    cursor_x = cursor_y = 0;
    cursor_shape = 2;
    win_left = win_top = 1;
    win_right = 80;
    win_bottom = rows();
    load_default_dac();
    mouse.x = std::min(mouse.x, 639);
    mouse.y = std::min(mouse.y, rows() * 8 - 1);
}

TextScreen Machine::screen() {
    return TextScreen{vram.data(), cols(), rows(), cursor_x, cursor_y};
}

void Machine::load_default_dac() {
    // Entries 0-63 are the 64 EGA colours: bits 5,4,3 the low-intensity r,g,b (21), bits 2,1,0
    // the high-intensity R,G,B (42). The rest of the table starts black.
    dac.fill(Rgb{0, 0, 0});
    for (int i = 0; i < 64; ++i) {
        auto component = [i](int high_bit, int low_bit) {
            return static_cast<std::uint8_t>((i >> high_bit & 1) * 42 + (i >> low_bit & 1) * 21);
        };
        dac[i] = Rgb{component(2, 5), component(1, 4), component(0, 3)};
    }
    dac_read_index = dac_write_index = 0;
    dac_read_component = dac_write_component = 0;
}

int Machine::dac_index_of_color(int color) {
    color &= 15;
    if (color < 6) return color;
    // Entry 6 holds red 42, green 42, blue 0; entry 20 has bits 4 and 2 set, so red 42, green 21,
    // blue 0, the usual brown.
    if (color == 6) return 20;
    if (color == 7) return 7;
    return 48 + color;  // 8..15 -> 56..63
}

void Machine::mouse_set_buttons(int b) {
    b &= 3;
    for (int i = 0; i < 2; ++i) {
        bool was = mouse.buttons >> i & 1, now = b >> i & 1;
        // Only a change from down to up counts: going from 3 to 1 adds one release for button 1,
        // at the pointer's present position, so a move has to be applied first.
        if (was && !now) {
            ++mouse.releases[i];
            mouse.release_x[i] = mouse.x;
            mouse.release_y[i] = mouse.y;
        }
    }
    mouse.buttons = b;
}

void Machine::mouse_move_to(int px, int py) {
    mouse.x = std::clamp(px, 0, cols() * 8 - 1);
    mouse.y = std::clamp(py, 0, rows() * 8 - 1);
}

void Machine::mouse_wheel(int notches) { mouse_move_to(mouse.x, mouse.y + 8 * notches); }

void Machine::beep() {
    ++beeps;
    if (frontend) frontend->beep(*this);
}

Machine& machine() { return the_machine; }

void use_console() {
    Machine& m = machine();
    if (m.console_in_use) return;
    // Set before the call, so that a console operation made inside take_console returns at once
    // instead of starting over.
    m.console_in_use = true;
    if (m.frontend) m.frontend->take_console(m);
}

}  // namespace dos
