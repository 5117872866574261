// The programs' tables as C++ sources, generated from the issue at build time: the reader's
// table of contents and the article block's size, the viewer's picture records and the picture
// block's two distances.
#pragma once
#include <string>

#include "tools/manifest/manifest.h"

namespace manifest {

struct Tables {
    std::string contents_header;  // reader/contents_layout.h
    std::string contents_source;  // reader/contents_table.cpp
    std::string pictures_header;  // viewer/pictures_layout.h
    std::string pictures_source;  // viewer/pictures_table.cpp
};

Tables tables(const Issue& issue);

}  // namespace manifest
