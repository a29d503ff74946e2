/*
 * Stretches a framed picture with the nine-slice and three-slice images and samples colours on
 * both sides of each border, to see which parts keep their size.
 */
#include "platform/controls/SliceImage.h"
#include "support/OffscreenTest.h"

namespace lunaveil {
namespace {

using SliceImageTest = OffscreenTest;

constexpr Color RIM = 0xFFFFFF, MIDDLE = 0xFF0000;

/// 30 by 30 units with a rim of 10.
Ref<Texture> framed()
{
    // At scale 2 the 60 pixels make 30 units, and the pixels 20 to 39 are the units 10 to 20.
    // Taking green and blue from white leaves the middle red.
    Bitmap bitmap(60, 60, RIM, 1);
    bitmap.scale = 2;
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            bitmap.at(x, y)[1] = bitmap.at(x, y)[2] = 0;
    return Texture::fromBitmap(std::move(bitmap));
}

TEST_F(SliceImageTest, RimsKeepTheirSizeUntilTheyNoLongerFit)
{
    const auto image = show<NineSliceImage>({}, framed(), Rect{10, 10, 10, 10});
    // The middle now spans 10 to 110 across and 10 to 70 down. Plain stretching would still show
    // the rim at (14, 14), since 14 / 120 * 30 is only 3.5.
    image->setSize(120, 80);
    EXPECT_THAT(image->bounds(), IsRect(0, 0, 120, 80));
    for (const auto& [x, y, color] :
         {std::tuple{9, 40, RIM}, {14, 14, MIDDLE}, {105, 66, MIDDLE}, {110, 40, RIM}, {60, 70, RIM}})
        EXPECT_THAT(colorAt(x, y), IsColor(color)) << x << ", " << y;

    // Two rims of 10 don't fit into 8, so they shrink and leave no middle between them.
    image->setWidth(8);
    EXPECT_THAT(colorAt(4, 40), IsColor(RIM));
    EXPECT_THAT(colorAt(8, 40), IsColor(0));
}

TEST_F(SliceImageTest, ThreeSlicesKeepOnlyTheirEnds)
{
    show<ThreeSliceImage>({}, framed(), 10, 10, ThreeSliceImage::Direction::vertical)->setSize(90, 90);
    // Down the image the ends stay 10 high. Across it everything is stretched threefold, so the
    // left rim reaches to 30, between the samples at 25 and 35.
    for (const auto& [x, y, color] : {std::tuple{45, 9, RIM}, {45, 14, MIDDLE}, {25, 45, RIM}, {35, 45, MIDDLE}})
        EXPECT_THAT(colorAt(x, y), IsColor(color)) << x << ", " << y;
}

} // namespace
} // namespace lunaveil
