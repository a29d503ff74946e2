/*
 * Flattens nested objects into quads in pixels. After `setView`, `draw` folds an object's
 * transform, alpha and blend mode into the inherited state, lets it paint, and restores the state.
 * Fills, textures and masks all end in `addQuad`, which drops what is invisible, clips, chooses
 * how to blend and passes the quad to the list, through `addFeathered` if its edges need
 * softening.
 */
#include "platform/display/render/Painter.h"

#include "platform/display/render/FilterStack.h"
#include "platform/display/render/Surface.h"

namespace lunaveil {

namespace {

// Rounds the edges rather than the size, so that rectangles that share an edge still share it
// afterwards.
Rect rounded(const Rect& rect)
{
    return Rect::between({std::round(rect.x), std::round(rect.y)},
                         {std::round(rect.right()), std::round(rect.bottom())});
}

/// By the centres of the pixels.
bool covers(const Rect& outer, const Rect& inner)
{
    // For an inner span of 0 to 100, an outer one of 0.4 to 99.6 still holds every pixel centre,
    // but one that begins at 0.5 does not.
    return outer.x < inner.x + 0.5f && outer.y < inner.y + 0.5f && outer.right() > inner.right() - 0.5f &&
           outer.bottom() > inner.bottom() - 0.5f;
}

// Mirroring still counts as upright; a quarter turn does not.
bool isUpright(const Matrix& matrix)
{
    return matrix.b == 0 && matrix.c == 0;
}

// Turns negative sides into positive ones, because a mirrored source could not be intersected
// otherwise.
Rect normalized(const Rect& rect)
{
    return Matrix{}.apply(rect);
}

} // namespace

Painter::Painter(DrawList& list, const PainterOptions& options) : _list(list), _options(options) {}

void Painter::setView(const Matrix& view, const Rect& area)
{
    // Also puts alpha, blend mode and recolouring back to their defaults. The view's scale is
    // taken from the new matrix, so it has to follow.
    _state = {view, rounded(area)};
    _viewScale = scale();
}

float Painter::scale() const
{
    const Matrix& m = _state.matrix;
    // The lengths that a unit along x and along y get in pixels, of which the longer counts: a = 3
    // and b = 4 give 5.
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

void Painter::draw(DisplayObject& object)
{
    if (!object.hasVisibleArea())
        return;
    const State outer = _state;
    _state.matrix = outer.matrix * object.transform();
    _state.alpha *= object.alpha();
    if (object.blendMode() != BlendMode::inherit)
        _state.blendMode = object.blendMode();

    if (object._filters)
        drawFiltered(object);
    else
        object.paint(*this);
    _state = outer;
}

void Painter::drawFiltered(DisplayObject& object)
{
    // Recolouring is linear, so doing it to each quad equals doing it to their sum, and needs no pass of its own.
    FilterStack& filters = *object._filters;
    // The inherited matrix stands on the left, so the object's own recolouring acts first and its
    // parents' after it.
    if (const ColorMatrix matrix = filters.colorMatrix(); matrix != ColorMatrix{})
        _state.recoloring = _list.intern(_state.recoloring ? _list.recoloring(_state.recoloring) * matrix : matrix);

    if (filters.layers().empty() || object.paintsOwnEffects()) {
        object.paint(*this);
        return;
    }
    // `paint` may narrow the clipping for the object's content, which must not cut off the rim
    // that follows.
    const State unclipped = _state;
    filters.paintLayers(*this, EffectLayer::Kind::halo);
    object.paint(*this);
    _state = unclipped;
    filters.paintLayers(*this, EffectLayer::Kind::rim);
}

bool Painter::clip(const Rect& local)
{
    // Clipping is a plain rectangle, so a turned area clips by its bounding box. Intersecting
    // means that a child can never widen what its parents allow.
    _state.clip = _state.clip.intersection(rounded(_state.matrix.apply(local)));
    return !_state.clip.isEmpty();
}

void Painter::fill(const Rect& target, Color color)
{
    // A plain colour is recoloured right here, so fills need no recolouring in their draw state
    // and can share batches.
    addQuad({}, _state.matrix, target, {}, vertexColor(recolored(color), 1));
}

void Painter::drawTexture(const Texture& texture, const Rect& target, const Rect& source, Color tint)
{
    const Rect shown = normalized(source).intersection(texture.content());
    if (shown.isEmpty())
        return;
    // Built from `source` with its signs, so any mirroring is in this matrix while `shown` and
    // `cell` stay normalized.
    const Matrix toPixels = _state.matrix * Matrix::mapping(source, target);
    const Rect cell = Matrix::mapping(texture.content(), texture.region()).apply(shown);
    const auto add = [&](Surface& surface, const Rect& part, const Rect& pixels) {
        addQuad({.surface = &surface, .recoloring = _state.recoloring}, toPixels, part, pixels, vertexColor(tint, 1));
    };
    if (texture.surface()->bands().empty())
        return add(*texture.surface(), shown, cell);
    // Each band has a surface of its own. Its part is cut out in pixels of the whole, mapped back
    // to the texture's units to find its place, and moved by the band's origin for reading.
    for (const Surface::Band& band : texture.surface()->bands()) {
        if (const Rect part = cell.intersection(band.shown); !part.isEmpty())
            add(*band.surface, Matrix::mapping(cell, shown).apply(part),
                Matrix::translation(-band.origin.x, -band.origin.y).apply(part));
    }
}

void Painter::drawMask(Surface& mask, const Rect& cell, Point at, const Matrix& toPixels, Color color, float alpha)
{
    addQuad({.surface = &mask}, toPixels, {at.x, at.y, cell.width, cell.height}, cell,
            vertexColor(recolored(color), alpha));
}

uint32_t Painter::vertexColor(Color color, float alpha) const
{
    alpha *= _state.alpha;
    // Scales each channel by the opacity and rounds. At a total alpha of 0.5, 0xFF8000 gives red
    // 128, green 64, blue 0 and alpha 128, which are packed as 0x80004080.
    const auto channel = [alpha](Color value) { return static_cast<uint32_t>((value & 0xFF) * alpha + 0.5f); };
    return channel(color >> 16) | channel(color >> 8) << 8 | channel(color) << 16 | channel(0xFF) << 24;
}

Color Painter::recolored(Color color) const
{
    return _state.recoloring ? _list.recoloring(_state.recoloring).apply(color) : color;
}

void Painter::addQuad(DrawState state, const Matrix& matrix, Rect target, Rect cell, uint32_t color)
{
    const Rect box = matrix.apply(target);
    const Rect visibleBox = box.intersection(_state.clip);
    // A premultiplied colour of 0 adds nothing. The negated test also drops boxes whose size is
    // NaN.
    if (color == 0 || !(visibleBox.width > 0 && visibleBox.height > 0))
        return;

    const Rect whole{0, 0, static_cast<float>(_list.width()), static_cast<float>(_list.height())};
    const bool solid = !state.surface || state.surface->isOpaque();
    state.blendMode = _state.blendMode;
    // Decided before additive blending is rewritten as normal below, or a glow would be drawn
    // without blending.
    state.opaque = solid && color >> 24 == 0xFF && state.blendMode == BlendMode::normal;
    if (state.blendMode == BlendMode::add && !state.recoloring) {
        // Premultiplied colour without opacity only adds, so a glow can join the batch of what it lies on.
        state.blendMode = BlendMode::normal;
        color &= 0xFFFFFF;
    }
    if (_state.clip != whole && !covers(_state.clip, box)) {
        // Cutting the quad itself keeps it in the batch of its unclipped neighbours.
        if (isUpright(matrix)) {
            // Takes the visible box back to local units and cuts the texture in proportion. If a
            // target of 0 to 100 shows a cell of 0 to 50, clipping it at 40 leaves the cell 0 to
            // 20. The cell has to be mapped before `target` is overwritten.
            const Rect kept = matrix.inverted().apply(visibleBox);
            cell = Matrix::mapping(target, cell).apply(kept);
            target = kept;
        } else {
            // A turned quad cut by an upright rectangle may have more than four corners, so it
            // needs a scissor, which keeps it out of batches with another one.
            state.scissor = _state.clip;
        }
    }

    const Rect uv = state.surface
                        ? Matrix::scaling(1.f / state.surface->width(), 1.f / state.surface->height()).apply(cell)
                        : Rect{};
    const QuadVertices quad{{
        {matrix.apply(target.topLeft()), uv.topLeft(), color},
        {matrix.apply(Point{target.right(), target.y}), {uv.right(), uv.y}, color},
        {matrix.apply(Point{target.x, target.bottom()}), {uv.x, uv.bottom()}, color},
        {matrix.apply(Point{target.right(), target.bottom()}), {uv.right(), uv.bottom()}, color},
    }};

    // The box grows by a pixel because the fringe reaches beyond the quad.
    if ((solid || _options.once) && _options.feather && !isUpright(matrix)) {
        addFeathered(state, quad, visibleBox.inflated(1, 1));
        return;
    }
    // Must run before the quad is added, since it drops all that the list holds.
    if (state.opaque && isUpright(matrix) && covers(visibleBox, whole) && !_options.underCovers)
        _list.cover();
    _list.add(state, quad, visibleBox);
}

/// Pulls the quad in by half a pixel and surrounds it with a fringe that fades out over one pixel.
void Painter::addFeathered(DrawState state, QuadVertices quad, const Rect& box)
{
    const Point across = quad[1].position - quad[0].position;
    const Point down = quad[2].position - quad[0].position;
    // Pulling in a side shorter than a pixel would turn the quad inside out, and a side of length
    // 0 has no direction to divide by.
    if (across.length() < 1 || down.length() < 1) {
        _list.add(state, quad, box);
        return;
    }

    QuadVertices fringe = quad;
    for (size_t corner = 0; corner < quad.size(); ++corner) {
        // Bit 0 of the corner's number means right and bit 1 means bottom. For an upright quad, a
        // top left corner at (10, 10) puts the fringe at (9.5, 9.5) and the quad at (10.5, 10.5).
        const Point outward = across * ((corner & 1 ? 0.5f : -0.5f) / across.length()) +
                              down * ((corner & 2 ? 0.5f : -0.5f) / down.length());
        fringe[corner].position = quad[corner].position + outward;
        fringe[corner].color = 0;
        quad[corner].position = quad[corner].position - outward;
    }

    // The fringe must be blended to fade, and the inner quad shares its state so that they can
    // share a batch.
    state.opaque = false;
    _list.add(state, quad, box);
    // Goes round the outline, with the two outer corners of each strip first and then the two
    // inner ones, in the order that `QuadVertices` expects.
    for (const auto& [from, to] : {std::pair{0, 1}, {1, 3}, {3, 2}, {2, 0}})
        _list.add(state, {fringe[from], fringe[to], quad[from], quad[to]}, box);
}

} // namespace lunaveil
