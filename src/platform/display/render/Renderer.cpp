/*
 * Runs draw lists on GL and brings the textures they use up to date just before. A frame stamps
 * and updates its surfaces first, redrawing changed canvases through one shared framebuffer, and
 * binds the screen only after that. Packed pictures arrive either at once, when a frame needs
 * them, or ahead of it through fetches, whose slices are unpacked on other threads. Either way a
 * texture belongs to its surface once the surface points at `_bin`: an expired `_bin` means there
 * is no texture, and a dying surface leaves the name there for `collectGarbage`.
 */
#include "platform/display/render/Renderer.h"

#include "platform/base/Diagnostics.h"
#include "platform/base/Loop.h"
#include "platform/display/PackedPicture.h"
#include "platform/display/render/Surface.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <fmt/format.h>

#include <bit>
#include <cstring>
#include <deque>
#include <future>

namespace lunaveil {

namespace {

// Two triangles that share the edge between corners 1 and 2. Quad 2 becomes 8, 9, 10, 10, 9, 11.
constexpr GLushort QUAD_INDICES[]{0, 1, 2, 2, 1, 3};
constexpr int SLICE_HEIGHT = 64;
/// Unpacked slices that wait to be uploaded, at most.
constexpr size_t SLICES_AT_ONCE = 6;

// The buffer stays bound from here on, and `run` draws from it at offset zero. Indices have 16
// bits, so a batch can't address more than 65536 corners, or 16384 quads.
void bindQuadIndices()
{
    std::vector<GLushort> indices;
    indices.reserve(DrawList::MAX_BATCH_QUADS * std::size(QUAD_INDICES));
    for (size_t quad = 0; quad < DrawList::MAX_BATCH_QUADS; ++quad)
        for (const GLushort corner : QUAD_INDICES)
            indices.push_back(static_cast<GLushort>(quad * 4 + corner));
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(), GL_STATIC_DRAW);
}

/// Mesa's software renderer draws upright rectangles about three times as fast from textures with blue first.
GLenum fastestPictureFormat()
{
    const auto mentions = [](GLenum topic, const char* word) {
        const auto* text = reinterpret_cast<const char*>(glGetString(topic));
        return text && std::strstr(text, word);
    };
    return mentions(GL_RENDERER, "llvmpipe") && mentions(GL_EXTENSIONS, "GL_EXT_texture_format_BGRA8888") ? GL_BGRA_EXT
                                                                                                          : GL_RGBA;
}

void swapRedAndBlue(std::vector<uint8_t>& pixels)
{
    uint8_t* const end = pixels.data() + pixels.size();
    for (uint8_t* bytes = pixels.data(); bytes != end; bytes += 4) {
        uint32_t pixel;
        std::memcpy(&pixel, bytes, 4);
        // Green and alpha stay, while the other two bytes trade places. On a little-endian machine
        // the bytes 11 22 33 44 are read as 0x44332211, become 0x44112233 and are stored as 33 22
        // 11 44.
        pixel = (pixel & 0xFF00FF00) | std::rotl(pixel & 0x00FF00FF, 16);
        std::memcpy(bytes, &pixel, 4);
    }
}

/// The rows of `part` in slices that begin where the file's tiles do, so that no tile is unpacked twice.
std::vector<PixelRect> slicesOf(const PixelRect& part)
{
    std::vector<PixelRect> slices;
    // A part with y 100 and height 200 starts at 64 and gives slices of 28, 64, 64 and 44 rows;
    // only the first and last are cut.
    for (int top = part.y - part.y % SLICE_HEIGHT; top < part.bottom(); top += SLICE_HEIGHT)
        slices.push_back(part.intersection({part.x, top, part.width, SLICE_HEIGHT}));
    return slices;
}

// Runs on worker threads too, so it must not touch GL or the renderer; the format is passed in for
// that reason.
Bitmap unpackPixels(const PackedPicture& picture, const PixelRect& part, GLenum format)
{
    Bitmap bitmap = picture.unpack(part);
    if (format == GL_BGRA_EXT)
        swapRedAndBlue(bitmap.pixels);
    return bitmap;
}

// Leaves the new texture bound, which `uploadPacked` relies on. Its pixels are undefined until
// something is uploaded or drawn.
GLuint createTexture(GLenum format, int width, int height)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // GL's default filter wants mipmaps, and GLES 2 samples sizes that aren't powers of two only
    // without them and with clamped edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    return name;
}

