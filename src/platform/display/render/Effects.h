#pragma once

#include "platform/base/Geometry.h"
#include "platform/display/Bitmap.h"

#include <span>

namespace lunaveil {

/// One-coloured paint that a filter derives from a silhouette; lengths are in the object's units.
struct EffectLayer {
    enum class Kind {
        /// The blurred silhouette, moved by the offset, under the object.
        halo,
        /// The inner edge that faces away from the offset, over the object.
        rim,
    };

    Kind kind;
    Color color;
    float alpha;
    float blur;
    float strength;
    int quality;
    Point offset;

    friend bool operator==(const EffectLayer&, const EffectLayer&) = default;
};

/// Coverage, a byte a pixel, whose top left lies at (x, y).
struct Mask {
    /// Keeps one empty pixel all round, so that filtering fades the edge out; nothing at all when nothing is covered.
    Mask trimmed() const;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

/// One trimmed mask for each layer, at `scale` pixels a unit. Each layer sees the halos before it as part of the
/// silhouette, so an outlined text casts the shadow of its outline.
std::vector<Mask> renderEffects(const Mask& silhouette, std::span<const EffectLayer> layers, float scale);

} // namespace lunaveil
