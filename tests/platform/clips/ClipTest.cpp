/*
 * Plays clips from a small bundle that is built in memory, then loads damaged bundles to see them
 * refused. Two sample timelines are encoded and zipped with an atlas, and the fixture loads them
 * and drives the clips by advancing a virtual loop. Frame numbers and completion counts are
 * therefore exact, and the clock's listener count shows whether a clip has really stopped running.
 * The archive tests reuse the same entries and change them before packing.
 */
#include "platform/clips/Clip.h"

#include "platform/base/Compression.h"
#include "platform/base/Loop.h"
#include "platform/clips/ClipBundle.h"
#include "platform/clips/UnpackedBundle.h"
#include "platform/display/FrameClock.h"
#include "platform/display/Pictures.h"
#include "platform/display/TextureAtlas.h"
#include "support/TempFolder.h"

namespace lunaveil {
namespace {

/// "Slide" moves a dot by one unit a frame; "Scene" holds it twice, once as a part and once running along.
std::vector<Timeline> sampleTimelines()
{
    // The pose of each frame has x equal to the frame number, so a dot's position tells which
    // frame its clip shows.
    Timeline slide{.name = "Slide", .frames = 10, .sequences = {{"middle", 4, 6}}, .regions = {"dot"}};
    slide.layers.push_back({.name = "dot", .picture = "dot", .last = 10});
    for (float frame = 1; frame <= 10; ++frame)
        slide.layers[0].poses.push_back({.x = frame});

    Timeline scene{.name = "Scene", .frames = 30};
    // Neither layer names a timeline or a picture, so both hold timeline 0, which is "Slide". One
    // pose serves for all of a layer's frames. The second layer has no name and shows in frames 3
    // to 20 only.
    scene.layers.push_back({.name = "part", .last = 30, .poses = {{}}});
    scene.layers.push_back({.first = 3, .last = 20, .poses = {{.x = 500}}});
    return {slide, scene};
}

zip::Entries entriesOf(const std::vector<Timeline>& all)
{
    // At scale 2 the region of 4 by 4 pixels measures 2 by 2 units, the width that the tests below
    // expect.
    const AtlasDescription atlas{"atlas.atf", 2, {{"dot", {0, 0, 4, 4}}}};
    return {{"timelines.bin", timelines::encode(all)},
            {"atlas.atf", pictures::encodeAtf(Bitmap(4, 4))},
            {"atlas.xml", atlas.toXml()}};
}

class Clips : public testing::Test {
protected:
    Ref<Clip> create(std::string_view name)
    {
        auto clip = bundle->createClip(name);
        clip->on(scope, Event::COMPLETE, [this] { ++completions; });
        return clip;
    }

    void pass(int frames) { loop.advance(Seconds(frames / 45.0)); }

    // Moves the passes off whole multiples of 1/45 second, so that rounding in the division
    // doesn't decide whether a frame still counts.
    void SetUp() override { loop.advance(5ms); }

