/*
 * Shows a text by way of two caches: a layout, built when something first asks for it, and a mesh,
 * made at the first paint that reaches the glyphs. A change to text, format or box drops the
 * layout and discards the mesh, while colour, underline and border leave both alone. Caret
 * queries, line counts and painting read the same layout, so they agree.
 */
#include "platform/display/TextField.h"

#include "platform/base/Diagnostics.h"
#include "platform/base/Utf8.h"
#include "platform/display/render/Painter.h"
#include "platform/display/text/TextLayout.h"
#include "platform/display/text/TextMesh.h"

#include <fmt/format.h>

namespace lunaveil {

TextField::TextField(float width, float height, std::string text, std::string fontName, float fontSize, Color color,
                     bool bold)
    : _text(std::move(text)), _format{std::move(fontName), fontSize, bold}, _box{width, height}, _color(color)
{
}

TextField::~TextField() = default;

void TextField::setText(std::string_view text)
{
    if (_text != text)
        reformat(_text, std::string(text));
}

void TextField::setColor(Color color)
{
    change(_color, color);
}

void TextField::setUnderline(bool underline)
{
    change(_underline, underline);
}

void TextField::setBorder(bool border)
{
    change(_border, border);
}

Rect TextField::boundsUnder(const Matrix& transform) const
{
    // A fixed box is known without laying the text out.
    return transform.apply(Rect::of(_format.autoSize == AutoSize::none ? _box : layout().box));
}

Rect TextField::textBounds() const
{
    return layout().bounds;
}

int TextField::numLines() const
{
    return static_cast<int>(layout().lines.size());
}

float TextField::fittedFontSize() const
{
    return layout().fontSize;
}

bool TextField::isClipped() const
{
    return layout().clipped;
}

Rect TextField::caretAt(size_t index) const
{
    const auto& lines = layout().lines;
    // The search leaves out the last line, which thus takes any index past the others; the layout
    // must hold at least one line. With lines ending at 5 and 11, index 5 stands at the end of the
    // first.
    const auto line = std::find_if(lines.begin(), lines.end() - 1, [&](const auto& line) { return index <= line.end; });
    // Needs the glyphs in ascending order of cluster. With clusters 0, 1 and 3, index 2 gets the
    // caret of the glyph at 3.
    const auto glyph = std::ranges::lower_bound(line->glyphs, index, {}, &TextLayout::Glyph::cluster);
    return {glyph == line->glyphs.end() ? line->caretAtEnd : glyph->caret, line->box.y, 0, line->box.height};
}

size_t TextField::indexAt(Point local) const
{
    const auto& lines = layout().lines;
    const auto line =
        std::find_if(lines.begin(), lines.end() - 1, [&](const auto& line) { return local.y < line.box.bottom(); });

    // The line's end is the first candidate and wins a tie. With carets at 0 and 10 and the end at
    // 20, x = 14 picks the second glyph, 4 away against 6.
    size_t index = line->end;
    float distance = std::abs(local.x - line->caretAtEnd);
    for (const TextLayout::Glyph& glyph : line->glyphs) {
        if (std::abs(local.x - glyph.caret) < distance) {
            distance = std::abs(local.x - glyph.caret);
            index = glyph.cluster;
        }
    }
    return index;
}

void TextField::prepare()
{
    if (_mayOverflow || _text.empty())
        return;
    // A field set in 10 units counts as illegible only below 10, one set in 20 below 12.
    const bool illegible = fittedFontSize() < std::min(MIN_LEGIBLE_SIZE, fontSize());
    if (illegible || isClipped())
        problems::report(fmt::format("text {}{}{}: \"{}\"", isClipped() ? "clipped" : "shrunk below 12 units",
                                     name().empty() ? "" : " in ", name(), utf8::truncate(_text, 60)));
}

void TextField::paint(Painter& painter)
{
    const TextLayout& layout = this->layout();
    // Painted before the glyphs are tested and clipped, so an empty text still has its border.
    paintRules(painter);
    if (_text.empty() || !painter.isOnScreen(layout.bounds.inflated(layout.fontSize, layout.fontSize)))
        return;
    if (layout.clipped && !painter.clip(Rect::of(layout.box)))
        return;
    if (!_mesh)
        _mesh = std::make_unique<TextMesh>();
    _mesh->paint(painter, layout, effectLayers(), _color);
}

void TextField::paintRules(Painter& painter) const
{
    if (!_border && !_underline)
        return;
    const float pixel = 1 / painter.scale();
    if (_border) {
        const auto [width, height] = layout().box;
        for (const Rect& side : {Rect{0, 0, width, pixel}, Rect{0, height - pixel, width, pixel},
                                 Rect{0, 0, pixel, height}, Rect{width - pixel, 0, pixel, height}})
            painter.fill(side, _color);
    }
    if (_underline) {
        // A sixteenth of the font size in whole screen pixels, at least one: size 24 at scale 2
        // gives 3 pixels, which are 1.5 units.
        const float thickness = std::max(std::round(layout().fontSize / 16 / pixel), 1.f) * pixel;
        for (const TextLayout::Line& line : layout().lines)
            if (!layout().clipped || line.baseline < layout().box.height)
                painter.fill({line.box.x, line.baseline + layout().fontSize / 9, line.box.width, thickness}, _color);
    }
}

void TextField::onFiltersChanged()
{
    if (_mesh)
        _mesh->discard();
}

void TextField::discardLayout()
{
    _layout.reset();
    if (_mesh)
        _mesh->discard();
    invalidate();
}

// The reference holds only until the next discardLayout.
const TextLayout& TextField::layout() const
{
    if (!_layout)
        _layout = std::make_unique<TextLayout>(_text, _format, _box);
    return *_layout;
}

} // namespace lunaveil