/// Empty when the picture is no longer to be had as it was.
std::vector<uint8_t> reloadPixels(const Texture::Reload& reload, int width, int height)
{
    try {
        // The upload reads as many bytes as the surface's size asks for, so a bitmap of another
        // size can't be used.
        if (Bitmap bitmap = reload(); bitmap.width == width && bitmap.height == height)
            return std::move(bitmap.pixels);
        problems::report("a texture has changed its size since it was loaded");
    } catch (const std::exception& error) {
        problems::report(fmt::format("a texture cannot be restored: {}", error.what()));
    }
    return {};
}

void enable(GLenum feature, bool enabled)
{
    enabled ? glEnable(feature) : glDisable(feature);
}

// The factors expect colours already multiplied by their alpha, hence GL_ONE for the source in the
// default case.
void blend(BlendMode mode)
{
    switch (mode) {
    case BlendMode::add:
        return glBlendFunc(GL_ONE, GL_ONE);
    case BlendMode::multiply:
        // Gives source times target plus target times (1 - source alpha). An opaque 0.5 over 0.8
        // leaves 0.4, and a fully transparent source leaves the target as it was.
        return glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::screen:
        return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    case BlendMode::erase:
        return glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    default:
        return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void clear(Color color, float alpha)
{
    // glClear keeps to the scissor box, and the last batch drawn may have left one on.
    glDisable(GL_SCISSOR_TEST);
    glClearColor((color >> 16 & 0xFF) / 255.f, (color >> 8 & 0xFF) / 255.f, (color & 0xFF) / 255.f, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Reads whichever framebuffer is bound, beginning with GL's row 0, which on the screen is the
// lowest.
Bitmap readPixels(int width, int height)
{
    Bitmap bitmap(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return bitmap;
}

} // namespace

/// A packed surface on its way to the graphics card, in a texture of its own until the last slice is in.
struct Renderer::Fetch {
    // Weak, so that a fetch doesn't keep alive a surface that nobody wants any more.
    WeakRef<Surface> surface;
    // Zero until `createNextTexture` gets to this fetch; no slice is started before.
    unsigned glName = 0;
    std::vector<PixelRect> slices;
    size_t started = 0;
    // Counts the slices not received yet, including those not started.
    size_t missing = 0;
    // Slices under way hold on to the fetch, and learn from this that it was given up.
    bool dropped = false;
};

/// What a worker thread makes of one slice.
struct Renderer::Slice {
    // In the picture's coordinates, not those of the texture, which begins at the surface's part.
    PixelRect place;
    Bitmap pixels;
    std::string error;
};

// The context must be current already, since the first initializer asks GL for its strings.
Renderer::Renderer(Callback makeCurrent, Callback onFetched)
    : _pictureFormat(fastestPictureFormat()), _makeCurrent(std::move(makeCurrent)), _onFetched(std::move(onFetched))
{
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_largestSide);
    glDisable(GL_DITHER);
    glGenFramebuffers(1, &_framebuffer);
    bindQuadIndices();
    for (const unsigned attribute : {Shaders::POSITION, Shaders::TEX_COORD, Shaders::COLOR})
        glEnableVertexAttribArray(attribute);
}

void Renderer::drawToScreen(const DrawList& list, Color background)
{
    if (std::exchange(_texturesDeleted, false)) {
        // Mesa's software renderer holds on to the last frame's textures until another frame begins, which must
        // therefore come before those of the next screen are made.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        clear(background, 1);
    }
    // Taken before the surfaces are stamped, so that none of this frame's gets an earlier time
    // than the frame itself. `releaseUnseen` tells by this what the last frame showed.
    _lastFrame = Loop::current().now();
    // Must come before the screen is bound, because redrawing a canvas binds another framebuffer.
    updateSurfacesOf(list);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!list.isCovered())
        clear(background, 1);
    run(list, true);
}

void Renderer::prefetch(const DrawList& list)
{
    const Micros now = Loop::current().now();
    for (const DrawList::Batch& batch : list.batches()) {
        Surface* const surface = batch.state.surface;
        if (!surface || (!surface->_bin.expired() && surface->_stale.isEmpty()))
            continue;
        // The canvas itself is drawn when a frame needs it; only the packed pictures inside it are
        // fetched ahead.
        if (surface->kind() == Surface::Kind::canvas)
            prefetch(surface->drawing());
        if (surface->kind() != Surface::Kind::packed || fetchOf(*surface))
            continue;
        // `makeRoomFor` measures its grace period back from this time.
        surface->_lastShown = now;
        // Comes before the fetch is listed, or the surface's bytes would be counted twice.
        makeRoomFor(*surface);
        const auto fetch = _fetches.emplace_back(make<Fetch>());
        fetch->surface = surface->weak_from_this();
        fetch->slices = slicesOf(surface->_part);
        fetch->missing = fetch->slices.size();
    }
    if (isFetching())
        _scope.post([this] { createNextTexture(); });
}

/// Making a large texture takes a while, so each gets a turn of the loop to itself.
void Renderer::createNextTexture()
{
    const auto next = std::ranges::find(_fetches, 0u, &Fetch::glName);
    if (next == _fetches.end())
        return;
    // A reference of its own, since `drop` takes the fetch off the list while still using it.
    const Ref<Fetch> fetch = *next;
    _makeCurrent();
    if (const Ref<Surface> surface = fetch->surface.lock()) {
        fetch->glName = createTexture(_pictureFormat, surface->width(), surface->height());
        startSlices();
    } else {
        drop(*fetch);
    }
    if (std::ranges::find(_fetches, 0u, &Fetch::glName) != _fetches.end())
        _scope.post([this] { createNextTexture(); });
}

// Null when there is none. Fetches whose surface is gone lock to null and so match nothing.
Ref<Renderer::Fetch> Renderer::fetchOf(const Surface& surface) const
{
    const auto found =
        std::ranges::find(_fetches, &surface, [](const Ref<Fetch>& fetch) { return fetch->surface.lock().get(); });
    return found == _fetches.end() ? nullptr : *found;
}

void Renderer::startSlices()
{
    for (const Ref<Fetch>& fetch : _fetches) {
        const Ref<Surface> surface = fetch->surface.lock();
        // The limit is shared by all fetches, served in the order of the list: if the first has
        // four slices left, the second may start two.
        for (; surface && fetch->glName && fetch->started < fetch->slices.size() && _slicesUnderWay < SLICES_AT_ONCE;
             ++fetch->started) {
            const auto slice = make<Slice>(fetch->slices[fetch->started]);
            ++_slicesUnderWay;
            // The worker gets its own references to slice and picture and a copy of the format, so
            // the surface may go away meanwhile.
            Loop::current().background(
                _scope,
                [slice, picture = surface->_packed, format = _pictureFormat] {
                    // The failure travels as text, because `receive` must count this slice like
                    // the others.
                    try {
                        slice->pixels = unpackPixels(*picture, slice->place, format);
                    } catch (const DecodeError& error) {
                        slice->error = error.what();
                    }
                },
                [this, fetch, slice] { receive(fetch, *slice); });
        }
    }
}

void Renderer::receive(const Ref<Fetch>& fetch, const Slice& slice)
{
    // Counts for dropped fetches too; otherwise their slices would use up the limit for good.
    --_slicesUnderWay;
    const Ref<Surface> surface = fetch->surface.lock();
    _makeCurrent();
    // From here on, a fetch that isn't dropped has a living surface.
    if (!fetch->dropped && !surface)
        drop(*fetch);
    if (!fetch->dropped) {
        if (slice.error.empty()) {
            glBindTexture(GL_TEXTURE_2D, fetch->glName);
            // Moves the slice from picture to texture rows: with a part that begins at 100, the
            // slice at 128 goes to row 28.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, slice.place.y - surface->_part.y, slice.pixels.width,
                            slice.pixels.height, _pictureFormat, GL_UNSIGNED_BYTE, slice.pixels.pixels.data());
        } else {
            problems::report(fmt::format("a texture cannot be unpacked: {}", slice.error));
        }
        // A failed slice counts as well, so the fetch still ends, with those rows left unfilled.
        if (--fetch->missing == 0) {
            // Until now the surface has no texture, and a frame that shows it sooner calls
            // `uploadPacked`, which drops this fetch.
            surface->_glName = fetch->glName;
            surface->_bin = _bin;
            _unpacked.push_back(surface);
            drop(*fetch, true);
        }
    }
    startSlices();
}

/// Whatever of the fetch is still under way is thrown away when it comes.
void Renderer::drop(Fetch& fetch, bool keepTexture)
{
    if (!keepTexture && fetch.glName)
        glDeleteTextures(1, &fetch.glName);
    fetch.dropped = true;
    // May release the list's reference, so the caller must hold one of its own.
    std::erase_if(_fetches, [&](const Ref<Fetch>& each) { return each.get() == &fetch; });
    // Not from inside a frame, which may be the one that drops it.
    if (_fetches.empty())
        _scope.post([this] {
            // Asked again, as another prefetch may have begun before this turn came.
            if (!isFetching())
                _onFetched();
        });
}

Bitmap Renderer::readScreen(int width, int height)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Bitmap bitmap = readPixels(width, height);
    // Turns the rows top first by swapping from the outside in; with five rows, 0 and 4 then 1 and
    // 3 trade places, and 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(bitmap.at(0, top), bitmap.at(width, top), bitmap.at(0, bottom));
    return bitmap;
}

