#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Record.h"

namespace lunaveil {

class TextField;

/// The look and the box of a text, as an entry of the layout data describes them.
struct TextStyle {
    std::string font = "Times New Roman";
    double size = 12;
    uint32_t color = 0;
    double alpha = 1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    /// An empty alignment leaves the field's own.
    std::string hAlign = "center";
    std::string vAlign = "center";
    bool kerning = false;
    /// These two are carried, but not applied.
    double letterSpacing = 0;
    double leading = 0;
    bool autoScale = true;
    /// Even lines, for short notices that wrap.
    bool balanced = false;
    bool border = false;

    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    /// {x, y} to add to the position, or null.
    Value offsets;

    uint32_t glowColor = 0xFFFFFF;
    double glowAlpha = 1;
    double glowBlur = 3;
    /// 0 for no glow.
    double glowStrength = 0;
    int32_t glowQuality = 1;

    int32_t shadowAngle = 45;
    double shadowDistance = 2;
    uint32_t shadowColor = 0;
    double shadowAlpha = 1;
    double shadowBlur = 3;
    /// 0 for no shadow.
    double shadowStrength = 0;
    int32_t shadowQuality = 1;

    /// The key that the style was read from, which becomes the name of a field in this style.
    std::string layoutKey;

    TextStyle() = default;
    /// The keys of `obj` win over those of `base`, and both over the defaults.
    explicit TextStyle(const Value& obj, const Value& base = {});

    static void applyStyle(TextField& field, const TextStyle& style);
    /// `filters` holds all twelve glow and shadow keys.
    static TextStyle createStyle(std::string font, double size, uint32_t color, const Value& filters = {},
                                 std::string align = "center", bool bold = false, std::optional<Rect> bounds = {},
                                 std::optional<Point> offsets = {}, double alpha = 1, double letterSpacing = 0,
                                 double leading = 0);

    Value toObject() const;

    static constexpr auto filterFields()
    {
        using S = TextStyle;
        return std::tuple{field("glowColor", &S::glowColor),
                          field("glowAlpha", &S::glowAlpha),
                          field("glowBlur", &S::glowBlur),
                          field("glowStrength", &S::glowStrength),
                          field("glowQuality", &S::glowQuality),
                          field("shadowAngle", &S::shadowAngle),
                          field("shadowDistance", &S::shadowDistance),
                          field("shadowColor", &S::shadowColor),
                          field("shadowAlpha", &S::shadowAlpha),
                          field("shadowBlur", &S::shadowBlur),
                          field("shadowStrength", &S::shadowStrength),
                          field("shadowQuality", &S::shadowQuality)};
    }

    static constexpr auto fields()
    {
        using S = TextStyle;
        return std::tuple_cat(std::tuple{field("font", &S::font), field("size", &S::size), field("color", &S::color),
                                         field("alpha", &S::alpha), field("bold", &S::bold),
                                         field("italic", &S::italic), field("underline", &S::underline),
                                         field("hAlign", &S::hAlign), field("vAlign", &S::vAlign)},
                              std::tuple{field("kerning", &S::kerning), field("letterSpacing", &S::letterSpacing),
                                         field("leading", &S::leading), field("autoScale", &S::autoScale),
                                         field("balanced", &S::balanced), field("border", &S::border)},
                              std::tuple{field("x", &S::x), field("y", &S::y), field("width", &S::width),
                                         field("height", &S::height), field("offsets", &S::offsets)},
                              filterFields());
    }
};

} // namespace lunaveil
