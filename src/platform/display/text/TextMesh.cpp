/*
 * Draws a laid-out text from cells of the glyph atlas. `paint` picks the scale at which glyphs are
 * rasterised and builds the pieces anew only when that scale has changed; then it draws them in
 * their stored order. Colours are read from the layers at each paint, so they can change without a
 * rebuild, whereas the number and order of the layers must match those of the last build.
 */
#include "platform/display/text/TextMesh.h"

#include "platform/display/render/Painter.h"
#include "platform/display/text/TextLayout.h"

namespace lunaveil {

namespace {

constexpr float MAX_PIXEL_SIZE = 320;
/// Smaller glyphs are rasterised for three pen positions within a pixel, or their spacing would look uneven.
constexpr float FINE_SPACING_BELOW = 32;

bool nearlyEqual(float a, float b)
{
    // The tolerance is a share of `b`, so a negative `b` equals nothing.
    return std::abs(a - b) <= 0.002f * b;
}

} // namespace

void TextMesh::paint(Painter& painter, const TextLayout& layout, std::span<const EffectLayer> layers, Color color)
{
    if (const float scale = chooseScale(painter, layout.fontSize); !nearlyEqual(_scale, scale)) {
        _scale = scale;
        build(layout, layers);
    }

    const Matrix& shown = painter.matrix();
    const bool pixelForPixel =
        nearlyEqual(shown.a, _scale) && nearlyEqual(shown.d, _scale) && std::abs(shown.b) + std::abs(shown.c) < 1e-4f;
    // Rounding the shift puts each texel on one pixel, which keeps the text sharp. Otherwise the
    // pieces are first scaled back to the layout's units.
    const Matrix toPixels = pixelForPixel ? Matrix::translation(std::round(shown.tx), std::round(shown.ty))
                                          : shown * Matrix::scaling(1 / _scale, 1 / _scale);
    for (const auto& [cell, layer] : _pieces) {
        const bool isEffect = layer < layers.size();
        painter.drawMask(*cell.page, cell.area, cell.offset, toPixels, isEffect ? layers[layer].color : color,
                         isEffect ? layers[layer].alpha : 1);
    }
}

float TextMesh::chooseScale(Painter& painter, float fontSize)
{
    const float shown = painter.scale();
    const float before = std::exchange(_lastShownScale, shown);
    float scale = shown;
    if (std::abs(shown - before) > 1e-5f * shown && !painter.options().once) {
        // While the scale changes, glyphs are made only at doublings of the view's scale and
        // stretched in between: a ratio of 1.2 uses 1, while 1.5 and 2.5 both use 2. The further
        // frame lets a scale that has come to rest get its exact glyphs.
        const float octave = std::ceil(std::log2(shown / painter.viewScale()) - 0.35f);
        scale = painter.viewScale() * std::exp2(std::max(octave, 0.f));
        if (!nearlyEqual(scale, shown))
            painter.requestAnotherFrame();
    }
    return std::min(scale, MAX_PIXEL_SIZE / fontSize);
}

void TextMesh::build(const TextLayout& layout, std::span<const EffectLayer> layers)
{
    const GlyphAtlas::Style style{layout.fontSize, _scale, layout.italic, layers};
    const uint32_t styleId = _atlas->select(style);
    const float steps = layout.fontSize * _scale < FINE_SPACING_BELOW ? 3 : 1;

    _pieces.clear();
    for (const TextLayout::Line& line : layout.lines) {
        if (layout.clipped && line.box.y >= layout.box.height)
            break;
        for (const TextLayout::Glyph& glyph : line.glyphs) {
            // With three steps, an x of 10.4 pixels rounds to step 31, which gives pen 10 and
            // shift 1/3. Few distinct shifts mean few cells for each glyph.
            const float step = std::round(glyph.pen.x * _scale * steps);
            const Point pen{std::floor(step / steps), std::round(glyph.pen.y * _scale)};
            const auto& cells = _atlas->find(style, styleId, *glyph.face, glyph.id, (step - pen.x * steps) / steps);
            for (size_t layer = 0; layer < cells.size(); ++layer)
                if (const auto& [page, area, offset] = cells[layer]; page)
                    _pieces.push_back({{page, area, pen + offset}, layer});
        }
    }

    // All halos go under all glyphs, a later one under an earlier one, and the rims on top.
    std::ranges::stable_sort(_pieces, {}, [&](const Piece& piece) {
        // Two halos and then a rim get -1, -2 and 3, and the glyph 0: drawn are the second halo,
        // the first, the glyph and the rim.
        const int rank = static_cast<int>(piece.layer) + 1;
        return piece.layer == layers.size() ? 0 : layers[piece.layer].kind == EffectLayer::Kind::halo ? -rank : rank;
    });
}

} // namespace lunaveil
