// Software interrupts. Only the mouse driver's interrupt 33h is present; any other
// interrupt returns its registers unchanged with the carry flag set.
#pragma once
#include <cstdint>

namespace dos {

struct WordRegs {
    std::uint16_t ax, bx, cx, dx, si, di, cflag, flags;
};
struct ByteRegs {
    std::uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
    WordRegs x;
    ByteRegs h;
};

int int86(int interrupt, REGS* in, REGS* out);  // returns AX after the call

}  // namespace dos
