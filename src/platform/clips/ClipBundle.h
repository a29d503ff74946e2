#pragma once

#include "platform/base/Ref.h"
#include "platform/clips/Timeline.h"

namespace lunaveil {

class Clip;
class Texture;
class TextureAtlas;

/// A set of animations with the pictures that they show. Clips keep their bundle alive.
class ClipBundle : public std::enable_shared_from_this<ClipBundle> {
public:
    /// Makes a bundle from the bytes of its zip archive. Throws DecodeError.
    static Ref<ClipBundle> load(ByteView archive);

    /// Throws DecodeError when a timeline names a picture that the atlas lacks.
    ClipBundle(std::vector<Timeline> timelines, Ref<TextureAtlas> atlas);

    bool hasClip(std::string_view animation) const;
    /// Null when the bundle has no such animation.
    Ref<Clip> createClip(std::string_view animation) const;
    /// The picture of a named region of an animation, or null.
    Ref<Texture> region(std::string_view name, std::string_view animation) const;

private:
    friend class Clip;

    const Timeline* find(std::string_view animation) const;

    std::vector<Timeline> _timelines;
    Ref<TextureAtlas> _atlas;
};

} // namespace lunaveil
