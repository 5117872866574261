// The thirty pictures of the issue, in block order, and the picture block built from them.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/picgen/canvas.h"
#include "tools/picgen/encoder.h"
#include "tools/picgen/rng.h"

namespace picgen {

using Draw = void (*)(Canvas&, Rng&);

struct Recipe {
    const char* name;  // as in the viewer's table
    int gallery;       // 1 or 2
    int index;         // record number in the gallery's table
    int max_rows;      // the tallest canvas tried; the generator goes down from here
    int min_rows;
    std::uint64_t seed;
    Draw draw;
};

struct SlotInfo {
    long start;  // in the gallery's sub-block
    int lines;
    long bytes;  // of the picture alone, without its two empty lines
};

const std::vector<Recipe>& pictures();
SlotInfo slot_of(int gallery, int index);

struct Rendered {
    Canvas canvas;
    Fit fit;
};

// The tallest canvas from max_rows down that fits the picture's slot; nullopt with a message
// naming the picture when none does.
std::optional<Rendered> render(const Recipe& recipe, std::string* why);

// The whole block, both sub-blocks; nullopt with a message when a picture does not fit.
// `report` gets one line per picture.
std::optional<std::string> build_block(std::string* why,
                                       const std::function<void(const std::string&)>& report = {});

}  // namespace picgen
