// A program of the emulated PC that sits in a menu's keyboard loop: kbhit() without pause, as
// the magazine's menus do. Mode "clock" also rewrites a status line on every pass, as the
// viewer's list does. After the given seconds, or at a key, it writes its CPU and wall time to
// a file.
//   idlewait.exe <seconds> <result file> [clock]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"

using namespace dos;

namespace idlewait {
namespace {

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int idle_main(int argc, char** argv) {
    if (argc < 3) return 2;
    double seconds = std::atof(argv[1]);
    bool clock = argc > 3 && std::strcmp(argv[3], "clock") == 0;
    textbackground(BLUE);
    textcolor(WHITE);
    clrscr();
    _setcursortype(_NOCURSOR);
    gotoxy(30, 12);
    cprintf("waiting for a key");

    using steady = std::chrono::steady_clock;
    auto start = steady::now();
    double cpu_start = cpu_seconds();
    long passes = 0;
    while (!kbhit()) {
        ++passes;
        if (clock) {
            struct time t;
            gettime(&t);
            gotoxy(70, 1);
            cprintf("%02d:%02d:%02d", t.ti_hour, t.ti_min, t.ti_sec);
        }
        if (std::chrono::duration<double>(steady::now() - start).count() >= seconds) break;
    }
    double wall = std::chrono::duration<double>(steady::now() - start).count();
    double cpu = cpu_seconds() - cpu_start;
    if (std::FILE* f = std::fopen(argv[2], "w")) {
        std::fprintf(f, "%f %f %ld\n", cpu, wall, passes);
        std::fclose(f);
    }
    return 0;
}

}  // namespace
}  // namespace idlewait

int main(int argc, char** argv) {
    return dos::run_program(argc, argv, idlewait::idle_main);
}
