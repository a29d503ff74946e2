/*
 * Builds small trees under the stage and checks their geometry, their events, the order of
 * children and how often the window paints. Objects are shown through the fixture, changed, and
 * read back either at once or after the loop's time has been advanced. Several tests change the
 * tree from inside its own removal events, so removal has to cope with handlers that dispose or
 * move the child.
 */
#include "platform/display/FrameClip.h"
#include "support/OffscreenTest.h"

#include <numbers>

namespace lunaveil {
namespace {

using testing::ElementsAre;
using DisplayTreeTest = OffscreenTest;

constexpr float QUARTER_TURN = std::numbers::pi_v<float> / 2;

TEST_F(DisplayTreeTest, BoundsFollowPivotScaleRotationSkewAndClipping)
{
    const auto group = show<Sprite>({100, 50});
    const auto quad = group->addChild(make<Quad>(20, 10));
    quad->setPivot(20, 0);
    quad->setScaleX(2);
    // With the pivot at x 20 the quad spans -20 to 0, which scale 2 stretches to -40 to 0.
    EXPECT_THAT(quad->bounds(), IsRect(-40, 0, 40, 10));
    quad->setRotation(QUARTER_TURN);
    // The quarter turn maps (x, y) to (-y, x), giving x -10 to 0 and y -40 to 0; the group's place
    // (100, 50) is then added.
    EXPECT_THAT(quad->boundsIn(&stage), IsRect(90, 10, 10, 40));
    quad->setRotation(0);
    quad->setSkewY(QUARTER_TURN);
    EXPECT_THAT(quad->bounds(), IsRect(0, -40, 0, 50));
    quad->setSkewY(0);

    const auto cousin = show<Sprite>({10, 10});
    cousin->setScale(2);
    // On the stage the quad starts at (60, 50). Less the cousin's (10, 10) and halved by its
    // scale, that is (25, 20), and 40 by 10 becomes 20 by 5.
    EXPECT_THAT(quad->boundsIn(cousin.get()), IsRect(25, 20, 20, 5));

    group->setClipRect(Rect{-10, 0, 50, 5});
    // The clip is in the group's own coordinates and leaves x -10 to 0 and y 0 to 5 of the quad.
    EXPECT_THAT(group->bounds(), IsRect(90, 50, 10, 5));
    group->setWidth(30);
    // The width is measured after clipping, so going from 10 to 30 needs scale 3.
    EXPECT_FLOAT_EQ(group->scaleX(), 3);
}

TEST_F(DisplayTreeTest, ASubtreeHearsOfJoiningAndLeavingTheStage)
{
    const auto group = make<Sprite>();
    const auto leaf = group->addChild(make<Quad>(1, 1));
    std::vector<std::string> heard;
    for (const auto type : {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE})
        leaf->on(scope, type,
                 [&](Event& event) { heard.push_back(event.type() + (leaf->stage() ? "" : " too late")); });

    stage.addChild(group);
    // Adding a child again to the same parent must not send the events a second time.
    stage.addChild(group);
    group->dispose();
    EXPECT_THAT(heard, ElementsAre("addedToStage", "removedFromStage"));
    EXPECT_TRUE(leaf->isDisposed());
    EXPECT_THROW(group->addChild(group), std::invalid_argument);
}

TEST_F(DisplayTreeTest, AChildMayDisposeOrMoveItselfAsItLeaves)
{
    const size_t before = DisplayObject::liveCount();
    // A plain pointer, so that no Ref in the test keeps the sprite alive when it disposes of
    // itself in the middle of its removal.
    Sprite* quitter = show<Sprite>({}).get();
    quitter->on(scope, Event::REMOVED_FROM_STAGE, [quitter] { quitter->dispose(); });
    quitter->removeFromParent();
    EXPECT_EQ(DisplayObject::liveCount(), before);

    const auto refuge = make<Sprite>();
    const auto mover = show<Sprite>({});
    mover->on(scope, Event::REMOVED, [&] { refuge->addChild(mover); });
    stage.removeChildren();
    // The handler gives the mover a new parent while it is being removed, and the removal must not
    // wipe that out afterwards.
    EXPECT_EQ(mover->parent(), refuge.get());
    EXPECT_EQ(stage.numChildren(), 0);
}

TEST_F(DisplayTreeTest, ChildrenAreReordered)
{
    for (const char* name : {"a", "b", "c"})
        show<Sprite>({})->setName(name);
    const auto order = [&] {
        return stage.getChildAt(0)->name() + stage.getChildAt(1)->name() + stage.getChildAt(2)->name();
    };
    // Adding a present child moves it to the end instead of listing it twice.
    stage.addChild(stage.getChildByName("a"));
    EXPECT_EQ(order(), "bca");
    stage.addChildAt(stage.getChildByName("c"), 0);
    EXPECT_EQ(order(), "cba");
    stage.swapChildren(*stage.getChildAt(0), *stage.getChildAt(2));
    EXPECT_EQ(order(), "abc");
}

TEST_F(DisplayTreeTest, OnlyChangesThatShowArePainted)
{
    window.setPaintsEachFrame(true);
    const auto grey = make<ColorMatrixFilter>();
    const auto shown = show<Sprite>({})->addChild(make<Quad>(10, 10));
    const auto hidden = show<Sprite>({})->addChild(make<Quad>(10, 10));
    hidden->parent()->setVisible(false);
    shown->setFilter(grey);
    // Lets the first paints pass, so that they are not counted with the cases.
    loop.advance(1s);

    // The cases build on one another and must keep their order: the filter has to change before
    // the quad fades out, and the hidden group must be shown before removing its child can matter.
    const std::tuple<const char*, Callback, uint64_t> cases[]{
        {"nothing", [] {}, 0},
        {"the same place", [&] { shown->setX(0); }, 0},
        {"a hidden move", [&] { hidden->setX(5); }, 0},
        {"a move", [&] { shown->setX(5); }, 1},
        {"a filter", [&] { grey->adjustSaturation(-1); }, 1},
        {"fading out", [&] { shown->setAlpha(0); }, 1},
        {"showing", [&] { hidden->parent()->setVisible(true); }, 1},
        {"removal", [&] { hidden->removeFromParent(); }, 1},
    };
    for (const auto& [name, change, paints] : cases) {
        const uint64_t before = window.stats().frames;
        change();
        loop.advance(200ms);
        EXPECT_EQ(window.stats().frames - before, paints) << name;
    }
}

TEST_F(DisplayTreeTest, AFrameClipRunsOnTheClockAndRestsWithTheWindow)
{
    const auto clip = show<FrameClip>(
        {}, std::vector{Texture::fromColor(1, 1), Texture::fromColor(1, 1), Texture::fromColor(1, 1)}, 10);
    int completions = 0;
    clip->on(scope, Event::COMPLETE, [&] { ++completions; });
    clip->play();
    loop.advance(450ms);
    // At 10 frames a second a pass takes 0.3 s; 0.45 s is one pass and 0.15 s more, which is frame
    // 1.
    EXPECT_EQ(std::pair(clip->currentFrame(), completions), std::pair(1, 1));

    window.stop();
    loop.advance(10s);
    window.start();
    clip->setLoop(false);
    loop.advance(100ms);
    // The 10 s with the window stopped do not count: 0.15 + 0.1 = 0.25 s is frame 2.
    EXPECT_EQ(std::pair(clip->currentFrame(), completions), std::pair(2, 1));
    loop.advance(1s);
    EXPECT_EQ(std::pair(clip->currentFrame(), completions), std::pair(2, 2));
    // A finished clip must leave the clock by itself.
    EXPECT_EQ(window.clock().listenerCount(), 0u);
}

} // namespace
} // namespace lunaveil
