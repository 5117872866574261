#include "input_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace dos::terminal {
namespace {

using Kind = MouseEvent::Kind;

InputEvent key(int ascii) { return InputEvent::of(KeyEvent{ascii, 0}); }
InputEvent mouse(Kind kind, int button = 0) { return InputEvent::of(MouseEvent{kind, button, 1, 1}); }

class InputQueueTest : public testing::Test {
  protected:
    void SetUp() override { m.reset(); }
    // One poll of the program: what the queue hands over, in the order it comes.
    void deliver() {
        q.deliver(m, [this](const InputEvent& e) {
            if (e.type == InputEvent::Type::Key) m.push_key(e.key.ascii, e.key.scan);
            got.push_back(e);
        });
    }
    // The program reads its whole BIOS buffer, as a loop of getch() does.
    std::string read_keys() {
        std::string s;
        for (; !m.keys.empty(); m.keys.pop_front()) s += char(m.keys.front() & 0xFF);
        return s;
    }
    Machine m;
    InputQueue q;
    std::vector<InputEvent> got;
};

TEST_F(InputQueueTest, ABurstBeyondTheBiosBufferArrivesWholeAndInOrder) {
    std::vector<InputEvent> burst;
    std::string sent;
    for (int i = 0; i < 10000; ++i) {
        char c = char('a' + i * 7 % 26);
        sent += c;
        burst.push_back(key(c));
    }
    q.add(burst);
    std::string read;
    for (int polls = 0; !q.empty() && polls < 100; ++polls) {
        deliver();
        EXPECT_LE(m.keys.size(), InputQueue::kBiosKeys);
        read += read_keys();
    }
    EXPECT_EQ(read, sent);
}

TEST_F(InputQueueTest, MouseEventsWaitBehindTheKeysBeforeThem) {
    std::vector<InputEvent> burst(InputQueue::kBiosKeys, key('k'));
    burst.push_back(key('z'));
    burst.push_back(mouse(Kind::Motion, 3));
    q.add(burst);
    deliver();
    EXPECT_EQ(got.size(), InputQueue::kBiosKeys);  // the buffer is full: 'z' and the motion wait
    read_keys();
    deliver();
    ASSERT_EQ(got.size(), InputQueue::kBiosKeys + 2);
    EXPECT_EQ(got[InputQueue::kBiosKeys], key('z'));
    EXPECT_EQ(got.back().type, InputEvent::Type::Mouse);
}

TEST_F(InputQueueTest, OneChangeOfTheButtonsPerPoll) {
    q.add({mouse(Kind::Press), mouse(Kind::Motion), mouse(Kind::Release), key('a')});
    deliver();
    EXPECT_EQ(got.size(), 2u);  // the press and the motion; the release waits for the next poll
    deliver();
    EXPECT_EQ(got.size(), 4u);
}

TEST_F(InputQueueTest, ABreakGoesAheadOfWhatWaits) {
    q.add(std::vector<InputEvent>(2000, key('x')));
    q.add({key('y'), InputEvent::brk(), key('z')});
    deliver();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, InputEvent::Type::Break);
}

}  // namespace
}  // namespace dos::terminal
