/*
 * Draws a chosen part of a texture over the quad's natural size. That size is independent of the
 * texture once set, so swapping textures stretches the new one to fit.
 */
#include "platform/display/Image.h"

#include "platform/display/render/Painter.h"

namespace lunaveil {

Image::Image(Ref<Texture> texture) : Quad(0, 0), _texture(std::move(texture))
{
    readjustSize();
}

void Image::dispose()
{
    setTexture(nullptr);
    Quad::dispose();
}

void Image::setTexture(Ref<Texture> texture)
{
    change(_texture, std::move(texture));
    // Only an image without a size takes the texture's, as one built without a texture does.
    if (naturalSize() == Size{})
        readjustSize();
}

void Image::readjustSize()
{
    setNaturalSize(_texture ? _texture->size() : Size{});
}

void Image::setTexCoords(const Rect& coords)
{
    change(_texCoords, coords);
}

void Image::paint(Painter& painter)
{
    if (!_texture)
        return;
    const auto [width, height] = _texture->size();
    // Fractions become texture units: {0.5, 0, 0.5, 1} of a 64 by 32 texture is {32, 0, 32, 32}.
    const Rect source{_texCoords.x * width, _texCoords.y * height, _texCoords.width * width,
                      _texCoords.height * height};
    painter.drawTexture(*_texture, Rect::of(naturalSize()), source, color());
}

} // namespace lunaveil