Bitmap Renderer::read(Surface& canvas)
{
    // Ensures that there is a texture to attach. The rows need no turning here, since `run` draws
    // a canvas top row first.
    update(canvas);
    target(canvas);
    return readPixels(canvas.width(), canvas.height());
}

void Renderer::collectGarbage()
{
    if (!hasGarbage())
        return;
    // A deleted texture lives on in a framebuffer that holds it, unless that framebuffer is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glDeleteTextures(static_cast<GLsizei>(_bin->size()), _bin->data());
    _texturesDeleted = true;
    // GL may give deleted names out again, so one left here would later delete somebody else's
    // texture.
    _bin->clear();
}

bool Renderer::fits(const Surface& surface) const
{
    return std::max(surface.width(), surface.height()) <= _largestSide;
}

// Reading the flags also resets them, so errors found here are not seen by a later glGetError.
bool Renderer::isContextLost() const
{
    // GL keeps one flag for each kind of error, so the loss may stand behind others.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        if (error == GL_CONTEXT_LOST_KHR)
            return true;
    return false;
}

void Renderer::updateSurfacesOf(const DrawList& list)
{
    const Micros now = Loop::current().now();
    // All are stamped before any is updated, because an update may release packed surfaces that
    // look old, among them one that a later batch shows and that would have to be unpacked again.
    for (const DrawList::Batch& batch : list.batches())
        if (batch.state.surface)
            batch.state.surface->_lastShown = now;
    for (const DrawList::Batch& batch : list.batches())
        if (batch.state.surface)
            update(*batch.state.surface);
}

