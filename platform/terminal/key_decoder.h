// Terminal input bytes to BIOS keys and mouse reports. No I/O: bytes and the time they arrived
// go in, events come out, so every terminal's dialect can be checked from a table.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos::terminal {

struct KeyEvent {
    int ascii = 0;  // 0 for an extended key
    int scan = 0;
    bool operator==(const KeyEvent&) const = default;
};

struct MouseEvent {
    enum class Kind { Press, Release, Motion, Wheel };
    Kind kind = Kind::Motion;
    int button = 0;  // 0 left, 1 middle, 2 right, 3 none (motion without a button)
    int col = 1;     // 1-based terminal cell
    int row = 1;
    bool operator==(const MouseEvent&) const = default;
};

// Ctrl-C: the program is to end as Ctrl-Break ended it.
struct BreakEvent {
    bool operator==(const BreakEvent&) const = default;
};

struct InputEvent {
    enum class Type { Key, Mouse, Break };
    Type type = Type::Key;
    KeyEvent key;
    MouseEvent mouse;
    bool operator==(const InputEvent&) const = default;
    static InputEvent of(KeyEvent k) { return {Type::Key, k, {}}; }
    static InputEvent of(MouseEvent m) { return {Type::Mouse, {}, m}; }
    static InputEvent brk() { return {Type::Break, {}, {}}; }
};

class KeyDecoder {
  public:
    // How long an Esc waits for the rest of a sequence before it counts as the Esc key.
    static constexpr std::uint64_t kEscTimeoutMs = 50;

    // Decodes `bytes`, received at `now_ms`, appending complete events to `out`. A partial
    // sequence at the end is kept for the next call.
    void feed(std::string_view bytes, std::uint64_t now_ms, std::vector<InputEvent>& out);

    // Resolves what has waited too long: a lone Esc becomes the Esc key; any other unfinished
    // sequence is dropped.
    void expire(std::uint64_t now_ms, std::vector<InputEvent>& out);

    // When expire() next has something to do, if anything is pending.
    std::optional<std::uint64_t> deadline() const;

    void reset();

  private:
    void feed_byte(std::uint8_t b, std::vector<InputEvent>& out);
    void ground(std::uint8_t b, std::vector<InputEvent>& out);
    void finish_csi(std::uint8_t final_byte, std::vector<InputEvent>& out);
    void finish_ss3(std::uint8_t final_byte, std::vector<InputEvent>& out);
    void finish_utf8(std::vector<InputEvent>& out);

    enum class State { Ground, Escape, Csi, CsiBracket, Ss3, X10Mouse, Utf8, SkipCsi };
    State state_ = State::Ground;
    std::string seq_;      // bytes of the sequence after the introducer
    int utf8_needed_ = 0;  // continuation bytes still expected
    char32_t utf8_value_ = 0;
    std::uint64_t started_ms_ = 0;  // when the pending sequence began
    std::uint64_t now_ms_ = 0;
};

// The BIOS scan code of an ASCII key on a US keyboard (0 where it has none).
int scan_of_ascii(int ascii);

}  // namespace dos::terminal
