/*
 * Keeps rasterised glyphs and their effect layers in mask pages, one atlas per thread. A caller
 * first selects a style, then looks up glyphs under the id it got; a glyph not yet in the map is
 * rasterised, run through the effects and packed onto a shelf of the current page. The atlas is
 * cleared only in `select`, so ids and cells stay valid during the lookups that follow.
 */
#include "platform/display/text/GlyphAtlas.h"

#include "platform/display/render/Surface.h"
#include "platform/display/text/FontFace.h"

namespace lunaveil {

namespace {

constexpr int PAGE_SIDE = 1024;
constexpr int MAX_PAGES = 4;
constexpr size_t MAX_STYLES = 1024;

} // namespace

Ref<GlyphAtlas> GlyphAtlas::shared()
{
    thread_local WeakRef<GlyphAtlas> current;
    Ref<GlyphAtlas> atlas = current.lock();
    if (!atlas)
        current = atlas = make<GlyphAtlas>();
    return atlas;
}

uint32_t GlyphAtlas::select(const Style& style)
{
    if (_pagesUsed > MAX_PAGES || _styles.size() > MAX_STYLES)
        *this = {};

    StyleKey key{style.fontSize, style.scale, style.italic, {style.layers.begin(), style.layers.end()}};
    // Cells hold coverage alone, so texts that differ only in the colours of their layers can
    // share them.
    for (EffectLayer& layer : key.layers)
        layer.color = 0;
    const auto index = std::ranges::find(_styles, key) - _styles.begin();
    if (index == std::ssize(_styles))
        _styles.push_back(std::move(key));
    return static_cast<uint32_t>(index);
}

const std::vector<GlyphAtlas::Cell>& GlyphAtlas::find(const Style& style, uint32_t styleId, const FontFace& face,
                                                      uint32_t glyph, float shift)
{
    std::vector<Cell>& cells = _glyphs[{styleId, face.id(), glyph, shift}];
    if (cells.empty()) {
        const Mask ink = face.rasterize(glyph, style.fontSize * style.scale, shift, style.italic);
        for (const Mask& layer : renderEffects(ink, style.layers, style.scale))
            cells.push_back(pack(layer));
        // Goes last, at the index after the layers, where TextMesh expects it. Even a blank glyph
        // adds a cell, so it is not rasterised again.
        cells.push_back(pack(ink));
    }
    return cells;
}

GlyphAtlas::Cell GlyphAtlas::pack(const Mask& mask)
{
    if (mask.width == 0 || mask.width > PAGE_SIDE || mask.height > PAGE_SIDE)
        return {};
    // Comes before any use of `_page`, which it may replace.
    Shelf& shelf = shelfFor(mask);
    const int left = std::exchange(shelf.used, shelf.used + mask.width);
    _page->write(left, shelf.top, mask.width, mask.height, mask.coverage.data());
    return {
        _page, {float(left), float(shelf.top), float(mask.width), float(mask.height)}, {float(mask.x), float(mask.y)}};
}

GlyphAtlas::Shelf& GlyphAtlas::shelfFor(const Mask& mask)
{
    // Rounding lets similar masks share a shelf: a height of 33 becomes 40 and accepts shelves of
    // 40 or 48.
    const int height = (mask.height + 7) / 8 * 8;
    for (Shelf& shelf : _shelves)
        if (shelf.height >= height && shelf.height <= height * 5 / 4 && shelf.used + mask.width <= PAGE_SIDE)
            return shelf;

    // Without shelves the page counts as full, which also brings about the first one.
    int top = _shelves.empty() ? PAGE_SIDE : _shelves.back().top + _shelves.back().height;
    if (top + height > PAGE_SIDE) {
        _page = make<Surface>(Surface::Kind::mask, PAGE_SIDE, PAGE_SIDE);
        ++_pagesUsed;
        _shelves.clear();
        top = 0;
    }
    return _shelves.emplace_back(top, height);
}

} // namespace lunaveil
