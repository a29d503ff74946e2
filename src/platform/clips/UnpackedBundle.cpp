#include "platform/clips/UnpackedBundle.h"

#include "platform/base/Compression.h"
#include "platform/clips/ClipBundle.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/packed/TiledPicture.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

/// The archive stays in memory anyway, so a picture that it holds uncompressed is read in place.
Ref<TiledPicture> openPicture(ByteView entry, const Ref<const Bytes>& archive)
{
    if (const size_t place = archive->find(entry); place != Bytes::npos)
        return make<TiledPicture>(ByteView(*archive).substr(place, entry.size()), archive);
    const auto copy = make<const Bytes>(entry);
    return make<TiledPicture>(*copy, copy);
}

} // namespace

UnpackedBundle UnpackedBundle::unpack(const Ref<const Bytes>& archive)
{
    const zip::Entries entries = zip::unpack(*archive);
    const auto entry = [&](std::string_view name) -> ByteView {
        const auto found = entries.find(name);
        if (found == entries.end())
            throw DecodeError(fmt::format("the bundle has no {}", name));
        return found->second;
    };
    return {timelines::decode(entry(timelines::ENTRY)), openPicture(entry(timelines::ATLAS_IMAGE_ENTRY), archive),
            AtlasDescription::parse(entry(timelines::ATLAS_DESCRIPTION_ENTRY))};
}

Ref<ClipBundle> UnpackedBundle::assemble() &&
{
    return make<ClipBundle>(std::move(timelines), make<TextureAtlas>(packedTexture(picture), description));
}

} // namespace lunaveil
