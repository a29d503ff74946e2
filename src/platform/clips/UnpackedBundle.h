#pragma once

#include "platform/clips/Timeline.h"
#include "platform/display/AtlasDescription.h"
#include "platform/display/PackedPicture.h"

namespace lunaveil {

class ClipBundle;

/// A bundle's archive after the slow half of loading, which any thread may do.
struct UnpackedBundle {
    /// Throws DecodeError.
    static UnpackedBundle unpack(const Ref<const Bytes>& archive);

    /// The quick half, for the loop's thread. Throws DecodeError.
    Ref<ClipBundle> assemble() &&;

    std::vector<Timeline> timelines;
    Ref<const PackedPicture> picture;
    AtlasDescription description;
};

} // namespace lunaveil
