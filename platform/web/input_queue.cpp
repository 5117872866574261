/*
 * Drains queued page events into the machine in the order they arrived. deliver decides how far
 * one call goes, and apply turns a single event into a key or a mouse update. Pointer events also
 * record their cell, from which the next Move is measured.
 */
#include "input_queue.h"

namespace dos::web {
namespace {

constexpr std::size_t kKeyBufferLimit = 512;

bool changes_buttons(const InputEvent& e) {
    return e.kind == InputEvent::Kind::Press || e.kind == InputEvent::Kind::Release;
}

// Other buttons give 0, so pressing them moves the pointer but changes no button.
int button_bit(int button) { return button == 0 ? 1 : button == 2 ? 2 : 0; }

}  // namespace

bool InputQueue::deliver(Machine& m, bool& broke) {
    broke = false;
    bool delivered = false, buttons_changed = false;
    while (!held_.empty()) {
        const InputEvent e = held_.front();
        if (changes_buttons(e)) {
            // Stops before the pop, so this event comes first in the next call.
            if (buttons_changed) break;
            buttons_changed = true;
        }
        held_.pop_front();
        delivered = true;
        if (e.kind == InputEvent::Kind::Break) {
            broke = true;
            break;
        }
        apply(m, e);
    }
    return delivered;
}

void InputQueue::apply(Machine& m, const InputEvent& e) {
    // Cells count from 1 and are 8 units wide: column 10 is x 72.
    const int px = (e.a - 1) * 8, py = (e.b - 1) * 8;
    switch (e.kind) {
        case InputEvent::Kind::Key:
            // A key that finds the buffer full is dropped, yet still counts as delivered.
            if (m.keys.size() < kKeyBufferLimit) m.push_key(e.a, e.b);
            return;
        case InputEvent::Kind::Press:
            m.mouse_move_to(px, py);
            m.mouse_set_buttons(m.mouse.buttons | button_bit(e.button));
            break;
        case InputEvent::Kind::Release:
            m.mouse_move_to(px, py);
            m.mouse_set_buttons(m.mouse.buttons & ~button_bit(e.button));
            break;
        case InputEvent::Kind::Move:
            // Relative, as a real mouse is: a position the program set (service 4) stays the
            // start of the next movement, so the article reader's scrolling by movement works.
            if (have_cell_) {
                m.mouse_move_to(m.mouse.x + (e.a - col_) * 8, m.mouse.y + (e.b - row_) * 8);
            } else {
                m.mouse_move_to(px, py);
            }
            break;
        case InputEvent::Kind::Break:
            return;
    }
    have_cell_ = true;
    col_ = e.a;
    row_ = e.b;
}

}  // namespace dos::web