void Renderer::update(Surface& surface)
{
    Rect stale = std::exchange(surface._stale, {});
    if (surface._bin.expired()) {
        if (surface.kind() == Surface::Kind::packed)
            return uploadPacked(surface);
        allocate(surface);
        // A new texture holds nothing yet, so whatever part was stale, all of it must be filled.
        stale = surface.area();
    }
    if (stale.isEmpty())
        return;

    glBindTexture(GL_TEXTURE_2D, surface._glName);
    switch (surface.kind()) {
    case Surface::Kind::picture:
        return uploadPicture(surface);
    case Surface::Kind::packed:
        return; // It never changes.
    case Surface::Kind::mask:
        return uploadMask(surface, stale);
    case Surface::Kind::canvas:
        return redraw(surface);
    }
}

void Renderer::allocate(Surface& surface)
{
    // Only reported: the surface is still marked as having a texture, and `run` skips its batches
    // by the same test.
    if (!fits(surface))
        problems::report(fmt::format("a texture of {} by {} pixels is larger than the graphics driver takes",
                                     surface.width(), surface.height()));
    surface._glName = createTexture(_pictureFormat, surface.width(), surface.height());
    surface._bin = _bin;
}

// At four bytes a pixel, a part of 1920 by 1080 takes 8,294,400 bytes, so the budget holds four of
// them.
size_t Renderer::bytesOf(const Surface& packed)
{
    return packed._part.pixels() * 4;
}

