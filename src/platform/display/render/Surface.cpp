#include "platform/display/render/Surface.h"

#include "platform/display/render/DrawList.h"

namespace lunaveil {

namespace {

/// A backdrop is less, and the map's ground more.
constexpr size_t MOST_UNSLICED_PIXELS = 2048 * 2048;
constexpr int BAND_HEIGHT = 256;

// Most windows show only the middle 16:9 of a backdrop, so the wings on either side of that are bands of their own.
constexpr int LOWEST_BACKDROP = 720;
constexpr int NARROWEST_WING = 128;
constexpr int WING_SLACK = 16;

thread_local size_t living = 0;
thread_local uint64_t canvasEdits = 0;

} // namespace

Surface::Surface(Bitmap bitmap, Texture::Reload reload)
    : _kind(Kind::picture), _width(bitmap.width), _height(bitmap.height), _opaque(bitmap.isOpaque()),
      _pixels(std::move(bitmap.pixels)), _reload(std::move(reload))
{
    ++living;
}

Surface::Surface(Ref<const PackedPicture> picture, const PixelRect& part)
    : _kind(Kind::packed), _width(part.width), _height(part.height), _opaque(picture->isOpaque()),
      _packed(std::move(picture)), _part(part)
{
    ++living;
    // What is not opaque is a sheet of sprites, and slicing that would cost draw calls.
    if (!_opaque)
        return;
    const int wing = (_width - _height * 16 / 9) / 2 - WING_SLACK;
    if (part.pixels() > MOST_UNSLICED_PIXELS) {
        for (int y = 0; y < _height; y += BAND_HEIGHT)
            addBand({0, y, _width, BAND_HEIGHT});
    } else if (_height >= LOWEST_BACKDROP && wing >= NARROWEST_WING) {
        addBand({0, 0, wing, _height});
        addBand({wing, 0, _width - 2 * wing, _height});
        addBand({_width - wing, 0, wing, _height});
    }
}

void Surface::addBand(const PixelRect& shown)
{
    // Filtering reads a pixel beyond each edge.
    const PixelRect held =
        _part.intersection({_part.x + shown.x - 1, _part.y + shown.y - 1, shown.width + 2, shown.height + 2});
    _bands.push_back({{float(shown.x), float(shown.y), float(shown.width), float(shown.height)},
                      {float(held.x - _part.x), float(held.y - _part.y)},
                      make<Surface>(_packed, held)});
}

Surface::Surface(Kind kind, int width, int height) : _kind(kind), _width(width), _height(height)
{
    if (kind == Kind::mask) {
        _pixels.resize(static_cast<size_t>(width) * height);
        return;
    }
    _drawing = std::make_unique<DrawList>();
    _drawing->reset(width, height);
    ++living;
}

Surface::~Surface()
{
    if (const auto bin = _bin.lock())
        bin->push_back(_glName);
    if (_kind != Kind::mask)
        --living;
}

void Surface::write(int x, int y, int width, int height, const uint8_t* coverage)
{
    for (int row = 0; row < height; ++row)
        std::copy_n(coverage + row * width, width, &_pixels[static_cast<size_t>(y + row) * _width + x]);
    const Rect written{float(x), float(y), float(width), float(height)};
    _stale = _stale.isEmpty() ? written : _stale.united(written);
}

DrawList& Surface::editDrawing()
{
    ++canvasEdits;
    _stale = area();
    return *_drawing;
}

size_t Surface::liveCount()
{
    return living;
}

uint64_t Surface::canvasRevision()
{
    return canvasEdits;
}

} // namespace lunaveil
