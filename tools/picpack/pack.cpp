#include "tools/picpack/pack.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

#include "tools/picpack/ans.h"
#include "tools/picpack/check.h"

namespace picpack {

namespace fs = std::filesystem;

namespace {

std::string where(const Placed& p) {
    return p.file + " (gallery " + std::to_string(p.picture->gallery) + ", picture " +
           std::to_string(p.picture->order) + ")";
}

bool read_file(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool write_file(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), std::streamsize(data.size()));
    return bool(out.flush());
}

Placed place(const fs::path& root, const manifest::Picture& pic) {
    Placed p;
    p.picture = &pic;
    const fs::path path = root / "pictures" / (pic.name + ".ans");
    p.file = path.string();
    std::string source;
    if (!read_file(path, source)) {
        p.fault = "cannot be read";
        return p;
    }
    Cells cells;
    std::string why;
    if (!read_ans(source, cells, &why)) {
        p.fault = why;
        return p;
    }
    p.rows = cells.rows();
    auto fit_ = fit(cells, pic.len, pic.bytes, &why);
    if (!fit_) {
        p.fault = std::to_string(p.rows) + " rows into " + std::to_string(pic.len) + " lines and " +
                  std::to_string(pic.bytes) + " bytes: " + why;
        return p;
    }
    // The encoder keeps the rules by construction; this is the block's own check of them.
    std::string broken = check_picture(fit_->text, pic.len);
    if (!broken.empty()) {
        p.fault = "packed, it breaks a rule of the block: " + broken;
        return p;
    }
    p.fit = std::move(*fit_);
    return p;
}

std::string report_line(const Placed& p) {
    const manifest::Picture& pic = *p.picture;
    char buf[240];
    if (!p.fault.empty()) {
        std::snprintf(buf, sizeof buf, "%-8s %d/%02d %6ld bytes %4d lines  DOES NOT FIT: %s",
                      pic.name.c_str(), pic.gallery, pic.order, pic.bytes, pic.len,
                      p.fault.c_str());
        return buf;
    }
    const long used = pic.bytes - p.fit.padding;
    std::snprintf(buf, sizeof buf,
                  "%-8s %d/%02d %6ld bytes %4d lines  %4d rows in %4d lines (+%3d filler) "
                  "width %2d  %6ld bytes used, %5ld spare (%4.1f%%)",
                  pic.name.c_str(), pic.gallery, pic.order, pic.bytes, pic.len, p.rows,
                  p.fit.natural_lines, p.fit.filler_lines, p.fit.width, used, p.fit.padding,
                  100.0 * double(p.fit.padding) / double(pic.bytes));
    return buf;
}

}  // namespace

Result pack(const fs::path& root, const manifest::Issue& issue) {
    Result r;
    for (int g = 1; g <= 2; ++g)
        for (const manifest::Picture& pic : issue.galleries[g - 1]) {
            r.placed.push_back(place(root, pic));
            const Placed& p = r.placed.back();
            if (!p.fault.empty()) r.errors.push_back(where(p) + ": " + p.fault);
        }
    if (!r.errors.empty()) return r;
    for (const Placed& p : r.placed) r.block += p.fit.text + "\r\n\r\n";
    if (long(r.block.size()) != issue.picture_block)
        r.errors.push_back("the block came to " + std::to_string(r.block.size()) + " bytes, not " +
                           std::to_string(issue.picture_block));
    return r;
}

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    const bool report = argc == 3 && std::string(argv[1]) == "--report";
    if (!report && argc != 3) {
        err << "usage: picpack <issue folder> <block file>\n"
               "       picpack --report <issue folder>\n";
        return 2;
    }
    const fs::path root = report ? argv[2] : argv[1];
    std::vector<std::string> errors;
    const manifest::Issue issue = manifest::load(root, errors);
    if (!errors.empty()) {
        for (const std::string& e : errors) err << "picpack: " << (root / e).string() << "\n";
        return 1;
    }
    Result r = pack(root, issue);
    if (report) {
        out << "picture  slot    budget          source and how it fits\n";
        for (const Placed& p : r.placed) out << report_line(p) << "\n";
        return r.errors.empty() ? 0 : 1;
    }
    if (!r.errors.empty()) {
        for (const std::string& e : r.errors) err << "picpack: " << e << "\n";
        return 1;
    }
    if (!write_file(argv[2], r.block)) {
        err << "picpack: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}

}  // namespace picpack
