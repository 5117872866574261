// The C++ the screen compiler writes: a header of declarations and a source of the data.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace scrc {

struct Blob {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::string header_text(const std::string& ns, const std::vector<Blob>& blobs);
std::string source_text(const std::string& ns, const std::string& header_name,
                        const std::vector<Blob>& blobs);

}  // namespace scrc
