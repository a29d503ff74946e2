/*
 * Checks the smaller widgets one by one: groups that lay out their children, progress bars,
 * tooltips, counting text and custom cursors. Each test builds its own widget, and those that
 * depend on time advance the virtual loop before they look at the result.
 */
#include "core/support/ViewTest.h"
#include "core/ui/CustomCursor.h"
#include "core/ui/Group.h"
#include "core/ui/LinearProgress.h"
#include "core/ui/ToolTip.h"
#include "core/ui/TweenedTextField.h"
#include "platform/display/TextField.h"

namespace lunaveil {
namespace {

using WidgetsTest = ViewTest;

// Lists positions in child order, so one comparison covers a whole layout.
std::vector<Point> positionsIn(const Sprite& sprite)
{
    std::vector<Point> positions;
    for (const auto& child : sprite.children())
        positions.push_back(child->position());
    return positions;
}

TEST_F(WidgetsTest, ColumnClosesRanksAndWaitsAFrameForNewSizes)
{
    const auto column = make<Group>(Group::VERTICAL_LAYOUT, 10, AlignUtil::ALIGN_RIGHT);
    const auto first = column->addChild(box(50, 40));
    const auto second = column->addChild(box(30, 60));
    column->addChild(box(10, 30));
    // Right alignment puts x at 50 - 30 and 50 - 10. Going down, y is 40 + 10 = 50, then 50 + 60 +
    // 10 = 120.
    EXPECT_EQ(positionsIn(*column), (std::vector<Point>{{0, 0}, {20, 50}, {40, 120}}));

    second->removeFromParent();
    first->setHeight(80);
    column->invalidate();
    // Removing a child closes the gap at once, but the new height of 80 isn't used yet: y is 50
    // until a frame passes, then 80 + 10 = 90.
    EXPECT_EQ(positionsIn(*column), (std::vector<Point>{{0, 0}, {40, 50}}));
    loop.advance(10ms);
    EXPECT_EQ(positionsIn(*column), (std::vector<Point>{{0, 0}, {40, 90}}));
    EXPECT_EQ(clock.listenerCount(), 0u);
}

TEST_F(WidgetsTest, GridWrapsByTheCountLastSet)
{
    const auto grid = make<Group>(Group::TILE_LAYOUT, 2);
    for (const float width : {8, 18, 8, 8})
        grid->addChild(box(width, 8));
    // The widest child sets the cell: 18 + 2 across and 8 + 2 down. With no count set, four
    // children make three columns.
    EXPECT_EQ(positionsIn(*grid), (std::vector<Point>{{0, 0}, {20, 0}, {40, 0}, {0, 10}}));
    grid->setRequestedRows(2);
    // With a row count the tiles fill downwards first, so the second child goes below the first.
    EXPECT_EQ(positionsIn(*grid), (std::vector<Point>{{0, 0}, {0, 10}, {20, 0}, {20, 10}}));
    grid->setLayout(Group::HORIZONTAL_LAYOUT);
    // A plain row uses each child's own width, so the steps are 10, 20 and 10.
    EXPECT_EQ(positionsIn(*grid), (std::vector<Point>{{0, 0}, {10, 0}, {30, 0}, {40, 0}}));
    grid->setLayout(Group::TILE_LAYOUT);
    grid->setStandardWidth(3);
    grid->setRequestedColumns(0);
    // The standard width replaces the measured one, giving steps of 3 + 2. A column count of 0
    // takes over from the earlier row count and keeps all four in one row.
    EXPECT_EQ(positionsIn(*grid), (std::vector<Point>{{0, 0}, {5, 0}, {10, 0}, {15, 0}}));
}

TEST_F(WidgetsTest, ProgressRevealsItsMeterFromEachEdge)
{
    const auto picture = Texture::fromColor(100, 40);
    // Each case shows a quarter, since (1 - -1) / (7 - -1) = 0.25. The last point is the moving
    // edge with the bar's x included: 1000 + 10 + 25 = 1035 from the left, 1000 + 10 + 75 = 1085
    // when inverted.
    const std::tuple<std::string_view, bool, Rect, Point> cases[] = {
        {"scaleX", false, {0, 0, 0.25f, 1}, {1035, 20}},
        {"scaleX", true, {0.75f, 0, 0.25f, 1}, {1085, 20}},
        {"scaleY", false, {0, 0.75f, 1, 0.25f}, {1010, 50}},
        {"scaleY", true, {0, 0, 1, 0.25f}, {1010, 30}},
    };
    for (const auto& [axis, inverted, share, edge] : cases) {
        const auto bar = make<LinearProgress>(picture, picture, Point{10, 20}, false, axis, inverted);
        bar->setX(1000);
        bar->setLimits(-1, 7, 1);
        EXPECT_EQ(bar->meter()->texCoords(), share);
        // The picture is cropped and not squeezed: the drawn area covers the same share of 100 by
        // 40 as the texture does, moved by (10, 20).
        EXPECT_EQ(bar->meter()->bounds(), (Matrix{100, 0, 0, 40, 10, 20}.apply(share)));
        EXPECT_EQ(bar->currentPosition(), edge);
    }
}

TEST_F(WidgetsTest, TweenedProgressTurnsFromTheValueShown)
{
    const Override duration(LinearProgress::TWEEN_DURATION, 1s);
    const auto bar = make<LinearProgress>(Texture::fromColor(9, 9), Texture::fromColor(9, 9), Point{}, true);
    bar->setValue(5);
    loop.advance(0.5s);
    // The 5 is held to 1, and the easing has covered three quarters of the way at half time.
    EXPECT_NEAR(bar->value(), 0.75, 1e-4);
    bar->setValue(0.35);
    loop.advance(0.5s);
    // Starts from the 0.75 on show: 0.75 - 0.75 * (0.75 - 0.35) = 0.45.
    EXPECT_NEAR(bar->value(), 0.45, 1e-4);
    bar->setInitialValue(0);
    loop.advance(1s);
    // Setting the initial value also ends the running tween, which would otherwise move the bar on
    // to 0.35.
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(WidgetsTest, ToolTipFramesItsText)
{
    EXPECT_EQ(make<ToolTip>("no frame")->numChildren(), 0);

    std::string text = "one";
    const NineSlice frame{Texture::fromColor(30, 30), {10, 10, 10, 10}};
    const auto tip = make<ToolTip>([&] { return text; }, Value(), 200, 0, frame);
    const float oneLine = tip->height();
    EXPECT_EQ(tip->width(), 200 + 2 * ToolTip::DEFAULT_PADDING);

    text = "one\ntwo";
    // Lays the tip out again, which also fetches the changed text from the function. A width of 0
    // fits the tip to its text.
    tip->setFixedWidth(0);
    tip->setPadding(0);
    EXPECT_EQ(tip->txtTip->text(), text);
    EXPECT_GT(tip->height(), oneLine - 2 * ToolTip::DEFAULT_PADDING);
    EXPECT_LT(tip->width(), 60);
    EXPECT_EQ(tip->support->bounds(), tip->txtTip->bounds());
}

TEST_F(WidgetsTest, CounterTakesItsTimeByTheUnit)
{
    const auto field = make<TextField>(100, 30);
    TweenedTextField counter(
        field, TweenedTextField::VARIABLE_DELAY, 0s, [](int32_t number) { return "$" + std::to_string(number); },
        note("done"));
    // The fraction is dropped, and 500 units take 1.5s, or 0.003s each; after 1s that gives 333.
    EXPECT_NEAR(counter.setQueuedText(500.9).totalDuration().count(), 1.5, 1e-9);
    loop.advance(1s);
    EXPECT_EQ(field->text(), "$333");

    counter.setText(300);
    loop.advance(2s);
    EXPECT_EQ(field->text(), "$300");
    counter.clear();
    counter.setText(0);
    loop.advance(10ms);
    // After clear, a count to 0 has no distance to cover and leaves the field empty instead of
    // writing "$0".
    EXPECT_EQ(field->text(), "");
    // Three values were set, but completion is reported twice.
    EXPECT_THAT(log, ElementsAre("done", "done"));
}

TEST_F(WidgetsTest, CursorFollowsAHoveringPointerAndEndsWithItsTarget)
{
    auto target = stage->addChild(make<Sprite>());
    target->addChild(box(100, 100));
    const auto layer = stage->addChild(make<Sprite>());
    // Declared after the layer, so the old setting is back before the test lets go of its layer.
    const Override setting(CustomCursor::CURSORS_LAYER, layer);
    const auto cursor = box(5, 5);
    CustomCursor::setCustomCursor(*target, cursor, {1, 2});

    hover({30, 40});
    EXPECT_EQ(cursor->parent(), layer.get());
    EXPECT_EQ(cursor->position(), (Point{31, 42}));
    hover({300, 40});
    EXPECT_EQ(cursor->parent(), nullptr);

    hover({30, 40});
    target->dispose();
    // Disposing of the target in mid-hover must drop every other reference to the cursor, leaving
    // the test's own.
    EXPECT_EQ(cursor.use_count(), 1);
}

} // namespace
} // namespace lunaveil
