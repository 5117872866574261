// issuetables <issue folder> <out folder>: the programs' tables from the issue, written only
// where they changed, so that an edit elsewhere in the issue rebuilds nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/manifest/tables.h"

namespace fs = std::filesystem;

namespace {

// Compares bytes before opening for writing, since trunc alone would touch the file. Returns true
// when the file holds `text` afterwards, written or not.
bool put(const fs::path& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream old;
    if (in) old << in.rdbuf();
    // A file that cannot be opened leaves `in` false and is written even when `text` is empty.
    if (in && old.str() == text) return true;
    std::error_code ec;
    // A failure goes to `ec` and shows when the stream below cannot open.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings a failed open or a full disk into the result; the destructor would
    // report nothing.
    if (out.flush()) return true;
    std::fprintf(stderr, "issuetables: cannot write %s\n", path.string().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: issuetables <issue folder> <out folder>\n");
        return 2;
    }
    std::vector<std::string> errors;
    const manifest::Issue issue = manifest::load(argv[1], errors);
    if (!errors.empty()) {
        for (const std::string& e : errors)
            std::fprintf(stderr, "issuetables: %s\n", (fs::path(argv[1]) / e).string().c_str());
        return 1;
    }
    const manifest::Tables t = manifest::tables(issue);
    const fs::path out = argv[2];
    bool ok = put(out / "reader" / "contents_layout.h", t.contents_header);
    // put stands before `&& ok`, so the remaining files are tried even after one has failed.
    ok = put(out / "reader" / "contents_table.cpp", t.contents_source) && ok;
    ok = put(out / "viewer" / "pictures_layout.h", t.pictures_header) && ok;
    ok = put(out / "viewer" / "pictures_table.cpp", t.pictures_source) && ok;
    return ok ? 0 : 1;
}
