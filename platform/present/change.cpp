/*
 * Detects visible change by comparing a saved copy of the machine's state with its current state.
 * take() fills the copy and unchanged() reads it, so a caller takes again after acting on a
 * change.
 */
#include "change.h"

#include <cstring>

#include "platform/machine.h"

namespace dos::present {
namespace {

void dac_bytes(const Machine& m, std::array<std::uint8_t, 256 * 3>& out) {
    for (std::size_t i = 0; i < 256; ++i) {
        out[i * 3] = m.dac[i].r;
        out[i * 3 + 1] = m.dac[i].g;
        out[i * 3 + 2] = m.dac[i].b;
    }
}

}  // namespace

bool Watch::unchanged(const Machine& m) const {
    if (!valid_ || writes_ != m.output_writes || mode_ != m.mode || cursor_x_ != m.cursor_x ||
        cursor_y_ != m.cursor_y || shape_ != m.cursor_shape || mouse_x_ != m.mouse.x ||
        mouse_y_ != m.mouse.y || mouse_visible_ != m.mouse.visible()) {
        return false;
    }
    // Reached only when the cheap fields match, since this copies 768 DAC bytes and compares the
    // whole page.
    std::array<std::uint8_t, 256 * 3> dac;
    dac_bytes(m, dac);
    std::size_t bytes = std::size_t(m.cols() * m.rows() * 2);
    // The size test must come before memcmp, which would otherwise read past the end of a shorter
    // saved page.
    return dac == dac_ && video_.size() == bytes &&
           std::memcmp(video_.data(), m.video(), bytes) == 0;
}

void Watch::take(const Machine& m) {
    valid_ = true;
    writes_ = m.output_writes;
    mode_ = m.mode;
    cursor_x_ = m.cursor_x;
    cursor_y_ = m.cursor_y;
    shape_ = m.cursor_shape;
    mouse_x_ = m.mouse.x;
    mouse_y_ = m.mouse.y;
    mouse_visible_ = m.mouse.visible();
    dac_bytes(m, dac_);
    video_.assign(m.video(), m.video() + std::size_t(m.cols() * m.rows() * 2));
}

}  // namespace dos::present
