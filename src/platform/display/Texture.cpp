/*
 * Makes textures as views on a shared Surface: fromFile and fromColor end in fromBitmap unless the
 * file is a packed picture, and subTexture cuts a new view without copying pixels.
 */
#include "platform/display/Texture.h"

#include "platform/base/Files.h"
#include "platform/display/PackedPicture.h"
#include "platform/display/Pictures.h"
#include "platform/display/render/Surface.h"

namespace lunaveil {

Ref<Texture> Texture::fromBitmap(Bitmap bitmap, std::string name, Reload reload)
{
    const Rect region{0, 0, static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    const Rect content{0, 0, region.width / bitmap.scale, region.height / bitmap.scale};
    return make<Texture>(make<Surface>(std::move(bitmap), std::move(reload)), region, content, content.size(),
                         std::move(name));
}

Ref<Texture> Texture::fromFile(const std::filesystem::path& path)
{
    // Holds its own copy of the path, as it may run long after this call, and reads the file anew.
    const auto reload = [path] { return pictures::decode(files::read(path)); };
    // A picture decoded ahead is taken first, which spares reading the file here.
    if (std::optional<Bitmap> decoded = pictures::takeDecoded(path))
        return fromBitmap(std::move(*decoded), path.stem().string(), reload);
    const auto file = make<const Bytes>(files::read(path));
    if (const auto packed = PackedPicture::open(file))
        return packedTexture(packed, path.stem().string());
    return fromBitmap(pictures::decode(*file), path.stem().string(), reload);
}

Ref<Texture> Texture::fromColor(int width, int height, Color color, float alpha, std::string name)
{
    const auto fill = [=] { return Bitmap(width, height, color, alpha); };
    return fromBitmap(fill(), std::move(name), fill);
}

Texture::Texture(Ref<Surface> surface, Rect region, Rect content, Size size, std::string name)
    : _surface(std::move(surface)), _region(region), _content(content), _size(size), _name(std::move(name))
{
}

Ref<Texture> Texture::subTexture(const Rect& part, std::string name) const
{
    // Only the part over real pixels is mapped; the rest stays as margin. With content {10, 0, 50,
    // 50} on region {0, 0, 100, 100}, the part {0, 0, 20, 20} keeps {10, 0, 10, 20}, which is
    // region {0, 0, 20, 40}.
    const Rect kept = part.intersection(_content);
    if (kept.isEmpty())
        return make<Texture>(_surface, Rect{}, Rect{}, part.size(), std::move(name));
    return make<Texture>(_surface, Matrix::mapping(_content, _region).apply(kept),
                         Rect{kept.x - part.x, kept.y - part.y, kept.width, kept.height}, part.size(), std::move(name));
}

size_t Texture::liveCount()
{
    return Surface::liveCount();
}

} // namespace lunaveil
