#include "apply/apply.h"
#include "platform/dos.h"

int main(int c, char** v) {
    return dos::run_program(c, v, apply::apply_main);
}
