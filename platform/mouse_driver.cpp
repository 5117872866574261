// Interrupt 33h: the mouse driver's services 0 to 6 over the machine's mouse state.
#include "frontend.h"
#include "int86.h"
#include "machine.h"

namespace dos {
namespace {

void mouse_service(Machine& m, REGS& r) {
    MouseState& ms = m.mouse;
    switch (r.x.ax) {
        case 0:  // reset and status
            if (!ms.present) {
                r.x.ax = 0;
                break;
            }
            r.x.ax = 0xFFFF;
            r.x.bx = static_cast<std::uint16_t>(ms.button_count);
            ms.show_counter = -1;
            m.mouse_move_to(m.cols() * 4, m.rows() * 4);
            ms.releases[0] = ms.releases[1] = 0;
            break;
        case 1:  // show: the counter rises, but never above the visible level
            if (ms.show_counter < 0) ++ms.show_counter;
            break;
        case 2:  // hide
            --ms.show_counter;
            break;
        case 3:  // position and buttons
            r.x.bx = static_cast<std::uint16_t>(ms.buttons);
            r.x.cx = static_cast<std::uint16_t>(ms.x);
            r.x.dx = static_cast<std::uint16_t>(ms.y);
            break;
        case 4:  // set position
            m.mouse_move_to(static_cast<std::int16_t>(r.x.cx), static_cast<std::int16_t>(r.x.dx));
            break;
        case 5:  // press data: not tracked beyond the state
            r.x.ax = static_cast<std::uint16_t>(ms.buttons);
            r.x.bx = 0;
            r.x.cx = static_cast<std::uint16_t>(ms.x);
            r.x.dx = static_cast<std::uint16_t>(ms.y);
            break;
        case 6: {  // release data; callers loop on it while a button is held
            if (m.frontend) {
                m.frontend->present(m);
                m.frontend->poll(m, Poll::MouseRelease, Wait::None);
            }
            int b = r.x.bx & 1;
            r.x.ax = static_cast<std::uint16_t>(ms.buttons);
            r.x.bx = static_cast<std::uint16_t>(ms.releases[b]);
            r.x.cx = static_cast<std::uint16_t>(ms.release_x[b]);
            r.x.dx = static_cast<std::uint16_t>(ms.release_y[b]);
            ms.releases[b] = 0;
            break;
        }
        default:
            break;
    }
}

}  // namespace

int int86(int interrupt, REGS* in, REGS* out) {
    REGS r = *in;
    Machine& m = machine();
    if (interrupt == 0x33) {
        use_console();
        m.mouse.asked = true;
        r.x.cflag = 0;
        mouse_service(m, r);
    } else {
        r.x.cflag = 1;
    }
    *out = r;
    return r.x.ax;
}

}  // namespace dos
