/*
 * Paints small scenes into an offscreen window and compares single pixels, so that wrong blending,
 * clipping, filtering or texture handling shows as a wrong colour. Asking for a colour or a
 * capture paints a frame, and the window's counts for that frame tell how well the drawing was
 * batched. The later tests use pictures that are unpacked on demand: Stripes computes its pixels
 * and counts the rows it was asked for, which shows what was fetched, how often and when. Time
 * moves only with the virtual loop, so limits on age can be tested exactly.
 */
#include "platform/display/PackedPicture.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Shapes.h"
#include "platform/display/TextField.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/render/Renderer.h"
#include "support/OffscreenTest.h"

#include <atomic>

namespace lunaveil {
namespace {

using PaintTest = OffscreenTest;

constexpr Color RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF, BLACK = 0;

/// 40 by 20 pixels: red on the left, green on the right.
Bitmap twoHalves()
{
    Bitmap bitmap(40, 20, RED, 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            std::swap(bitmap.at(x, y)[0], bitmap.at(x, y)[1]);
    return bitmap;
}

TEST_F(PaintTest, OpacityTintBlendingAndClippingAreInherited)
{
    show<Quad>({}, 200, 50, BLUE);
    const auto group = show<Sprite>({10, 10});
    group->addChild(make<Image>(Texture::fromColor(100, 80)))->setColor(RED);
    group->setAlpha(0.5f);
    // On the stage the clip covers 10 to 30 across and 10 to 70 down, while the picture itself
    // goes down to 90. So (15, 75) is black because of the clip, and (35, 15) shows the blue
    // behind.
    group->setClipRect(Rect{0, 0, 20, 60});
    EXPECT_THAT(colorAt(15, 15), IsColor(0x800080));
    EXPECT_THAT(colorAt(15, 65), IsColor(0x800000));
    EXPECT_THAT(colorAt(15, 75), IsColor(BLACK));
    EXPECT_THAT(colorAt(35, 15), IsColor(BLUE));
    // The picture is no longer upright, yet the clip's edge has to stay at 70.
    group->getChildAt(0)->setRotation(0.01f);
    EXPECT_THAT(colorAt(15, 65), IsColor(0x800000));
    EXPECT_THAT(colorAt(15, 75), IsColor(BLACK));
    // Adding puts half of red on top of the full blue, where normal blending had halved the blue
    // too.
    group->setBlendMode(BlendMode::add);
    EXPECT_THAT(colorAt(15, 15), IsColor(0x8000FF));
}

TEST_F(PaintTest, ATrimmedRegionKeepsItsPlaceUnderTextureCoordinates)
{
    // The region takes the pixels 10 to 30, half red and half green, and sits 20 pixels into a
    // full width of 40. At scale 0.5 that makes 80 units: 40 empty ones, then 20 red and 20 green.
    const TextureAtlas atlas(Texture::fromBitmap(twoHalves()),
                             {.scale = 0.5f, .regions = {{"bar", {10, 0, 20, 20}, {40, 20}, {20, 0}}}});
    const auto image = show<Image>({}, atlas.getTexture("bar"));
    EXPECT_THAT(image->bounds(), IsRect(0, 0, 80, 40));

    const std::pair<Rect, std::array<Color, 4>> cases[]{{{0, 0, 1, 1}, {BLACK, BLACK, RED, GREEN}},
                                                        {{0.5f, 0, 0.5f, 1}, {RED, RED, GREEN, GREEN}},
                                                        {{1, 0, -1, 1}, {GREEN, RED, BLACK, BLACK}}};
    // Cuts both ends of the image without reaching a sample, so the colours must stay in place
    // although less of the image is drawn.
    stage.setClipRect(Rect{5, 0, 70, 40});
    for (const auto& [coords, quarters] : cases) {
        // The second case stretches the right half over the whole image, and the third has a
        // negative width and mirrors it. The empty part must move along with the rest.
        image->setTexCoords(coords);
        for (int i = 0; i < 4; ++i)
            EXPECT_THAT(colorAt(10 + 20 * i, 20), IsColor(quarters[i])) << coords.x << ", quarter " << i;
    }
}

TEST_F(PaintTest, TextsAndSpritesShareDrawCallsUnlessTheyOverlap)
{
    const auto plate = Texture::fromColor(18, 18, GREEN);
    for (float x = 0; x < 200; x += 25) {
        show<Image>({x, 0}, plate);
        show<TextField>({x, 0}, 18, 18, "W", "", 14, RED)->setFilter(make<GlowFilter>(Glow{.blur = 2}));
    }
    window.paint();
    // Pictures and texts were added in turn, eight of each. As no plate touches another's text,
    // all the plates can go first in one call and all the texts in a second.
    EXPECT_EQ(window.stats().drawCalls, 2);

    // This plate covers the first text, so it can't join the other plates, which are drawn before
    // the texts. It takes a third call, and the green row proves that it ends up on top.
    show<Image>({}, plate);
    const Bitmap picture = window.capture();
    EXPECT_EQ(window.stats().drawCalls, 3);
    for (int x = 0; x < 18; ++x)
        EXPECT_THAT(picture.colorAt(x, 9), IsColor(GREEN));

    show<Quad>({}, 200, 100, BLUE);
    EXPECT_THAT(colorAt(9, 9), IsColor(BLUE));
    // The opaque quad hides everything below it, so nothing else needs to be drawn.
    EXPECT_EQ(window.stats().quads, 1);
}

TEST_F(PaintTest, ColourFiltersNestAndReachPicturesAndQuadsAlike)
{
    const auto group = show<Sprite>({});
    group->addChild(make<Image>(Texture::fromColor(10, 10, RED)));
    group->addChild(make<Quad>(10, 10, RED))->setX(10);
    const auto expectBoth = [&](Color color) {
        EXPECT_THAT(colorAt(5, 5), IsColor(color));
        EXPECT_THAT(colorAt(15, 5), IsColor(color));
    };

    const auto inner = make<ColorMatrixFilter>();
    const auto outer = make<ColorMatrixFilter>();
    group->setFilter(inner);
    stage.setFilter(outer);
    inner->adjustSaturation(-1);
    // Without saturation red becomes its brightness, 0.299 * 255 = 76 or 0x4C. The outer filter
    // then adds 0.2 * 255 = 51, which gives 127 or 0x7F. The empty place beside the two objects
    // isn't brightened.
    expectBoth(0x4C4C4C);
    outer->adjustBrightness(0.2f);
    expectBoth(0x7F7F7F);
    EXPECT_THAT(colorAt(25, 5), IsColor(BLACK));

    // Both matrices start afresh, so the hue is turned from plain red and not from the grey.
    outer->reset();
    inner->reset();
    inner->adjustHue(2.f / 3);
    expectBoth(0x00B600);
}

TEST_F(PaintTest, SilhouetteFiltersFollowTheirObject)
{
    const auto quad = show<Quad>({20, 20}, 40, 40, GREEN);
    // The filters build on each other in this order. The glow surrounds the bevelled quad, and the
    // shadow falls from the quad and its glow together. The quad's right edge at 60, moved by 20,
    // would end the shadow at 80, so blue at 81 comes from the glow.
    quad->setFilters({make<BevelFilter>(Bevel{.distance = 6, .highlightColor = WHITE, .blur = 0}),
                      make<GlowFilter>(Glow{.color = RED, .blur = 6, .strength = 20}),
                      make<DropShadowFilter>(DropShadow{.distance = 20, .angle = 0, .color = BLUE, .blur = 0})});
    const std::pair<int, Color> row[]{{12, BLACK}, {18, RED}, {21, WHITE}, {40, GREEN},
                                      {58, BLACK}, {61, RED}, {81, BLUE}};
    for (const auto& [x, color] : row)
        EXPECT_THAT(colorAt(x, 40), IsColor(color)) << x;

    // The right edge moves to 120, and the glow must be drawn anew around it without the filters
    // being set again.
    quad->setNaturalSize({100, 40});
    EXPECT_THAT(colorAt(121, 40), IsColor(RED));
}

TEST_F(PaintTest, WhatIsEndlessOrFarOutCastsNoSilhouette)
{
    // A silhouette needs a picture of finite size, which neither an endless quad nor bounds that
    // stretch to 10^12 can have. The frame must still be painted, with the last quad in it and no
    // red around.
    const auto endless = show<Quad>({}, INFINITY, 10);
    const auto farOut = show<Sprite>({});
    farOut->addChild(make<Quad>(10, 10))->setX(1e12f);
    for (const Ref<DisplayObject>& object : {Ref<DisplayObject>(endless), Ref<DisplayObject>(farOut)})
        object->setFilter(make<GlowFilter>(Glow{.color = RED, .strength = 20}));
    show<Quad>({100, 50}, 10, 10, GREEN);
    EXPECT_THAT(colorAt(105, 55), IsColor(GREEN));
    EXPECT_THAT(colorAt(105, 45), IsColor(BLACK));
}

TEST_F(PaintTest, TurnedQuadsHaveSoftEdgesWhenAntialiased)
{
    show<Quad>({50, 10}, 60, 60)->setRotation(0.3f);
    const auto greys = [&] {
        // Counts single channels rather than pixels, and those well between black and white. A
        // grey pixel adds three, so the limit below stands for 100 pixels along the edges.
        return std::ranges::count_if(window.capture().pixels, [](int v) { return v > 30 && v < 225; });
    };
    EXPECT_EQ(greys(), 0);
    window.setAntiAliasing(2);
    EXPECT_GT(greys(), 3 * 100);
}

TEST_F(PaintTest, EverythingSurvivesALostContext)
{
    int reloads = 0;
    show<Quad>({}, 200, 100, BLUE);
    show<Image>({0, 60}, Texture::fromBitmap(twoHalves()));
    // The bitmap given here serves for the first upload, so the function counts nothing until the
    // context is lost.
    show<Image>({50, 60}, Texture::fromBitmap(twoHalves(), "", [&] { return ++reloads, twoHalves(); }));
    show<TextField>({100, 60}, 100, 30, "Text", "", 20, WHITE);

    const auto canvas = make<RenderTexture>(100, 50);
    const auto hole = shapes::ellipse(40, 20);
    // Erasing makes holes in the canvas through which the blue quad shows. The second one is drawn
    // after the canvas has been on screen, and must be added to what it holds.
    hole->setBlendMode(BlendMode::erase);
    canvas->draw(*make<Quad>(100, 50, RED));
    canvas->draw(*hole);
    show<Image>({}, canvas);
    EXPECT_THAT(colorAt(70, 10), IsColor(RED));
    hole->setX(50);
    canvas->draw(*hole);
    // The canvas must be able to restore its contents without the objects once drawn into it: the
    // red quad is gone too, as it was a temporary.
    hole->dispose();

    const Bitmap before = window.capture();
    for (const auto& [x, y, color] : {std::tuple{20, 10, BLUE}, {70, 10, BLUE}, {1, 1, RED}, {20, 40, RED}})
        EXPECT_THAT(before.colorAt(x, y), IsColor(color)) << x << ", " << y;
    window.loseContext();
    EXPECT_TRUE(window.capture().pixels == before.pixels);
    EXPECT_EQ(reloads, 1);
}

TEST_F(PaintTest, ATextureLivesAsLongAsSomethingShowsIt)
{
    const size_t before = Texture::liveCount();
    // The whole texture is a temporary, so the part alone has to keep it alive. Disposing the
    // image must free both, even though the test still holds the image.
    const auto image = show<Image>({}, Texture::fromBitmap(twoHalves())->subTexture({20, 0, 20, 20}));
    EXPECT_THAT(colorAt(5, 5), IsColor(GREEN));
    image->dispose();
    EXPECT_EQ(Texture::liveCount(), before);
}

/// Its rows are red, green and blue in turn. It counts those that are unpacked.
struct Stripes : PackedPicture {
    Stripes(int width, int height) { _width = width, _height = height; }

    // Shifting red right by 0, 8 or 16 bits gives red, green or blue.
    static Color colorOfRow(int row) { return RED >> 8 * (row % 3); }

    Bitmap unpack(const PixelRect& part) const override
    {
        rows += part.height;
        Bitmap bitmap(part.width, part.height);
        // The strip is 40 pixels wide, so in a wider part only the first 40 columns get a colour.
        // Samples must therefore lie near a part's left edge.
        for (int row = 0; row < part.height; ++row)
            pasteBitmap(bitmap, Bitmap(40, 1, colorOfRow(part.y + row), 1), 0, row);
        return bitmap;
    }

    // Mutable because unpack() is const, and atomic so that the count holds even when several
    // threads unpack.
    mutable std::atomic<int> rows = 0;
};

TEST_F(PaintTest, OnlyWhatShowsOfAPackedAtlasIsUnpacked)
{
    const auto stripes = make<Stripes>(2000, 4000);
    const TextureAtlas atlas(packedTexture(stripes), {.regions = {{"small", {4, 4, 10, 10}},
                                                                  {"tiny", {20, 5, 10, 10}},
                                                                  {"large", {4, 21, 300, 300}},
                                                                  {"ground", {4, 400, 1990, 3000}}}});
    show<Image>({0, 0}, atlas.getTexture("small"));
    show<Image>({10, 0}, atlas.getTexture("tiny"));
    EXPECT_THAT(colorAt(5, 0), IsColor(Stripes::colorOfRow(4)));
    EXPECT_THAT(colorAt(15, 0), IsColor(Stripes::colorOfRow(5)));
    // Fetched apart, the two regions would cost at least 10 rows each. Fewer than 20 means that
    // they share one piece.
    EXPECT_LT(stripes->rows, 20);

    // The ground shows the seam between two of its bands, with every pixel halfway between two rows.
    show<Image>({30, 0}, atlas.getTexture("large"));
    // The half unit puts the centre of pixel y on the border between the rows 1400 + y and 1401 +
    // y: 400 for the region, 1000.5 for the shift and 0.5 for the centre. Red and green then mix
    // to 0x808000, which is what the mask makes of them.
    show<Image>({100, -1000.5f}, atlas.getTexture("ground"));
    const Bitmap shown = window.capture();
    EXPECT_THAT(shown.colorAt(35, 0), IsColor(Stripes::colorOfRow(21)));
    for (int y = 0; y < shown.height; ++y)
        ASSERT_THAT(shown.colorAt(105, y),
                    IsColor((Stripes::colorOfRow(1400 + y) | Stripes::colorOfRow(1401 + y)) & 0x808080))
            << y;
    EXPECT_LT(stripes->rows, 1000);
}

TEST_F(PaintTest, ABackdropsWingsAreUnpackedOnlyWhenTheyShowAndJoinWithoutASeam)
{
    /// Its columns are red, green and blue in turn.
    struct Columns : Stripes {
        using Stripes::Stripes;

        Bitmap unpack(const PixelRect& part) const override
        {
            rows += part.height;
            Bitmap bitmap(part.width, part.height);
            for (int x = 0; x < part.width; ++x)
                pasteBitmap(bitmap, Bitmap(1, 1, colorOfRow(part.x + x), 1), x, 0);
            return bitmap;
        }
    };
    const auto file = make<Columns>(1792, 768);
    const auto image = show<Image>({-800, 0}, packedTexture(file));
    window.capture();
    // Just one piece of full height has been unpacked for the columns in view. Each of the two
    // wings below adds another 768 rows, and none is fetched twice.
    EXPECT_EQ(file->rows, 768);

    // Every pixel lies halfway between two columns.
    for (const int left : {150, 1550}) {
        image->setX(-left - 0.5f);
        const Bitmap shown = window.capture();
        for (int x = 0; x < 100; ++x)
            ASSERT_THAT(shown.colorAt(x, 0),
                        IsColor((Stripes::colorOfRow(left + x) | Stripes::colorOfRow(left + x + 1)) & 0x808080))
                << left + x;
    }
    EXPECT_EQ(file->rows, 3 * 768);
}

TEST_F(PaintTest, WhatHasNotShownForLongestMakesRoomAndComesBack)
{
    constexpr int SIDE = 2000;
    std::vector<Ref<Stripes>> files;
    std::vector<Ref<Texture>> textures;
    const auto image = show<Image>({}, Texture::fromColor(1, 1));
    const auto showAWhile = [&](const Ref<Texture>& texture) {
        image->setTexture(texture);
        image->readjustSize();
        EXPECT_THAT(colorAt(5, 1), IsColor(GREEN));
        loop.advance(1s);
    };
    // Runs until the total first exceeds the budget, so the last picture has to push one out. The
    // one not shown for the longest time is the first.
    while (textures.size() * SIDE * SIDE * 4 <= Renderer::UNPACKED_BUDGET)
        showAWhile(textures.emplace_back(packedTexture(files.emplace_back(make<Stripes>(SIDE, SIDE)))));

    // This one must come before textures[0]: fetching that again needs room and could push out
    // another picture.
    showAWhile(textures[1]);
    showAWhile(textures[0]);
    EXPECT_EQ(files[1]->rows, SIDE);
    EXPECT_EQ(files[0]->rows, 2 * SIDE);
}

TEST_F(PaintTest, APictureThatNoFrameShowsForAWhileLeavesTheCardAndComesBack)
{
    constexpr int SIDE = 50;
    constexpr size_t PIECE = SIDE * SIDE * 4;
    const auto gone = make<Stripes>(SIDE, SIDE), kept = make<Stripes>(SIDE, SIDE);
    const Ref<Texture> goneTexture = packedTexture(gone);
    const auto image = show<Image>({}, goneTexture);
    EXPECT_THAT(colorAt(5, 1), IsColor(GREEN));
    loop.advance(1s);
    image->setTexture(packedTexture(kept));
    EXPECT_THAT(colorAt(5, 1), IsColor(GREEN));

    // Counted from the first capture, this is one second short of the limit, so both pieces are
    // still held. Two seconds later the first is one second past it and goes.
    loop.advance(Renderer::UNSEEN_LIMIT - 2s);
    EXPECT_EQ(window.unpackedBytes(), 2 * PIECE);
    loop.advance(2s);
    EXPECT_EQ(window.unpackedBytes(), PIECE);
    // No frame has been painted since, but the one on the screen still shows it.
    loop.advance(3 * Renderer::UNSEEN_LIMIT);
    EXPECT_EQ(window.unpackedBytes(), PIECE);

    image->setTexture(goneTexture);
    EXPECT_THAT(colorAt(5, 1), IsColor(GREEN));
    // The picture that left had to be unpacked a second time, while the one on the screen never
    // did.
    EXPECT_EQ(gone->rows, 2 * SIDE);
    EXPECT_EQ(kept->rows, SIDE);
}

TEST_F(PaintTest, ATextureBeyondWhatTheDriverTakesIsReported)
{
    show<Quad>({}, 200, 100, BLUE);
    // The texture is 65536 pixels wide. Scaled to a height of 50 it would cover (5, 5) in red if
    // it were drawn, so the blue there shows that it is left out.
    show<Image>({}, Texture::fromColor(1 << 16, 1, RED))->setScaleY(50);
    EXPECT_THAT(colorAt(5, 5), IsColor(BLUE));
    EXPECT_THAT(problems::all(), testing::ElementsAre(testing::HasSubstr("larger than the graphics driver takes")));
}

TEST_F(PaintTest, PicturesUnderACoverArriveBetweenFramesAndAreNotUnpackedAgainWhenTheyShow)
{
    const auto stripes = make<Stripes>(200, 150);
    show<Image>({}, packedTexture(stripes));
    const auto cover = show<Quad>({}, 200, 100, BLACK);
    // Makes the loop paint frames as it advances, which the fetching between frames needs. The
    // capture then shows that a covered picture isn't unpacked just to paint a frame.
    window.setPaintsEachFrame(true);
    window.capture();
    EXPECT_EQ(stripes->rows, 0);

    bool ready = false;
    window.prepare([&] { ready = true; });
    EXPECT_FALSE(ready);
    loop.advance(100ms);
    EXPECT_TRUE(ready);
    // The whole picture has come, including the 50 rows below the stage, so removing the cover
    // fetches nothing more.
    EXPECT_EQ(stripes->rows, 150);

    cover->removeFromParent();
    const Bitmap shown = window.capture();
    for (const int y : {0, 63, 64, 99})
        EXPECT_THAT(shown.colorAt(5, y), IsColor(Stripes::colorOfRow(y))) << y;
    EXPECT_EQ(stripes->rows, 150);

    // With nothing left to fetch, the end of the next frame is ready.
    ready = false;
    window.prepare([&] { ready = true; });
    loop.advance(100ms);
    EXPECT_TRUE(ready);
}

TEST_F(PaintTest, PreparingEndsAlsoWhenWhatWasOnItsWayShowsOrGoesAtOnce)
{
    window.setPaintsEachFrame(true);
    for (const bool shows : {true, false}) {
        SCOPED_TRACE(shows ? "shows" : "goes");
        const auto stripes = make<Stripes>(200, 100);
        const auto image = show<Image>({}, packedTexture(stripes));
        const auto cover = show<Quad>({}, 200, 100, BLACK);
        window.capture();

        // Right after the frame that sets the fetch going.
        Scope meddling;
        window.clock().afterFrame(meddling, [&](Seconds) {
            // Ends the listener during its first call, so that it meddles after one frame only. It
            // matters too because colorAt() below paints another frame from inside this call.
            meddling.clear();
            if (!shows)
                return image->dispose();
            cover->removeFromParent();
            EXPECT_THAT(colorAt(5, 1), IsColor(Stripes::colorOfRow(1)));
        });
        bool ready = false;
        window.prepare([&] { ready = true; });
        loop.advance(100ms);
        EXPECT_TRUE(ready);
        if (shows) {
            EXPECT_THAT(colorAt(5, 2), IsColor(Stripes::colorOfRow(2)));
        }
        // In the second round the listener has already disposed the image, so this is a repeated
        // call.
        image->dispose();
        cover->dispose();
    }
    EXPECT_THAT(problems::all(), testing::IsEmpty());
}

TEST_F(PaintTest, ANarrowWindowGetsBarsAndStillAimsTrue)
{
    window.on(scope, Event::RESIZE, [&] {
        stage.setStageSize({100.f * window.size().width / window.size().height, 100});
    });
    show<Quad>({-50, -50}, 500, 500, GREEN);
    window.paint();
    window.resize({400, 500});
    // The window asks for 400 by 500, but the size the game sees is 400 by 300, with the rest
    // split into bars of 100 above and below. The resize listener makes the stage 100 units high.
    EXPECT_EQ(window.size(), (PixelSize{400, 300}));
    EXPECT_THAT(window.viewport(), IsRect(0, 100, 400, 300));
    // 130 is 30 pixels below the upper bar, and 300 pixels show 100 units, which gives 10.
    EXPECT_NEAR(window.toStage({30, 130}).y, 10, 0.01);
    // The quad reaches far beyond the stage on all sides but must not spill into the bar.
    EXPECT_THAT(colorAt(399, 99), IsColor(BLACK));
    EXPECT_THAT(colorAt(399, 100), IsColor(GREEN));
}

} // namespace
} // namespace lunaveil
