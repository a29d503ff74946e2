/*
 * Takes an archive apart into timelines, a picture and an atlas description, and then joins these
 * into a bundle. The picture takes its own way through openPicture, apart from the other two
 * entries, so that it need not be unpacked when it is stored as it is.
 */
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
Ref<TiledPicture> openPicture(const Ref<const Bytes>& archive, const files::Path& path)
{
    // With a path, only the head is passed as bytes; the distance of the entry from the start of
    // the archive tells where the picture lies in the file. An empty view leads on to unpacking.
    if (const ByteView entry = zip::stored(*archive, timelines::ATLAS_IMAGE_ENTRY); !entry.empty())
        return path.empty() ? make<TiledPicture>(entry, archive)
                            : make<TiledPicture>(entry.substr(0, TiledPicture::LONGEST_HEAD), path,
                                                 entry.data() - archive->data());
    const zip::Entries entries = zip::unpack(*archive, MAX_UNPACKED_SIZE, std::array{timelines::ATLAS_IMAGE_ENTRY});
    if (entries.empty())
        throw DecodeError(fmt::format("the bundle has no {}", timelines::ATLAS_IMAGE_ENTRY));
    // The unpacked entries end with this function, so the picture shares ownership of a copy that
    // it can go on reading.
    const auto copy = make<const Bytes>(entries.begin()->second);
    return make<TiledPicture>(*copy, copy);
}

} // namespace

UnpackedBundle UnpackedBundle::unpack(const Ref<const Bytes>& archive, const files::Path& path)
{
    const zip::Entries entries =
        zip::unpack(*archive, MAX_UNPACKED_SIZE, std::array{timelines::ENTRY, timelines::ATLAS_DESCRIPTION_ENTRY});
    const auto entry = [&](std::string_view name) -> ByteView {
        const auto found = entries.find(name);
        if (found == entries.end())
            throw DecodeError(fmt::format("the bundle has no {}", name));
        return found->second;
    };
    // Braces evaluate from left to right, so faulty timelines throw before the picture is opened.
    return {timelines::decode(entry(timelines::ENTRY)), openPicture(archive, path),
            AtlasDescription::parse(entry(timelines::ATLAS_DESCRIPTION_ENTRY))};
}

// Moves the timelines out, so it can be called only on a bundle that is being given up.
Ref<ClipBundle> UnpackedBundle::assemble() &&
{
    return make<ClipBundle>(std::move(timelines), make<TextureAtlas>(packedTexture(picture), description));
}

} // namespace lunaveil
