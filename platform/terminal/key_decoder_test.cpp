/*
 * Checks the decoder in three ways: a table of byte strings with the events they must give, timing
 * tests that pass in their own clock values, and robustness tests with overlong and random input.
 * The table goes through decode, which uses a fresh decoder for each case and lets the timeout
 * pass. The timing and robustness tests keep one decoder across several calls, because what they
 * check is the state left between them. No test sleeps, as time is just an argument.
 */
#include "key_decoder.h"

#include <gtest/gtest.h>

#include <random>

namespace dos::terminal {
namespace {

using Kind = MouseEvent::Kind;

InputEvent key(int ascii, int scan) {
    return InputEvent::of(KeyEvent{ascii, scan});
}
InputEvent ext(int scan) {
    return key(0, scan);
}
InputEvent mouse(Kind kind, int button, int col, int row) {
    return InputEvent::of(MouseEvent{kind, button, col, row});
}

// The late expire settles whatever the bytes left open. Without it a lone Esc would give no event,
// and an unfinished sequence could not be told from one that was dropped.
std::vector<InputEvent> decode(std::string_view bytes) {
    KeyDecoder d;
    std::vector<InputEvent> out;
    d.feed(bytes, 0, out);
    d.expire(1000, out);
    return out;
}

struct Case {
    const char* name;
    // A std::string and not a C string, so that a case can hold a NUL byte.
    std::string bytes;
    std::vector<InputEvent> want;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw members.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class KeyTable : public testing::TestWithParam<Case> {};

TEST_P(KeyTable, Decodes) {
    // Whole vectors are compared, so a surplus event fails a case just as a missing or wrong one
    // does. Cases that want {} prove that a sequence is swallowed without leaking its bytes as
    // typed keys.
    EXPECT_EQ(decode(GetParam().bytes), GetParam().want);
}

// Scan codes are the BIOS's; the sequences are what xterm, VT220, rxvt and the Linux console send.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyTable,
    testing::Values(
        Case{"F1_ss3", "\x1bOP", {ext(59)}}, Case{"F2_ss3", "\x1bOQ", {ext(60)}},
        Case{"F3_ss3", "\x1bOR", {ext(61)}}, Case{"F4_ss3", "\x1bOS", {ext(62)}},
        Case{"F1_rxvt", "\x1b[11~", {ext(59)}}, Case{"F2_rxvt", "\x1b[12~", {ext(60)}},
        Case{"F3_rxvt", "\x1b[13~", {ext(61)}}, Case{"F4_rxvt", "\x1b[14~", {ext(62)}},
        Case{"F5", "\x1b[15~", {ext(63)}}, Case{"F1_linux", "\x1b[[A", {ext(59)}},
        Case{"F4_linux", "\x1b[[D", {ext(62)}}, Case{"F5_linux", "\x1b[[E", {ext(63)}},
        Case{"F10", "\x1b[21~", {ext(68)}}, Case{"Up", "\x1b[A", {ext(72)}},
        Case{"Down", "\x1b[B", {ext(80)}}, Case{"Right", "\x1b[C", {ext(77)}},
        Case{"Left", "\x1b[D", {ext(75)}}, Case{"Up_ss3", "\x1bOA", {ext(72)}},
        Case{"Left_ss3", "\x1bOD", {ext(75)}}, Case{"Home_csi", "\x1b[H", {ext(71)}},
        Case{"End_csi", "\x1b[F", {ext(79)}}, Case{"Home_ss3", "\x1bOH", {ext(71)}},
        Case{"End_ss3", "\x1bOF", {ext(79)}}, Case{"Home_vt220", "\x1b[1~", {ext(71)}},
        Case{"End_vt220", "\x1b[4~", {ext(79)}}, Case{"Home_rxvt", "\x1b[7~", {ext(71)}},
        Case{"End_rxvt", "\x1b[8~", {ext(79)}}, Case{"PgUp", "\x1b[5~", {ext(73)}},
        Case{"PgDn", "\x1b[6~", {ext(81)}}, Case{"Insert", "\x1b[2~", {ext(82)}},
        Case{"Delete", "\x1b[3~", {ext(83)}}, Case{"ShiftTab", "\x1b[Z", {ext(15)}},
        Case{"CtrlUp_xterm", "\x1b[1;5A", {ext(72)}}, Case{"ShiftF1_xterm", "\x1b[1;2P", {ext(59)}},
        Case{"CtrlPgDn_xterm", "\x1b[6;5~", {ext(81)}},
        Case{"CtrlF1_oldxterm", "\x1bO5P", {ext(59)}}, Case{"CtrlPgUp_rxvt", "\x1b[5^", {ext(73)}},
        Case{"ShiftPgUp_rxvt", "\x1b[5$", {ext(73)}}, Case{"ShiftUp_rxvt", "\x1b[a", {ext(72)}},
        Case{"CtrlLeft_rxvt", "\x1bOd", {ext(75)}}, Case{"KeypadEnter", "\x1bOM", {key(13, 28)}},
        Case{"Enter", "\r", {key(13, 28)}}, Case{"Tab", "\t", {key(9, 15)}},
        Case{"Backspace_del", "\x7f", {key(8, 14)}}, Case{"Backspace_bs", "\b", {key(8, 14)}},
        Case{"CtrlA", "\x01", {key(1, 30)}}, Case{"Letters", "aZ", {key('a', 30), key('Z', 44)}},
        Case{"Digits", "1!0", {key('1', 2), key('!', 2), key('0', 11)}},
        Case{"Space", " ", {key(' ', 57)}}, Case{"LoneEsc", "\x1b", {key(27, 1)}},
        Case{"EscEsc", "\x1b\x1b", {key(27, 1), key(27, 1)}},
        Case{"EscThenSequence", "\x1b\x1b[A", {key(27, 1), ext(72)}},
        Case{"EscThenLetter", "\x1bx", {key(27, 1), key('x', 45)}},
        Case{"CtrlC", "\x03", {InputEvent::brk()}},
        Case{"Utf8_e_acute", "\xc3\xa9", {key(0x82, 0)}},
        Case{"Utf8_shade", "\xe2\x96\x91", {key(0xB0, 0)}},
        Case{"Utf8_not_in_cp437", "\xe2\x82\xac", {}}, Case{"Utf8_overlong", "\xc0\xaf", {}},
        Case{"Utf8_broken", "\xe2\x96z", {key('z', 44)}},
        Case{"Mixed", "ab\x1b[Ac", {key('a', 30), key('b', 48), ext(72), key('c', 46)}},
        Case{"Unknown_tilde", "\x1b[99~", {}}, Case{"Unknown_final", "\x1b[12x", {}},
        Case{"TerminalAnswer", "\x1b[?1;2c", {}}, Case{"FocusIn", "\x1b[I", {}},
        Case{"Unknown_ss3", "\x1bOz", {}}, Case{"BrokenByControl", "\x1b[1;5\r", {key(13, 28)}},
        Case{"Nul", std::string(1, '\0'), {}},
        Case{"MousePressLeft", "\x1b[<0;10;5M", {mouse(Kind::Press, 0, 10, 5)}},
        Case{"MouseReleaseLeft", "\x1b[<0;10;5m", {mouse(Kind::Release, 0, 10, 5)}},
        Case{"MousePressRight", "\x1b[<2;80;25M", {mouse(Kind::Press, 2, 80, 25)}},
        Case{"MouseDrag", "\x1b[<32;11;5M", {mouse(Kind::Motion, 0, 11, 5)}},
        Case{"MouseMotion", "\x1b[<35;12;6M", {mouse(Kind::Motion, 3, 12, 6)}},
        Case{"MouseWheel", "\x1b[<64;3;4M", {mouse(Kind::Wheel, 0, 3, 4)}},
        Case{"MouseWheelDown", "\x1b[<65;3;4M", {mouse(Kind::Wheel, 1, 3, 4)}},
        Case{"MouseCtrlPress", "\x1b[<16;3;4M", {mouse(Kind::Press, 0, 3, 4)}},
        Case{"MouseZeroCell", "\x1b[<0;0;5M", {}}, Case{"MouseShort", "\x1b[<0;5M", {}},
        Case{"MouseX10", "\x1b[M\x20\x2a\x25", {mouse(Kind::Press, 0, 10, 5)}},
        Case{"MouseX10Release", "\x1b[M\x23\x2a\x25", {mouse(Kind::Release, 3, 10, 5)}},
        Case{"Mouse1015", "\x1b[32;10;5M", {mouse(Kind::Press, 0, 10, 5)}}),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// Pins the edge of the timeout: an Esc at 100 is due at 150, so 149 must still give nothing and
// 150 must give the key. Afterwards there is no deadline left.
TEST(KeyDecoderTiming, LoneEscWaitsForTheTimeout) {
    KeyDecoder d;
    std::vector<InputEvent> out;
    d.feed("\x1b", 100, out);
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(d.deadline());
    EXPECT_EQ(*d.deadline(), 100 + KeyDecoder::kEscTimeoutMs);
    d.expire(149, out);
    EXPECT_TRUE(out.empty());
    d.expire(150, out);
    EXPECT_EQ(out, std::vector{key(27, 1)});
    EXPECT_FALSE(d.deadline());
}

// The clock runs from the opening byte and is not extended by later pieces, so every split
// sequence here has to end within 50 ms of its start.
TEST(KeyDecoderTiming, SequenceSplitAcrossReads) {
    KeyDecoder d;
    std::vector<InputEvent> out;
    d.feed("\x1b", 0, out);
    d.feed("[", 10, out);
    d.feed("1;5", 20, out);
    d.feed("B", 30, out);
    EXPECT_EQ(out, std::vector{ext(80)});

    out.clear();
    // The split falls inside a number: the 4 and the 0 must join to column 40, which works because
    // digits are parsed only at the final byte.
    d.feed("\x1b[<0;4", 40, out);
    d.feed("0;2m", 45, out);
    // A character split between its bytes: E2 96 88 is U+2588, the full block, 0xDB in code page
    // 437. It starts its own clock at 50.
    d.feed("\xe2\x96", 50, out);
    d.feed("\x88", 55, out);
    EXPECT_EQ(out, (std::vector{mouse(Kind::Release, 0, 40, 2), key(0xDB, 0)}));
}

// At 80 the Esc is past its deadline of 50, so feed must emit it before it looks at '['.
TEST(KeyDecoderTiming, EscFollowedLateIsTheEscKey) {
    KeyDecoder d;
    std::vector<InputEvent> out;
    d.feed("\x1b", 0, out);
    d.feed("[A", 80, out);  // the Esc had already timed out: these are typed keys
    EXPECT_EQ(out, (std::vector{key(27, 1), key('[', 26), key('A', 30)}));
}

// The second Esc arrives at 40 and is due at 90. The check at 60 lies past the first one's
// deadline of 50 and would catch a clock that was not restarted.
TEST(KeyDecoderTiming, SecondEscTimesOutFromItsOwnArrival) {
    KeyDecoder d;
    std::vector<InputEvent> out;
    d.feed("\x1b", 0, out);
    d.feed("\x1b", 40, out);
    EXPECT_EQ(out, std::vector{key(27, 1)});
    d.expire(60, out);
    EXPECT_EQ(out.size(), 1u);
    d.expire(90, out);
    EXPECT_EQ(out, (std::vector{key(27, 1), key(27, 1)}));
}

// The 'x' shows that the state was cleared as well: were the sequence still open, 'x' would be
// taken as its final byte and vanish.
TEST(KeyDecoderTiming, UnfinishedSequenceIsDroppedNotTyped) {
    KeyDecoder d;
    std::vector<InputEvent> out;
    d.feed("\x1b[1;", 0, out);
    d.expire(100, out);
    EXPECT_TRUE(out.empty());
    d.feed("x", 110, out);
    EXPECT_EQ(out, std::vector{key('x', 45)});
}

// The digits far exceed the decoder's limit of 32 stored bytes. The 'A' must end the skipped
// sequence without giving an Up key, and the 'q' after it must be read as a normal key.
TEST(KeyDecoderRobustness, OverlongSequenceIsSkippedToItsEnd) {
    KeyDecoder d;
    std::vector<InputEvent> out;
    d.feed("\x1b[" + std::string(10000, '7') + "A" + "q", 0, out);
    EXPECT_EQ(out, std::vector{key('q', 16)});
}

// Whatever arrives, the decoder keeps going, gives only well-formed events and is back in step
// once a sequence has had its timeout.
TEST(KeyDecoderRobustness, RandomBytes) {
    // A fixed seed makes each run use the same bytes, so a failure can be repeated.
    std::mt19937 rng(1993);
    // Bytes weighted towards the ones that start and shape sequences.
    const std::string alphabet =
        "\x1b\x1b\x1b[[O<;;0123456789~$^MmABCDHPZ\xc3\xe2\x96\x80\xff\r\x03";
    KeyDecoder d;
    std::vector<InputEvent> out;
    std::uint64_t now = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string chunk;
        int n = int(rng() % 40);
        for (int i = 0; i < n; ++i) {
            // About two bytes in three come from the alphabet, the rest are arbitrary.
            chunk.push_back(rng() % 3 ? alphabet[rng() % alphabet.size()] : char(rng() % 256));
        }
        // Steps of 0 to 79 ms fall on both sides of the 50 ms timeout, so sequences are sometimes
        // continued and sometimes cut off.
        now += rng() % 80;
        d.feed(chunk, now, out);
        if (rng() % 4 == 0) d.expire(now, out);
        for (const InputEvent& e : out) {
            if (e.type == InputEvent::Type::Key) {
                // The bounds are those of a byte, for the character as well as the scan code.
                EXPECT_GE(e.key.ascii, 0);
                EXPECT_LE(e.key.ascii, 255);
                EXPECT_GE(e.key.scan, 0);
                EXPECT_LE(e.key.scan, 255);
            } else if (e.type == InputEvent::Type::Mouse) {
                EXPECT_GE(e.mouse.col, 1);
                EXPECT_GE(e.mouse.row, 1);
                EXPECT_GE(e.mouse.button, 0);
                EXPECT_LE(e.mouse.button, 3);
            }
        }
        out.clear();
    }
    // A jump far past the timeout closes whatever the last round left open. The events this gives
    // depend on the random bytes, so they are thrown away before the exact check below.
    now += 1000;
    d.expire(now, out);
    out.clear();
    d.feed("\x1b", now, out);
    // Exactly at the deadline, so the Esc must come out as a key and the following sequence must
    // be read as Down.
    d.expire(now + 50, out);
    d.feed("\x1b[B", now + 60, out);
    EXPECT_EQ(out, (std::vector{key(27, 1), ext(80)}));
}

// Both characters of a key must give one code, as '/' and '?' do with 53. '~' at 41 and '\\' at 43
// check the tables on either side of the unused place 42, and 0 and 200 lie outside the accepted
// range.
TEST(ScanOfAscii, UsKeyboardRows) {
    EXPECT_EQ(scan_of_ascii('q'), 16);
    EXPECT_EQ(scan_of_ascii('P'), 25);
    EXPECT_EQ(scan_of_ascii('m'), 50);
    EXPECT_EQ(scan_of_ascii('/'), 53);
    EXPECT_EQ(scan_of_ascii('?'), 53);
    EXPECT_EQ(scan_of_ascii('\\'), 43);
    EXPECT_EQ(scan_of_ascii('~'), 41);
    EXPECT_EQ(scan_of_ascii(0), 0);
    EXPECT_EQ(scan_of_ascii(200), 0);
}

}  // namespace
}  // namespace dos::terminal
