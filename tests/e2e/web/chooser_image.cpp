// Writes the reader's interface chooser as the pixel renderer draws it, in both blink phases,
// as raw 720x400 RGBA: the browser test holds the page's canvas against these.
#include <cstdio>
#include <string>

#include "platform/headless.h"
#include "platform/pixel/render.h"
#include "reader/mag.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output prefix>\n", argv[0]);
        return 2;
    }
    const std::string prefix = argv[1];
    bool written = false;
    dos::headless::Session s;
    s.on_idle([&](dos::headless::Session& session) {
        const dos::present::Frame frame = dos::present::snapshot(session.machine());
        for (bool blink : {true, false}) {
            const dos::pixel::Image img = dos::pixel::render(frame, {blink, true});
            const std::string path = prefix + (blink ? "-blink-on.rgba" : "-blink-off.rgba");
            std::FILE* f = std::fopen(path.c_str(), "wb");
            if (!f || std::fwrite(img.rgba.data(), 1, img.rgba.size(), f) != img.rgba.size() ||
                std::fclose(f) != 0) {
                std::fprintf(stderr, "%s: cannot write\n", path.c_str());
                return;
            }
        }
        written = true;
    });
    s.run(vorn::vorn_main, {VORN_LAUNCH_TOKEN}, "vorn.exe");
    return written ? 0 : 1;
}
