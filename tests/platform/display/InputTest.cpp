/*
 * Sends touches, mouse moves, keys and text to the stage and checks which objects hear of them. A
 * button lies in a group, and watch() turns each touch event into a short note, so a test can
 * compare the whole sequence at once. The notes show both the order of the events and which
 * touches an object had in each. Focus decides where keys and text go, and the last test follows
 * it as it is set and lost.
 */
#include "platform/display/Quad.h"
#include "support/OffscreenTest.h"

namespace lunaveil {
namespace {

using enum TouchPhase;
using testing::ElementsAre;

class StageInputTest : public OffscreenTest {
protected:
    /// Notes the phases of the touches that each event has on the object.
    void watch(DisplayObject& object, std::string name)
    {
        // The object is held by reference and must live as long as the listener; the name is
        // copied. A note with the bare name means that the event had no touch left on the object,
        // as when the mouse leaves it.
        object.on<TouchEvent>(scope, TouchEvent::TOUCH, [this, &object, name](TouchEvent& event) {
            // The phase's number is the index, so the order here must match that of TouchPhase.
            constexpr const char* PHASES[]{" hover", " began", " moved", " rests", " ended"};
            std::string note = name;
            for (const Touch& touch : event.getTouches(object))
                note += PHASES[static_cast<int>(touch.phase)];
            heard.push_back(note);
        });
    }

    Ref<Sprite> group = show<Sprite>({10, 10});
    // With the group at (10, 10), the button covers 10 to 30 on the stage both ways.
    Ref<Quad> button = group->addChild(make<Quad>(20, 20));
    std::vector<std::string> heard;
};

TEST_F(StageInputTest, ATouchPassesWhatCannotTakeIt)
{
    const auto cover = show<Sprite>({});
    // Even a fully transparent quad takes touches. Each step below removes one more reason to be
    // hit: first the quad gives way to its group, then the clip leaves out (15, 15), and at last
    // only the stage remains.
    cover->addChild(make<Quad>(100, 100))->setAlpha(0);
    EXPECT_EQ(stage.hitTest({15, 15}), cover->getChildAt(0).get());
    cover->setTouchGroup(true);
    EXPECT_EQ(stage.hitTest({15, 15}), cover.get());
    cover->setClipRect(Rect{20, 20, 50, 50});
    EXPECT_EQ(stage.hitTest({15, 15}), button.get());
    cover->setTouchable(false);
    EXPECT_EQ(stage.hitTest({25, 25}), button.get());
    group->setVisible(false);
    EXPECT_EQ(stage.hitTest({25, 25}), &stage);
}

TEST_F(StageInputTest, FingersKeepTheirTargetsAndSeeEachOther)
{
    watch(*button, "button");
    stage.touch(1, began, {15, 15});
    stage.touch(2, began, {20, 20});
    // The point lies far outside the button, but a touch keeps the target on which it began.
    // "Rests" is finger 2, which stays on the button unmoved.
    stage.touch(1, moved, {150, 50});
    stage.touch(1, ended, {150, 50});
    stage.touch(1, moved, {15, 15});
    window.stop();
    EXPECT_THAT(heard, ElementsAre("button began", "button rests began", "button moved rests", "button ended rests",
                                   "button moved", "button ended"));
}

TEST_F(StageInputTest, ATouchWhoseTargetLeavesEndsOnItsParentAndNotOnWhatLayBelow)
{
    const auto top = group->addChild(make<Quad>(20, 20));
    watch(*button, "button");
    watch(*group, "group");
    stage.touch(1, began, {15, 15});
    // The rest of the touch goes to the group. The button now lies uncovered under the finger but
    // must hear nothing, or it would take the end of a touch that never began on it.
    top->dispose();
    stage.touch(1, ended, {15, 15});
    EXPECT_THAT(heard, ElementsAre("group began", "group ended"));
}

TEST_F(StageInputTest, TheMouseHoversAndIsSeenToLeave)
{
    watch(*button, "button");
    group->setUseHandCursor(true);
    stage.touch(Touch::MOUSE, hover, {15, 15});
    EXPECT_TRUE(stage.wantsHandCursor());
    // Pressing off the button shows that the mouse has left it, hence the bare note. That press
    // belongs to what lay there, so its end over the button gives no note until the next hover.
    stage.touch(Touch::MOUSE, began, {150, 15});
    EXPECT_FALSE(stage.wantsHandCursor());
    stage.touch(Touch::MOUSE, ended, {15, 15});
    stage.touch(Touch::MOUSE, hover, {16, 15});
    stage.mouseLeft();
    EXPECT_THAT(heard, ElementsAre("button hover", "button", "button hover", "button"));
}

TEST_F(StageInputTest, KeysReachEveryoneUnlessSomethingHasTheFocus)
{
    button->on<KeyboardEvent>(scope, KeyboardEvent::KEY_DOWN,
                              [&](KeyboardEvent& event) { heard.push_back(event.key); });
    const auto input = show<Sprite>({});
    input->on<TextEvent>(scope, TextEvent::TEXT_INPUT, [&](TextEvent& event) { heard.push_back(event.text); });

    stage.keyDown({"a"});
    stage.typeText("lost");
    stage.setFocus(input);
    // With the focus set, the key goes to the input alone, which has no listener for keys, so "b"
    // is noted nowhere.
    stage.keyDown({"b"});
    stage.typeText("typed");
    // Leaving the stage gives up the focus, and the button hears keys again.
    input->removeFromParent();
    stage.keyDown({"c"});
    EXPECT_THAT(heard, ElementsAre("a", "typed", "c"));
}

} // namespace
} // namespace lunaveil
