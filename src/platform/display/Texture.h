#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/display/Bitmap.h"

#include <filesystem>
#include <functional>
#include <string>

namespace lunaveil {

class Surface;

/// A picture, or a region of one, measured in stage units. It needs no GL context until it is painted.
class Texture {
public:
    /// Gives the pixels again after the GL context was lost.
    using Reload = std::function<Bitmap()>;

    /// With `reload` the pixels leave main memory once they are uploaded; without, a copy stays.
    static Ref<Texture> fromBitmap(Bitmap bitmap, std::string name = {}, Reload reload = {});
    /// Named after the file, and whole if `pictures::decodeAhead` has been asked for it. Throws FileError or
    /// DecodeError.
    static Ref<Texture> fromFile(const std::filesystem::path& path);
    static Ref<Texture> fromColor(int width, int height, Color color = 0xFFFFFF, float alpha = 1,
                                  std::string name = {});

    /// `region` is in pixels of the surface; `content` is where it lies within `size`, in units.
    Texture(Ref<Surface> surface, Rect region, Rect content, Size size, std::string name);
    virtual ~Texture() = default;

    /// A part of this texture, in its units. It shares the pixels and keeps them alive.
    Ref<Texture> subTexture(const Rect& part, std::string name = {}) const;

    const std::string& name() const { return _name; }
    /// With the transparent margins that an atlas trimmed away.
    Size size() const { return _size; }
    float width() const { return _size.width; }
    float height() const { return _size.height; }

    const Ref<Surface>& surface() const { return _surface; }
    const Rect& region() const { return _region; }
    const Rect& content() const { return _content; }

    /// The whole pictures alive on this thread, for leak checks.
    static size_t liveCount();

private:
    Ref<Surface> _surface;
    Rect _region;
    Rect _content;
    Size _size;
    std::string _name;
};

} // namespace lunaveil
