#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/dos.h"
#include "reader/uncrunch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose the target cell; the rest is the screen.
    const std::size_t cell = (std::size_t(data[0]) << 8 | data[1]) % (dos::kVideoBytes / 2);
    vorn::uncrunch(data + 2, dos::video_ram + cell * 2, static_cast<int>(size - 2));
    return 0;
}
