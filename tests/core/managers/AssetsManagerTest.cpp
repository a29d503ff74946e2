/*
 * Exercises the loading of pictures, atlases and animation bundles, from a temporary package
 * folder and from a fake web. The fixture writes the package anew for each test and runs on a
 * virtual clock: settle() finishes what is due now, while advance() also lets time pass, so a test
 * can stop a load halfway and look at it. Downloads wait until the test answers them through the
 * fake client.
 */
#include "core/managers/AssetsManager.h"

#include "core/managers/assets/Resources.h"
#include "platform/base/Compression.h"
#include "platform/base/Loop.h"
#include "platform/clips/Timeline.h"
#include "platform/display/FrameClock.h"
#include "platform/display/Image.h"
#include "platform/display/Pictures.h"
#include "support/CapturedConsole.h"
#include "support/FakeHttpClient.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::StartsWith;

const AssetsManager::Paths LIST = {"/common.atf", "/common.xml", "/Misc.zip", "/back.png"};

Bytes atlasXml(std::string imagePath)
{
    // The regions are listed with "b" before "A", so that the order getTextures() returns them in
    // cannot simply be that of the file.
    return AtlasDescription{std::move(imagePath), 1, {{"bars/b", {0, 0, 2, 2}}, {"bars/A", {2, 0, 2, 4}}}}.toXml();
}

Bytes bundleZip()
{
    // One bundle with two timelines: "Misc" shares the bundle's name, while "Chest" can only be
    // reached by naming the bundle as well.
    return zip::pack({
        {std::string(timelines::ENTRY), timelines::encode({{.name = "Misc"}, {.name = "Chest"}})},
        {std::string(timelines::ATLAS_IMAGE_ENTRY), pictures::encodeAtf({4, 4})},
        {std::string(timelines::ATLAS_DESCRIPTION_ENTRY), atlasXml("atlas.atf")},
    });
}

class AssetsTest : public testing::Test {
protected:
    AssetsTest()
    {
        // These two are static and outlive the fixture, so the destructor puts them back for the
        // tests that follow.
        resources::PACKAGE_FOLDER = folder / "package";
        AssetsManager::GRAPHICS_REV = 7;
        assets.assetQueue().setNumConnections(1);
        files::write(folder / "package/common.atf", pictures::encodeAtf({4, 4}));
        files::write(folder / "package/common.xml", atlasXml("common.atf"));
        files::write(folder / "package/Misc.zip", bundleZip());
        files::write(folder / "package/back.png", png);
        // A valid picture just outside the package: where a test cannot load it, the path was
        // refused and not the content.
        files::write(folder / "private.png", png);
    }
    ~AssetsTest() override
    {
        resources::PACKAGE_FOLDER.clear();
        AssetsManager::GRAPHICS_REV = 0;
    }

    bool load(const AssetsManager::Paths& paths)
    {
        return assets.loadAssets(
            paths, [this] { ++completions; }, [this](double ratio) { progress.push_back(ratio); });
    }

    // Declared first, so that it exists before the members that run on it and is destroyed after
    // them.
    Loop loop{Loop::Clock::virtual_, 1};
    FrameClock clock;
    TempFolder folder;
    CapturedConsole console;
    FakeHttpClient http;
    AssetsManager assets;
    const Bytes png = pictures::encodePng({8, 6});
    int completions = 0;
    std::vector<double> progress;
};

TEST(AssetDescriptor, SplitsNameFromExtension)
{
    // In turn: a query is cut off even with a slash and dots in it; a name may lack an extension;
    // a backslash separates folders and only the last dot counts; and "b c", with its space, is no
    // extension.
    const std::tuple<const char*, const char*, const char*> cases[] = {{"./a/common.atf?rev=1.2/3", "common", "atf"},
                                                                       {"./sounds/Sounds", "Sounds", ""},
                                                                       {"a\\b.c.png", "b.c", "png"},
                                                                       {"a.b c", "a.b c", ""}};
    for (const auto& [path, name, extension] : cases) {
        EXPECT_EQ(AssetDescriptor::of(path).name, name);
        EXPECT_EQ(AssetDescriptor::of(path).extension, extension);
    }
}

