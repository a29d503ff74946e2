#pragma once

#include "platform/base/Bytes.h"
#include "platform/base/Ref.h"
#include "platform/display/PixelRect.h"

#include <string>

namespace lunaveil {

class Texture;

/// A picture file of which any part can be unpacked by itself, so that only what shows need take memory.
/// Safe on any thread.
class PackedPicture {
public:
    /// Null for a file that can only be decoded whole. Throws DecodeError.
    static Ref<const PackedPicture> open(Ref<const Bytes> file);

    virtual ~PackedPicture() = default;

    int width() const { return _width; }
    int height() const { return _height; }
    /// Pixels per stage unit.
    float scale() const { return _scale; }
    bool isOpaque() const { return _opaque; }

    /// `part` must lie within the picture. Throws DecodeError.
    virtual Bitmap unpack(const PixelRect& part) const = 0;

protected:
    int _width = 0;
    int _height = 0;
    float _scale = 1;
    bool _opaque = true;
};

/// Whether a region of an atlas shares one GL texture with others, so that they are drawn together, or gets its own.
/// Small ones share, and so do sets such as the playing cards; `alike` counts the atlas's regions of this size.
constexpr bool sharesTexture(double pixels, ptrdiff_t alike)
{
    return pixels <= (alike >= 50 ? 50'000 : 30'000);
}

/// Costs nothing but the file until it is painted.
Ref<Texture> packedTexture(const Ref<const PackedPicture>& picture, std::string name = {});

} // namespace lunaveil
