// The magazine's page: the reader, with the viewer linked in for its galleries, and the
// application form, one at a time on the page's canvas, as the page asks for them.
#include <emscripten.h>

#include "apply/apply.h"
#include "platform/web/web_frontend.h"
#include "reader/mag.h"
#include "viewer/view.h"
// Each pair declares the same screen arrays: a size that differs is a compile error.
#include "reader/screen_data.h"
#include "reader_screens.h"
#include "viewer/screen_data.h"
#include "viewer_screens.h"

EM_ASYNC_JS(int, vorn_next_program, (), { return await Module.vorn.nextProgram(); });
EM_JS(void, vorn_program_ended, (int which, int status), {
    Module.vorn.programEnded(which, status);
});

namespace {

enum Program { kReader = 0, kApply = 1 };

constexpr dos::LinkedProgram kLinked[] = {{"vornview.exe", vornview::view_main}};

}  // namespace

int main() {
    for (;;) {
        const int which = vorn_next_program();
        const int status =
            which == kApply
                ? dos::web::run(apply::apply_main, {"apply.exe"}, {})
                : dos::web::run(vorn::vorn_main, {"vorn.exe", VORN_LAUNCH_TOKEN}, kLinked);
        vorn_program_ended(which, status);
    }
}
