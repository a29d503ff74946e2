#pragma once

#include "platform/base/Bytes.h"
#include "platform/base/Geometry.h"

#include <string>
#include <vector>

namespace lunaveil {

/// What an atlas's XML file says (docs/formats.md). All measures are pixels of the atlas's picture.
struct AtlasDescription {
    struct Region {
        std::string name;
        Rect area;
        /// For a trimmed region: its untrimmed size, and where `area` lay in that. Else empty.
        Size fullSize;
        Point offset;
    };

    /// Throws DecodeError. Safe on any thread.
    static AtlasDescription parse(ByteView xml);
    std::string toXml() const;

    std::string imagePath;
    /// Pixels per stage unit.
    float scale = 1;
    std::vector<Region> regions;
};

} // namespace lunaveil
