/*
 * Works the controls as a user would, with taps, drags, keys and typed text sent straight to the
 * stage of an offscreen window. The helpers move a virtual loop along, so the speed of a drag and
 * the time to settle afterwards are fixed. Tests then read the resting state: scroll positions,
 * selection, focus, text, or what lies under a point. Two of the tests look at how controls share
 * touches with the objects inside them, and one at disposal in the middle of an event.
 */
#include "platform/base/Loop.h"
#include "platform/controls/PickerList.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TextInput.h"
#include "platform/display/Window.h"

#include <gtest/gtest.h>

namespace lunaveil {
namespace {

struct Controls : testing::Test {
    Loop loop{Loop::Clock::virtual_, 1};
    Window window{{.offscreen = true}};
    Stage& stage = window.stage();
    Scope scope;

    void tap(Point point)
    {
        stage.touch(1, TouchPhase::began, point);
        stage.touch(1, TouchPhase::ended, point);
    }

    /// Ten steps in a tenth of a second, then a rest before the finger lifts.
    void drag(Point from, Point to, Seconds rest)
    {
        // The rest decides what the release means: with 0s the finger lifts at full speed and
        // flicks, with 1s it has come to a halt. The last five seconds let gliding or snapping
        // finish before a test reads the position.
        stage.touch(1, TouchPhase::began, from);
        for (int step = 1; step <= 10; ++step) {
            loop.advance(10ms);
            stage.touch(1, TouchPhase::moved, from + (to - from) * (step / 10.f));
        }
        loop.advance(rest);
        stage.touch(1, TouchPhase::ended, to);
        loop.advance(5s);
    }

    void press(std::string_view key) { stage.keyDown(*KeyStroke::parse(key)); }
};

TEST_F(Controls, AContainerRestsOnPagesAndADragIsNoTap)
{
    const auto container = stage.addChild(make<ScrollContainer>(Scroller::Direction::horizontal));
    container->setSize(200, 100);
    // Pages of 200 over a content of 500 start at 0, 200 and 400. The last one may thus rest at
    // 400, although the content's end would already fit at 300.
    container->setPageLength(200);
    const auto tile = container->content().addChild(make<Quad>(500, 100));
    container->layOut();
    int taps = 0;
    tile->on<TouchEvent>(scope, TouchEvent::TOUCH, [&](const TouchEvent& event) {
        const Touch* touch = event.getTouch(*tile, TouchPhase::ended);
        taps += touch && tile->localBounds().contains(touch->locationIn(*tile));
    });

    // The finger has stopped 50 units along, nearer to page 0 than to page 200, so the container
    // goes back. The same drag without a rest turns one page, until the last one holds.
    drag({150, 50}, {100, 50}, 1s);
    EXPECT_EQ(container->scrollPosition(), 0);
    for (const float expected : {200, 400, 400}) {
        drag({150, 50}, {100, 50}, 0s);
        EXPECT_EQ(container->scrollPosition(), expected);
    }
    EXPECT_EQ(taps, 0);
    tap({50, 50});
    EXPECT_EQ(taps, 1);
}

TEST_F(Controls, AListGlidesAndRecyclesItsRenderers)
{
    const auto list = stage.addChild(make<ListBox>());
    list->setSize(200, 200);
    std::vector<Ref<Quad>> renderers;
    // The list keeps asking this factory only while it needs more rows, so the vector's size tells
    // how many exist. The colour carries the row's index, which shows later what a recycled row
    // stands for.
    list->setRenderer([&] { return renderers.emplace_back(make<Quad>(200, 50)); },
                      [](Quad& row, int index) { row.setColor(index); });
    list->setItemCount(1000);

    drag({100, 190}, {100, 10}, 0s);
    EXPECT_GT(list->scrollPosition(), 500);
    EXPECT_EQ(list->selectedIndex(), ListBox::NONE);
    // Four rows of 50 fill the height of 200, and a fifth is needed when the rows at the top and
    // bottom are cut.
    EXPECT_LE(renderers.size(), 5u);

    // The last row now lies at the bottom, from 150 to 200, so a tap at 190 must hit it.
    list->scrollToIndex(999);
    tap({100, 190});
    EXPECT_EQ(list->selectedIndex(), 999);
    EXPECT_EQ(dynamic_cast<Quad&>(*stage.hitTest({100, 190})).color(), 999u);
}

TEST_F(Controls, TheWholeOfEachRowShowsTheHandCursor)
{
    const auto list = stage.addChild(make<ListBox>());
    list->setSize(200, 200);
    // The renderer is smaller than the row height of 50 given here. Two rows reach down to 100, so
    // (150, 75) is in the second row but beside its renderer.
    list->setRenderer([] { return make<Quad>(20, 20); }, [](Quad&, int) {}, 50);
    list->setItemCount(2);
    const auto showsHandAt = [&](Point point) {
        stage.touch(Touch::MOUSE, TouchPhase::hover, point);
        return stage.wantsHandCursor();
    };
    EXPECT_TRUE(showsHandAt({10, 10}));
    EXPECT_TRUE(showsHandAt({150, 75})) << "beside the renderer";
    EXPECT_FALSE(showsHandAt({150, 150})) << "below the last row";
}

TEST_F(Controls, APickerMayBeDisposedFromItsOwnChange)
{
    auto picker = stage.addChild(make<PickerList>(
        PickerList::Look{.buttonSkin = {Texture::fromColor(8, 8)}, .buttonSize = {200, 60}, .listSize = {200, 300}},
        std::vector<PickerList::Entry>(3)));
    tap({100, 30});
    EXPECT_TRUE(picker->isOpen());
    tap({500, 500});
    EXPECT_FALSE(picker->isOpen());

    int picked = ListBox::NONE;
    picker->on(scope, Event::CHANGE, [&] {
        picked = picker->selectedIndex();
        // The index is read first, because this line gives up the test's reference and disposes
        // the picker while it is still dispatching the change.
        std::exchange(picker, {})->dispose();
    });
    tap({100, 30});
    tap({100, 150});
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(stage.numChildren(), 0);
}

TEST_F(Controls, TextInputEditsWholeCharactersAndPastesOneLine)
{
    const auto input = stage.addChild(make<TextInput>(Size{60, 40}, LabelStyle{}));
    input->setMaxChars(8);
    stage.typeText("unheard");
    tap({30, 20});
    // Each of these letters takes two bytes. Left puts the caret before the last letter, backspace
    // takes the accented one, and delete after home takes the first, which leaves three.
    stage.typeText("Ελλάς");
    press("left");
    press("backspace");
    press("home");
    press("delete");
    EXPECT_EQ(input->text(), "λλς");

    // Three characters are there and eight are allowed, so five of the pasted ones fit: "ä", a
    // space for the line break, and "bcd". The caret is still at the start, so they go in front.
    window.setClipboard("ä\nbcdefgh");
    press("ctrl+v");
    EXPECT_EQ(input->text(), "ä bcdλλς");

    tap({500, 500});
    EXPECT_FALSE(input->hasFocus());
}

TEST_F(Controls, ALabelHugsShortTextsAndWrapsLongOnes)
{
    const auto label = make<Label>(Label::Look{.maxSize = {200, 500}, .padding = 5}, "Hello");
    const Rect line = label->bounds();
    EXPECT_LT(line.width, 100);
    label->setText("Hello again, from the far side of the moon");
    EXPECT_EQ(label->width(), 200);
    EXPECT_GT(label->height(), line.height * 1.5f);
}

} // namespace
} // namespace lunaveil
