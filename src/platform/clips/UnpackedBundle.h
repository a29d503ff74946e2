#pragma once

#include "platform/clips/Timeline.h"
#include "platform/display/TextureAtlas.h"

namespace lunaveil {

class ClipBundle;

/// A bundle's archive after the slow half of loading, which any thread may do.
struct UnpackedBundle {
    /// Throws DecodeError.
    static UnpackedBundle unpack(ByteView archive);

    /// The quick half, for the loop's thread. With `archive` the picture leaves main memory once it is
    /// uploaded, and is unpacked again when needed. Throws DecodeError.
    Ref<ClipBundle> assemble(Ref<const Bytes> archive = {}) &&;

    std::vector<Timeline> timelines;
    Bitmap picture;
    AtlasDescription description;
};

} // namespace lunaveil
