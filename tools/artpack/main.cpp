// artpack <articles folder> <block file>: packs the article texts into the block that
// rides at the end of vorn.exe, or says which text breaks which rule.
#include <iostream>

#include "tools/artpack/pack.h"

int main(int argc, char** argv) {
    return artpack::run(argc, argv, std::cerr);
}
