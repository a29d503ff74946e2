/*
 * Pairs the timelines of an archive with their atlas and hands out clips and pictures by animation
 * name. The constructor looks up each picture that a timeline names, so a missing one shows at
 * loading and not while a clip plays. Later requests go through one search by name and give false
 * or null for an unknown animation.
 */
#include "platform/clips/ClipBundle.h"

#include "platform/clips/Clip.h"
#include "platform/clips/UnpackedBundle.h"
#include "platform/display/TextureAtlas.h"

#include <fmt/format.h>

namespace lunaveil {

Ref<ClipBundle> ClipBundle::load(ByteView archive)
{
    return UnpackedBundle::unpack(make<const Bytes>(archive)).assemble();
}

ClipBundle::ClipBundle(std::vector<Timeline> timelines, Ref<TextureAtlas> atlas)
    : _timelines(std::move(timelines)), _atlas(std::move(atlas))
{
    // An empty name passes, because a layer without a picture nests a timeline.
    const auto require = [this](const std::string& picture) {
        if (!picture.empty() && !_atlas->getTexture(picture))
            throw DecodeError(fmt::format("The bundle lacks the picture {}", picture));
    };
    for (const Timeline& timeline : _timelines) {
        std::ranges::for_each(timeline.regions, require);
        std::ranges::for_each(timeline.layers, require, &Timeline::Layer::picture);
    }
}

bool ClipBundle::hasClip(std::string_view animation) const
{
    return find(animation) != nullptr;
}

Ref<Clip> ClipBundle::createClip(std::string_view animation) const
{
    const Timeline* timeline = find(animation);
    // The clip keeps a reference into this bundle's list of timelines, so it is also given the
    // bundle to own.
    return timeline ? make<Clip>(shared_from_this(), *timeline) : nullptr;
}

Ref<Texture> ClipBundle::region(std::string_view name, std::string_view animation) const
{
    const Timeline* timeline = find(animation);
    if (!timeline || std::ranges::find(timeline->regions, name) == timeline->regions.end())
        return nullptr;
    return _atlas->getTexture(name);
}

const Timeline* ClipBundle::find(std::string_view animation) const
{
    const auto found = std::ranges::find(_timelines, animation, &Timeline::name);
    // Groups that exist only inside other timelines have empty names, so an empty request must not
    // match one of them.
    return animation.empty() || found == _timelines.end() ? nullptr : &*found;
}

} // namespace lunaveil
