/*
 * Holds decoded input in arrival order and releases it as the machine has room. deliver() stops at
 * the first event that must wait, so nothing behind it overtakes.
 */
#include "input_queue.h"

#include <algorithm>

namespace dos::terminal {
namespace {

bool changes_buttons(const InputEvent& e) {
    return e.type == InputEvent::Type::Mouse &&
           (e.mouse.kind == MouseEvent::Kind::Press || e.mouse.kind == MouseEvent::Kind::Release);
}

}  // namespace

void InputQueue::add(const std::vector<InputEvent>& events) {
    auto brk = std::find_if(events.begin(), events.end(),
                            [](const InputEvent& e) { return e.type == InputEvent::Type::Break; });
    if (brk != events.end()) {
        // Replaces everything held with the first break; the rest of its batch is dropped too.
        held_.assign(1, *brk);
        return;
    }
    held_.insert(held_.end(), events.begin(), events.end());
}

void InputQueue::deliver(Machine& m, const std::function<void(const InputEvent&)>& apply) {
    bool buttons_changed = false;
    while (!held_.empty()) {
        // Copied, because pop_front destroys the original before apply uses it.
        const InputEvent e = held_.front();
        if (e.type == InputEvent::Type::Key && m.keys.size() >= kBiosKeys) return;
        if (changes_buttons(e)) {
            if (buttons_changed) return;
            buttons_changed = true;
        }
        held_.pop_front();
        apply(e);
    }
}

}  // namespace dos::terminal
