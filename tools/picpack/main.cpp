// picpack: the pictures into the picture block that ends vornview.exe.
#include <iostream>

#include "tools/picpack/pack.h"

int main(int argc, char** argv) {
    return picpack::run(argc, argv, std::cout, std::cerr);
}
