#include "apply/apply.h"
#include "platform/dos.h"

int main(int c, char** v) {
    // The form puts back the screen it found; in a terminal that is the user's own screen.
    return dos::run_program(c, v, apply::apply_main, {}, {.alternate_screen = true});
}
