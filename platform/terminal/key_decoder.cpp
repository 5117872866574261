/*
 * Turns terminal bytes into key, mouse and break events with a state machine that takes one byte
 * at a time. Bytes enter through feed, which first settles a timed-out sequence, then hands each
 * byte to feed_byte; in the ground state that goes on to ground, which emits a plain key or opens
 * a sequence. Longer sequences collect in seq_ until a final byte calls finish_csi or finish_ss3,
 * where small lookup functions pick the event. The time of the opening byte decides when an
 * unfinished sequence expires, so callers must also call expire when no more input comes.
 */
#include "key_decoder.h"

#include <array>

#include "platform/cp437.h"

namespace dos::terminal {
namespace {

constexpr KeyEvent kEsc{27, 1};
constexpr KeyEvent kEnter{13, 28};
constexpr KeyEvent kBackspace{8, 14};
constexpr KeyEvent kTab{9, 15};
constexpr KeyEvent kShiftTab{0, 15};

// F1 to F10 are consecutive, 59 to 68, so the lookups below add an offset to kF1 or kF6. F11 and
// F12 lie outside that run and need their own constants.
constexpr int kF1 = 59, kF6 = 64, kF11 = 133, kF12 = 134;
constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
              kPgDn = 81, kInsert = 82, kDelete = 83;

constexpr std::size_t kMaxSequence = 32;  // longer than any key or mouse report: noise

KeyEvent ext(int scan) {
    return {0, scan};
}

// The arrow, Home and End finals shared by CSI and SS3 forms.
std::optional<KeyEvent> cursor_key(std::uint8_t f) {
    switch (f) {
        case 'A':
        case 'a':
            return ext(kUp);
        case 'B':
        case 'b':
            return ext(kDown);
        case 'C':
        case 'c':
            return ext(kRight);
        case 'D':
        case 'd':
            return ext(kLeft);
        case 'H':
            return ext(kHome);
        case 'F':
            return ext(kEnd);
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            // P to S are consecutive letters, so 'R' gives 59 + 2 = 61, which is F3.
            return ext(kF1 + (f - 'P'));
        default:
            return std::nullopt;
    }
}

// ESC [ n ~ (VT220, rxvt, Linux console)
std::optional<KeyEvent> tilde_key(int n) {
    switch (n) {
        case 1:
        case 7:
            return ext(kHome);
        case 4:
        case 8:
            return ext(kEnd);
        case 2:
            return ext(kInsert);
        case 3:
            return ext(kDelete);
        case 5:
            return ext(kPgUp);
        case 6:
            return ext(kPgDn);
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return ext(kF1 + (n - 11));
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            // The numbers skip 16, so this run needs its own base: 21 gives 64 + 4 = 68, F10.
            return ext(kF6 + (n - 17));
        case 23:
            return ext(kF11);
        case 24:
            return ext(kF12);
        default:
            return std::nullopt;
    }
}

struct Params {
    char prefix = 0;  // '<', '=', '>' or '?' before the numbers, 0 for none
    std::array<int, 8> v{};
    int count = 0;
};

Params parse_params(std::string_view s) {
    Params p;
    std::size_t i = 0;
    if (!s.empty() && (s[0] == '<' || s[0] == '=' || s[0] == '>' || s[0] == '?')) {
        p.prefix = s[0];
        i = 1;
    }
    if (i == s.size()) return p;
    int value = 0;
    // Runs one step past the end, where a made-up ';' stores the last number: "1;5" gives v = {1,
    // 5} and count 2. An empty field counts as 0, and numbers beyond the eighth are dropped.
    for (; i <= s.size(); ++i) {
        char c = i < s.size() ? s[i] : ';';
        if (c >= '0' && c <= '9') {
            // Stops taking digits once the value has six of them, so a long run of digits can't
            // overflow the int.
            if (value < 100000) value = value * 10 + (c - '0');
        } else if (c == ';' || c == ':') {
            if (p.count < int(p.v.size())) p.v[p.count++] = value;
            value = 0;
        }
    }
    return p;
}

std::optional<MouseEvent> mouse_event(int b, int col, int row, bool release) {
    // Cells are 1-based, so a zero or negative coordinate yields no event.
    if (col < 1 || row < 1) return std::nullopt;
    MouseEvent m;
    m.button = b & 3;
    m.col = col;
    m.row = row;
    // The wheel bit is tested first, because its low bits name a direction and not a held button:
    // 65 is Wheel with button 1. Bits 4, 8 and 16 are ignored, so 16 is still a press of button 0.
    if (b & 64) {
        m.kind = MouseEvent::Kind::Wheel;
    } else if (release) {
        m.kind = MouseEvent::Kind::Release;
    } else if (b & 32) {
        m.kind = MouseEvent::Kind::Motion;
    } else if (m.button == 3) {
        m.kind = MouseEvent::Kind::Release;  // X10 and 1015 encodings release with button 3
    } else {
        m.kind = MouseEvent::Kind::Press;
    }
    return m;
}

}  // namespace

int scan_of_ascii(int ascii) {
    // Row by row of a US keyboard, unshifted and shifted; index = scan code.
    using namespace std::literals;
    // The two NULs stand in a literal of their own, since "\0" followed directly by digits would
    // be read as a longer octal escape. The sv suffix keeps the embedded NULs in the view. They
    // hold the places of keys without a character, so 'q' lands on index 16.
    static constexpr std::string_view kLower =
        "\0\0"
        "1234567890-=\0\0qwertyuiop[]\0\0asdfghjkl;'`\0\\zxcvbnm,./"sv;
    static constexpr std::string_view kUpper =
        "\0\0"
        "!@#$%^&*()_+\0\0QWERTYUIOP{}\0\0ASDFGHJKL:\"~\0|ZXCVBNM<>?"sv;
    if (ascii == ' ') return 57;
    // Turning 0 away here also keeps it from matching the NUL placeholders in the tables.
    if (ascii <= 0 || ascii > 126) return 0;
    for (std::size_t i = 2; i < kLower.size(); ++i) {
        if (kLower[i] == char(ascii) || kUpper[i] == char(ascii)) return int(i);
    }
    return 0;
}

void KeyDecoder::reset() {
    state_ = State::Ground;
    seq_.clear();
    utf8_needed_ = 0;
}

std::optional<std::uint64_t> KeyDecoder::deadline() const {
    if (state_ == State::Ground) return std::nullopt;
    return started_ms_ + kEscTimeoutMs;
}

void KeyDecoder::expire(std::uint64_t now_ms, std::vector<InputEvent>& out) {
    if (state_ == State::Ground || now_ms < started_ms_ + kEscTimeoutMs) return;
    if (state_ == State::Escape) out.push_back(InputEvent::of(kEsc));
    reset();
}

void KeyDecoder::feed(std::string_view bytes, std::uint64_t now_ms, std::vector<InputEvent>& out) {
    // Must come before the new bytes: an Esc that has waited 50 ms becomes a key here, and a '['
    // arriving now is typed text.
    expire(now_ms, out);
    now_ms_ = now_ms;
    for (char c : bytes) feed_byte(static_cast<std::uint8_t>(c), out);
}

void KeyDecoder::ground(std::uint8_t b, std::vector<InputEvent>& out) {
    state_ = State::Ground;
    seq_.clear();
    started_ms_ = now_ms_;
    if (b == 0x1B) {
        state_ = State::Escape;
    } else if (b == 0x03) {
        out.push_back(InputEvent::brk());
    } else if (b == 0x7F || b == 0x08) {
        out.push_back(InputEvent::of(kBackspace));
    } else if (b == '\r') {
        out.push_back(InputEvent::of(kEnter));
    } else if (b == '\t') {
        out.push_back(InputEvent::of(kTab));
    } else if (b == '\n') {
        out.push_back(InputEvent::of(KeyEvent{10, 36}));  // Ctrl-J, as Ctrl-Enter on the PC
    } else if (b >= 1 && b <= 26) {
        // Control codes count from 'a': 1 becomes 'a' and gets scan 30. Backspace, Tab, Enter,
        // Ctrl-J and Ctrl-C fall in this range too, so their branches stand earlier.
        out.push_back(InputEvent::of(KeyEvent{b, scan_of_ascii('a' + b - 1)}));
    } else if (b >= 0x1C && b <= 0x1F) {
        static constexpr int kScan[4] = {43, 27, 7, 12};  // Ctrl-\ ] ^ _
        out.push_back(InputEvent::of(KeyEvent{b, kScan[b - 0x1C]}));
    } else if (b >= 0x20 && b < 0x7F) {
        out.push_back(InputEvent::of(KeyEvent{b, scan_of_ascii(b)}));
    } else if (b >= 0xC2 && b <= 0xF4) {
        state_ = State::Utf8;
        // The lead byte sets how many bytes follow and which of its bits belong to the character:
        // 0xE2 waits for two more and starts the value at 2.
        utf8_needed_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        utf8_value_ = b & (b >= 0xF0 ? 0x07 : b >= 0xE0 ? 0x0F : 0x1F);
    }
    // NUL, stray continuation bytes and invalid lead bytes are dropped.
}

void KeyDecoder::feed_byte(std::uint8_t b, std::vector<InputEvent>& out) {
    switch (state_) {
        case State::Ground:
            ground(b, out);
            return;

        case State::Escape:
            if (b == '[') {
                state_ = State::Csi;
            } else if (b == 'O') {
                state_ = State::Ss3;
            } else {
                // ESC ESC is Esc, then a new sequence; ESC x is Esc, then x.
                out.push_back(InputEvent::of(kEsc));
                // Going through ground also restarts the clock, so a second Esc gets its full
                // timeout.
                ground(b, out);
            }
            return;

        case State::Csi:
            // '[' and 'M' are also valid final bytes, so they mean something else only directly
            // after the introducer.
            if (seq_.empty() && b == '[') {
                state_ = State::CsiBracket;
            } else if (seq_.empty() && b == 'M') {
                state_ = State::X10Mouse;
            } else if (b == '$' && !seq_.empty() &&
                       seq_.find_first_not_of("0123456789") == std::string::npos) {
                // '$' lies in the parameter range tested next, so this case has to come first.
                // With anything but digits before it, '$' is stored and the sequence goes on.
                finish_csi(b, out);  // rxvt's Shift forms end in '$'
            } else if (b >= 0x20 && b <= 0x3F) {
                seq_.push_back(char(b));
                // The 33rd byte switches to skipping, which bounds seq_ and still swallows the
                // sequence up to its final byte.
                if (seq_.size() > kMaxSequence) state_ = State::SkipCsi;
            } else if (b >= 0x40 && b <= 0x7E) {
                finish_csi(b, out);
            } else {
                ground(b, out);  // a broken sequence: drop it, keep the byte that broke it
            }
            return;

        case State::SkipCsi:
            if (b >= 0x40 && b <= 0x7E) {
                reset();
            } else if (b < 0x20 || b >= 0x80) {
                ground(b, out);
            }
            return;

        case State::CsiBracket:
            if (b >= 'A' && b <= 'E') {
                out.push_back(InputEvent::of(ext(kF1 + (b - 'A'))));
                reset();
            } else if (b >= 0x40 && b <= 0x7E) {
                reset();
            } else {
                ground(b, out);
            }
            return;

        case State::Ss3:
            if (b >= 0x30 && b <= 0x3F && seq_.size() < kMaxSequence) {
                seq_.push_back(char(b));  // a modifier digit, as in ESC O 5 P
            } else if (b >= 0x40 && b <= 0x7E) {
                finish_ss3(b, out);
            } else {
                ground(b, out);
            }
            return;

        case State::X10Mouse:
            // The three bytes are raw values offset by 32, so none of them is checked for being a
            // control or an Esc: 0x2A means column 10.
            seq_.push_back(char(b));
            if (seq_.size() == 3) {
                auto m = mouse_event(std::uint8_t(seq_[0]) - 32, std::uint8_t(seq_[1]) - 32,
                                     std::uint8_t(seq_[2]) - 32, false);
                if (m) out.push_back(InputEvent::of(*m));
                reset();
            }
            return;

        case State::Utf8:
            if ((b & 0xC0) != 0x80) {
                ground(b, out);  // the character broke off
                return;
            }
            // Each continuation byte adds six bits: E2 96 91 goes 0x2, 0x96, 0x2591.
            utf8_value_ = (utf8_value_ << 6) | (b & 0x3F);
            if (--utf8_needed_ == 0) finish_utf8(out);
            return;
    }
}

void KeyDecoder::finish_utf8(std::vector<InputEvent>& out) {
    char32_t u = utf8_value_;
    reset();
    if (u < 0x80 || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return;  // overlong or invalid
    if (auto c = unicode_to_cp437(u)) out.push_back(InputEvent::of(KeyEvent{*c, 0}));
}

void KeyDecoder::finish_csi(std::uint8_t f, std::vector<InputEvent>& out) {
    // Parsed before reset, which clears seq_.
    Params p = parse_params(seq_);
    reset();
    if (p.prefix == '<') {
        if ((f == 'M' || f == 'm') && p.count >= 3) {
            if (auto m = mouse_event(p.v[0], p.v[1], p.v[2], f == 'm'))
                out.push_back(InputEvent::of(*m));
        }
        return;
    }
    if (p.prefix != 0) return;  // answers to queries we never send
    if (f == '~' || f == '$' || f == '^' || f == '@') {
        if (p.count >= 1) {
            if (auto k = tilde_key(p.v[0])) out.push_back(InputEvent::of(*k));
        }
        return;
    }
    if (f == 'M' && p.count >= 3) {  // the decimal encoding of some rxvt builds
        // Only the button carries the offset of 32 here; the coordinates are plain decimals, so
        // "32;10;5" is a press of button 0 at column 10, row 5.
        if (auto m = mouse_event(p.v[0] - 32, p.v[1], p.v[2], false))
            out.push_back(InputEvent::of(*m));
        return;
    }
    if (f == 'Z') {
        out.push_back(InputEvent::of(kShiftTab));
        return;
    }
    // The parameters are not looked at, so a modified arrow such as ESC [ 1 ; 5 A gives the same
    // event as a plain one.
    if (auto k = cursor_key(f)) out.push_back(InputEvent::of(*k));
}

void KeyDecoder::finish_ss3(std::uint8_t f, std::vector<InputEvent>& out) {
    // Drops any stored modifier digit unread, so ESC O 5 P is plain F1.
    reset();
    if (f == 'M') {
        out.push_back(InputEvent::of(kEnter));  // keypad Enter
        return;
    }
    if (f >= 'j' && f <= 'y') {  // the keypad in application mode
        // The 16 characters match 'j' to 'y' one for one: 'p' is index 6, '0'. The scan code is
        // then that of the main keyboard's key, 11 for '0'.
        static constexpr std::string_view kKeypad = "*+,-./0123456789";
        int c = kKeypad[f - 'j'];
        out.push_back(InputEvent::of(KeyEvent{c, scan_of_ascii(c)}));
        return;
    }
    if (auto k = cursor_key(f)) out.push_back(InputEvent::of(*k));
}

}  // namespace dos::terminal
