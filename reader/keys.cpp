/*
 * Reads one key press and folds plain and extended keys into a single number.
 */
#include "reader/keys.h"

#include "platform/dos.h"

namespace vorn {

int readkey() {
    const int key = dos::getch();
    // F1 arrives as 0 and then 59, giving 259.
    return key == 0 ? 200 + dos::getch() : key;
}

}  // namespace vorn
