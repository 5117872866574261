// Any terminal input through the decoder into the mouse driver: the pointer stays on the screen,
// the buttons stay the two the driver knows, and nothing overflows on the way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "key_decoder.h"
#include "mouse_mapper.h"
#include "platform/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes place the screen in a larger terminal; bit 6 of the first gives it 50
    // rows.
    const int origin_col = data[0] & 0x3F;
    const int origin_row = data[1] & 0x1F;
    static dos::Machine m;
    m.reset();
    if (data[0] & 0x40) m.set_mode(64);
    dos::terminal::KeyDecoder decoder;
    dos::terminal::MouseMapper mapper;
    std::vector<dos::terminal::InputEvent> events;
    decoder.feed(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2), 0, events);
    decoder.expire(1000, events);
    for (const auto& e : events) {
        if (e.type != dos::terminal::InputEvent::Type::Mouse) continue;
        mapper.apply(m, e.mouse, origin_col, origin_row);
        if (m.mouse.x < 0 || m.mouse.x >= m.cols() * 8 || m.mouse.y < 0 ||
            m.mouse.y >= m.rows() * 8 || (m.mouse.buttons & ~3) != 0)
            std::abort();
    }
    return 0;
}
