// The DOS ANSI console driver as a layer of its own: bytes in, cells out. It never touches a
// host terminal, so the machine's standard output and the build-time screen compiler share it.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace dos {

// A text screen the driver draws on: cols x rows cells of (character, attribute), row by row,
// and the hardware cursor, 0-based.
struct TextScreen {
    std::uint8_t* cells = nullptr;
    int cols = 80;
    int rows = 25;
    int cursor_x = 0;
    int cursor_y = 0;
};

class AnsiDriver {
public:
    // Interprets bytes: BIOS teletype behaviour (CR, LF, BS, BEL, TAB, wrap, scroll at the last
    // row) and the escape sequences CUU/CUD/CUF/CUB, CUP/HVP, SCP/RCP, ED, EL, SGR, ?7h/?7l.
    void write(TextScreen& screen, std::string_view bytes);

    // Back to power-on state: attribute 07h, wrap on, no sequence pending, saved cursor 0,0.
    void reset();

    std::uint8_t attribute() const { return attribute_; }
    void set_attribute(std::uint8_t a) { attribute_ = a; }
    bool wrap() const { return wrap_; }
    bool in_sequence() const { return state_ != State::Text; }

    std::function<void()> on_bell;  // BEL; nothing when empty

private:
    enum class State { Text, Escape, Csi };
    void put_char(TextScreen& s, std::uint8_t c);
    void line_feed(TextScreen& s);
    void run_sequence(TextScreen& s, std::uint8_t final_byte);

    State state_ = State::Text;
    static constexpr int kMaxParams = 16;
    int params_[kMaxParams] = {};
    int param_count_ = 0;
    bool param_started_ = false;
    std::uint8_t attribute_ = 0x07;
    bool wrap_ = true;
    int saved_x_ = 0;
    int saved_y_ = 0;
};

// Scrolls rows [top, bottom] of the screen (0-based, inclusive) up by one, the new row blank in
// `attribute`, columns [left, right] only.
void scroll_up(TextScreen& s, int left, int top, int right, int bottom, std::uint8_t attribute);

}  // namespace dos
