#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Record.h"

namespace lunaveil {

template <>
struct Plain<Point> {
    static Value write(Point point) { return Value::object({{"x", point.x}, {"y", point.y}}); }
    static Point read(const Value& source) { return {source["x"].toFloat(), source["y"].toFloat()}; }
};

/// A hole in a tutorial's dimming, or an area through which touches pass.
struct TutorialBubble {
    /// "ellipse", "roundRect", or anything else for a plain rectangle.
    std::string type = "rect";
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    /// Radians.
    float rotation = 0;
    /// 0 leaves the radius to the overlay.
    float rectRadius = 0;

    Rect bounds() const { return {x, y, width, height}; }

    /// Rotation and rounded corners are ignored.
    bool contains(Point point) const
    {
        if (!bounds().contains(point))
            return false;
        const Point fromCentre = point - bounds().center();
        return type != "ellipse" || std::hypot(fromCentre.x / width, fromCentre.y / height) <= 0.5f;
    }

    static constexpr auto fields()
    {
        using T = TutorialBubble;
        return std::tuple{field("type", &T::type),
                          field("x", &T::x),
                          field("y", &T::y),
                          field("width", &T::width),
                          field("height", &T::height),
                          field("rotation", &T::rotation),
                          field("rectRadius", &T::rectRadius)};
    }
};

/// A tutorial's arrow: at a point of its own or, with a direction, on that side of the bubbles.
struct TutorialArrow {
    float x = 0;
    float y = 0;
    /// Radians.
    float rotation = 0;
    std::string direction = {};
    std::optional<Point> offsets = {};

    static constexpr auto fields()
    {
        using T = TutorialArrow;
        return std::tuple{field("x", &T::x), field("y", &T::y), field("rotation", &T::rotation),
                          field("direction", &T::direction), field("offsets", &T::offsets)};
    }
};

/// Where a tutorial's text box goes; a number that is 0 is left to the overlay.
struct TutorialBox {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    std::optional<Point> offsets = {};

    static constexpr auto fields()
    {
        using T = TutorialBox;
        return std::tuple{field("x", &T::x), field("y", &T::y), field("width", &T::width), field("height", &T::height),
                          field("offsets", &T::offsets)};
    }
};

/// What the table offers a tutorial for pointing at a card, in stage coordinates.
struct TutorialHighlight {
    std::vector<TutorialBubble> bubbles;
    TutorialArrow arrow;
};

/// A tutorial's entries, resolved from their compact forms.
struct TutorialShapes {
    std::vector<TutorialBubble> bubbles;
    std::vector<TutorialBubble> touchBubbles;
    std::optional<TutorialArrow> arrow;
};

} // namespace lunaveil
