#pragma once

#include "platform/display/Quad.h"
#include "platform/display/Texture.h"

namespace lunaveil {

/// A quad that shows a texture, tinted by the quad's colour. Without a texture it is empty.
class Image : public Quad {
public:
    explicit Image(Ref<Texture> texture = {});
    void dispose() override;

    const Ref<Texture>& texture() const { return _texture; }
    /// Keeps the image's size, if it has one; `readjustSize` takes the texture's.
    void setTexture(Ref<Texture> texture);
    void readjustSize();

    /// The part of the texture that fills the image, from 0 to 1 across the texture's own picture, also in an atlas.
    /// A negative width or height mirrors it.
    const Rect& texCoords() const { return _texCoords; }
    void setTexCoords(const Rect& coords);

protected:
    void paint(Painter& painter) override;

private:
    Ref<Texture> _texture;
    Rect _texCoords{0, 0, 1, 1};
};

} // namespace lunaveil
