// The viewer without the console's period pace: the benchmark's own build, for measuring our
// cost at full speed against cat of the same bytes.
#include "platform/dos.h"
#include "viewer/view.h"

int main(int c, char** v) {
    return dos::run_program(c, v, vornview::view_main, {}, {.console_pace = false});
}