void Renderer::release(Surface& packed)
{
    glDeleteTextures(1, &packed._glName);
    // Makes the next `update` unpack it again, and keeps the destructor from handing in a name
    // already deleted. The caller takes it off `_unpacked`.
    packed._bin.reset();
}

size_t Renderer::unpackedBytes() const
{
    size_t bytes = 0;
    for (const WeakRef<Surface>& each : _unpacked)
        if (const Ref<Surface> surface = each.lock())
            bytes += bytesOf(*surface);
    return bytes;
}

bool Renderer::releaseUnseen()
{
    const Micros now = Loop::current().now();
    // Afterwards each entry can be locked without a check, as nothing here lets go of a surface in
    // between.
    std::erase_if(_unpacked, [](const WeakRef<Surface>& surface) { return surface.expired(); });
    const auto unseen = std::ranges::find_if(_unpacked, [&](const WeakRef<Surface>& each) {
        const Ref<Surface> surface = each.lock();
        // Age alone isn't enough: a screen at rest draws no frames, so what it still shows grows
        // old too. Those surfaces are no older than `_lastFrame` and stay.
        return surface->_lastShown < _lastFrame && now - surface->_lastShown >= UNSEEN_LIMIT;
    });
    if (unseen == _unpacked.end())
        return false;
    _makeCurrent();
    release(*unseen->lock());
    _unpacked.erase(unseen);
    // As after the garbage, the software renderer lets go of the pixels only once another frame begins.
    _texturesDeleted = true;
    return true;
}

void Renderer::makeRoomFor(Surface& packed)
{
    // What showed this lately is likely to show again, as a clip's pictures do.
    constexpr Micros GRACE = 500ms;

    std::erase_if(_unpacked, [](const WeakRef<Surface>& surface) { return surface.expired(); });
    // Latest first, so that the oldest can be taken from the back.
    std::ranges::sort(_unpacked, std::greater(), [](const WeakRef<Surface>& each) { return each.lock()->_lastShown; });
    size_t bytes = bytesOf(packed);
    for (const WeakRef<Surface>& surface : _unpacked)
        bytes += bytesOf(*surface.lock());
    // Fetches can't be released here, but their textures take up room as well.
    for (const Ref<Fetch>& fetch : _fetches)
        if (const Ref<Surface> surface = fetch->surface.lock())
            bytes += bytesOf(*surface);

    while (bytes > UNPACKED_BUDGET && !_unpacked.empty()) {
        const Ref<Surface> oldest = _unpacked.back().lock();
        // All the others were shown later still, so the loop may end, even above the budget. For a
        // surface shown at 10 s, one last seen at 9.7 s stays and one from 9.4 s goes.
        if (oldest->_lastShown > packed._lastShown - GRACE)
            break;
        release(*oldest);
        bytes -= bytesOf(*oldest);
        _unpacked.pop_back();
    }
}

/// The frame waits for this, so a large picture is unpacked in slices on other threads while this one makes
/// the texture and uploads.
void Renderer::uploadPacked(Surface& packed)
{
    constexpr size_t WORTH_THREADS = 400'000;
    const PixelRect& part = packed._part;
    // A deferred slice is unpacked on this thread, when `get` is called.
    const auto policy = part.pixels() >= WORTH_THREADS ? std::launch::async : std::launch::deferred;

    // Its texture is of no use now, and its bytes must not count in `makeRoomFor`.
    if (const Ref<Fetch> fetch = fetchOf(packed))
        drop(*fetch);
    makeRoomFor(packed);
    const std::vector<PixelRect> parts = slicesOf(part);
    std::deque<std::future<Bitmap>> slices;
    // Keeps up to six slices in hand, in the order of `parts`, so the front one is what the loop
    // below needs next. The picture may be passed by reference, since futures from std::async wait
    // for their running task when destroyed.
    auto startMore = [&, started = size_t{0}]() mutable {
        for (; started < parts.size() && slices.size() < SLICES_AT_ONCE; ++started)
            slices.push_back(
                std::async(policy, unpackPixels, std::cref(*packed._packed), parts[started], _pictureFormat));
    };
    // Before the texture is made, so that the threads already work during that time.
    startMore();
    allocate(packed);
    _unpacked.push_back(packed.weak_from_this());
    try {
        for (const PixelRect& slice : parts) {
            startMore();
            // Throws here what the unpacking threw. The slices after it are then not uploaded, but
            // the texture stays and isn't tried again each frame.
            const Bitmap pixels = slices.front().get();
            slices.pop_front();
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, slice.y - part.y, pixels.width, pixels.height, _pictureFormat,
                            GL_UNSIGNED_BYTE, pixels.pixels.data());
        }
    } catch (const DecodeError& error) {
        problems::report(fmt::format("a texture cannot be unpacked: {}", error.what()));
    }
}

