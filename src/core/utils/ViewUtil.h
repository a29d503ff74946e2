#pragma once

#include "core/vos/DeviceInfoVO.h"
#include "core/vos/PlatformInfo.h"
#include "platform/display/Filters.h"
#include "platform/tween/TweenTimeline.h"

namespace lunaveil {

class Clip;
class Image;
class TextField;
class Texture;
struct TextStyle;

/// What to do at each phase of a touch; any may be left out. Arguments travel in the callbacks' captures.
struct TouchActions {
    Callback onPress;
    /// Wherever the finger is by then.
    Callback onRelease;
    Callback onMove;
    /// At every move of a hovering pointer, not just the first.
    Callback onRollOver;
    Callback onRollOut;
};

/// What views share: text fields, touch actions, small animations, and telling one device from another.
/// The animations and listeners made here end when their object is disposed.
class ViewUtil {
public:
    static constexpr std::string_view PHONE = "phone";
    static constexpr std::string_view TABLET = "tablet";
    static constexpr std::string_view IOS_SYSTEM = "iOS";
    static constexpr std::string_view ANDROID_SYSTEM = "Android";
    static constexpr std::string_view OTHER_SYSTEM = "OtherOS";
    static constexpr std::string_view FACEBOOK_SYSTEM = "FB";

    static inline double PHONE_DIAGONAL_THRESHOLD_INCHES = 6;

    /// Empty, untouchable, and shrinking its text to fit.
    static Ref<TextField> createTextField(std::string_view font, float size, Color color, float width, float height,
                                          Filters filters = {}, std::string_view align = "center", bool bold = false,
                                          float alpha = 1);
    static Ref<TextField> createTextFieldFromStyle(const TextStyle& style);

    static void addTouchAction(ObjectArg target, TouchActions actions, bool useHandCursor = true,
                               bool clearPreviousActions = true);
    /// Removes every touch listener, also a button's own.
    static void clearTouchActions(ObjectArg target);

    /// Hops and wiggles, starting within a second. Centres the pivot.
    static TweenTimeline jiggle(ObjectArg target, double speed = 1, int jiggleSteps = 3, int repeat = -1,
                                Seconds repeatDelay = 1s);
    /// Replaces the object's filters.
    static void greyOut(ObjectArg target, Seconds time = 0s);
    /// These two end by disposing the object, or else by hiding it; a `then` on the result would replace that.
    static Tween fade(ObjectArg target, Seconds duration = 0.3s, bool destroy = true);
    static Tween shrink(ObjectArg target, Seconds duration = 0.3s, bool destroy = true);
    /// Plays the clip once, disposes it and calls back.
    static void playAndDispose(const Ref<Clip>& clip, Callback callback = {});
    /// An arrow that swings by `displacement` along the way it points, `delay` each way. The caller adds it.
    static Ref<Image> showArrow(Ref<Texture> texture, Point point, float angle = 0, float scale = 1,
                                Seconds delay = 0.3s, float displacement = 20, std::optional<Point> pivot = {});
    /// Undoes rotation, scale, pivot, position and transparency.
    static void reset(ObjectArg target);

    /// Zeros for null; a key that an object lacks gives NaN.
    static Rect toRectangle(const Value& object);
    static Point toPoint(const Value& object);
    /// Sets the coordinates that `position` has, then adds the offset to both.
    static void position(ObjectArg target, const Value& position, Point offset = {});

    /// `PHONE` or `TABLET`, from the screen's size in pixels.
    static std::string_view getMobileDeviceType(double fullScreenWidth, double fullScreenHeight);
    static std::string_view getPlatform(bool isMobile = true);
    static PlatformInfo getPlatformInfo(bool isMobile = true);
    static DeviceInfoVO getMobileDeviceInfo();
    /// Of the first network interface that has one; else empty.
    static std::string getMACAddress();
};

} // namespace lunaveil
