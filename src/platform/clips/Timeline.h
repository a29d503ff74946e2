#pragma once

#include "platform/base/Bytes.h"
#include "platform/base/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lunaveil {

/// Every frame of one animation, worked out beforehand. Frames count from 1.
struct Timeline {
    static constexpr int FRAME_RATE = 45;

    /// How a layer lies in one frame. Angles are radians.
    struct Pose {
        float x = 0;
        float y = 0;
        float scaleX = 1;
        float scaleY = 1;
        float rotation = 0;
        float skew = 0;
        float alpha = 1;
        uint32_t tint = 0xFFFFFF;

        friend bool operator==(const Pose&, const Pose&) = default;
    };

    /// A picture of the bundle's atlas or, when `picture` is empty, a nested timeline.
    struct Layer {
        std::string name;
        std::string picture;
        /// An index below that of the layer's own timeline, so nesting cannot go round in a circle.
        uint32_t timeline = 0;
        /// How many frames a nested timeline that runs along is past its first one when the layer begins.
        int headStart = 0;
        Point pivot;
        bool additive = false;
        int first = 1;
        int last = 1;
        /// One for each frame from `first` to `last`, or a single one for them all.
        std::vector<Pose> poses;

        /// Null in the frames in which the layer does not show.
        const Pose* poseAt(int frame) const;
        /// The frame that `nested` shows while it runs along with this layer.
        int nestedFrameAt(int frame, const Timeline& nested) const;
    };

    struct Sequence {
        std::string name;
        int first = 1;
        int last = 1;
    };

    /// Empty for a group that exists only inside another timeline.
    std::string name;
    int frames = 1;
    std::optional<Rect> bounds;
    std::vector<Sequence> sequences;
    std::vector<std::string> regions;
    std::vector<Layer> layers;
};

/// The stored form of a bundle's timelines; docs/formats.md describes it.
namespace timelines {

inline constexpr std::string_view ENTRY = "timelines.bin";
inline constexpr std::string_view ATLAS_IMAGE_ENTRY = "atlas.atf";
inline constexpr std::string_view ATLAS_DESCRIPTION_ENTRY = "atlas.xml";

Bytes encode(const std::vector<Timeline>& timelines);
/// Throws DecodeError. What it returns is safe to play: frames, indices and the size of the nesting are checked.
std::vector<Timeline> decode(ByteView bytes);

} // namespace timelines

} // namespace lunaveil
