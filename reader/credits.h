// Who drew each interface, as the chooser names them: 31 columns each, centred. The screens of
// each interface carry the same artist's tag.
#pragma once
#include <string>

namespace vorn {

inline constexpr char kCredits[4][32] = {
    "      by Kestrel of VORN       ",
    "by Tallowmere of Hollow Lantern",
    "      by Rook of Ninefold      ",
    "     by Kelpie of Nightjar     ",
};
static_assert([] {
    for (const auto& c : kCredits)
        if (std::char_traits<char>::length(c) != 31) return false;
    return true;
}());

}  // namespace vorn
