#include "platform/dos.h"
#include "reader/mag.h"
// Both declare the screen arrays: a size that differs from the reader's is a compile error.
#include "reader/screen_data.h"
#include "reader_screens.h"
#include "viewer/view.h"

namespace {

// The galleries' viewer, started by its file name from the reader's section menus.
constexpr dos::LinkedProgram kLinked[] = {{"vornview.exe", vornview::view_main}};

}  // namespace

int main(int c, char** v) {
    return dos::run_program(c, v, vorn::vorn_main, kLinked);
}
