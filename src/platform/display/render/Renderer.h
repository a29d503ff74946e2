#pragma once

#include "platform/base/Scope.h"
#include "platform/display/render/Shaders.h"

namespace lunaveil {

/// Runs draw lists on the thread's GL context, and uploads their surfaces as they are needed. It lives exactly as
/// long as that context, which takes all GL objects with it.
class Renderer {
public:
    /// Beyond this, packed surfaces that haven't shown for a while give up their GL textures.
    static constexpr size_t UNPACKED_BUDGET = 39'000'000;
    /// Budget or not, a packed surface that no frame has shown for this long gives up its GL texture, so that a
    /// screen at rest holds only what it shows. It is longer than a look at a panel or at the shop, or the wait for
    /// a rival, after which the screen before comes back as it was; a game takes minutes, and its screen's pictures
    /// are unpacked anew after it anyway.
    static constexpr Micros UNSEEN_LIMIT = std::chrono::seconds(30);

    /// `makeCurrent` makes the context current again for uploads between frames; `onFetched` hears when the last of
    /// the pictures that `prefetch` began has arrived.
    Renderer(Callback makeCurrent, Callback onFetched);

    void drawToScreen(const DrawList& list, Color background);
    /// Starts to unpack the packed surfaces of `list` that are not on the graphics card yet, on other threads, and
    /// uploads them slice by slice as the slices come, between frames. A frame that needs one sooner makes it itself.
    void prefetch(const DrawList& list);
    bool isFetching() const { return !_fetches.empty(); }
    Bitmap readScreen(int width, int height);
    Bitmap read(Surface& canvas);

    /// Deletes the GL textures of surfaces that are gone.
    void collectGarbage();
    bool hasGarbage() const { return !_bin->empty(); }
    bool isContextLost() const;

    /// Of the packed surfaces on the graphics card, as unpacked: at most the budget, and more than the screen needs
    /// while what showed last is kept for its return.
    size_t unpackedBytes() const;
    /// Lets a packed surface that the last frame didn't show, and no frame has for `UNSEEN_LIMIT`, give up its GL
    /// texture; one at a time, so that a frame never waits on many. It is unpacked again when it next shows. Tells
    /// whether one went.
    bool releaseUnseen();

private:
    struct Fetch;
    struct Slice;

    /// Whether the driver can make a texture of that size.
    bool fits(const Surface& surface) const;
    void update(Surface& surface);
    void allocate(Surface& surface);
    void makeRoomFor(Surface& packed);
    static size_t bytesOf(const Surface& packed);
    static void release(Surface& packed);
    void uploadPicture(Surface& picture);
    void uploadPacked(Surface& packed);
    Ref<Fetch> fetchOf(const Surface& surface) const;
    void createNextTexture();
    void startSlices();
    void receive(const Ref<Fetch>& fetch, const Slice& slice);
    void drop(Fetch& fetch, bool keepTexture = false);
    void uploadMask(const Surface& mask, const Rect& part);
    void redraw(Surface& canvas);
    void updateSurfacesOf(const DrawList& list);
    void target(const Surface& canvas);
    void run(const DrawList& list, bool bottomUp);

    Shaders _shaders;
    unsigned _framebuffer = 0;
    unsigned _pictureFormat;
    int _largestSide = 0;
    std::vector<WeakRef<Surface>> _unpacked;
    /// When the last frame was drawn, by the loop's clock.
    Micros _lastFrame{};
    std::vector<Ref<Fetch>> _fetches;
    size_t _slicesUnderWay = 0;
    Callback _makeCurrent;
    Callback _onFetched;
    bool _texturesDeleted = false;
    Ref<std::vector<unsigned>> _bin = make<std::vector<unsigned>>();
    Scope _scope;
};

} // namespace lunaveil
