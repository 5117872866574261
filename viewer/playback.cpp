// Playing one picture from the block at the end of the viewer's own executable.
#include <cctype>

#include "platform/dos.h"
#include "viewer/pictures.h"
#include "viewer/view.h"

using namespace dos;

namespace vornview {

namespace {

// Opens the executable positioned at the picture, or gives nullptr when there is no block to
// play from: the file missing, shorter than the block, or a gallery without a sub-block.
dos::FILE* openpicture(const char* ansi, std::int32_t start) {
    long back;
    if (group == 1) {
        back = kPictureBlockBytes;
    } else if (group == 2) {
        back = kGallery2Bytes;
    } else {
        return nullptr;
    }
    dos::FILE* f = dos::fopen(ansi, "r");
    if (f == nullptr) return nullptr;
    if (dos::fseek(f, 0, SEEK_END) != 0 || dos::ftell(f) < kPictureBlockBytes ||
        dos::fseek(f, start - back, SEEK_END) != 0) {
        dos::fclose(f);
        return nullptr;
    }
    return f;
}

}  // namespace

void displayansi(const char* ansi, std::int32_t start, std::int16_t len) {
    dos::FILE* f = openpicture(ansi, start);
    if (f == nullptr) return;

    if (mode == 0) textmode(C80);
    if (mode == 1) textmode(C4350);
    textcolor(BLACK);
    textbackground(BLACK);
    clrscr();
    _setcursortype(_NOCURSOR);

    char buf[100];
    for (int i = 0; i < len; ++i) {
        if (kbhit()) {
            const int c = std::toupper(getch());
            if (c == 27) {
                dos::fclose(f);
                return;
            }
            if (c == ' ' || c == 'P') getch();
        }
        // A block cut short ends the picture instead of writing its last line again.
        if (dos::fgets(buf, 80, f) == nullptr) break;
        dos::printf("%s", buf);
        delay(static_cast<unsigned>(100 - 10 * speed));
    }
    dos::fclose(f);
    getch();
}

}  // namespace vornview
