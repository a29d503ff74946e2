/*
 * Checks how a level's description becomes placed cards, what covers what, and which levels are
 * refused. Building a level reads the source, places the cards and hands out gold, obstacles and
 * keys, and throws a Mistake when that can't be done. A second check looks over the finished plan,
 * and the last test spoils a good plan by hand to set it off.
 */
#include "content/levels/Levels.h"

#include "content/levels/LevelChecks.h"
#include "platform/base/Json.h"

#include <gmock/gmock.h>

namespace lunaveil::content {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// A peak of six cards and, apart from it, an open card on either side.
LevelPlan peak(std::string_view marks)
{
    // The marks land just before the closing brace, so they are either empty or begin with a
    // comma. Doubled braces stand for single ones in the format.
    return buildLevel(
        "peak", json::parse(fmt::format(
                    R"({{"deck": 9, "gold": 1, "figures": ["rows 1 2 3", "rows 1 at -300 0 mirror"] {}}})", marks)));
}

TEST(LevelsTest, LayersAndDependenciesFollowWhatIsDrawnOnWhat)
{
    // The digit lifts the upper left card above the row that is drawn after it.
    const Value level = buildLevel("id", Value::object({{"deck", 9}, {"gold", 1}, {"grid", "1.o\n.o."}})).toGameData();
    // The upper right card is drawn first. The lower one covers part of it and is covered in turn
    // by the lifted upper left card, so each has a layer to itself.
    ASSERT_EQ(level["slots"].size(), 3u);
    // A dependency names a layer and an index within it, so [1, 0] is the first card of layer 1.
    // Only the last card has nothing on it and lies face up.
    EXPECT_EQ(level["slots"][0][0], json::parse(R"({"pos": {"x": 42.73, "y": -29.09}, "rotation": 0, "faceDown": true,
                                                    "gold": true, "obstacle": null, "key": null, "dependency": [[1, 0]]})"));
    EXPECT_EQ(level["slots"][1][0]["dependency"], json::parse("[[2, 0]]"));
    EXPECT_EQ(level["slots"][2][0]["faceDown"], false);
}

TEST(LevelsTest, TurnedCardsOverlapByTheirOwnEdges)
{
    // Two upright cards clear each other at 85 apart, but once one is turned by 90 degrees its
    // longer side reaches the other.
    EXPECT_FALSE(PlacedCard{}.overlaps({85, 0}));
    EXPECT_TRUE(PlacedCard{}.overlaps({85, 0, 90}));
    // Both centres are about 88 apart, once along the cards' short side and once along the long
    // one. Upright boxes round the turned cards would give the same answer for both.
    EXPECT_FALSE((PlacedCard{0, 0, 45}.overlaps({62, 62, 45})));
    EXPECT_TRUE((PlacedCard{0, 0, 45}.overlaps({62, -62, 45})));
}

TEST(LevelsTest, MarksComeInMirroredPairsWithTheirKeys)
{
    std::map<std::string_view, std::vector<double>> places;
    // Each card is filed once: as gold, else under the key it carries, else under its obstacle.
    // Plain cards end up under the empty name.
    for (const PlacedCard& card : peak(R"(, "locked": 2)").cards)
        places[card.gold ? "gold" : card.key.empty() ? card.obstacle : card.key].push_back(card.x);

    // A single gold card can have no mirrored partner, so it has to lie on the middle line.
    EXPECT_THAT(places["gold"], testing::ElementsAre(0));
    for (const char* mark : {"locked", "key"}) {
        ASSERT_EQ(places[mark].size(), 2u) << mark;
        EXPECT_EQ(places[mark][0], -places[mark][1]) << mark;
    }
}

TEST(LevelsTest, RefusesSourcesThatMakeNoSense)
{
    // Several sources have more than one fault, so the order of the checks matters too: the one
    // with an unknown word has neither gold nor a deck, yet the word must be what is reported.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"gould": 1})", "unknown key"},
        {R"({"figures": ["rows 2 sideways"]})", "unknown word"},
        {R"({"figures": ["at 0 0"]})", "one of rows"},
        {R"({"grid": "o.o\no"})", "uneven"},
        {R"({"figures": ["rows 1 2"], "gold": 1, "frozen": 1})", "no card is left"},
        {R"({"figures": ["rows 10 11"], "gold": 1, "deck": 9})", "the board has"},
        {R"({"figures": ["rows 1 2"], "waxed": "two"})", "whole number"},
        {R"({"figures": ["rows 1 2 turn 60"], "gold": 1, "deck": 9})", "too far to be read"},
        {R"({"figures": ["rows 1 2"], "deck": 9})", "no gold"},
        {R"({"figures": ["rows 1 2"], "gold": 1})", "no deck"},
    };
    for (const auto& [source, reason] : cases)
        EXPECT_THAT([source = source] { buildLevel("bad", json::parse(source)); },
                    ThrowsMessage<Mistake>(HasSubstr(reason)));
}

TEST(LevelsTest, ChecksCatchLevelsThatLookOrPlayWrong)
{
    // In drawing order: the tip, the two lone cards, the peak's second row and its third.
    using Cards = std::vector<PlacedCard>;
    // The tip is card 0, the lone cards are 1 and 2, the second row is 3 and 4, the third 5 to 7.
    // A card may only wait for one that is drawn later and touches it: 7 is drawn after 1 but lies
    // elsewhere, and 4 touches 7 but lies beneath it. In the sand case the tool is on card 3,
    // under the very card 5 that needs it, so none can be reached.
    const std::pair<void (*)(Cards&), const char*> cases[] = {
        {[](Cards& cards) { cards[0].dependency.pop_back(); }, "does not wait"},
        {[](Cards& cards) { cards[1].dependency = {7}; }, "not drawn on it"},
        {[](Cards& cards) { cards[7].dependency = {4}; }, "not drawn on it"},
        {[](Cards& cards) { cards[7].faceDown = true; }, "face down"},
        {[](Cards& cards) { cards[0].key = "tool"; }, "gold card carries"},
        {[](Cards& cards) { cards[3].x = cards[0].x, cards[3].y = cards[0].y; }, "hardly be seen"},
        {[](Cards& cards) { cards[1].obstacle = "cobweb", cards[1].key = "tool"; }, "cobweb carries"},
        {[](Cards& cards) { cards[5].obstacle = "sand", cards[3].key = "tool"; }, "0 can be reached"},
        {[](Cards& cards) { cards[5].obstacle = "frozen", cards[1].key = cards[2].key = "icepick"; }, "needs 3"},
        {[](Cards& cards) { cards[5].obstacle = cards[6].obstacle = "waxed", cards[1].key = "candle"; }, "needs 2"},
    };
    for (const auto& [spoil, reason] : cases) {
        // Every case spoils a plan of its own, so no fault carries over to the next.
        LevelPlan level = peak("");
        spoil(level.cards);
        EXPECT_THAT([&] { checkLevel(level); }, ThrowsMessage<Mistake>(HasSubstr(reason)));
    }
}

} // namespace
} // namespace lunaveil::content