TEST_F(AssetsTest, LoadsHoldsAndReleasesAList)
{
    EXPECT_TRUE(load(LIST));
    loop.advance(1s);
    EXPECT_EQ(completions, 1);
    // Reading the files makes up 0.9 of the progress, so each of the four adds 0.225; the last
    // tenth comes with the conversion of the bundle.
    EXPECT_THAT(progress, ElementsAre(0.225, 0.45, 0.675, 0.9, 1));
    EXPECT_EQ(assets.getTexture("back")->size(), (Size{8, 6}));
    EXPECT_THAT(assets.getTextures("bars/"), ElementsAre(assets.getTexture("bars/A"), assets.getTexture("bars/b")));
    EXPECT_FALSE(assets.hasTexture("common"));
    EXPECT_TRUE(assets.createGAFAnimation("Misc") && assets.createGAFAnimation("Chest", "Misc"));

    // False means that there was nothing to wait for. The completion is still called, at once and
    // without a turn of the loop, which brings the count from 1 to 3.
    EXPECT_FALSE(load(LIST));
    EXPECT_FALSE(load({"/noExtension"}));
    EXPECT_EQ(completions, 3);

    // Held weakly, so that it shows whether the manager really let go of the texture.
    const WeakRef<Texture> released = assets.getTexture("bars/A");
    assets.removeAssets(LIST);
    EXPECT_TRUE(released.expired());
    EXPECT_FALSE(assets.hasTexture("back") || assets.hasGAFAnimation("Misc") || assets.getTexture("bars/A"));
    // The one problem comes from getTexture() in the line above; the two has...() calls ask
    // without reporting.
    EXPECT_THAT(problems::all(), ElementsAre("missing texture: bars/A"));
}

TEST_F(AssetsTest, ABundleUnpackedAsSoonAsItIsReadIsStillConvertedOnlyAfterTheQueue)
{
    load(LIST);
    loop.settle();
    EXPECT_EQ(progress.back(), 0.9);
    EXPECT_FALSE(assets.hasGAFAnimation("Misc"));
    // The conversion waits 10 ms after the queue: at 9 ms nothing has completed, and one more
    // brings it.
    loop.advance(9ms);
    EXPECT_EQ(completions, 0);
    loop.advance(1ms);
    loop.settle();
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(console.lines, ElementsAre("Succesfully converted GAF Bundle: Misc"));
}

TEST_F(AssetsTest, ALoadThatJoinsAnotherAtAnyMomentGetsBothFilesOfItsAtlasAndTheOneCompletion)
{
    // The second load joins once before anything was read, and once when the bundle is read but
    // not yet converted.
    const std::function<void()> moments[] = {[] {}, [&] { loop.settle(); }};
    for (const auto& waitForMoment : moments) {
        assets.removeAssets(LIST);
        completions = 0;
        console.lines.clear();

        // The completion of the load that joins replaces this one, so it must never be called.
        assets.loadAssets({"/Misc.zip"}, [] { FAIL(); });
        waitForMoment();
        EXPECT_TRUE(load(LIST));
        loop.advance(1s);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(assets.hasTexture("bars/A") && assets.hasGAFAnimation("Misc"));
        // A single line shows that the bundle, though asked for twice, was converted once.
        EXPECT_THAT(console.lines, ElementsAre("Succesfully converted GAF Bundle: Misc"));
    }
}

TEST_F(AssetsTest, ALoadMayBeJoinedFromItsOwnProgressCallback)
{
    // The outer load has no completion of its own, so the count of 1 can only come from the load
    // started inside its callback, while the queue is still at work.
    assets.loadAssets({"/back.png"}, {}, [&](double) { load({"/common.atf", "/common.xml"}); });
    loop.advance(1s);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(assets.hasTexture("bars/A"));
}

TEST_F(AssetsTest, BrokenFilesAreLeftOutAndTriedAgainLater)
{
    files::write(folder / "package/Misc.zip", "broken");
    files::write(folder / "package/common.atf", "broken");
    load({"/common.atf", "/common.xml", "/Misc.zip", "/Absent.zip", "/../private.png", "/back.png"});
    loop.advance(1s);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(assets.hasTexture("back"));
    EXPECT_FALSE(assets.hasTexture("bars/A") || assets.hasTexture("private") || assets.hasGAFAnimation("Misc"));
    EXPECT_THAT(console.lines, Contains(StartsWith("GAF Error:")).Times(2));

    // A bundle that failed must not count as loaded, or this second attempt would find nothing to
    // do.
    files::write(folder / "package/Misc.zip", bundleZip());
    load({"/Misc.zip"});
    loop.advance(1s);
    EXPECT_TRUE(assets.hasGAFAnimation("Misc"));
}

