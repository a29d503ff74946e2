#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/TextFormat.h"

namespace lunaveil {

class TextMesh;
struct TextLayout;

/// A text in a box, rasterised at the size at which it appears on screen. Glow, shadow and bevel filters cost no
/// more than further glyphs. A shown text that overflows its box, or has shrunk below `MIN_LEGIBLE_SIZE`, is
/// reported as a problem.
class TextField : public DisplayObject {
public:
    static constexpr float MIN_LEGIBLE_SIZE = 12;

    TextField(float width, float height, std::string text = {}, std::string fontName = {}, float fontSize = 12,
              Color color = 0, bool bold = false);
    ~TextField() override;

    const std::string& text() const { return _text; }
    void setText(std::string_view text);
    Color color() const { return _color; }
    void setColor(Color color);

    const std::string& fontName() const { return _format.fontName; }
    float fontSize() const { return _format.fontSize; }
    bool bold() const { return _format.bold; }
    bool italic() const { return _format.italic; }
    bool kerning() const { return _format.kerning; }
    bool autoScale() const { return _format.autoScale; }
    HAlign hAlign() const { return _format.hAlign; }
    VAlign vAlign() const { return _format.vAlign; }
    AutoSize autoSize() const { return _format.autoSize; }
    bool underline() const { return _underline; }
    bool border() const { return _border; }

    void setFontName(std::string_view name) { reformat(_format.fontName, std::string(name)); }
    void setFontSize(float size) { reformat(_format.fontSize, size); }
    void setBold(bool bold) { reformat(_format.bold, bold); }
    void setItalic(bool italic) { reformat(_format.italic, italic); }
    void setKerning(bool kerning) { reformat(_format.kerning, kerning); }
    void setWordWrap(bool wrap) { reformat(_format.wordWrap, wrap); }
    void setAutoScale(bool autoScale) { reformat(_format.autoScale, autoScale); }
    void setBalanced(bool balanced) { reformat(_format.balanced, balanced); }
    void setHAlign(HAlign align) { reformat(_format.hAlign, align); }
    void setVAlign(VAlign align) { reformat(_format.vAlign, align); }
    void setAutoSize(AutoSize autoSize) { reformat(_format.autoSize, autoSize); }
    void setUnderline(bool underline);
    void setBorder(bool border);
    /// For what players write, whose length no layout can foresee: its overflow is no problem.
    void setMayOverflow(bool may) { _mayOverflow = may; }

    /// These resize the box and leave the glyphs as they are.
    void setWidth(float width) override { reformat(_box.width, width); }
    void setHeight(float height) override { reformat(_box.height, height); }
    Rect boundsUnder(const Matrix& transform) const override;

    /// The box around the lines, in the field's coordinates.
    Rect textBounds() const;
    int numLines() const;
    /// The font size after shrinking.
    float fittedFontSize() const;
    bool isClipped() const;
    /// Where a caret before the byte at `index` stands: as high as its line, without width.
    Rect caretAt(size_t index) const;
    /// The byte before which a caret nearest to the point stands.
    size_t indexAt(Point local) const;

protected:
    void prepare() override;
    void paint(Painter& painter) override;
    bool paintsOwnEffects() const override { return true; }
    void onFiltersChanged() override;

private:
    template <class T>
    void reformat(T& property, T value)
    {
        if (property != value) {
            property = std::move(value);
            discardLayout();
        }
    }

    void discardLayout();
    const TextLayout& layout() const;
    void paintRules(Painter& painter) const;

    std::string _text;
    TextFormat _format;
    Size _box;
    Color _color;
    bool _underline = false;
    bool _border = false;
    bool _mayOverflow = false;
    mutable std::unique_ptr<TextLayout> _layout;
    std::unique_ptr<TextMesh> _mesh;
};

} // namespace lunaveil
