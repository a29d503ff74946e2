/*
 * Tests how SVG sources with expressions and templates become pictures, and how sprites are packed
 * into an atlas. The expression tests call the evaluator directly. The picture tests write a
 * source and sometimes a library into a content folder, expand them, and look at the markup or the
 * rendered pixels. The atlas tests pack plain-coloured canvases and compare areas and pixels.
 */
#include "ContentFolder.h"

#include "content/art/Atlas.h"
#include "content/art/SvgExpander.h"

namespace lunaveil::content {
namespace {

using testing::HasSubstr;

class Pictures : public ContentFolder {
protected:
    std::vector<Picture> expand(const std::string& body) const
    {
        return SvgExpander(folder / "library").expand(write("art.svg", "<svg>" + body + "</svg>"));
    }
};

TEST(Expressions, AreWorkedOutOrRefused)
{
    Variables variables;
    variables.set("rank", std::string("K"));
    Random random(1);
    const Evaluator evaluator{variables, random};

    // Subtraction groups from the left, a remainder takes the divisor's sign, and angles are in
    // degrees. The branch of a condition that is not taken may name unknown things. Past the end
    // of a line the gap is measured to its end point: (93, 4) is 3 and 4 away from (90, 0), hence
    // 5. Inside a closed curve it is negative.
    const std::pair<const char*, const char*> results[] = {
        {"{2 + 3 * -4 - 6 / 4}", "-11.5"},
        {"{10 - 3 - 2} {-1 % 3} {cos(90)}", "5 2 0"},
        {"card{rank + pad(7, 2)}", "cardK07"},
        {"{rank == 'K' and 2 >= 2 ? 'king' : unknown(nothing)}", "king"},
        {"{mix(#000, #FF0000, 0.5)} {fade(#FFF, 0)}", "#800000 #FFFFFF00"},
        {"{gap('0 0, 90 0', 40, -7)} {gap('0 0, 90 0', 93, 4)}", "7 5"},
        {"{0 > gap('0 0, 9 0, 9 9, 0 9 Z', 4, 4)} {0 > gap('0 0, 9 0, 9 9, 0 9 Z', -4, 4)}", "1 0"},
        {"{nth(-1, 'a', 'b', 'c')}", "c"}};
    for (const auto& [text, filled] : results)
        EXPECT_EQ(evaluator.fill(text), filled);
    for (const char* text : {"{1 +}", "{(1}", "{1 2}", "{suit}", "{rank * 2}", "{1 / 0}", "{sin()}", "{#12}", "{1"})
        EXPECT_THROW(evaluator.fill(text), Mistake) << text;
}

TEST_F(Pictures, VariantsDrawOnTheLibrary)
{
    write("library/a.svg",
          R"(<svg><template name="dot" paint="{ink}"><rect box="0 0 1 1" fill="{paint}"/><slot/></template>
                              <defs><rect id="blue" box="0 0 1 1" fill="#00F"/><rect id="unused"/></defs></svg>)");
    write("library/palette.svg", R"(<svg><let ink="#FF0000"/></svg>)");
    const auto pictures = expand(R"(
        <for kind="plain slotted"><picture name="{kind}" size="3 1" origin="1 0">
          <dot at="-1 0"><if test="kindIndex"><use href="#blue" at="2 0"/></if></dot>
          <dot paint="{down(#0F0, #0F0)}" opacity="0.2"/>
        </picture></for>)");

    ASSERT_EQ(pictures.size(), 2u);
    // Twice the size makes 3 by 1 units into 6 by 2 pixels. The first variant has kindIndex 0, so
    // its slot stays empty and the last unit is clear.
    EXPECT_EQ(pictures[0].render(2).at(5, 1), 0u);
    const Canvas slotted = pictures[1].render(2);
    EXPECT_EQ(slotted.at(0, 0), 0xFFFF0000);
    // Opacity 0.2 of 255 is 51, or 0x33, and the colour is stored multiplied by it, so the green
    // is 0x33 too.
    EXPECT_EQ(slotted.at(2, 0), 0x33003300u);
    EXPECT_EQ(slotted.at(5, 1), 0xFF0000FF);
    EXPECT_THAT(pictures[1].markup, Not(HasSubstr("unused"))) << "an edit to it would redraw the picture";
}

TEST_F(Pictures, ChanceDependsOnTheSeedAlone)
{
    const auto pictures = expand(R"(
        <template name="dust"><scatter count="5" area="0 0 9 9"><circle r="{rand()}"/></scatter></template>
        <picture name="a" size="9 9"><dust/></picture>
        <picture name="b" size="9 9"><dust/></picture>
        <picture name="c" size="9 9" seed="2"><dust/></picture>)");
    // Each picture starts its own run of chance; if b went on where a stopped, the two would
    // differ.
    EXPECT_EQ(pictures[0].markup, pictures[1].markup);
    EXPECT_NE(pictures[0].markup, pictures[2].markup);
}

TEST_F(Pictures, CopiesFollowACurveAtEvenSteps)
{
    const auto pictures = expand(R"(<picture name="a" size="9 9">
        <along curve="5 0, 5 30, 5 100" step="40"><text>{i}:{round(y)}:{round(heading)}</text></along></picture>)");
    // The curve is 100 long, so steps of 40 land at 0, 40 and 80, whatever the point at 30; a
    // fourth copy at 120 would be off its end.
    EXPECT_THAT(pictures[0].markup, testing::ContainsRegex("0:0:90.*1:40:90.*translate.5.00 80.00.*2:80:90"));
    EXPECT_THAT(pictures[0].markup, Not(HasSubstr("3:")));
}

TEST_F(Pictures, MistakesAreNamedWithTheirLine)
{
    const std::pair<std::string, const char*> cases[] = {
        {"<pien/>", "art.svg:2: <pien> is neither"},
        {"<rect x='{wide}'/>", "art.svg:2: nothing is named 'wide'"},
        {"<rect at='1'/>", "art.svg:2: 'at' takes 2 numbers"},
        {"<rect fill='url(#nowhere)'/>", "art.svg:1: the picture refers to '#nowhere'"},
        {"<template name='echo'><echo/></template><echo/>", "art.svg:2: a template uses itself"},
        {"<for each='a b' rows='1 2; 3'/>", "art.svg:2: the row '3'"},
        {"<g>", "art.svg:2: Start-end tags mismatch"}};
    for (const auto& [body, complaint] : cases) {
        const std::string source = "<picture name='a' size='1 1'>\n" + body + "</picture>";
        EXPECT_THAT(complaintAbout([&] { expand(source); }), testing::StartsWith(complaint));
    }

    // Written after the cases above, since two templates of one name spoil the expansion even of
    // an empty body.
    for (const char* file : {"library/a.svg", "library/b.svg"})
        write(file, "<svg><template name='pine'/></svg>");
    EXPECT_EQ(complaintAbout([&] { expand(""); }), "library/b.svg:1: a.svg has a template of this name");
}

TEST(Atlases, KeepEachSpriteWholeInsideItsOwnBorder)
{
    Atlas::Sprites sprites;
    Random random(3);
    for (uint32_t index = 0; index < 60; ++index)
        sprites[std::to_string(index)] = Canvas(1 + random.index(70), 1 + random.index(70), 0xFF000000 | index);
    sprites["twin"] = sprites["0"];

    const Atlas atlas = Atlas::pack(sprites, "a.atf", 2);
    ASSERT_EQ(atlas.description.regions.size(), sprites.size());
    // Equal sprites share one area but keep a region each; the comparison counts on "0" being
    // listed first and "twin" last.
    EXPECT_EQ(atlas.description.regions.front().area, atlas.description.regions.back().area);
    for (const auto& region : atlas.description.regions) {
        const Canvas& sprite = sprites.at(region.name);
        // The border repeats the edge colour, so a 10 by 5 sprite must appear as a plain 14 by 9
        // block.
        const Rect box = region.area.inflated(2, 2);
        EXPECT_TRUE(atlas.image.cropped({int(box.x), int(box.y), int(box.width), int(box.height)}) ==
                    Canvas(sprite.width() + 4, sprite.height() + 4, sprite.at(0, 0)))
            << region.name;
    }
    EXPECT_THROW(Atlas::pack({{"wide", Canvas(9000, 1)}}, "a.atf", 2), Mistake);
}

TEST(Atlases, GoWideRatherThanTallerThanOldChipsTake)
{
    // One column of them would waste no more pixels than rows of four, but would be twice as tall as those chips take.
    Atlas::Sprites sprites;
    for (int index = 0; index < 8; ++index)
        sprites[std::to_string(index)] = Canvas(1000, 1000, 0xFF000000 | index);
    // With its border a sprite takes 1004 pixels: four abreast are 4016 wide, within 4096, while a
    // column of eight is 8032 tall.
    const Atlas atlas = Atlas::pack(sprites, "a.atf", 2);
    EXPECT_LE(atlas.image.height(), 4096);
    EXPECT_LE(atlas.image.width(), 4096);
}

} // namespace
} // namespace lunaveil::content
