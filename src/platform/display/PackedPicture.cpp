/*
 * Tells the two partly readable formats apart by their first bytes and wraps such a picture in a
 * texture. If `readToOpen` returned only the head of a file, `open` needs the path as well,
 * because the rest must come from there.
 */
#include "platform/display/PackedPicture.h"

#include "platform/display/packed/StripedJpeg.h"
#include "platform/display/packed/TiledPicture.h"
#include "platform/display/render/Surface.h"

#include <fstream>

namespace lunaveil {

Ref<const PackedPicture> PackedPicture::open(Ref<const Bytes> file, const files::Path& path)
{
    if (file->starts_with(TiledPicture::MAGIC))
        return path.empty() ? make<TiledPicture>(*file, file) : make<TiledPicture>(*file, path);
    return StripedJpeg::open(std::move(file));
}

Bytes PackedPicture::readToOpen(const files::Path& path)
{
    Bytes head(TiledPicture::LONGEST_HEAD, '\0');
    // A file shorter than the longest head fails this read, and is then read whole like any other
    // format.
    const bool isRead = std::ifstream(path, std::ios::binary).read(head.data(), std::ssize(head)).good();
    return isRead && head.starts_with(TiledPicture::MAGIC) ? head : files::read(path);
}

Ref<Texture> packedTexture(const Ref<const PackedPicture>& picture, std::string name)
{
    const auto surface = make<Surface>(picture, PixelRect{0, 0, picture->width(), picture->height()});
    const Size size{picture->width() / picture->scale(), picture->height() / picture->scale()};
    return make<Texture>(surface, surface->area(), Rect::of(size), size, std::move(name));
}

} // namespace lunaveil
