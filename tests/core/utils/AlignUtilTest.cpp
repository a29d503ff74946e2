/*
 * Checks layout arithmetic on plain boxes: aligning to a frame or to one another, fitting, placing
 * beside a rectangle, keeping on the stage, flipping and curved flight paths. Cases pass literal
 * rectangles and compare exact positions, so a change in rounding or in the order of the steps
 * shows up as a difference of a pixel.
 */
#include "core/support/ViewTest.h"

namespace lunaveil {
namespace {

using AlignUtilTest = ViewTest;
using A = AlignUtil;

TEST_F(AlignUtilTest, RulesPlaceTheBoundsWhateverThePivot)
{
    // The offset and the pivot are added to the aligned edge: left gives 100 + 1 + 10 = 111, and y
    // stays 7. Centring gives 100 + 40.5 + 1 + 10 = 151.5, rounded to 152. A name with its parts
    // in the other order matches no rule and moves nothing.
    const std::pair<std::string_view, Point> cases[] = {
        {A::ALIGN_LEFT, {111, 7}},        {A::ALIGN_CENTER, {152, 7}},        {A::ALIGN_BOTTOM, {7, 247}},
        {A::ALIGN_RIGHT_TOP, {192, 207}}, {A::ALIGN_LEFT_MIDDLE, {111, 227}}, {A::ALIGN_NONE, {7, 7}},
        {"alignTop-alignLeft", {7, 7}},
    };
    for (const auto& [name, expected] : cases) {
        const auto target = box(20, 10, {7, 7});
        target->setPivot(10, 5);
        A::align(Rect{100, 200, 101, 50}, target, name, {1, 2});
        EXPECT_EQ(target->position(), expected) << name;
    }

    const auto target = box(2, 2, {7, 7});
    // An empty reference leaves the target alone, so y is still 7 at the end. The next call
    // centres 2 in 1, and -0.5 becomes 0, not -1.
    A::centerMiddle(Ref<Quad>(), target);
    A::center(Rect{0, 0, 1, 1}, target);
    EXPECT_EQ(target->position(), (Point{0, 7})) << "a half rounds upward";
}

TEST_F(AlignUtilTest, MultiAlignPicksItsReference)
{
    // Each Point holds the x of the first and of the second box. Centring uses the mean of the two
    // centres, (20 + 70) / 2 = 45, not the middle of their joint bounds, which is 50. A combined
    // name moves neither box.
    const std::pair<std::string_view, Point> xsOfBoth[] = {{A::ALIGN_LEFT, {10, 10}},
                                                           {A::ALIGN_RIGHT, {70, 50}},
                                                           {A::ALIGN_CENTER, {35, 25}},
                                                           {A::ALIGN_LEFT_TOP, {10, 50}}};
    for (const auto& [name, expected] : xsOfBoth) {
        const Ref<DisplayObject> both[] = {box(20, 10, {10, 0}), box(40, 10, {50, 30})};
        A::multiAlign(both, name);
        EXPECT_EQ((Point{both[0]->x(), both[1]->x()}), expected) << name;
    }
}

TEST_F(AlignUtilTest, FitShrinksGrowsOrCovers)
{
    const Rect frame{0, 0, 200, 100};
    const auto target = box(50, 50);
    // Covering takes the larger of the scales 4 and 2, fitting the smaller. The calls share one
    // target, so they also show that a scale left by an earlier call doesn't count.
    A::fit(frame, target, false, 1, true);
    EXPECT_EQ(target->bounds(), (Rect{0, -50, 200, 200}));
    A::fit(frame, target, false);
    EXPECT_EQ(target->bounds(), (Rect{50, 0, 100, 100}));
    A::fit(frame, target);
    EXPECT_EQ(target->bounds(), (Rect{75, 25, 50, 50}));
    // The share applies before the cap at natural size: 2 * 0.25 = 0.5, hence 25 pixels and not
    // 12.5.
    A::fit(frame, target, true, 0.25f, false, {1, 0});
    EXPECT_EQ(target->bounds(), (Rect{89, 38, 25, 25}));

    Rect region{5, 5, 20, 20};
    // The region is rewritten in place. It grows from 20 to 100, and the target takes that scale
    // of 5 in place of its former 0.5.
    A::fitRect(frame, target, region);
    EXPECT_EQ(region, (Rect{50, 0, 100, 100}));
    EXPECT_EQ(target->bounds(), (Rect{50, 0, 250, 250}));

    const auto empty = make<Sprite>();
    A::fit(frame, empty, false);
    EXPECT_EQ(empty->position(), frame.center());
}

TEST_F(AlignUtilTest, PlaceAroundTakesTheFirstSideThatFits)
{
    // Sides are tried in the order left, right, top, bottom, then the middle. In the second case
    // left would start at 50 - 100 - 5 = -55, so right is taken, and its y of -23 is pushed in to
    // 10.
    const std::tuple<Rect, std::string_view, Point> cases[] = {
        {{500, 300, 50, 50}, A::ALIGN_LEFT, {395, 277}},          {{50, 0, 50, 50}, A::ALIGN_RIGHT, {105, 10}},
        {{50, 300, 900, 50}, A::ALIGN_TOP, {455, 198}},           {{50, 50, 900, 50}, A::ALIGN_BOTTOM, {455, 102}},
        {{50, 50, 900, 700}, A::ALIGN_CENTER_MIDDLE, {455, 352}},
    };
    for (const auto& [around, side, position] : cases) {
        const auto target = box(100, 100);
        EXPECT_EQ(A::placeAround(around, target, {5, 2}), side);
        EXPECT_EQ(target->position(), position) << side;
    }
}

TEST_F(AlignUtilTest, KeepOnScreenPadsOnlyCrossedEdges)
{
    // The result is the shift needed. The top edge at 5 isn't crossed, so it gets no padding
    // though it is nearer than 10.
    EXPECT_EQ(A::keepOnScreen(box(50, 50, {-20, 5}), {10, 10}), (Point{30, 0}));
    // When a box is too wide for both edges, the right one wins: -20 - 90 + 1100 = 990.
    EXPECT_EQ(A::keepOnScreen(box(1100, 50, {-20, 740}), {10, 10}), (Point{-90, -32}));

    const auto holder = stage->addChild(make<Sprite>());
    holder->setX(990);
    EXPECT_EQ(A::keepOnScreen(holder->addChild(box(50, 50))), (Point{-40, 0}));
}

TEST_F(AlignUtilTest, PivotAndFlipKeepTheAreaCovered)
{
    const auto target = box(40, 20, {100, 100});
    // Mirroring about x = 100 alone would cover 60 to 100, so the flip must also make up for the
    // width.
    A::flip(target, A::FLIP_HORIZONTAL);
    EXPECT_EQ(target->bounds(), (Rect{100, 100, 40, 20}));
    EXPECT_EQ(target->scaleX(), -1);

    const auto other = box(40, 20, {100, 100});
    A::pivotCenter(other);
    // A second call must not shift the position by half the size again.
    A::pivotCenter(other);
    EXPECT_EQ(other->position(), (Point{120, 110}));
}

TEST_F(AlignUtilTest, FlightBulgesByAShareOfItsLength)
{
    EXPECT_NEAR((A::getFlightPath({100, 0}, {0, 0}, true)[0] - Point{50, -30}).length(), 0, 1e-4);
    EXPECT_NEAR((A::getFlightPath({0, 0}, {0, 100}, true)[0] - Point{30, 50}).length(), 0, 1e-4);

    // Without the flag the direction is drawn at random from a fixed few, which the count of
    // distinct x parts shows.
    std::set<float> directions;
    for (int i = 0; i < 200; ++i) {
        const Point bulge = A::getFlightPath({0, 0}, {100, 0})[0] - Point{50, 0};
        EXPECT_NEAR(bulge.length(), 30, 1e-3);
        directions.insert(bulge.x);
    }
    EXPECT_EQ(directions.size(), 7u);
}

} // namespace
} // namespace lunaveil
