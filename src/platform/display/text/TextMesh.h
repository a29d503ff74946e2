#pragma once

#include "platform/display/text/GlyphAtlas.h"

namespace lunaveil {

class Painter;
struct TextLayout;

/// The quads of one text at the scale at which it is shown.
///
/// A text at rest is rasterised for exactly its scale and laid on whole pixels. While its scale is changing it
/// is stretched from the nearest of a few fixed scales, so that an animation does not flood the atlas.
class TextMesh {
public:
    void discard() { _scale = 0; }
    void paint(Painter& painter, const TextLayout& layout, std::span<const EffectLayer> layers, Color color);

private:
    struct Piece {
        GlyphAtlas::Cell cell;
        /// Past the last layer for the glyph itself.
        size_t layer;
    };

    float chooseScale(Painter& painter, float fontSize);
    void build(const TextLayout& layout, std::span<const EffectLayer> layers);

    Ref<GlyphAtlas> _atlas = GlyphAtlas::shared();
    /// In drawing order, with their offsets from the field's origin.
    std::vector<Piece> _pieces;
    /// Pixels per unit: of the pieces, and on screen at the last paint.
    float _scale = 0;
    float _lastShownScale = 0;
};

} // namespace lunaveil
