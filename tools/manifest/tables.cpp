/*
 * Builds four C++ source texts in memory from one loaded Issue and returns them together. Each
 * text is the banner followed by fixed code with the issue's numbers and strings spliced in.
 * Strings that become literals pass through a quoting helper first, so the result still parses.
 * The generated arrays and the counts that go with them are taken from the same vectors, which
 * keeps them in step.
 */
#include "tools/manifest/tables.h"

namespace manifest {

namespace {

constexpr char kBanner[] =
    "// Generated from issue/ at build time; edit the issue, not this file.\n";

// A C++ string literal; the texts are plain ASCII, but quotes and backslashes may occur.
std::string literal(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // A backslash goes in front of each quote or backslash, so a\b comes out as a\\b and a
        // quote cannot end the literal early.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string label(const Section& s, const Entry& e) {
    std::string l = std::string(std::size_t(s.indent), ' ') + e.name;
    // resize pads a short label with spaces and cuts a long one, so a label has exactly
    // kLabelWidth characters before escaping.
    l.resize(kLabelWidth, ' ');
    return l;
}

}  // namespace

Tables tables(const Issue& issue) {
    Tables t;
    t.contents_header =
        std::string(kBanner) +
        "#pragma once\n#include <cstdint>\n\nnamespace vorn {\n\n"
        "// The article block: the last bytes of vorn.exe, the texts of this issue.\n"
        "inline constexpr std::int32_t kArticleBlockSize = " +
        std::to_string(issue.article_block) + ";\n\n}  // namespace vorn\n";

    std::string& c = t.contents_source;
    c = std::string(kBanner) +
        "#include \"reader/contents.h\"\n\nnamespace vorn {\n\nnamespace {\n";
    // Arrays are numbered from 1, so section 0 becomes kSection1; the second loop below must build
    // the same names.
    for (std::size_t k = 0; k < issue.sections.size(); ++k) {
        const Section& s = issue.sections[k];
        c += "\n// " + s.name + "\nconstexpr Entry kSection" + std::to_string(k + 1) + "[] = {\n";
        // An entry with a non-zero gallery gets an empty title and author. A section needs at
        // least one entry, as an empty list cannot size an array declared with [].
        for (const Entry& e : s.entries)
            c += "    {" + literal(label(s, e)) + ", " + std::to_string(e.start) + ", " +
                 std::to_string(e.end) + ", " + std::to_string(e.lline) + ", " +
                 literal(e.gallery ? "" : e.title) + ", " + literal(e.gallery ? "" : e.author) +
                 ", " + std::to_string(e.gallery) + "},\n";
        c += "};\n";
    }
    // More sections than kSectionCount would stop the generated source from compiling; fewer would
    // leave value-initialised rows at the end.
    c += "\n}  // namespace\n\nconst Section contents[kSectionCount] = {\n";
    for (std::size_t k = 0; k < issue.sections.size(); ++k) {
        const Section& s = issue.sections[k];
        const std::string table = "kSection" + std::to_string(k + 1);
        c += "    {" + literal(s.name) + ", " + literal(s.dir) + ", " + table + ", " +
             std::to_string(s.entries.size()) + "},\n";
    }
    c += "};\n\n}  // namespace vorn\n";

    // Gallery 1's size is left as a subtraction in the generated code: a block of 1000 with a
    // second gallery of 400 gives 600.
    t.pictures_header =
        std::string(kBanner) +
        "#pragma once\n\nnamespace vornview {\n\n"
        "inline constexpr int kGallery1Count = " +
        std::to_string(issue.galleries[0].size()) +
        ";\ninline constexpr int kGallery2Count = " + std::to_string(issue.galleries[1].size()) +
        ";\n\n"
        "// The block is appended to vornview.exe: gallery 1's sub-block, then gallery 2's, which "
        "ends at\n// the end of the file. Playback seeks back from the end by these distances.\n"
        "inline constexpr long kPictureBlockBytes = " +
        std::to_string(issue.picture_block) +
        ";\ninline constexpr long kGallery2Bytes = " + std::to_string(issue.second_gallery) +
        ";\ninline constexpr long kGallery1Bytes = kPictureBlockBytes - kGallery2Bytes;\n\n"
        "}  // namespace vornview\n";

    std::string& p = t.pictures_source;
    p = std::string(kBanner) + "#include \"viewer/pictures.h\"\n\nnamespace vornview {\n";
    const char* names[2] = {"pic", "pic1"};
    const char* counts[2] = {"kGallery1Count", "kGallery2Count"};
    for (int g = 0; g < 2; ++g) {
        p += std::string("\nconst FILES ") + names[g] + "[" + counts[g] + "] = {\n";
        for (const Picture& r : issue.galleries[g])
            p += "    {" + literal(r.name) + ", " + literal(r.desc) + ", " + literal(r.artist) +
                 ", " + literal(r.group) + ", " + std::to_string(r.start) + ", " +
                 std::to_string(r.len) + "},\n";
        p += "};\n";
    }
    p += "\n}  // namespace vornview\n";
    return t;
}

}  // namespace manifest
