// The picture packer: every picture source of the issue fitted to its slot of the picture block,
// the rules of the block checked on the way.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/manifest/manifest.h"
#include "tools/picpack/encoder.h"

namespace picpack {

// How one picture went into its slot, for the budget report.
struct Placed {
    const manifest::Picture* picture = nullptr;
    std::string file;  // its source, as messages name it
    int rows = 0;      // of the source
    Fit fit;           // empty text when it did not fit
    Need need;         // when measured, and the source could be read
    std::string fault;
};

struct Result {
    std::string block;  // the whole picture block, when no picture failed
    std::vector<Placed> placed;
    std::vector<std::string> errors;  // "<file> (gallery g, picture nn): <rule>"
};

// Reads <root>/pictures/<NAME>.ans for every picture of `issue` and fits each to its slot;
// with `measure`, also what each needs of its slot at the least.
Result pack(const std::filesystem::path& root, const manifest::Issue& issue, bool measure = false);

// One line of the budget report: the slot, what its picture needs, the room left.
std::string report_line(const Placed& p);
inline constexpr char kReportHeading[] =
    "picture  slot  lines  bytes |  rows  needs lines  bytes |  room lines  bytes";

// The command line:
//   picpack <issue folder> <block file>   writes the block; 1 and a message per misfit if not
//   picpack --report <issue folder>       each slot's budget and how its picture uses it
int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace picpack
