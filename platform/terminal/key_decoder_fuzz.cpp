// Any terminal input: the decoder never crashes, and after the timeout nothing stays pending.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dos::terminal::KeyDecoder d;
    std::vector<dos::terminal::InputEvent> out;
    std::uint64_t now = 0;
    // Split the input into bursts at each 0xFF, 20 ms apart, as a terminal delivers it.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0xFF) {
            d.feed(std::string_view(reinterpret_cast<const char*>(data + start), i - start), now, out);
            now += 20;
            start = i + 1;
        }
    }
    d.expire(now + 1000, out);
    if (d.deadline().has_value()) std::abort();
    return 0;
}
