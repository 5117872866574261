// I/O ports of the emulated VGA (the DAC at 0x3C7/0x3C8/0x3C9) and the interrupt flag.
#pragma once
#include <cstdint>

namespace dos {

inline constexpr std::uint16_t kDacReadIndex = 0x3C7;
inline constexpr std::uint16_t kDacWriteIndex = 0x3C8;
inline constexpr std::uint16_t kDacData = 0x3C9;

std::uint8_t inportb(std::uint16_t port);  // unknown ports read 0xFF
void outportb(std::uint16_t port, std::uint8_t value);
void disable();  // interrupts off
void enable();   // interrupts on
bool interrupts_enabled();

}  // namespace dos
