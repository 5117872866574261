/*
 * Fits each picture source of an issue to its slot and joins the results into one block. Every
 * picture goes through reading, parsing, fitting and checking, and the first fault ends its own
 * path as text in its Placed, so a single run can list all misfits together. The command either
 * prints these results as a budget report or writes the block, and it writes only when the list of
 * errors is empty.
 */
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

// Whole or not at all: a half-written block must not ship.
bool write_file(const fs::path& path, const std::string& data) {
    // The temporary file lies beside the target, so the rename stays within one file system and
    // the target's name is never on a partly written block.
    const fs::path temp = path.string() + ".part";
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(data.data(), std::streamsize(data.size()));
        // An open or write that failed earlier leaves the stream in its failed state, so this one
        // test catches those too.
        if (!out.flush()) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

// The result points to `pic`, so the issue must outlive it. `rows` stays 0 until the source has
// been parsed, which report_line uses to leave out the need and room columns.
Placed place(const fs::path& root, const manifest::Picture& pic, bool measure) {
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
    // Measured before the fitting, so the report can show the need of a picture that then does not
    // fit.
    if (measure) p.need = need(cells, pic.len);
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

}  // namespace

std::string report_line(const Placed& p) {
    const manifest::Picture& pic = *p.picture;
    char buf[160];
    std::snprintf(buf, sizeof buf, "%-8s %d/%02d %6d %6ld |", pic.name.c_str(), pic.gallery,
                  pic.order, pic.len, pic.bytes);
    std::string line = buf;
    if (p.rows > 0) {
        // Room goes negative when the need is larger than the slot: 6 lines needed in a slot of 2
        // print as -4. A need in bytes below 0 prints as a dash, and so does its room.
        std::snprintf(buf, sizeof buf, " %5d %12d %6s | %11d %6s", p.rows, p.need.lines,
                      p.need.bytes < 0 ? "-" : std::to_string(p.need.bytes).c_str(),
                      pic.len - p.need.lines,
                      p.need.bytes < 0 ? "-" : std::to_string(pic.bytes - p.need.bytes).c_str());
        line += buf;
    }
    if (!p.fault.empty()) line += "  does not fit: " + p.fault;
    return line;
}

Result pack(const fs::path& root, const manifest::Issue& issue, bool measure) {
    Result r;
    // Galleries are numbered from 1 but stored from 0, and their order here is their order in the
    // block.
    for (int g = 1; g <= 2; ++g)
        for (const manifest::Picture& pic : issue.galleries[g - 1]) {
            r.placed.push_back(place(root, pic, measure));
            const Placed& p = r.placed.back();
            if (!p.fault.empty()) r.errors.push_back(where(p) + ": " + p.fault);
        }
    if (!r.errors.empty()) return r;
    // Each slot takes its bytes plus 4 for the two empty lines: pictures of 120 and 300 bytes make
    // 124 + 304 = 428.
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
    Result r;
    const manifest::Issue issue = manifest::load(root, r.errors);
    for (std::string& e : r.errors) e = (root / e).string();
    // The result of pack replaces `r` whole, which loses nothing because `r.errors` is empty at
    // this point.
    if (r.errors.empty()) r = pack(root, issue, report);
    if (report) {
        if (!r.placed.empty()) out << kReportHeading << "\n";
        for (const Placed& p : r.placed) out << report_line(p) << "\n";
        if (r.placed.empty())
            for (const std::string& e : r.errors) err << "picpack: " << e << "\n";
        return r.errors.empty() ? 0 : 1;
    }
    if (!r.errors.empty()) {
        for (const std::string& e : r.errors) err << "picpack: " << e << "\n";
        err << "picpack: no picture block written\n";
        std::error_code ec;
        fs::remove(argv[2], ec);  // a stale block must not ship
        return 1;
    }
    if (!write_file(argv[2], r.block)) {
        err << "picpack: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}

}  // namespace picpack