TEST_F(AssetsTest, DownloadsTakeTurnsWhileFilesOfThePackageAreReadTogether)
{
    AssetQueue& queue = assets.assetQueue();
    for (const char* address : {"https://host/a.png", "https://host/b.png", "./back.png", "./Misc.zip"})
        queue.enqueue(AssetDescriptor::of(address));
    std::vector<double> ratios;
    queue.loadQueue([&](double ratio) { ratios.push_back(ratio); });
    loop.settle();
    // Of four files, the two from the package are done although the downloads were queued ahead of
    // them. With one connection, the second download is requested only after the first is
    // answered.
    EXPECT_THAT(ratios, ElementsAre(0.25, 0.5));
    ASSERT_EQ(http.count(), 1u);

    http.last().answer(png);
    loop.settle();
    ASSERT_EQ(http.count(), 2u);
    http.last().answer(png);
    loop.settle();
    EXPECT_THAT(ratios, ElementsAre(0.25, 0.5, 0.75, 1));
    EXPECT_TRUE(queue.getTexture("a") && queue.getTexture("b") && queue.getTexture("back"));
}

TEST_F(AssetsTest, APhotoIsFetchedOnceAndOnlyLandsInFramesThatStillWantIt)
{
    const Ref<Texture> anonymous = assets.rasterize("anonymous", Bitmap(20, 20));
    const auto frame = make<Image>(anonymous);
    const auto reused = make<Image>(anonymous);
    assets.loadPhoto("https://host/a.png", frame);
    assets.loadPhoto("https://host/a.png", reused);
    assets.loadPhoto("https://host/a.png", make<Image>());
    // This frame now wants another picture, so the photo still on its way must not replace it when
    // it arrives.
    assets.loadPhoto("anonymous", reused);
    http.last().answer(png);
    loop.settle();

    EXPECT_EQ(frame->texture()->size(), (Size{8, 6}));
    // The photo is 8 by 6, but the frame keeps the size it had.
    EXPECT_EQ(frame->bounds().size(), (Size{20, 20}));
    EXPECT_EQ(reused->texture(), anonymous);
    assets.loadPhoto("https://host/a.png", reused);
    // Set without a turn of the loop or another request, as the photo is already held.
    EXPECT_EQ(reused->texture(), frame->texture());
    EXPECT_EQ(http.count(), 1u);
}

TEST_F(AssetsTest, APhotoIsNeverALocalFileNorHuge)
{
    const std::string local = (folder / "private.png").string();
    int errors = 0;
    for (const std::string& address : {local, "file://" + local, std::string("./back.png"), std::string("http://a/b")})
        assets.loadPhoto(
            address, {}, [](auto&) { FAIL(); }, [&] { ++errors; });
    // The first three addresses fail without a request; only the web address reaches the client.
    // Its answer is a readable picture, refused for its 2049 by 2048 pixels, which makes the
    // fourth error.
    ASSERT_EQ(http.count(), 1u);
    EXPECT_EQ(http[0].request.maxResponseSize, PhotoLoader::MAX_BYTES);
    http[0].answer(pictures::encodeAtf({2049, 2048}));
    loop.settle();
    EXPECT_EQ(errors, 4);
}

TEST_F(AssetsTest, DataComesFromThePackageOrTheWebAndNowhereElse)
{
    const std::string local = (folder / "private.png").string();
    std::vector<Bytes> loaded;
    // The third path leads out of the package: "x/.." cancels itself, and the second ".." climbs
    // to the folder where private.png lies. "/back.png" is looked up inside the package, for all
    // its leading slash.
    int errors = 0;
    for (const std::string& path : {local, "file://" + local, std::string("/x/../../private.png"),
                                    std::string("/back.png"), std::string("https://host/list.json")})
        assets.loadData(
            path, [&](const Bytes& content) { loaded.push_back(content); }, [&] { ++errors; }, "binary");
    loop.settle();
    http.last().answer("[]");
    EXPECT_THAT(loaded, ElementsAre(png, "[]"));
    EXPECT_EQ(errors, 3);
}

} // namespace
} // namespace lunaveil
