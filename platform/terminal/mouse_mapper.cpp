/*
 * Feeds decoded mouse events into the machine's mouse state. Presses and releases set an absolute
 * position, while motion adds the distance from the last report. Each report, wheel included,
 * becomes the base for the next motion.
 */
#include "mouse_mapper.h"

namespace dos::terminal {

void MouseMapper::apply(Machine& m, const MouseEvent& e, int origin_col, int origin_row) {
    // Column 15 with origin 10 gives (15 - 10 - 1) * 8 = 32.
    const int px = (e.col - origin_col - 1) * 8, py = (e.row - origin_row - 1) * 8;
    // The middle button maps to no bit, so its press only moves the pointer.
    const int bit = e.button == 0 ? 1 : e.button == 2 ? 2 : 0;
    switch (e.kind) {
        case MouseEvent::Kind::Press:
            m.mouse_move_to(px, py);
            m.mouse_set_buttons(m.mouse.buttons | bit);
            break;
        case MouseEvent::Kind::Release:
            m.mouse_move_to(px, py);
            // Button 3 means the report names no button, so all are released.
            m.mouse_set_buttons(e.button == 3 ? 0 : m.mouse.buttons & ~bit);
            break;
        case MouseEvent::Kind::Motion:
            if (have_report_) {
                m.mouse_move_to(m.mouse.x + (e.col - report_col_) * 8,
                                m.mouse.y + (e.row - report_row_) * 8);
            } else {
                m.mouse_move_to(px, py);
            }
            // Motion without a button while one is held: its release happened out of sight.
            if (e.button == 3 && m.mouse.buttons != 0) m.mouse_set_buttons(0);
            break;
        case MouseEvent::Kind::Wheel:
            if (e.button <= 1) m.mouse_wheel(e.button == 0 ? -1 : 1);  // up, down; not sideways
            break;
    }
    have_report_ = true;
    report_col_ = e.col;
    report_row_ = e.row;
}

}  // namespace dos::terminal
