/*
 * Drags, throws and zooms a 2000 by 4000 map behind a 1000 by 768 window, and checks where the map
 * ends up. Positions are negative as the map moves up and left, and each test starts at (-500,
 * -500).
 */
#include "core/ui/TouchSheet.h"

#include "core/support/ViewTest.h"

namespace lunaveil {
namespace {

class TouchSheetTest : public ViewTest {
protected:
    TouchSheetTest()
    {
        // Scrolls before listening, so the starting move isn't logged.
        sheet->scroll({-500, -500});
        noteEvents(*sheet, {Event::CHANGE});
    }

    Ref<Quad> map = box(2000, 4000);
    Ref<TouchSheet> sheet = stage->addChild(make<TouchSheet>(map, Rect{0, 0, 1000, 768}));
};

TEST_F(TouchSheetTest, DragStartsPastTheThresholdAndAFastOneThrows)
{
    press({100, 100});
    move({100, 120});
    EXPECT_EQ(map->y(), -500);
    move({100, 125});
    // Once the threshold is passed the whole distance since the press counts: -500 + 25, not just
    // the last 5.
    EXPECT_EQ(map->y(), -475);
    lift({100, 125});
    EXPECT_EQ(takeLog().size(), 2u);

    press({100, 100});
    move({100, 130});
    move({100, 136});
    lift({100, 136});
    EXPECT_EQ(map->y(), -439);
    log.clear();
    loop.advance(TouchSheet::THROW_INERTIA_DELAY);
    // The glide adds 60, ten times the last step of 6, and reports a single change.
    EXPECT_EQ(map->y(), -379);
    EXPECT_THAT(log, ElementsAre("change"));
}

TEST_F(TouchSheetTest, FingerDragsBesideARestingMouse)
{
    sheet->setLockZoom(true);
    // A hovering mouse is a touch too, but must not count as a second finger.
    stage->touch(Touch::MOUSE, TouchPhase::hover, {300, 300});
    press({100, 100}, 1);
    move({100, 130}, 1);
    EXPECT_EQ(map->y(), -470);
}

TEST_F(TouchSheetTest, FingerCatchesAGlide)
{
    press({100, 100});
    move({100, 60});
    lift({100, 60});
    loop.advance(0.1s);
    press({100, 100});
    const float caught = map->y();
    loop.advance(1s);
    EXPECT_EQ(map->y(), caught);
}

TEST_F(TouchSheetTest, EdgesGiveTwiceAsMuchDuringADrag)
{
    sheet->setScrollerTolerance(30);
    press({100, 100});
    move({900, 100});
    // The finger asks for 300, but the drag stops at 2 * 30; after the lift the map settles back
    // to 30.
    EXPECT_EQ(map->x(), 60);
    lift({900, 100});
    loop.advance(1s);
    EXPECT_EQ(map->x(), 30);

    sheet->setScrollerTolerance(0);
    sheet->setContents(map = box(400, 300));
    sheet->scroll({});
    // Contents smaller than the window rest against its far edges: 1000 - 400 and 768 - 300.
    EXPECT_EQ(map->position(), (Point{600, 468}));
}

TEST_F(TouchSheetTest, ZoomStaysBetweenCoverAndFullSizeUnlessLocked)
{
    press({400, 300}, 1);
    press({600, 300}, 2);
    move({500, 300}, 2);
    // The fingers close from 200 apart to 100, yet the scale drops only to 0.95.
    EXPECT_NEAR(map->scaleX(), 0.95, 1e-5);
    sheet->setLockZoom(true);
    move({450, 300}, 2);
    stage->wheel({200, 200}, -10);
    EXPECT_NEAR(map->scaleY(), 0.95, 1e-5);

    sheet->setLockZoom(false);
    const Point under = map->globalToLocal({200, 200});
    stage->wheel({200, 200}, 50);
    EXPECT_EQ(map->scaleX(), 1);
    EXPECT_NEAR((map->localToGlobal(under) - Point{200, 200}).length(), 0, 1);
    stage->wheel({200, 200}, -90);
    // The smallest scale still covers the window: the larger of 1000 / 2000 and 768 / 4000.
    EXPECT_EQ(map->scaleX(), 0.5f);
    EXPECT_NEAR(map->bounds().x, 0, 0.5);
}

TEST_F(TouchSheetTest, AutoZoomCentresAPointUnlessDisabled)
{
    sheet->setLockZoom(true);
    sheet->autoZoom({0, 2000});
    // The zoom lock doesn't stop autoZoom. At half size the point lies at 1000, so y = 384 - 1000
    // = -616.
    EXPECT_EQ(map->bounds(), (Rect{0, -616, 1000, 2000}));
    // At this scale the map is as wide as the window, so there is no horizontal range to give a
    // position in. Vertically it is 616 / (2000 - 768) = 0.5.
    EXPECT_TRUE(std::isnan(sheet->scrollPos().x));
    EXPECT_EQ(sheet->scrollPos().y, 0.5f);

    sheet->setEnabled(false);
    sheet->autoZoom({0, 2000});
    press({100, 700});
    move({100, 100});
    EXPECT_EQ(map->y(), 0);
}

} // namespace
} // namespace lunaveil
