// The rules a picture of the block keeps, checked on its bytes: the viewer reads it line by line
// from a DOS text stream and the DOS ANSI driver draws it.
#pragma once
#include <string>
#include <string_view>

namespace picpack {

// Empty when `picture` (its lines with their CR LFs, without the two empty lines that follow it)
// keeps the rules for a picture of `lines` lines; otherwise what is wrong, and where.
std::string check_picture(std::string_view picture, int lines);

}  // namespace picpack
