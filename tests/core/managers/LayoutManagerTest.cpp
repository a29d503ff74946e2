/*
 * Reads a small layout tree by dotted keys and applies its entries to display objects and text
 * styles. The tree is a static of LayoutManager, so the fixture sets it before each test and
 * empties it afterwards, or it would reach the next test. Complaints are collected by the captured
 * console and compared as a list, which also proves that the other lookups stay silent.
 */
#include "core/managers/LayoutManager.h"

#include "platform/base/Json.h"
#include "platform/controls/SliceImage.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "support/CapturedConsole.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

class LayoutTest : public testing::Test {
protected:
    LayoutTest()
    {
        LayoutManager::LAYOUT_DATA = json::parse(R"({"LayoutSize": [1024, 768], "View": {
            "gap": 0,
            "back": {"x": 0, "y": null, "scaleX": 2, "width": 50, "height": 30, "alpha": 0.5},
            "title": {"x": 12.7, "width": 200, "color": 16711680, "vAlign": "", "hAlign": "left",
                      "offsets": {"x": 3, "y": 4}, "shadowStrength": 2}}})");
    }
    ~LayoutTest() override { LayoutManager::LAYOUT_DATA = {}; }

    CapturedConsole console;
};

TEST_F(LayoutTest, AskAndHasDifferOnEmptyComponentsAndFalseValues)
{
    const Value& tree = LayoutManager::LAYOUT_DATA;
    // An empty component ends the walk: ask returns the value reached so far, while has says no.
    // The two also differ on "View.gap", whose 0 is found but counts as false.
    const std::tuple<const char*, Value, bool> cases[] = {
        {"View.back.width", 50, true},  {"View.gap", 0, false},
        {"View.gap.x", {}, false},      {"", tree, false},
        {"Nope.back", {}, false},       {"View..back", tree["View"], false},
        {"View.", tree["View"], false}, {"LayoutSize.1", 768, true},
    };
    for (const auto& [key, value, present] : cases) {
        EXPECT_EQ(LayoutManager::ask(key), value) << key;
        EXPECT_EQ(LayoutManager::has(key), present) << key;
    }
    // The stored size is 1024 by 768; passing false returns it with the sides swapped.
    EXPECT_EQ(LayoutManager::getDefaultLayoutSize(false), (Point{768, 1024}));
    EXPECT_THAT(problems::all(), testing::IsEmpty());
}

TEST_F(LayoutTest, PlacesByWhatTheEntryHoldsAndNeverScalesASliceImage)
{
    const auto quad = make<Quad>(10, 10);
    quad->setPosition(5, 6);
    LayoutManager::apply(quad, "View.back");
    // The null y leaves 6 alone. scaleX 2 turns the width of 10 into 20 and wins over the entry's
    // width of 50, while the height has no scale beside it and becomes 30.
    EXPECT_EQ(quad->bounds(), (Rect{0, 6, 20, 30}));
    EXPECT_EQ(quad->alpha(), 0.5);
    EXPECT_EQ(quad->name(), "View.back");

    const auto slices = make<NineSliceImage>(Texture::fromColor(10, 10), Rect{2, 2, 6, 6});
    LayoutManager::apply(slices, "View.back");
    EXPECT_EQ(slices->width(), 50);
    EXPECT_EQ(slices->scaleX(), 1);

    LayoutManager::position(quad, "View.back", {1, 1});
    // A value that was looked up beforehand and is null is passed over quietly. A key given
    // directly, as on the next line, is reported when it has no entry. Neither moves the quad from
    // 0 + 1 and 6 + 1.
    LayoutManager::position(quad, LayoutManager::ask("View.optional"), {9, 9});
    LayoutManager::position(quad, "View.required", {9, 9});
    EXPECT_EQ(quad->position(), (Point{1, 7}));
    EXPECT_THAT(problems::all(), testing::ElementsAre("missing layout entry: View.required"));
}

TEST_F(LayoutTest, AStyleLaysItsEntryOverTheBaseAndDressesAField)
{
    const TextStyle style = LayoutManager::askStyle("View.title", Value::object({{"width", 300}, {"height", 40}}));
    TextField field(1, 1);
    field.setVAlign(VAlign::bottom);
    field.setFilter(make<GlowFilter>());
    TextStyle::applyStyle(field, style);

    // x is 12.7 + 3 cut down to 15, and y is the offset alone. The entry's width of 200 beats the
    // base's 300, while the height of 40 comes from the base.
    EXPECT_EQ(field.bounds(), (Rect{15, 4, 200, 40}));
    EXPECT_EQ(field.color(), 0xFF0000u);
    EXPECT_EQ(field.hAlign(), HAlign::left);
    // The entry's vAlign names no alignment, so the field keeps the one it had.
    EXPECT_EQ(field.vAlign(), VAlign::bottom);
    EXPECT_EQ(field.name(), "View.title");
    // The style's shadow replaces the glow filter instead of joining it.
    ASSERT_EQ(field.filters().size(), 1u);
    EXPECT_EQ(dynamic_cast<DropShadowFilter&>(*field.filter()).settings().strength, 2);

    EXPECT_EQ(TextStyle(style.toObject()).toObject(), style.toObject());
    EXPECT_EQ(style.toObject().size(), 32u);
}

} // namespace
} // namespace lunaveil