void Renderer::uploadPicture(Surface& picture)
{
    // Pixels that can be reloaded are given up after the first upload; others are copied, as this
    // is the only source for the next one.
    std::vector<uint8_t> pixels = picture._reload ? std::exchange(picture._pixels, {}) : picture._pixels;
    if (pixels.empty() && picture._reload)
        pixels = reloadPixels(picture._reload, picture.width(), picture.height());
    if (pixels.empty())
        return;
    if (_pictureFormat == GL_BGRA_EXT)
        swapRedAndBlue(pixels);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.width(), picture.height(), _pictureFormat, GL_UNSIGNED_BYTE,
                    pixels.data());
}

/// As a white picture rather than as alpha alone, so that it is drawn like any other, and as fast.
void Renderer::uploadMask(const Surface& mask, const Rect& part)
{
    const int left = part.x, top = part.y, width = part.width, height = part.height;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t row = 0; row < static_cast<size_t>(height); ++row) {
        // The mask's rows are as wide as the whole mask, while those in `pixels` are only as wide
        // as the part.
        const uint8_t* coverage = &mask._pixels[(top + row) * mask.width() + left];
        // Repeats the byte in all four channels: 0x80 becomes 0x80808080, white at half coverage
        // with alpha multiplied in. It reads the same with red or blue first, so nothing needs
        // swapping.
        std::transform(coverage, coverage + width, &pixels[row * width],
                       [](uint8_t value) { return value * 0x01010101u; });
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, width, height, _pictureFormat, GL_UNSIGNED_BYTE, pixels.data());
}

void Renderer::redraw(Surface& canvas)
{
    // Canvases inside this one use the same framebuffer, so they must be finished before it is
    // attached.
    updateSurfacesOf(canvas.drawing());
    target(canvas);
    clear(0, 0);
    run(canvas.drawing(), false);
}

void Renderer::target(const Surface& canvas)
{
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas._glName, 0);
}

/// GL counts the screen's rows from the bottom, while a texture's first row is our top.
void Renderer::run(const DrawList& list, bool bottomUp)
{
    const Rect whole = Rect::of({static_cast<float>(list.width()), static_cast<float>(list.height())});
    // With a height of 600, y 150 lands at 0.5 on the screen and at -0.5 in a canvas.
    const Matrix projection = Matrix::mapping(whole, bottomUp ? Rect{-1, 1, 2, -2} : Rect{-1, -1, 2, 2});
    glViewport(0, 0, list.width(), list.height());

    for (const DrawList::Batch& batch : list.batches()) {
        const DrawState& state = batch.state;
        // A texture that could not be made would show as a black box.
        if (state.surface && !fits(*state.surface))
            continue;
        _shaders.use(list, batch, projection);
        glBindTexture(GL_TEXTURE_2D, state.surface ? state.surface->_glName : 0);
        enable(GL_BLEND, !state.opaque);
        blend(state.blendMode);
        enable(GL_SCISSOR_TEST, !state.scissor.isEmpty());
        // The scissor box is counted from the bottom as well: on a screen 600 high, a box at y 100
        // with height 50 starts at 450.
        if (const Rect& box = state.scissor; !box.isEmpty())
            glScissor(box.x, bottomUp ? whole.height - box.bottom() : box.y, box.width, box.height);

        // No vertex buffer is bound, so these are addresses in our own memory, which GL reads
        // during the draw call. The batch must have at least one quad, and its quads must lie in a
        // row.
        const Vertex& first = batch.quads.front().front();
        glVertexAttribPointer(Shaders::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.position);
        glVertexAttribPointer(Shaders::TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.texCoord);
        glVertexAttribPointer(Shaders::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &first.color);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads.size() * std::size(QUAD_INDICES)),
                       GL_UNSIGNED_SHORT, nullptr);
    }
}

} // namespace lunaveil
