// Any art through the screen compiler: it ends, and what it crunches plays back to the cells the
// art drew, so a screen that compiles is the screen the artist made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "tools/scrc/compile.h"
#include "tools/scrc/crunch.h"
#include "tools/scrc/render.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view art(reinterpret_cast<const char*>(data), size);
    const std::vector<scrc::Cell> cells = scrc::render_ans(art);

    const scrc::Compiled raw = scrc::compile_raw("FUZZ", "fuzz.ans", art, 80, 25);
    if (raw.bytes.size() != 80 * 25 * 2) std::abort();

    const scrc::Compiled c = scrc::compile_crunched("FUZZ", "fuzz.ans", art, 8000);
    if (!c.error.empty()) return 0;  // below row 25, or too long: refused with a message
    if (c.bytes.size() != 8000) std::abort();
    std::vector<std::uint8_t> screen(80 * 25 * 2, 0xEE);
    scrc::decode(c.bytes, screen);
    for (std::size_t i = 0; i < 80 * 25; ++i) {
        if (!cells[i].touched) continue;
        if (screen[2 * i] != cells[i].ch || screen[2 * i + 1] != cells[i].attr) std::abort();
    }
    return 0;
}
