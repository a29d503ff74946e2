#pragma once

#include "platform/clips/Timeline.h"
#include "platform/display/AtlasDescription.h"
#include "platform/display/PackedPicture.h"

namespace lunaveil {

class ClipBundle;

/// A bundle's archive after the slow half of loading, which any thread may do.
struct UnpackedBundle {
    /// Given the `path` that the archive was read from, its picture is read from there as it is needed, and the
    /// archive need not stay in memory. Throws DecodeError.
    static UnpackedBundle unpack(const Ref<const Bytes>& archive, const files::Path& path = {});

    /// The quick half, for the loop's thread. Throws DecodeError.
    Ref<ClipBundle> assemble() &&;

    std::vector<Timeline> timelines;
    Ref<const PackedPicture> picture;
    AtlasDescription description;
};

} // namespace lunaveil
