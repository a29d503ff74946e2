/*
 * Checks touch handlers, small animations, layout from loose values and the reading of device
 * facts. The view tests send scripted touches and move the loop's clock by hand, then look at the
 * log, the stage or the final bounds.
 */
#include "core/utils/ViewUtil.h"

#include "core/support/ViewTest.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/display/Image.h"

namespace lunaveil {
namespace {

using ViewUtilTest = ViewTest;

TEST_F(ViewUtilTest, TouchActionsFollowThePhasesAndReplaceOrJoinEarlierOnes)
{
    const auto target = stage->addChild(box(100, 100));
    ViewUtil::addTouchAction(target, {.onPress = note("replaced")});
    // By default a new set replaces the earlier one, so "replaced" is never logged. The next call
    // joins instead, and an empty set changes nothing.
    ViewUtil::addTouchAction(target, {note("press"), note("release"), note("move"), note("over"), note("out")});
    ViewUtil::addTouchAction(target, {.onPress = note("joined")}, true, false);
    ViewUtil::addTouchAction(target, {});

    hover({5, 5});
    hover({500, 5});
    press({5, 5});
    // The touch stays with the object on which it began, so moving and lifting outside it are
    // still reported.
    move({500, 5});
    lift({500, 5});
    EXPECT_THAT(takeLog(), ElementsAre("over", "out", "press", "joined", "move", "release"));

    ViewUtil::clearTouchActions(target);
    tap({5, 5});
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(ViewUtilTest, JiggleComesToRestWhereItBeganEvenWhenInterrupted)
{
    const auto chest = box(40, 20, {100, 100});
    ViewUtil::jiggle(chest, 1, 1, 0);
    // Stops in the middle of a swing. ASSERT is used because the second call would otherwise
    // interrupt nothing.
    ASSERT_TRUE(loop.advanceUntil([&] { return chest->rotation() < -0.2f; }, 1.4s));
    EXPECT_EQ(chest->y(), 100);

    // If this call took the tilted pose for the resting one, the chest would end up crooked.
    ViewUtil::jiggle(chest, 1, 1, 0);
    loop.advance(1.7s);
    EXPECT_EQ(chest->bounds(), (Rect{100, 100, 40, 20}));
    EXPECT_FALSE(Tween::isTweening(chest));
}

TEST_F(ViewUtilTest, SmallAnimationsLeaveTheirObjectsAsPromised)
{
    const auto gone = stage->addChild(box(10, 10));
    const auto hidden = stage->addChild(box(10, 10));
    ViewUtil::shrink(gone);
    ViewUtil::fade(stage->addChild(box(10, 10)));
    // With false the object stays on the stage, hidden and with its alpha back at 1, so making it
    // visible is enough to show it again. By default a faded object leaves the stage.
    ViewUtil::fade(hidden, 0.3s, false);
    ViewUtil::greyOut(hidden, 1.3s);
    loop.advance(1.3s);

    EXPECT_TRUE(gone->isDisposed());
    EXPECT_THAT(stage->children(), ElementsAre(hidden));
    EXPECT_FALSE(hidden->visible());
    EXPECT_EQ(hidden->alpha(), 1);
    const auto& cells = std::static_pointer_cast<ColorMatrixFilter>(hidden->filter())->matrix().cells;
    EXPECT_NEAR(cells[0], cells[4], 1e-5) << "red counts alike in every channel";
}

TEST_F(ViewUtilTest, ArrowSwingsAlongTheWayItPoints)
{
    // The texture's shape sets the direction: a wide one swings sideways, a tall one upward. At
    // 0.9 s the wide arrow covers x from 120 to 160 and is still centred on y = 100; the tall one
    // covers y from 40 to 80.
    const auto right = ViewUtil::showArrow(Texture::fromColor(40, 20), {100, 100});
    const auto upward = ViewUtil::showArrow(Texture::fromColor(20, 40), {100, 100});
    loop.advance(0.9s);
    EXPECT_NEAR((right->bounds().topLeft() - Point{120, 90}).length(), 0, 0.01);
    EXPECT_NEAR((upward->bounds().topLeft() - Point{90, 40}).length(), 0, 0.01);
}

TEST_F(ViewUtilTest, LayoutValuesMayLackKeys)
{
    const auto target = box(1, 1, {3, 4});
    // An empty layout moves nothing, not even by the offset.
    ViewUtil::position(target, Value(), {100, 100});
    // A missing key keeps the present coordinate, and the offset is added to both: 0 + 10 and 4 +
    // 10.
    ViewUtil::position(target, Value::object({{"x", 0}}), {10, 10});
    EXPECT_EQ(target->position(), (Point{10, 14}));
    EXPECT_EQ(ViewUtil::toRectangle({}), Rect{});
    // A missing side becomes NaN once another key is there; without keys the result is the zero
    // rectangle.
    EXPECT_TRUE(std::isnan(ViewUtil::toRectangle(Value::object({{"x", 1}})).width));
}

TEST_F(ViewUtilTest, TellsPlatformsAndDevicesApart)
{
    ScriptedDevice device;
    DeviceInfo& info = device.editInfo();
    info = {.os = "9",
            .manufacturer = "Maker",
            .model = "M1",
            .name = "Mine",
            .runtimeVersion = "1.0",
            .runtimeKind = "Native",
            .dotsPerInch = 100,
            .hardwareAddresses = {"", "aa:bb"}};

    // The first text also contains Linux, so the iPhone must be looked for before it. Matching
    // minds the case, which leaves "linux" unknown. On iOS the model comes from the text, on
    // Android from the device's own fields.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"Linux iPhone OS 12.1 Model8,1", {"iOS", "iOS 12.1", "Apple", "Model8,1", ""}},
        {"Linux 4.9", {"Android", "Android", "Maker", "M1", "Mine"}},
        {"linux", {"OtherOS", "", "", "", ""}},
    };
    for (const auto& [systemText, expected] : cases) {
        info.systemText = systemText;
        const PlatformInfo got = ViewUtil::getPlatformInfo();
        EXPECT_EQ((std::vector{got.platform, got.os, got.manufacturer, got.model, got.name}), expected);
        EXPECT_EQ(got.runtime, "1.0 Native");
    }

    // Empty addresses are passed over.
    EXPECT_EQ(ViewUtil::getMACAddress(), "aa:bb");
    // At 100 dots per inch the diagonals are 5 and 6 inches, on either side of the limit. With 0
    // dots no size can be worked out, and the answer is tablet.
    EXPECT_EQ(ViewUtil::getMobileDeviceType(300, 400), "phone");
    EXPECT_EQ(ViewUtil::getMobileDeviceType(360, 480), "tablet");
    info.dotsPerInch = 0;
    EXPECT_EQ(ViewUtil::getMobileDeviceType(300, 400), "tablet");
}

} // namespace
} // namespace lunaveil
