/*
 * Helpers for display objects and device queries, without state of their own. The object helpers
 * return early on a null target and tie their listeners and tweens to that target's scope. Touch
 * handling goes through one listener, which asks actionFor which callback fits the event. The
 * device queries read through deviceInfo(), and the answer of getPlatform decides how
 * getPlatformInfo fills its record.
 */
#include "core/utils/ViewUtil.h"

#include "core/utils/AlignUtil.h"
#include "core/utils/MathUtil.h"
#include "core/vos/TextStyle.h"
#include "platform/clips/Clip.h"
#include "platform/device/Device.h"
#include "platform/display/Image.h"
#include "platform/display/InputEvents.h"
#include "platform/display/TextField.h"

#include <numbers>
#include <sstream>

namespace lunaveil {

namespace {

// Returns a pointer into `actions`, so nothing is copied and the result is good only while
// `actions` lives. The callback it points to may be empty, and phases without an action give null,
// so the caller tests both.
const Callback* actionFor(const TouchActions& actions, const Touch* touch)
{
    // An event without a touch on the target means that the pointer has left it.
    if (!touch)
        return &actions.onRollOut;
    switch (touch->phase) {
    case TouchPhase::began:
        return &actions.onPress;
    case TouchPhase::ended:
        return &actions.onRelease;
    case TouchPhase::moved:
        return &actions.onMove;
    case TouchPhase::hover:
        return &actions.onRollOver;
    default:
        return nullptr;
    }
}

const DeviceInfo& deviceInfo()
{
    // Static, so that the returned reference stays valid when there is no device.
    static const DeviceInfo unknown;
    return Device::exists() ? Device::current().info() : unknown;
}

/// The text reads like "iPhone OS 12.1 iPhone8,1".
void describeIos(const std::string& systemText, PlatformInfo& info)
{
    std::istringstream words(systemText);
    // `info.model` trails one word behind `word`, and must be empty at the start. With "iPhone OS
    // 12.1 iPhone8,1" it holds "OS" when "12.1" is read, which gives "iOS 12.1"; the last word,
    // "iPhone8,1", remains as the model.
    for (std::string word; words >> word; info.model = word)
        if (info.model == "OS" && info.os.empty())
            info.os = "iOS " + word;
    info.manufacturer = info.brand = "Apple";
}

} // namespace

Ref<TextField> ViewUtil::createTextField(std::string_view font, float size, Color color, float width, float height,
                                         Filters filters, std::string_view align, bool bold, float alpha)
{
    auto field = make<TextField>(width, height, "", std::string(font), size, color, bold);
    field->setHAlign(parseHAlign(align));
    field->setFilters(std::move(filters));
    field->setAlpha(alpha);
    field->setAutoScale(true);
    field->setTouchable(false);
    return field;
}

Ref<TextField> ViewUtil::createTextFieldFromStyle(const TextStyle& style)
{
    auto field = make<TextField>(style.width, style.height);
    TextStyle::applyStyle(*field, style);
    field->setTouchable(false);
    return field;
}

void ViewUtil::addTouchAction(ObjectArg target, TouchActions actions, bool useHandCursor, bool clearPreviousActions)
{
    // Without a single callback nothing changes: earlier listeners stay, even if
    // `clearPreviousActions` is set.
    if (!target || !(actions.onPress || actions.onRelease || actions.onMove || actions.onRollOver || actions.onRollOut))
        return;
    // Must come before the cursor is set, because clearing also switches the hand cursor off.
    if (clearPreviousActions)
        clearTouchActions(target);
    target->setUseHandCursor(useHandCursor);
    target->on<TouchEvent>(
        target->scope(), TouchEvent::TOUCH, [target, actions = std::move(actions)](TouchEvent& event) {
            if (const Callback* action = actionFor(actions, event.getTouch(*target)); action && *action)
                (*action)();
        });
}

void ViewUtil::clearTouchActions(ObjectArg target)
{
    if (!target)
        return;
    target->setUseHandCursor(false);
    target->removeEventListeners(TouchEvent::TOUCH);
}

TweenTimeline ViewUtil::jiggle(ObjectArg target, double speed, int jiggleSteps, int repeat, Seconds repeatDelay)
{
    constexpr float HOP = 10;
    constexpr float TILT = std::numbers::pi_v<float> / 12;
    if (!target)
        return {};
    // Completed first, or a jiggle that interrupts another would take a point in mid-air for its resting place.
    Tween::killTweensOf(target, true);
    // Centred before y() is read below, so the hop and the return use the position that belongs to
    // the new pivot.
    AlignUtil::pivotCenter(target);

    TweenTimeline timeline(target->scope());
    // A cycle at speed 1 with 3 steps lasts 0.2 + 3 * 0.2 + 0.2 = 1 second; speed 2 halves that.
    timeline.to(target, 0.2s / speed).y(target->y() - HOP);
    for (int step = 0; step < jiggleSteps; ++step) {
        timeline.to(target, 0.1s / speed).rotation(-TILT);
        timeline.to(target, 0.1s / speed).rotation(TILT);
    }
    // The arguments are read while the timeline is being built, so they are the resting values,
    // not those at the end of the wiggle.
    timeline.to(target, 0.2s / speed).y(target->y()).rotation(target->rotation());
    // The random delay lets objects that are started together move out of step.
    return timeline.delay(Seconds(MathUtil::randomNumber(0, 1))).repeat(repeat, repeatDelay);
}

void ViewUtil::greyOut(ObjectArg target, Seconds time)
{
    if (!target)
        return;
    const auto filter = make<ColorMatrixFilter>();
    target->setFilter(filter);
    const auto desaturate = [filter](double amount) { filter->adjustSaturation(static_cast<float>(amount)); };
    if (time > 0s)
        Tween::value(target->scope(), 0, -1, time, desaturate);
    else
        desaturate(-1);
}

Tween ViewUtil::fade(ObjectArg target, Seconds duration, bool destroy)
{
    if (!target)
        return {};
    // An older tween left running would go on changing the object and could work against this one.
    Tween::killTweensOf(target);
    return Tween::to(target->scope(), target, duration).alpha(0).then([=] {
        if (destroy)
            return target->removeFromParent(true);
        // Alpha returns to 1, whatever it was before the fade, so that making the object visible
        // again is enough to show it.
        target->setAlpha(1);
        target->setVisible(false);
    });
}

Tween ViewUtil::shrink(ObjectArg target, Seconds duration, bool destroy)
{
    if (!target)
        return {};
    Tween::killTweensOf(target);
    AlignUtil::pivotCenter(target);
    // backIn swells the object slightly before it collapses. When hidden rather than destroyed it
    // keeps scale 0, so showing it again needs a new scale too, as `reset` gives.
    return Tween::to(target->scope(), target, duration).scale(0).ease(ease::backIn).then([=] {
        if (destroy)
            target->removeFromParent(true);
        else
            target->setVisible(false);
    });
}

void ViewUtil::playAndDispose(const Ref<Clip>& clip, Callback callback)
{
    // The callback is not called for a null clip, so a caller must not wait for it then.
    if (!clip)
        return;
    // Registered before playback starts, so the end cannot be missed. The listener captures a
    // plain pointer, since a Ref inside the clip's own listener would make the clip hold itself.
    // The callback comes after disposal and must not use the clip.
    clip->on(clip->scope(), Event::COMPLETE, [clip = clip.get(), callback = std::move(callback)] {
        clip->stop();
        clip->removeFromParent(true);
        if (callback)
            callback();
    });
    clip->gotoAndPlay(1);
}

Ref<Image> ViewUtil::showArrow(Ref<Texture> texture, Point point, float angle, float scale, Seconds delay,
                               float displacement, std::optional<Point> pivot)
{
    auto arrow = make<Image>(std::move(texture));
    const Size size = arrow->naturalSize();
    // Without a pivot the texture's shape tells the direction: 40 by 60 points up with its tail at
    // (20, 60), while 60 by 40 points right with its tail at (0, 20). A given pivot always counts
    // as pointing right.
    const bool pointsUp = !pivot && size.width <= size.height;
    const Point tail = pivot.value_or(pointsUp ? Point{size.width / 2, size.height} : Point{0, size.height / 2});
    // NaN would otherwise spread to the rotation and to the direction of the swing.
    if (std::isnan(angle))
        angle = 0;
    arrow->setTouchable(false);
    arrow->setPivot(tail.x, tail.y);
    arrow->setScale(scale);
    arrow->setRotation(angle);
    arrow->setPosition(point);

    // The unit vector along the rotated arrow, with y growing downwards. At angle 0 an upward
    // arrow gets (0, -1), so a displacement of 20 swings it to 20 above `point`.
    const Point way = pointsUp ? Point{std::sin(angle), -std::cos(angle)} : Point{std::cos(angle), std::sin(angle)};
    if (displacement != 0 && delay > 0s)
        Tween::to(arrow->scope(), arrow, delay).position(point + way * displacement).forever().yoyo();
    return arrow;
}

void ViewUtil::reset(ObjectArg target)
{
    if (!target)
        return;
    Pose{.x = 0, .y = 0, .scaleX = 1, .scaleY = 1, .rotation = 0, .alpha = 1}.applyTo(*target);
    // The pose above has no pivot, so it is set separately. Visibility and filters are left as
    // they are.
    target->setPivot(0, 0);
}

Rect ViewUtil::toRectangle(const Value& object)
{
    if (object.isNull())
        return {};
    const Point corner = toPoint(object);
    return {corner.x, corner.y, object["width"].toFloat(NAN), object["height"].toFloat(NAN)};
}

Point ViewUtil::toPoint(const Value& object)
{
    return object.isNull() ? Point{} : Point{object["x"].toFloat(NAN), object["y"].toFloat(NAN)};
}

void ViewUtil::position(ObjectArg target, const Value& position, Point offset)
{
    if (target && !position.isNull())
        target->setPosition(Point{position["x"].toFloat(target->x()), position["y"].toFloat(target->y())} + offset);
}

std::string_view ViewUtil::getMobileDeviceType(double fullScreenWidth, double fullScreenHeight)
{
    const double dotsPerInch = deviceInfo().dotsPerInch;
    const double diagonal = MathUtil::length(fullScreenWidth, fullScreenHeight);
    // The limit is turned into pixels: at 326 dots per inch it is 1956, so 750 by 1334, with a
    // diagonal of about 1530, is a phone. A diagonal exactly at the limit is a tablet.
    return diagonal < PHONE_DIAGONAL_THRESHOLD_INCHES * dotsPerInch ? PHONE : TABLET;
}

std::string_view ViewUtil::getPlatform(bool isMobile)
{
    if (!isMobile)
        return FACEBOOK_SYSTEM;
    const auto mentions = [](std::string_view word) { return deviceInfo().systemText.find(word) != std::string::npos; };
    return mentions("iPhone") ? IOS_SYSTEM : mentions("Linux") ? ANDROID_SYSTEM : OTHER_SYSTEM;
}

PlatformInfo ViewUtil::getPlatformInfo(bool isMobile)
{
    const DeviceInfo& device = deviceInfo();
    PlatformInfo info;
    info.platform = getPlatform(isMobile);
    info.runtime = device.runtimeVersion + " " + device.runtimeKind + (device.isDebugRuntime ? " Debug" : "");

    if (info.platform == IOS_SYSTEM) {
        // Relies on `model` and `os` still being empty in the fresh record.
        describeIos(device.systemText, info);
    } else if (info.platform == ANDROID_SYSTEM) {
        const DeviceInfoVO reported = getMobileDeviceInfo();
        info.manufacturer = reported.manufacturer;
        info.model = reported.model;
        info.name = reported.name;
        info.os = "Android";
    } else if (info.platform == FACEBOOK_SYSTEM) {
        info.os = device.systemText;
    }
    return info;
}

DeviceInfoVO ViewUtil::getMobileDeviceInfo()
{
    DeviceInfoVO info;
    info.fillByCM(deviceInfo());
    return info;
}

std::string ViewUtil::getMACAddress()
{
    for (const std::string& address : deviceInfo().hardwareAddresses)
        if (!address.empty())
            return address;
    return {};
}

} // namespace lunaveil
