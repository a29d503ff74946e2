/*
 * Ties an object to its filters and paints the layers that they add under and over it. The
 * constructor enters the carrier in each filter and the destructor takes it out again. Masks are
 * made when layers are first painted with a renderer at hand, and are reused until they are
 * discarded. Mask i always belongs to layer i.
 */
#include "platform/display/render/FilterStack.h"

#include "platform/display/render/Painter.h"
#include "platform/display/render/Renderer.h"
#include "platform/display/render/Surface.h"

namespace lunaveil {

namespace {

/// Blurs hide the coarseness of a larger object's silhouette.
constexpr float MAX_SILHOUETTE_SIDE = 512;
constexpr float FARTHEST = 1 << 24;

} // namespace

FilterStack::FilterStack(DisplayObject& carrier, Filters filters) : _carrier(carrier), _filters(std::move(filters))
{
    for (const Ref<Filter>& filter : _filters) {
        filter->_carriers.push_back(&carrier);
        filter->addLayers(_layers);
    }
}

FilterStack::~FilterStack()
{
    // Removes one entry for each one added, so a filter that is listed twice comes out even.
    for (const Ref<Filter>& filter : _filters)
        filter->_carriers.erase(std::ranges::find(filter->_carriers, &_carrier));
}

ColorMatrix FilterStack::colorMatrix() const
{
    ColorMatrix matrix;
    // Later filters multiply from the left, so they act on the result of the earlier ones.
    for (const Ref<Filter>& filter : _filters)
        if (const auto* recoloring = dynamic_cast<const ColorMatrixFilter*>(filter.get()))
            matrix = recoloring->matrix() * matrix;
    return matrix;
}

void FilterStack::paintLayers(Painter& painter, EffectLayer::Kind kind)
{
    if (_masks.empty() && painter.options().renderer)
        renderMasks(painter);

    // Masks are in pixels of `_maskScale`: at a scale of 2, mask pixel 10 lies at unit 5.
    const Matrix toPixels = painter.matrix() * Matrix::scaling(1 / _maskScale, 1 / _maskScale);
    // A later halo lies under an earlier one.
    for (size_t i = _masks.size(); i-- > 0;) {
        const auto& [surface, at] = _masks[i];
        if (_layers[i].kind == kind && surface)
            painter.drawMask(*surface, surface->area(), at, toPixels, _layers[i].color, _layers[i].alpha);
    }
}

void FilterStack::renderMasks(const Painter& painter)
{
    const Rect bounds = _carrier.localBounds();
    // An object 1000 units wide at a view scale of 2 is drawn at 0.512 instead.
    _maskScale = std::min(painter.viewScale(), MAX_SILHOUETTE_SIDE / std::max(bounds.width, bounds.height));
    // What is empty or endless, or lies beyond any count of pixels, has no silhouette.
    const Rect area = Matrix::scaling(_maskScale, _maskScale).apply(bounds);
    // Negated so that NaN also returns.
    if (!(area.width > 0 && area.height > 0 && std::abs(area.x) < FARTHEST && std::abs(area.y) < FARTHEST))
        return;
    const auto pixels = [this](float length) { return static_cast<int>(std::floor(length * _maskScale)); };
    // The 2 makes up for rounding down both the start and the length. At scale 1, a start of 0.9
    // and a length of 1.9 end at 2.8, which pixels 0 to 2 hold.
    Mask silhouette{pixels(bounds.x), pixels(bounds.y), pixels(bounds.width) + 2, pixels(bounds.height) + 2};

    const auto canvas = make<Surface>(Surface::Kind::canvas, silhouette.width, silhouette.height);
    Painter inner(canvas->drawing(), painter.options());
    inner.setView(Matrix::translation(-silhouette.x, -silhouette.y) * Matrix::scaling(_maskScale, _maskScale),
                  canvas->area());
    // Calls `paint` rather than `Painter::draw`, which would apply the object's own transform and
    // alpha and come back to its filters without end.
    _carrier.paint(inner);
    const Bitmap drawn = painter.options().renderer->read(*canvas);
    // Alpha is the fourth byte of each pixel.
    for (size_t i = 3; i < drawn.pixels.size(); i += 4)
        silhouette.coverage.push_back(drawn.pixels[i]);

    for (const Mask& mask : renderEffects(silhouette, _layers, _maskScale)) {
        // An empty mask gets an entry too, with a null surface that painting skips; otherwise
        // later masks would take the wrong layer's colour.
        PlacedMask& placed = _masks.emplace_back(nullptr, Point{float(mask.x), float(mask.y)});
        if (mask.width > 0) {
            placed.surface = make<Surface>(Surface::Kind::mask, mask.width, mask.height);
            placed.surface->write(0, 0, mask.width, mask.height, mask.coverage.data());
        }
    }
}

} // namespace lunaveil
