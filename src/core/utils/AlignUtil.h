#pragma once

#include "platform/base/Geometry.h"
#include "platform/display/ObjectArg.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace lunaveil {

/// What others are aligned with: a display object in any of those forms, or a rectangle.
class AlignSource {
public:
    AlignSource(const Rect& rect) : _rect(rect) {}
    template <std::convertible_to<ObjectArg> T>
    AlignSource(T&& object) : _object(object)
    {
    }

    explicit operator bool() const { return _object || _rect; }
    /// The area covered in the parent's space.
    Rect bounds() const;
    /// Position and size, which differs from the bounds by the pivot.
    Rect box() const;
    float rotation() const;

private:
    ObjectArg _object = nullptr;
    std::optional<Rect> _rect;
};

/// The size of the logical stage, and the ways to place one display object against another.
/// Source and target share a coordinate space. A null source or target leaves everything as it is.
class AlignUtil {
public:
    static constexpr std::string_view ALIGN_NONE = "alignNone";
    static constexpr std::string_view ALIGN_LEFT = "alignLeft";
    static constexpr std::string_view ALIGN_CENTER = "alignCenter";
    static constexpr std::string_view ALIGN_RIGHT = "alignRight";
    static constexpr std::string_view ALIGN_TOP = "alignTop";
    static constexpr std::string_view ALIGN_MIDDLE = "alignMiddle";
    static constexpr std::string_view ALIGN_BOTTOM = "alignBottom";
    static constexpr std::string_view ALIGN_CENTER_TOP = "alignCenter-alignTop";
    static constexpr std::string_view ALIGN_CENTER_MIDDLE = "alignCenter-alignMiddle";
    static constexpr std::string_view ALIGN_CENTER_BOTTOM = "alignCenter-alignBottom";
    static constexpr std::string_view ALIGN_LEFT_TOP = "alignLeft-alignTop";
    static constexpr std::string_view ALIGN_LEFT_MIDDLE = "alignLeft-alignMiddle";
    static constexpr std::string_view ALIGN_LEFT_BOTTOM = "alignLeft-alignBottom";
    static constexpr std::string_view ALIGN_RIGHT_TOP = "alignRight-alignTop";
    static constexpr std::string_view ALIGN_RIGHT_MIDDLE = "alignRight-alignMiddle";
    static constexpr std::string_view ALIGN_RIGHT_BOTTOM = "alignRight-alignBottom";
    static constexpr std::string_view FLIP_HORIZONTAL = "flipHorizontal";
    static constexpr std::string_view FLIP_VERTICAL = "flipVertical";

    static inline int STAGE_WIDTH = 760;
    static inline int STAGE_HEIGHT = 700;
    static inline bool ROUND_COORDINATES = false;

    static Rect stageRect();
    static Point screenCenter();
    static Point screenSize();

    /// These put the target's bounds inside the source's; an offset moves it right or down.
    static void left(AlignSource source, ObjectArg target, float offset = 0);
    static void center(AlignSource source, ObjectArg target, float offset = 0);
    static void right(AlignSource source, ObjectArg target, float offset = 0);
    static void top(AlignSource source, ObjectArg target, float offset = 0);
    static void middle(AlignSource source, ObjectArg target, float offset = 0);
    static void bottom(AlignSource source, ObjectArg target, float offset = 0);
    static void centerTop(AlignSource source, ObjectArg target, Point offsets = {});
    static void centerMiddle(AlignSource source, ObjectArg target, Point offsets = {});
    static void centerBottom(AlignSource source, ObjectArg target, Point offsets = {});
    static void leftTop(AlignSource source, ObjectArg target, Point offsets = {});
    static void leftMiddle(AlignSource source, ObjectArg target, Point offsets = {});
    static void leftBottom(AlignSource source, ObjectArg target, Point offsets = {});
    static void rightTop(AlignSource source, ObjectArg target, Point offsets = {});
    static void rightMiddle(AlignSource source, ObjectArg target, Point offsets = {});
    static void rightBottom(AlignSource source, ObjectArg target, Point offsets = {});
    /// By one of the `ALIGN_` names; any other text moves nothing.
    static void align(AlignSource source, ObjectArg target, std::string_view alignType, Point offsets = {});
    /// The same for a rectangle as the target.
    static void align(AlignSource source, Rect& target, std::string_view alignType, Point offsets = {});
    /// Lines the objects up with each other; takes only the names with a single rule.
    static void multiAlign(std::span<const Ref<DisplayObject>> objects, std::string_view alignType);

    static void matchWidth(AlignSource source, ObjectArg target, float difference = 0);
    static void matchHeight(AlignSource source, ObjectArg target, float difference = 0);
    static void matchSize(AlignSource source, ObjectArg target, Point difference = {});
    static void samePosition(AlignSource source, ObjectArg target, Point offset = {});
    static void position(ObjectArg target, float x, float y, bool roundCoordinates = true);
    /// A `scaleY` of 0 takes `scaleX`.
    static void scale(ObjectArg target, float scaleX, float scaleY = 0);
    static void pivotCenter(ObjectArg target, bool keepLocation = true);
    /// Mirrors the object within the area that it covers.
    static void flip(ObjectArg target, std::string_view orientation);

    /// Scales the target into `differencePercentage` (a fraction) of the source and centres it there.
    /// With `invertFit` it covers the source instead.
    static void fit(AlignSource source, ObjectArg target, bool shrinkOnly = true, float differencePercentage = 1,
                    bool invertFit = false, Point offsets = {});
    /// Scales the target so that a region of the size of `rect` fits the source; `rect` becomes that region.
    static void fitRect(AlignSource source, ObjectArg target, Rect& rect, float differencePercentage = 1);
    /// Puts the target left of, right of, above or below the source, wherever it first fits the stage, else
    /// on top of it; gives the name of that side.
    static std::string_view placeAround(AlignSource source, ObjectArg target, Point distance = {},
                                        Point screenPadding = {10, 10});
    /// Pulls the target back from each edge of the stage that it crosses; gives the shift.
    static Point keepOnScreen(ObjectArg target, Point padding = {});

    /// The curve point and the destination of a flight, for `Tween::through`.
    static std::array<Point, 2> getFlightPath(Point origin, Point destination, bool ballistic = false,
                                              float curvatureFactor = 0.3f);
    static Point localToLocal(ObjectArg source, ObjectArg target, Point point);
    static std::optional<Rect> getBounds(AlignSource object);

    /// To the nearest whole unit, halves upward.
    static float round(float coordinate) { return std::floor(coordinate + 0.5f); }
};

} // namespace lunaveil
