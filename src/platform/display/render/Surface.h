#pragma once

#include "platform/base/Time.h"
#include "platform/display/PackedPicture.h"
#include "platform/display/Texture.h"

namespace lunaveil {

class DrawList;

/// One GL texture, and whatever it takes to make it: at the first paint, and again for each new context.
class Surface : public std::enable_shared_from_this<Surface> {
public:
    enum class Kind : uint8_t {
        picture,
        /// Part of a packed picture: unpacked when it first shows, and again if it had to make room meanwhile.
        packed,
        /// One byte of coverage a pixel, coloured when it is drawn.
        mask,
        /// Made by running a draw list.
        canvas,
    };

    /// A slice of a surface that is large and seldom shows whole.
    struct Band {
        /// What it shows of that surface, and where its own pixels, which reach a little further, begin there.
        Rect shown;
        Point origin;
        Ref<Surface> surface;
    };

    Surface(Bitmap bitmap, Texture::Reload reload);
    Surface(Ref<const PackedPicture> picture, const PixelRect& part);
    /// An empty mask or canvas.
    Surface(Kind kind, int width, int height);
    ~Surface();

    Kind kind() const { return _kind; }
    int width() const { return _width; }
    int height() const { return _height; }
    Rect area() const { return {0, 0, static_cast<float>(_width), static_cast<float>(_height)}; }
    bool isOpaque() const { return _opaque; }
    /// Null unless the kind is `packed`.
    const Ref<const PackedPicture>& packed() const { return _packed; }
    /// If there are any, they are drawn in this surface's place.
    const std::vector<Band>& bands() const { return _bands; }

    /// Copies rows of `width` bytes into a mask.
    void write(int x, int y, int width, int height, const uint8_t* coverage);
    /// A canvas's list: for filling it before its first use, and for changing it later.
    DrawList& drawing() { return *_drawing; }
    DrawList& editDrawing();

    /// Pictures and canvases alive on this thread.
    static size_t liveCount();
    /// Grows whenever a canvas of this thread changes, which the images that show it cannot notice.
    static uint64_t canvasRevision();

private:
    friend class Renderer;

    void addBand(const PixelRect& shown);

    Kind _kind;
    int _width;
    int _height;
    bool _opaque = false;
    std::vector<uint8_t> _pixels;
    Texture::Reload _reload;
    Ref<const PackedPicture> _packed;
    PixelRect _part;
    std::vector<Band> _bands;
    std::unique_ptr<DrawList> _drawing;

    /// Where the GL texture lags behind.
    Rect _stale;
    Micros _lastShown{};
    unsigned _glName = 0;
    /// Where the name goes to be deleted. It expires with the context, and so tells that the name is void.
    WeakRef<std::vector<unsigned>> _bin;
};

} // namespace lunaveil
