#include "platform/clips/UnpackedBundle.h"

#include "platform/base/Compression.h"
#include "platform/clips/ClipBundle.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/packed/TiledPicture.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

/// A picture that the archive holds uncompressed is read in place: from the archive's file if there is one, or else
/// from the archive, which then stays in memory.
Ref<TiledPicture> openPicture(ByteView entry, const Ref<const Bytes>& archive, const files::Path& path)
{
    if (const size_t place = archive->find(entry); place != Bytes::npos)
        return path.empty() ? make<TiledPicture>(ByteView(*archive).substr(place, entry.size()), archive)
                            : make<TiledPicture>(entry.substr(0, TiledPicture::LONGEST_HEAD), path, place);
    const auto copy = make<const Bytes>(entry);
    return make<TiledPicture>(*copy, copy);
}

} // namespace

UnpackedBundle UnpackedBundle::unpack(const Ref<const Bytes>& archive, const files::Path& path)
{
    const zip::Entries entries = zip::unpack(*archive);
    const auto entry = [&](std::string_view name) -> ByteView {
        const auto found = entries.find(name);
        if (found == entries.end())
            throw DecodeError(fmt::format("the bundle has no {}", name));
        return found->second;
    };
    return {timelines::decode(entry(timelines::ENTRY)), openPicture(entry(timelines::ATLAS_IMAGE_ENTRY), archive, path),
            AtlasDescription::parse(entry(timelines::ATLAS_DESCRIPTION_ENTRY))};
}

Ref<ClipBundle> UnpackedBundle::assemble() &&
{
    return make<ClipBundle>(std::move(timelines), make<TextureAtlas>(packedTexture(picture), description));
}

} // namespace lunaveil
