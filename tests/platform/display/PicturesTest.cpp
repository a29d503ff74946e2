/*
 * Sends bitmaps through the encoders and back through pictures::decode, then feeds it shortened,
 * oversized and contradictory files that must end in DecodeError. The tests of packed pictures
 * hold a partial unpack against a crop of the full decode, and check when a texture from a file
 * stays packed. The atlas tests pass a description through XML and look its regions up on an 8 by
 * 8 texture. Files are written to temporary folders.
 */
#include "platform/display/Pictures.h"
#include "platform/display/PackedPicture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/render/Surface.h"
#include "support/OffscreenTest.h"
#include "support/TempFolder.h"

namespace lunaveil {
namespace {

TEST(PicturesTest, EachFormatGivesBackWhatWentInAndRefusesEveryTruncation)
{
    Bitmap glass(9, 5, 0x40C080, 0.6f);
    glass.scale = 2;
    const Bytes atf = pictures::encodeAtf(glass);
    const Bytes png = pictures::encodePng(glass);
    // JPEG has no alpha and is lossy, so it gets an opaque bitmap and is checked by colour instead
    // of byte for byte.
    const Bytes jpeg = pictures::encodeJpeg(Bitmap(9, 5, 0x40C080, 1));

    EXPECT_EQ(pictures::decode(atf).pixels, glass.pixels);
    EXPECT_EQ(pictures::decode(atf).scale, 2);
    EXPECT_EQ(pictures::decode(png).pixels, glass.pixels);
    EXPECT_THAT(pictures::decode(jpeg).colorAt(8, 4), IsColor(0x40C080));
    EXPECT_TRUE(pictures::decode(jpeg).isOpaque());

    constexpr size_t PNG_TRAILER = 24;
    // Lengths run from 0 to one less than the size, so the empty file is tried and the full one is
    // not. The PNG is cut 24 bytes early, so nothing is claimed here about a PNG that lost just
    // part of its tail.
    for (const ByteView file : {ByteView(atf), ByteView(jpeg), ByteView(png).substr(0, png.size() - PNG_TRAILER)})
        for (size_t length = 0; length < file.size(); ++length)
            EXPECT_THROW(pictures::decode(file.substr(0, length)), DecodeError) << file.substr(1, 3) << length;
}

TEST(PicturesTest, RefusesSizesThatAreTooLargeOrUntrue)
{
    const Bitmap wide(pictures::MAX_SIDE + 1, 1, 0, 1);
    for (const Bytes& file : {pictures::encodeAtf(wide), pictures::encodePng(wide), pictures::encodeJpeg(wide)})
        EXPECT_THROW(pictures::decode(file), DecodeError);

    for (const char width : {0, 3, 5}) {
        Bytes file = pictures::encodeAtf(Bitmap(4, 4));
        // The pixel data stays that of a 4 by 4 picture, so 0, 3 and 5 all contradict it.
        file[4] = width;
        EXPECT_THROW(pictures::decode(file), DecodeError);
    }
}

TEST(PicturesTest, APartOfAPackedPictureEqualsThatPartOfTheWhole)
{
    TempFolder folder;
    Bitmap noise(300, 407, 0, 1);
    Random random(1);
    // OR can set bits but not clear them: alpha bytes of 255 stay 255 and the picture stays
    // opaque, while the zero colour bytes turn into noise.
    for (size_t i = 0; i < noise.pixels.size(); ++i)
        noise.pixels[i] |= random.index(256);
    EXPECT_EQ(pictures::decode(pictures::encodeAtf(noise)).pixels, noise.pixels);

    const files::Path path = folder / "noise";
    const auto open = [&] { return PackedPicture::open(make<const Bytes>(PackedPicture::readToOpen(path)), path); };
    const Bytes whole = pictures::encodeAtf(noise);
    files::write(path, whole.substr(0, whole.size() - 1));
    // One missing byte must be noticed on opening, before any part is unpacked.
    EXPECT_THROW(open(), DecodeError);

    for (const Bytes& file : {pictures::encodeAtf(noise), pictures::encodeJpeg(noise)}) {
        files::write(path, file);
        const auto packed = open();
        ASSERT_TRUE(packed && packed->isOpaque());
        // The third part ends exactly at the edges, as 1 + 299 = 300 and 63 + 344 = 407; the last
        // one is the bottom right pixel.
        for (const PixelRect& part : {PixelRect::of(noise), {250, 48, 20, 32}, {1, 63, 299, 344}, {299, 406, 1, 1}}) {
            // Cropping changes the bitmap in place, so it is decoded anew for each part. Decoding
            // the same file, not taking the noise, allows for JPEG's losses.
            Bitmap expected = pictures::decode(file);
            cropBitmap(expected, part);
            EXPECT_TRUE(packed->unpack(part).pixels == expected.pixels) << file.substr(1, 3) << " at " << part.y;
        }
    }
}

TEST(PicturesTest, APictureDecodedAheadIsTakenWholeAndOnce)
{
    TempFolder folder;
    const files::Path splash = folder / "splash.jpg";
    files::write(splash, pictures::encodeJpeg(Bitmap(300, 200, 0x40C080, 1)));
    EXPECT_EQ(Texture::fromFile(splash)->surface()->kind(), Surface::Kind::packed);
    EXPECT_FALSE(pictures::takeDecoded(splash));

    pictures::decodeAhead(splash);
    // A missing file raises nothing here; the error waits for takeDecoded.
    pictures::decodeAhead(folder / "absent.png");
    const Ref<Texture> whole = Texture::fromFile(splash);
    EXPECT_EQ(whole->surface()->kind(), Surface::Kind::picture);
    EXPECT_EQ(whole->size(), (Size{300, 200}));
    EXPECT_FALSE(pictures::takeDecoded(splash));
    EXPECT_THROW(pictures::takeDecoded(folder / "absent.png"), files::FileError);
}

TEST(TextureAtlasTest, FindsRegionsByNameAndFramesByPrefix)
{
    const AtlasDescription written{
        "a.atf", 2, {{"fx/B", {0, 0, 4, 4}}, {"fx/a", {4, 0, 4, 6}, {10, 12}, {2, 4}}, {"fy & z", {0, 0, 8, 8}}}};
    const TextureAtlas atlas(Texture::fromColor(8, 8), AtlasDescription::parse(written.toXml()));

    // The order ignores case: by character codes "B" would come before "a".
    EXPECT_THAT(atlas.getTextures("fx/"), testing::ElementsAre(atlas.getTexture("fx/a"), atlas.getTexture("fx/B")));
    EXPECT_EQ(atlas.getTexture("fx/a")->size(), (Size{5, 6}));
    // Scale 2 halves the numbers: offset (2, 4) becomes (1, 2) and the region of 4 by 6 becomes 2
    // by 3, within a full size of 10 by 12 halved to 5 by 6.
    EXPECT_THAT(atlas.getTexture("fx/a")->content(), IsRect(1, 2, 2, 3));
    EXPECT_EQ(atlas.getTexture("fy & z")->size(), (Size{4, 4}));
    EXPECT_EQ(atlas.getTexture("fx"), nullptr);
}

TEST(TextureAtlasTest, RefusesBadDescriptions)
{
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<atlas>";
    // The region at x 5 with width 4 ends at 9, beyond the texture's 8, which parse alone is not
    // told. The deeply nested text must be refused without exhausting the stack.
    for (const ByteView xml : std::initializer_list<ByteView>{
             "", "<other/>", "<atlas scale='0'/>", "<atlas><region x='0' y='0' width='1'/></atlas>",
             "<atlas><region x='nan' y='0' width='1' height='1'/></atlas>",
             "<atlas><region x='-1' y='0' width='1' height='1'/></atlas>",
             "<atlas><region x='5' y='0' width='4' height='1'/></atlas>", deep})
        EXPECT_THROW(TextureAtlas(Texture::fromColor(8, 8), AtlasDescription::parse(xml)), DecodeError)
            << xml.substr(0, 80);
}

} // namespace
} // namespace lunaveil
