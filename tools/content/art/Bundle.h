#pragma once

#include "content/art/Atlas.h"
#include "content/art/Picture.h"
#include "platform/clips/Timeline.h"

namespace lunaveil::content {

/// The clips of one folder, with the drawn pictures that they use.
struct Bundle {
    static constexpr float SCALE = 2;

    /// Throws ContentError.
    static Bundle compile(const Path& folder, const Path& library, const Cache& cache);

    /// The zip archive that the game loads. Throws Mistake.
    Bytes archive() const;

    std::vector<Timeline> timelines;
    Atlas::Sprites sprites;
};

/// Draws the pictures side by side, or takes them from the cache.
Atlas::Sprites renderAll(const std::vector<Picture>& pictures, double scale, const Cache& cache);

} // namespace lunaveil::content
