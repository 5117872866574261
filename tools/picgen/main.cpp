// picgen: writes the picture block.
//   picgen <block file>            the block, both galleries, as appended to vornview.exe
//   picgen --ans <dir>             each picture as <NAME>.ans as well, for an ANSI viewer
//   picgen --survey                how each picture fits, to tune its art
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/picgen/encoder.h"
#include "tools/picgen/gallery.h"

namespace {

bool write_file(const std::string& path, const std::string& data) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

// For each picture: the densest layout at its tallest and shortest canvas against its slot.
int run_survey() {
    int failures = 0;
    for (const auto& recipe : picgen::pictures()) {
        picgen::SlotInfo slot = picgen::slot_of(recipe.gallery, recipe.index);
        std::string why;
        auto r = picgen::render(recipe, &why);
        std::printf("%-9s slot %4d lines %6ld bytes (%4.1f a line): ", recipe.name, slot.lines,
                    slot.bytes, double(slot.bytes) / slot.lines);
        if (r) {
            std::printf("%3d rows, %3d natural lines, width %2d, padding %5ld (%4.1f%%)\n",
                        r->canvas.rows(), r->fit.natural_lines, r->fit.width, r->fit.padding,
                        100.0 * double(r->fit.padding) / double(slot.bytes));
            continue;
        }
        ++failures;
        for (int rows : {recipe.max_rows, recipe.min_rows}) {
            picgen::Canvas c(rows);
            picgen::Rng rng(recipe.seed);
            recipe.draw(c, rng);
            auto lines = picgen::layout(c, picgen::kMaxLineBytes);
            long bytes = 0;
            for (const auto& l : lines) bytes += long(l.text.size()) + 2;
            std::printf("[%d rows: %zu lines %ld bytes] ", rows, lines.size(), bytes);
        }
        std::printf("NO FIT: %s\n", why.c_str());
    }
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string block_path, ans_dir;
    bool verbose = false, survey = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--ans") && i + 1 < argc)
            ans_dir = argv[++i];
        else if (!std::strcmp(argv[i], "-v"))
            verbose = true;
        else if (!std::strcmp(argv[i], "--survey"))
            survey = true;
        else if (argv[i][0] != '-' && block_path.empty())
            block_path = argv[i];
        else {
            std::fprintf(stderr, "usage: picgen [-v] [--ans <dir>] <block file>\n");
            return 2;
        }
    }
    if (survey) return run_survey();
    if (block_path.empty() && ans_dir.empty()) {
        std::fprintf(stderr, "usage: picgen [-v] [--ans <dir>] <block file>\n");
        return 2;
    }
    std::string why;
    if (!ans_dir.empty()) {
        int failed = 0;
        for (const auto& recipe : picgen::pictures()) {
            auto r = picgen::render(recipe, &why);
            if (!r) {
                std::fprintf(stderr, "picgen: %s\n", why.c_str());
                ++failed;
            } else if (!write_file(ans_dir + "/" + recipe.name + ".ans", r->fit.text)) {
                std::fprintf(stderr, "picgen: cannot write %s/%s.ans\n", ans_dir.c_str(),
                             recipe.name);
                return 1;
            }
        }
        if (failed) return 1;
    }
    if (block_path.empty()) return 0;
    auto block = picgen::build_block(&why, [&](const std::string& line) {
        if (verbose) std::printf("%s\n", line.c_str());
    });
    if (!block) {
        std::fprintf(stderr, "picgen: %s\n", why.c_str());
        return 1;
    }
    if (!write_file(block_path, *block)) {
        std::fprintf(stderr, "picgen: cannot write %s\n", block_path.c_str());
        return 1;
    }
    return 0;
}
