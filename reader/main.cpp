#include "platform/dos.h"
#include "reader/mag.h"
// Both declare the screen arrays: a size that differs from the reader's is a compile error.
#include "reader/screen_data.h"
#include "reader_screens.h"

int main(int c, char** v) {
    return dos::run_program(c, v, vorn::vorn_main);
}
