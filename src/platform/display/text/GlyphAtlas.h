#pragma once

#include "platform/base/Ref.h"
#include "platform/display/render/Effects.h"

#include <map>

namespace lunaveil {

class FontFace;
class Surface;

/// The glyphs of all texts, and the effect layers of each, packed into a few masks so that texts draw together.
/// When those are full it starts afresh; a text that still uses an old page keeps that alive.
class GlyphAtlas {
public:
    struct Cell {
        /// Null for a glyph or layer without ink.
        Ref<Surface> page;
        Rect area;
        /// From the pen to the top left.
        Point offset;
    };

    struct Style {
        float fontSize;
        /// Pixels per unit.
        float scale;
        bool italic;
        std::span<const EffectLayer> layers;
    };

    /// This thread's atlas, which lasts while anyone holds it.
    static Ref<GlyphAtlas> shared();

    /// Names a style for the `find` calls that follow at once; the atlas may start afresh here.
    uint32_t select(const Style& style);
    /// A cell for each layer, then that of the glyph itself. The pen stands `shift` of a pixel to the right.
    const std::vector<Cell>& find(const Style& style, uint32_t styleId, const FontFace& face, uint32_t glyph,
                                  float shift);

private:
    struct StyleKey {
        float fontSize;
        float scale;
        bool italic;
        std::vector<EffectLayer> layers;

        friend bool operator==(const StyleKey&, const StyleKey&) = default;
    };

    struct Shelf {
        int top;
        int height;
        int used = 0;
    };

    Cell pack(const Mask& mask);
    Shelf& shelfFor(const Mask& mask);

    std::vector<StyleKey> _styles;
    std::map<std::tuple<uint32_t, uint32_t, uint32_t, float>, std::vector<Cell>> _glyphs;
    Ref<Surface> _page;
    std::vector<Shelf> _shelves;
    int _pagesUsed = 0;
};

} // namespace lunaveil
