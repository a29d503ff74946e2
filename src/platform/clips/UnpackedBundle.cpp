#include "platform/clips/UnpackedBundle.h"

#include "platform/base/Compression.h"
#include "platform/clips/ClipBundle.h"
#include "platform/display/Pictures.h"

#include <fmt/format.h>

namespace lunaveil {

UnpackedBundle UnpackedBundle::unpack(ByteView archive)
{
    const zip::Entries entries = zip::unpack(archive);
    const auto entry = [&](std::string_view name) -> ByteView {
        const auto found = entries.find(name);
        if (found == entries.end())
            throw DecodeError(fmt::format("the bundle has no {}", name));
        return found->second;
    };
    return {timelines::decode(entry(timelines::ENTRY)), pictures::decode(entry(timelines::ATLAS_IMAGE_ENTRY)),
            AtlasDescription::parse(entry(timelines::ATLAS_DESCRIPTION_ENTRY))};
}

Ref<ClipBundle> UnpackedBundle::assemble(Ref<const Bytes> archive) &&
{
    Texture::Reload reload;
    if (archive)
        reload = [archive] { return unpack(*archive).picture; };
    const Ref<Texture> texture = Texture::fromBitmap(std::move(picture), {}, std::move(reload));
    return make<ClipBundle>(std::move(timelines), make<TextureAtlas>(texture, description));
}

} // namespace lunaveil
