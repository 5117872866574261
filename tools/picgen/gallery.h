// The drafting tool's thirty pictures: each a drawing and the range of heights to try, drawn at
// the tallest height whose encoding fits the picture's slot and written as its `.ans` source.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/picgen/canvas.h"
#include "tools/picgen/rng.h"
#include "tools/picpack/encoder.h"

namespace picgen {

using Draw = void (*)(Canvas&, Rng&);

struct Recipe {
    const char* name;  // as in the gallery records
    int max_rows;      // the tallest canvas tried; the drafting goes down from here
    int min_rows;
    std::uint64_t seed;
    Draw draw;
};

const std::vector<Recipe>& pictures();

struct Rendered {
    Canvas canvas;
    picpack::Fit fit;
};

// The tallest canvas from max_rows down that fits a slot of `lines` lines and `bytes` bytes;
// nullopt with a message naming the picture when none does.
std::optional<Rendered> render(const Recipe& recipe, int lines, long bytes, std::string* why);

}  // namespace picgen
