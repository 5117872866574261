// Any file through a text stream: reads end, line reads stay inside their buffer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dosio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/vorn_dos_file_fuzz_" + std::to_string(::getpid());
    if (std::FILE* h = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, h);
        std::fclose(h);
    }
    dos::FILE* f = dos::fopen(path.c_str(), "r");
    if (!f) return 0;
    char line[80];
    std::size_t reads = 0;
    while (dos::fgets(line, sizeof line, f))
        if (++reads > size + 1) std::abort();  // every read takes at least one byte
    dos::fseek(f, -static_cast<long>(size / 2), SEEK_END);
    while (dos::fgetc(f) != EOF) {
    }
    dos::fclose(f);
    return 0;
}
