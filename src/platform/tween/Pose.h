#pragma once

#include <optional>

namespace lunaveil {

class DisplayObject;

/// Values for some of a display object's properties, as in `Pose{.y = 868, .alpha = 0}`.
struct Pose {
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> scaleX;
    std::optional<float> scaleY;
    std::optional<float> rotation;
    std::optional<float> alpha;

    /// Sets them at once.
    void applyTo(DisplayObject& target) const;

    friend bool operator==(const Pose&, const Pose&) = default;
};

} // namespace lunaveil
