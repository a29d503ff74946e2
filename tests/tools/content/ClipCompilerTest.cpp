/*
 * Compiles short clip descriptions together with three generated pictures, and checks the
 * resulting timelines, sprites and complaints. The expected numbers rest on 45 frames a second,
 * counted from 1, so frame f shows the time (f - 1) / 45. Each compilation writes both sources
 * again, so a test can try several clips in one folder.
 */
#include "ContentFolder.h"

#include "content/art/Bundle.h"

namespace lunaveil::content {
namespace {

class ClipSources : public ContentFolder {
protected:
    Bundle compile(std::string_view yaml) const
    {
        write("Game/art.svg", R"(<svg><for name="dot card unused">
            <picture name="{name}" size="20 20" origin="center"><rect box="2 4 4 4"/></picture></for></svg>)");
        write("Game/clips.yaml", yaml);
        return Bundle::compile(folder / "Game", folder / "library", cache);
    }
};

TEST_F(ClipSources, KeyframesExpressionsAndWrappingBecomePoses)
{
    const Timeline clip = compile(R"(
        A:
          length: 2
          sequences: {late: [1, 2]}
          layers:
            - {picture: dot, at: [100, 0], x: {0: 0, 50%: 90 linear, 2: 10 hold}, y: rand(50)}
            - {picture: dot, from: 1.6, to: 2.4, wrap: true, y: 45 * t}
            - {picture: dot, from: 1, burst: {count: 2, angle: 90 * i, speed: 45, gravity: 90, life: 5}})")
                              .timelines.at(0);

    EXPECT_EQ(clip.frames, 90);
    // Second 1 begins at frame 1 * 45 + 1 = 46, and second 2 is the clip's end at frame 90.
    EXPECT_EQ(std::pair(clip.sequences.at(0).first, clip.sequences.at(0).last), std::pair(46, 90));
    // The first entry makes one layer, the wrapped one two, for its parts before and after the
    // clip's end, and the burst one for each of its 2 pieces.
    ASSERT_EQ(clip.layers.size(), 5u);

    // Frame 11 is at 10/45 s. On the way from 0 to 90 in the first second, x has come to 20, added
    // to the 100 of the position. Frame 90 is just short of 2 s, so it still holds 90.
    EXPECT_FLOAT_EQ(clip.layers[0].poseAt(11)->x, 120);
    EXPECT_FLOAT_EQ(clip.layers[0].poseAt(90)->x, 190);
    // The random number is drawn once for the layer, not for each frame.
    EXPECT_EQ(clip.layers[0].poseAt(1)->y, clip.layers[0].poseAt(90)->y);

    // Here t counts from the layer's own start: (89/45 - 1.6) * 45 = 17. The wrapped part carries
    // on at frame 1 with (2 - 1.6) * 45 = 18, and lasts the remaining 0.4 s, which is 18 frames.
    EXPECT_FLOAT_EQ(clip.layers[1].poseAt(90)->y, 17);
    EXPECT_FLOAT_EQ(clip.layers[2].poseAt(1)->y, 18);
    EXPECT_EQ(clip.layers[2].last, 18);

    EXPECT_EQ(clip.layers[3].poseAt(45), nullptr);
    // Frame 76 is 2/3 s into the burst, where speed 45 gives 30. The second piece flies at 90
    // degrees, along y, and gravity adds 90 / 2 * (2/3)^2 = 20.
    EXPECT_NEAR(clip.layers[3].poseAt(76)->x, 30, 1e-3);
    EXPECT_NEAR(clip.layers[4].poseAt(76)->y, 30 + 20, 1e-3);
}

TEST_F(ClipSources, AGroupLastsAsLongAsItShowsHoweverItsTimesRound)
{
    const Bundle bundle = compile("A: {length: 1, layers: [{from: 0.01, to: 0.04, layers: [{picture: dot}]}]}");
    const Timeline::Layer& group = bundle.timelines.back().layers.at(0);
    // The ends lie at 0.45 and 1.8 frames. Rounded to the nearest they are 2 apart, while the
    // length of 1.35 rounds to 1, so the inner clip can't take its length from the times alone.
    EXPECT_EQ(bundle.timelines.front().frames, group.last - group.first + 1);
}

TEST_F(ClipSources, TrimmingKeepsPicturesInPlaceAndSparesRegions)
{
    const Bundle bundle = compile("A: {regions: ['c*'], layers: [{picture: dot}]}");
    // The third picture is neither used by a layer nor matched as a region, so it is left out.
    EXPECT_EQ(bundle.sprites.size(), 2u);
    EXPECT_EQ(bundle.sprites.at("card").width(), 40);
    // The untrimmed card shows 2 pixels to a unit. The dot's 4 units make 8 pixels, and a margin
    // of one on either side makes 10. That margin is half a unit, so the trimmed corner lies at
    // 1.5 and 3.5 instead of 2 and 4.
    EXPECT_EQ(bundle.sprites.at("dot").width(), 10);
    EXPECT_EQ(bundle.timelines.at(0).layers.at(0).pivot, (Point{-1.5, -3.5}));
}

TEST_F(ClipSources, MistakesAreNamedWithTheirLayer)
{
    const std::pair<const char*, const char*> cases[] = {
        {"A: {layers: [{picture: dot}, {picture: dott}]}", "A: layer 2: the bundle has no picture 'dott'"},
        {"A: {layers: [{picture: dot, opacity: 1}]}", "A: layer 1: 'opacity' is none of"},
        {"A: {layers: [{layers: [{clip: A}]}]}", "A: layer 1: layer 1: the clip 'A' holds itself"},
        {"A: {layers: [{picture: dot, from: 1}]}", "A: layer 1: the layer ends before it begins"},
        {"A: {length: 1, sequences: {s: [0, 2]}}", "A: the sequence 's' does not lie within"}};
    for (const auto& [yaml, complaint] : cases) {
        EXPECT_THAT(complaintAbout([&, yaml = yaml] { compile(yaml); }),
                    testing::StartsWith(std::string("Game/clips.yaml: ") + complaint));
    }
}

} // namespace
} // namespace lunaveil::content
