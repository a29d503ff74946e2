/*
 * Builds text styles from layout data or from separate arguments, applies them to text fields and
 * turns them back into a Value. Reading and writing go through the field lists in the header, so a
 * member missing there is neither read nor written. applyStyle sets the whole look, with filters
 * made anew from the glow and shadow members.
 */
#include "core/vos/TextStyle.h"

#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

// Strength alone decides whether a filter is made; colour, alpha and blur have no say. With both
// strengths at 0 the list is empty.
Filters filtersOf(const TextStyle& style)
{
    Filters filters;
    if (style.glowStrength != 0) {
        filters.push_back(make<GlowFilter>(Glow{.color = style.glowColor,
                                                .alpha = static_cast<float>(style.glowAlpha),
                                                .blur = static_cast<float>(style.glowBlur),
                                                .strength = static_cast<float>(style.glowStrength),
                                                .quality = style.glowQuality}));
    }
    if (style.shadowStrength != 0) {
        filters.push_back(make<DropShadowFilter>(DropShadow{.distance = static_cast<float>(style.shadowDistance),
                                                            .angle = static_cast<float>(style.shadowAngle),
                                                            .color = style.shadowColor,
                                                            .alpha = static_cast<float>(style.shadowAlpha),
                                                            .blur = static_cast<float>(style.shadowBlur),
                                                            .strength = static_cast<float>(style.shadowStrength),
                                                            .quality = style.shadowQuality}));
    }
    return filters;
}

} // namespace

TextStyle::TextStyle(const Value& obj, const Value& base)
{
    // The order gives the precedence: `obj` is read last and overwrites what `base` has set.
    readFields(*this, base);
    readFields(*this, obj);
}

void TextStyle::applyStyle(TextField& field, const TextStyle& style)
{
    field.setFontName(style.font);
    field.setFontSize(static_cast<float>(style.size));
    field.setColor(style.color);
    field.setAlpha(static_cast<float>(style.alpha));
    field.setBold(style.bold);
    field.setItalic(style.italic);
    field.setUnderline(style.underline);
    if (!style.hAlign.empty())
        field.setHAlign(parseHAlign(style.hAlign));
    if (!style.vAlign.empty())
        field.setVAlign(parseVAlign(style.vAlign));
    field.setKerning(style.kerning);
    field.setAutoScale(style.autoScale);
    field.setBalanced(style.balanced);
    field.setBorder(style.border);
    field.setFilters(filtersOf(style));

    // Computed from the style alone, so applying it twice does not shift the field: x 100 with an
    // offset of -5 gives 95 both times.
    field.setPosition(static_cast<float>(style.x) + style.offsets["x"].toFloat(),
                      static_cast<float>(style.y) + style.offsets["y"].toFloat());
    field.setSize(static_cast<float>(style.width), static_cast<float>(style.height));
    if (!style.layoutKey.empty())
        field.setName(style.layoutKey);
}

TextStyle TextStyle::createStyle(std::string font, double size, uint32_t color, const Value& filters, std::string align,
                                 bool bold, std::optional<Rect> bounds, std::optional<Point> offsets, double alpha,
                                 double letterSpacing, double leading)
{
    TextStyle style;
    style.font = std::move(font);
    style.size = size;
    style.color = color;
    style.hAlign = std::move(align);
    style.bold = bold;
    style.alpha = alpha;
    style.letterSpacing = letterSpacing;
    style.leading = leading;
    if (filters) {
        // Deduces the member's type T from its field entry and converts the value under the same
        // name. The assignment is unconditional, so no default survives for a key that `filters`
        // lacks.
        const auto take = [&]<class T>(const Field<TextStyle, T>& one) {
            style.*one.member = fromValue<T>(filters[one.name]);
        };
        std::apply([&](const auto&... all) { (take(all), ...); }, filterFields());
    }
    if (bounds) {
        // Goes through readFields to convert the numbers to the integer members of the box; only
        // these four keys are present, so the rest of the style stays.
        readFields(
            style,
            Value::object({{"x", bounds->x}, {"y", bounds->y}, {"width", bounds->width}, {"height", bounds->height}}));
    }
    if (offsets)
        style.offsets = Value::object({{"x", offsets->x}, {"y", offsets->y}});
    return style;
}

Value TextStyle::toObject() const
{
    Value plain = toValue(*this);
    // Replaces the raw member, so that the result has an object with x and y even when `offsets`
    // is null.
    plain.set("offsets", Value::object({{"x", offsets["x"].toReal()}, {"y", offsets["y"].toReal()}}));
    return plain;
}

} // namespace lunaveil
