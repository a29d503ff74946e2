/*
 * Drives buttons and radio groups through touches and setters, then checks the logged callbacks,
 * the state and what is drawn. Skins are 100 by 40, so a button at the origin is hit at (10, 10).
 * Where a test reads the log with takeLog the next step starts clean; a plain read of log leaves
 * its entries for later checks.
 */
#include "core/ui/Button.h"

#include "core/support/ViewTest.h"
#include "core/ui/RadioGroup.h"
#include "platform/controls/SliceImage.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {
namespace {

class ButtonTest : public ViewTest {
protected:
    Ref<Button> addToggle(float x, Callback action = {})
    {
        // The second skin is the one shown while selected. Callers space toggles 200 apart, so
        // these 100-wide buttons don't overlap.
        auto toggle = stage->addChild(Button::createToggleButton(skin, otherSkin, std::move(action)));
        toggle->setX(x);
        return toggle;
    }

    static Ref<Texture> shownSkin(const Button& button)
    {
        return std::dynamic_pointer_cast<Image>(button.support())->texture();
    }

    Ref<Texture> skin = Texture::fromColor(100, 40);
    Ref<Texture> otherSkin = Texture::fromColor(100, 40);
};

TEST_F(ButtonTest, PressIsCancelledOnlyBeyondTheMargin)
{
    const auto button = stage->addChild(Button::createButton(skin, note("action")));
    noteEvents(*button, {Event::TRIGGERED});
    // Comes back onto the button before lifting, so an empty log means that the far point itself
    // cancelled the press.
    const auto wanderTo = [&](float x) {
        press({10, 10});
        move({x, 10});
        move({10, 10});
        lift({10, 10});
        return takeLog();
    };
    // The right edge is at 100, so 150 is exactly 50 outside and still counts, while 151 cancels.
    EXPECT_THAT(wanderTo(150), ElementsAre("action", "triggered"));
    EXPECT_THAT(wanderTo(151), IsEmpty());
    button->setKeepDownOnRollOut(true);
    EXPECT_THAT(wanderTo(900), ElementsAre("action", "triggered"));

    button->setIsEnabled(false);
    button->setRawTouch([&](TouchEvent&, Button&) { log.push_back("raw"); });
    tap(*button);
    // One entry for the press and one for the lift: the raw handler still hears touches on a
    // disabled button, but the action and the triggered event stay silent.
    EXPECT_THAT(log, ElementsAre("raw", "raw"));
}

TEST_F(ButtonTest, EffectsActOnTheInsideOnly)
{
    const auto button = stage->addChild(Button::createButton(skin));
    // Effects change this inner container, so the button's own position stays free for whoever
    // places it.
    const Sprite& inside = *button->container();
    hover({10, 10});
    EXPECT_EQ(button->currentState(), Button::OVER_STATE);
    EXPECT_TRUE(inside.filter());
    hover({500, 10});
    EXPECT_FALSE(inside.filter());

    press({10, 10});
    // The pressed look shifts the contents down by 1 while the button stays at 0.
    EXPECT_EQ(inside.y(), 1);
    EXPECT_EQ(button->y(), 0);
    lift({10, 10});
    button->setIsEnabled(false);
    EXPECT_EQ(inside.y(), 0);
    EXPECT_EQ(inside.alpha(), 0.5f);
    button->setIsEnabled(true);
    EXPECT_EQ(inside.alpha(), 1);
}

TEST_F(ButtonTest, ToggleFlipsBeforeItsAction)
{
    // Declared before it is assigned because the action captures it by reference; the action first
    // runs on a tap, when it is set.
    Ref<Button> toggle;
    toggle = addToggle(0, [&] { log.push_back(toggle->isSelected() ? "on" : "off"); });
    noteEvents(*toggle, {Event::CHANGE, Event::TRIGGERED});
    tap(*toggle);
    // The action reads the new selection: change comes first, then the action, then triggered.
    EXPECT_THAT(takeLog(), ElementsAre("change", "on", "triggered"));

    press({10, 10});
    // Pressing alone doesn't flip the toggle, which was selected by the first tap; the lift does.
    EXPECT_EQ(toggle->currentState(), Button::SELECTED_DOWN_STATE);
    EXPECT_EQ(shownSkin(*toggle), otherSkin);
    lift({10, 10});
    EXPECT_THAT(takeLog(), ElementsAre("change", "off", "triggered"));
    EXPECT_EQ(shownSkin(*toggle), skin);

    toggle->setIsEnabled(false);
    toggle->setIsSelected(true);
    toggle->setIsSelected(true);
    tap(*toggle);
    // Selecting from code works on a disabled toggle and reports a change once. Repeating the same
    // value and tapping add nothing.
    EXPECT_THAT(log, ElementsAre("change"));
    EXPECT_EQ(toggle->currentState(), Button::SELECTED_UP_STATE);
}

TEST_F(ButtonTest, LabelAndSkinFollowStateAndSize)
{
    const auto button = Button::createStatesButton({.up = skin, .disabled = otherSkin}, {}, "Play",
                                                   {.up = Value::object({{"size", 30}})});
    const TextField& label = *button->labelField();
    EXPECT_EQ(label.bounds(), (Rect{0, 0, 100, 40}));
    EXPECT_EQ(label.fontSize(), 30);
    button->setIsEnabled(false);
    EXPECT_EQ(shownSkin(*button), otherSkin);
    // The size of 30 belongs to the up style alone, so the disabled state falls back to 14.
    EXPECT_EQ(label.fontSize(), 14);

    // The inner rectangle leaves borders of 10 on each side of the 100 by 40 skin: 100 - 10 - 80
    // and 40 - 10 - 20.
    button->resize(300, 60, Rect{10, 10, 80, 20});
    button->setIsEnabled(true);
    EXPECT_EQ(std::dynamic_pointer_cast<NineSliceImage>(button->support())->texture(), skin);
    EXPECT_EQ(button->support()->bounds(), (Rect{0, 0, 300, 60}));
    EXPECT_EQ(label.bounds(), (Rect{0, 0, 300, 60}));
    // Swapping the plain image for a sliced one must keep the background first and the label after
    // it, with no stale child left.
    EXPECT_THAT(button->container()->children(), ElementsAre(button->support(), button->labelField()));

    const auto icon =
        Button::addIcon(button, Texture::fromColor(10, 10), AlignUtil::ALIGN_LEFT_MIDDLE, Point{4, 0}, 0.5f);
    // The 0.5 is a share of the button's height, not of the 10-pixel icon: 60 * 0.5 = 30. Centring
    // gives y = (60 - 30) / 2 = 15, and x is the offset of 4.
    EXPECT_EQ(icon->bounds(), (Rect{4, 15, 30, 30}));
}

TEST_F(ButtonTest, HighlightPulsesOnceAtATime)
{
    const auto button = Button::createButton(skin);
    button->highlight();
    loop.advance(0.2s);
    EXPECT_NEAR(button->scaleX(), 1.05, 1e-4);
    EXPECT_TRUE(button->container()->filter());

    // Starts again in mid-pulse. The scale must still return to exactly 1, and no frame listener
    // may stay behind.
    button->highlight();
    loop.advance(1s);
    EXPECT_EQ(button->scaleX(), 1);
    EXPECT_FALSE(button->container()->filter());
    EXPECT_EQ(clock.listenerCount(), 0u);
}

TEST_F(ButtonTest, MayDisposeItselfFromItsActionWithWorkPending)
{
    const size_t objects = DisplayObject::liveCount();
    // A raw pointer, so the test itself doesn't keep the button alive and the final object count
    // can fall back to its start.
    Button* button = stage->addChild(Button::createButton(skin)).get();
    button->setAction(
        [&](const std::string& farewell) {
            button->removeFromParent(true);
            // Reads the argument after the button is disposed, so the running action must outlive
            // its owner. Forty characters exceed the usual inline string buffer, which puts the
            // text on the heap.
            log.push_back(farewell);
        },
        std::string(40, 'x'));
    button->highlight();
    button->scope().after(0.1s, note("late"));

    tap(*button);
    loop.advance(2s);
    // The timer set for 0.1s belonged to the button's scope and never logs.
    EXPECT_THAT(log, ElementsAre(std::string(40, 'x')));
    EXPECT_EQ(DisplayObject::liveCount(), objects);
}

TEST_F(ButtonTest, RadioGroupKeepsOneSelected)
{
    const std::vector tabs{addToggle(0), addToggle(200), addToggle(400), Button::createButton(skin)};
    RadioGroup group(tabs, note("changed"), 0);
    // The fourth button is not a toggle, so the group doesn't take it in.
    EXPECT_EQ(group.getButtonAt(3), nullptr);
    EXPECT_THAT(log, IsEmpty());

    tap(*tabs[1]);
    tap(*tabs[1]);
    group.setSelectedIndex(1);
    group.setSelectedIndex(7);
    // Only the first tap changes anything: tapping the selected tab, setting the same index and
    // setting 7, which is out of range, are all ignored.
    EXPECT_THAT(takeLog(), ElementsAre("changed"));
    EXPECT_EQ(group.selectedIndex(), 1);
    EXPECT_FALSE(tabs[0]->isSelected());
    EXPECT_TRUE(tabs[1]->isSelected());

    tabs[2]->setIsEnabled(false);
    group.setSelectedIndex(2);
    EXPECT_THAT(log, IsEmpty());
    // Choosing a disabled tab clears the old selection without selecting the new one, and the
    // callback isn't called.
    EXPECT_FALSE(tabs[1]->isSelected() || tabs[2]->isSelected());
}

TEST_F(ButtonTest, RadioGroupMayBeDestroyedByItsCallback)
{
    const std::vector tabs{addToggle(0), addToggle(200)};
    std::unique_ptr<RadioGroup> group;
    group = std::make_unique<RadioGroup>(
        tabs, [&] { group = nullptr; }, 1);
    tap(*tabs[0]);
    EXPECT_EQ(group, nullptr);
    EXPECT_FALSE(tabs[1]->isSelected());
}

} // namespace
} // namespace lunaveil