    Loop loop{Loop::Clock::virtual_, 1};
    FrameClock clock;
    Ref<ClipBundle> bundle = ClipBundle::load(zip::pack(entriesOf(sampleTimelines())));
    Scope scope;
    int completions = 0;
};

TEST_F(Clips, StartStoppedThenLoopOrEnd)
{
    const auto clip = create("Slide");
    pass(3);
    EXPECT_EQ(clip->currentFrame(), 1);

    clip->play();
    pass(9);
    EXPECT_EQ(clip->part("dot")->x(), 10);
    EXPECT_EQ(completions, 1);
    // Two frames on from 10, the clip has wrapped to 1 and gone on to 2.
    pass(2);
    EXPECT_EQ(clip->currentFrame(), 2);

    clip->setLoop(false);
    pass(30);
    EXPECT_EQ(std::tuple(clip->currentFrame(), completions, clip->isPlaying()), std::tuple(10, 2, false));
    EXPECT_EQ(clock.listenerCount(), 0u);
    clip->play();
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(Clips, ASequenceEndsAtItsOwnLastFrame)
{
    const auto clip = create("Slide");
    clip->setLoop(false);
    EXPECT_FALSE(clip->setSequence("unknown"));
    // Choosing a sequence also sets the stopped clip going from the first frame of that sequence.
    ASSERT_TRUE(clip->setSequence("middle"));
    EXPECT_EQ(clip->currentFrame(), 4);
    pass(10);
    EXPECT_EQ(std::pair(clip->currentFrame(), completions), std::pair(6, 1));

    // The jump leaves the sequence, so the clip now runs on to 10 rather than to 6.
    clip->gotoAndPlay(-5);
    pass(20);
    EXPECT_EQ(clip->currentFrame(), 10);
}

TEST_F(Clips, PartsAreLeftToTheGameWhileGroupsRunAlong)
{
    const auto scene = create("Scene");
    const auto part = scene->nestedClip("part");
    const auto group = std::static_pointer_cast<Clip>(scene->getChildAt(1));
    // The unnamed clip at x = 500 starts in frame 3, so it mustn't widen the scene in frame 1.
    EXPECT_EQ(scene->width(), 2);
    part->setY(7);
    part->setVisible(false);

    scene->play();
    pass(14);
    EXPECT_EQ(std::tuple(part->currentFrame(), part->y(), part->visible()), std::tuple(1, 7.f, false));
    // The scene is at frame 15, the thirteenth since the group came in at frame 3. The group's ten
    // frames have wrapped once, which gives 3.
    EXPECT_EQ(std::pair(group->currentFrame(), group->visible()), std::pair(3, true));

    scene->play(true);
    // The scene goes from 15 to 22, past the group's last frame 20, while the part, now playing
    // too, goes from 1 to 8.
    pass(7);
    EXPECT_EQ(std::pair(part->currentFrame(), group->visible()), std::pair(8, false));
    scene->stop(true);
    EXPECT_EQ(clock.listenerCount(), 0u);
}

TEST_F(Clips, MayOutliveTheirBundleAndEndInTheirOwnListener)
{
    EXPECT_EQ(bundle->region("dot", "Slide")->width(), 2);
    EXPECT_FALSE(bundle->region("dot", "Scene") || bundle->createClip("Other"));

    auto clip = create("Scene");
    bundle.reset();
    // The exchange empties the variable first, so the clip loses the test's reference while it is
    // still dispatching. In 70 frames the 30-frame scene would otherwise complete more than once.
    clip->on(scope, Event::COMPLETE, [&] { std::exchange(clip, nullptr)->dispose(); });
    clip->play(true);
    pass(70);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(clock.listenerCount(), 0u);
}

TEST(ClipBundles, ReadTheirPictureFromTheArchivesFileAndLetTheArchiveGo)
{
    Bitmap bitmap(300, 100);
    for (size_t i = 0; i < bitmap.pixels.size(); ++i)
        bitmap.pixels[i] = static_cast<uint8_t>(i * 7 + i / 1200);
    zip::Entries entries = entriesOf(sampleTimelines());
    entries["atlas.atf"] = pictures::encodeAtf(bitmap);
    const TempFolder folder;
    files::write(folder / "bundle.zip", zip::pack(entries, false));

    auto archive = make<const Bytes>(files::read(folder / "bundle.zip"));
    const UnpackedBundle unpacked = UnpackedBundle::unpack(archive, folder / "bundle.zip");
    // This drops the one strong reference the test holds, so an expired weak one proves that the
    // bundle keeps none. The picture must then come from the file, which the folder has to keep
    // until the end.
    const WeakRef<const Bytes> held = std::exchange(archive, nullptr);
    EXPECT_TRUE(held.expired());

    const PixelRect part{250, 60, 40, 30};
    Bitmap expected = bitmap;
    cropBitmap(expected, part);
    EXPECT_TRUE(unpacked.picture->unpack(part).pixels == expected.pixels);
}

TEST(ClipBundles, RefuseDamage)
{
    const zip::Entries whole = entriesOf(sampleTimelines());
    for (const auto& [name, bytes] : whole) {
        zip::Entries entries = whole;
        entries[name] = bytes.substr(0, bytes.size() / 2);
        EXPECT_THROW(ClipBundle::load(zip::pack(entries)), DecodeError) << "half of " << name;
        entries.erase(name);
        EXPECT_THROW(ClipBundle::load(zip::pack(entries)), DecodeError) << "no " << name;
    }

    using All = std::vector<Timeline>;
    const std::pair<const char*, void (*)(All&)> faults[] = {
        {"nests itself", [](All& all) { all[1].layers[0].timeline = 1; }},
        {"no frames", [](All& all) { all.push_back({.frames = 0}); }},
        {"too few poses", [](All& all) { all[0].layers[0].poses.pop_back(); }},
        {"a sequence beyond the end", [](All& all) { all[0].sequences[0].last = 11; }},
        {"an unknown picture", [](All& all) { all[0].layers[0].picture = "gone"; }},
        {"no number", [](All& all) { all[0].layers[0].poses[0].x = NAN; }},
        {"a million objects", [](All& all) {
             // The new timelines get the indexes 2 to 7, and each holds the one before it ten
             // times. The last one thus comes to 10^6 scenes, though no timeline nests itself.
             for (uint32_t inner = 1; inner < 7; ++inner)
                 all.push_back({.layers = {10, {.timeline = inner, .poses = {{}}}}});
         }}};
    for (const auto& [name, spoil] : faults) {
        // Each fault is put into a fresh copy, so that no earlier one can cause the refusal.
        All all = sampleTimelines();
        spoil(all);
        EXPECT_THROW(ClipBundle::load(zip::pack(entriesOf(all))), DecodeError) << name;
    }
}

} // namespace
} // namespace lunaveil
