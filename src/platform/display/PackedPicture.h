#pragma once

#include "platform/base/Files.h"
#include "platform/base/Ref.h"
#include "platform/display/PixelRect.h"

#include <string>

namespace lunaveil {

class Texture;

/// A picture file of which any part can be unpacked by itself, so that only what shows need take memory.
/// Safe on any thread.
class PackedPicture {
public:
    /// Null for a file that can only be decoded whole. Given the `path` that the file was read from, the picture may
    /// let go of it and read parts again as it needs them. Throws DecodeError.
    static Ref<const PackedPicture> open(Ref<const Bytes> file, const files::Path& path = {});
    /// As much of a picture file as `open` needs when it is given the path too. Throws FileError.
    static Bytes readToOpen(const files::Path& path);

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

/// Regions of an atlas up to this size share one GL texture, so that they are drawn together. So do all that begin
/// above the lowest edge of these, which leaves the choice to whoever packs the atlas. Every other gets its own.
inline constexpr int SMALL_REGION_PIXELS = 30'000;

/// Costs nothing but the file until it is painted.
Ref<Texture> packedTexture(const Ref<const PackedPicture>& picture, std::string name = {});

} // namespace lunaveil
