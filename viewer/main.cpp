#include "platform/dos.h"
#include "viewer/view.h"
// Both declare MAIN: a size that differs from the viewer's is a compile error.
#include "viewer/screen_data.h"
#include "viewer_screens.h"

int main(int c, char** v) {
    return dos::run_program(c, v, vornview::view_main);
}
