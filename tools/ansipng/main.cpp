/*
 * Hands the arguments after the program name to ansipng::run and returns its status.
 */
#include <iostream>

#include "ansipng.h"

int main(int argc, char** argv) {
    return ansipng::run(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
