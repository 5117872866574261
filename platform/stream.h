// A DOS stream: one slot of the machine's handle table, over a host stream.
#pragma once
#include <cstdio>

namespace dos {

struct FILE {
    std::FILE* host = nullptr;
    bool text = true;
    bool eof = false;  // set by a read that found no more data (or Ctrl-Z in text mode)
    bool error = false;
    int owner = 0;  // the program that opened it (its nesting depth): its end closes it
};

}  // namespace dos
