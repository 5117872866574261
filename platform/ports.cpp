// The VGA DAC behind its three ports, as on the card: an index register for reading, one for
// writing, and a data port that takes or gives R, G, B in turn and then moves to the next entry.
#include "ports.h"

#include "machine.h"

namespace dos {

std::uint8_t inportb(std::uint16_t port) {
    Machine& m = machine();
    switch (port) {
        case kDacReadIndex:
            return m.dac_state;
        case kDacWriteIndex:
            return static_cast<std::uint8_t>(m.dac_write_index);
        case kDacData: {
            const Rgb& e = m.dac[m.dac_read_index];
            std::uint8_t v = m.dac_read_component == 0 ? e.r : m.dac_read_component == 1 ? e.g : e.b;
            if (++m.dac_read_component == 3) {
                m.dac_read_component = 0;
                m.dac_read_index = (m.dac_read_index + 1) & 0xFF;
            }
            return v;
        }
        default:
            return 0xFF;
    }
}

void outportb(std::uint16_t port, std::uint8_t value) {
    Machine& m = machine();
    switch (port) {
        case kDacReadIndex:
            m.dac_read_index = value;
            m.dac_read_component = 0;
            m.dac_state = 3;
            break;
        case kDacWriteIndex:
            m.dac_write_index = value;
            m.dac_write_component = 0;
            m.dac_state = 0;
            break;
        case kDacData:
            m.dac_latch[m.dac_write_component] = value & 0x3F;
            if (++m.dac_write_component == 3) {
                m.dac[m.dac_write_index] = Rgb{m.dac_latch[0], m.dac_latch[1], m.dac_latch[2]};
                m.dac_write_component = 0;
                m.dac_write_index = (m.dac_write_index + 1) & 0xFF;
            }
            break;
        default:
            break;
    }
}

void disable() { machine().interrupts = false; }
void enable() { machine().interrupts = true; }
bool interrupts_enabled() { return machine().interrupts; }

}  // namespace dos
