// The seven section menus: the entry box over the main screen, articles and galleries.
#include <cstdio>

#include "platform/dos.h"
#include "reader/contents.h"
#include "reader/mag.h"
#include "reader/screen_data.h"
#include "reader/token.h"

using namespace dos;

namespace vorn {

namespace {

void startviewer(int gallery) {
    char command[40];
    std::snprintf(command, sizeof command, "vornview.exe %s %d", kLaunchToken, gallery);
    // Whatever the viewer did, or the message of a missing one, is wiped.
    dos::system(command);
    textbackground(BLACK);
    clrscr();
}

void runsection(const Section& section) {
    Menu list(WHITE, LIGHTGRAY, WHITE, BLUE);
    list.Reset();
    for (int k = 1; k <= section.count; ++k)
        list.AddString(25, 4 + k, section.entries[k - 1].label);

    std::int16_t r = 0;
    do {
        drawmainscreen();
        Main.DispItems();
        puttext(19, 1, 60, 23, BOX);
        r = list.Execute();
        if (r >= 1 && r <= section.count) {
            const Entry& e = section.entries[r - 1];
            if (e.gallery != 0) {
                startviewer(e.gallery);
            } else {
                ReadArticle(e.start, e.end, e.lline, e.title, e.author, "vorn.exe");
            }
        }
    } while (r != -1);
}

}  // namespace

void runinfo() {
    runsection(contents[0]);
}
void runarticles() {
    runsection(contents[1]);
}
void runreviews() {
    runsection(contents[2]);
}
void runinterview() {
    runsection(contents[3]);
}
void runcaptures() {
    runsection(contents[4]);
}
void runlit() {
    runsection(contents[5]);
}
void runstories() {
    runsection(contents[6]);
}

}  // namespace vorn
