// picgen, the drafting tool: draws pictures procedurally and writes each as its `.ans` source,
// at the tallest height whose encoding fits the picture's slot in the issue's layout. The
// sources are what the build packs; once drafted they are art to edit by hand.
//   picgen <issue folder> <out folder> [NAME...]   the named pictures, or all it can draw
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "tools/manifest/manifest.h"
#include "tools/picgen/gallery.h"
#include "tools/picpack/ans.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: picgen <issue folder> <out folder> [NAME...]\n");
        return 2;
    }
    std::vector<std::string> errors;
    const manifest::Issue issue = manifest::load(argv[1], errors);
    for (const std::string& e : errors) std::fprintf(stderr, "picgen: %s/%s\n", argv[1], e.c_str());
    if (!errors.empty()) return 1;
    std::map<std::string, const manifest::Picture*> slots;
    for (const auto& list : issue.galleries)
        for (const manifest::Picture& p : list) slots[p.name] = &p;
    const std::set<std::string> asked(argv + 3, argv + argc);
    std::set<std::string> wanted = asked;
    int failed = 0;
    for (const picgen::Recipe& recipe : picgen::pictures()) {
        if (!asked.empty() && !asked.count(recipe.name)) continue;
        wanted.erase(recipe.name);
        auto slot = slots.find(recipe.name);
        if (slot == slots.end()) {
            // A picture redrawn by hand under a new name is no longer one it can draw;
            // asked for by name, it is still an error.
            if (asked.empty()) continue;
            std::fprintf(stderr, "picgen: %s has no record in the gallery\n", recipe.name);
            ++failed;
            continue;
        }
        std::string why;
        auto r = picgen::render(recipe, slot->second->len, slot->second->bytes, &why);
        if (!r) {
            std::fprintf(stderr, "picgen: %s\n", why.c_str());
            ++failed;
            continue;
        }
        const std::string path = std::string(argv[2]) + "/" + recipe.name + ".ans";
        const std::string source = picpack::write_ans(r->canvas.cells());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(source.data(), std::streamsize(source.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "picgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    for (const std::string& name : wanted) {
        std::fprintf(stderr, "picgen: no drawing is called %s\n", name.c_str());
        ++failed;
    }
    return failed ? 1 : 0;
}
