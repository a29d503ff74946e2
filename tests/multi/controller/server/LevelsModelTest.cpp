/*
 * Checks how level descriptions become flat slot lists with their covering cards, and how
 * LevelsModel rejects broken levels and picks among the rest. Levels are given as JSON, in which a
 * dependency names a layer and a place within it. Reported problems are kept globally, so the test
 * that reads them clears them before and after.
 */
#include "multi/controller/server/LevelsModel.h"

#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"
#include "platform/base/Loop.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(LevelTest, FlattensLayersAndListsDirectCoverersFirst)
{
    const Level level = Level::fromLayers("diamond", json::parse(R"({"cardsInDeck": 9, "slots": [
        [{"dependency": [[1, 1], [1, 0]], "gold": true}],
        [{"dependency": [[2, 0], [2, 1]]}, {"dependency": [[2, 1]], "obstacle": "sand"}],
        [{"key": "tool", "pos": {"x": 1.5, "y": -2}}, {}]]})"));

    // Slots are numbered through the layers: 0, then 1 and 2, then 3 and 4. So [1, 1] becomes 2
    // and [1, 0] becomes 1.
    EXPECT_THAT(level.slots[0].dependency, ElementsAre(2, 1));
    // After the direct coverers come theirs in turn: 4 from slot 2, then 3 from slot 1, whose
    // other coverer 4 is already listed.
    EXPECT_THAT(level.slots[0].allDependencies, ElementsAre(2, 1, 4, 3));
    EXPECT_EQ(level.slots[2].obstacle, Obstacle::sand);
    EXPECT_EQ(level.slots[3], (Slot{.pos = {1.5, -2}, .key = ObstacleKey::tool}));
}

TEST(LevelTest, ADeepDenseLevelDoesNotExplode)
{
    // Two cards a layer, each under both of the next: 2^300 ways up.
    Value layers = Value::list();
    for (int layer = 1; layer <= 300; ++layer) {
        const Value slot = json::parse(fmt::format(R"({{"dependency": [[{0}, 0], [{0}, 1]]}})", layer));
        layers.push(Value::list({slot, slot}));
    }
    layers.push(json::parse("[{}, {}]"));
    // The 300 layers above the first hold two cards each, and each card is listed once.
    EXPECT_EQ(Level::fromLayers("deep", Value::object({{"slots", layers}})).slots[0].allDependencies.size(), 600u);
}

TEST(LevelsModelTest, ReportsBrokenLevelsByNameAndKeepsTheRest)
{
    problems::clear();
    LevelsModel model;
    // The first level has two slots covering each other. In a_noSlot, place 1 is missing from
    // layer 0 although the level has a second slot, so places must be checked within their layer.
    model.loadLevels(json::parse(R"({
        "a_circle": {"slots": [[{"dependency": [[0, 1]]}, {"dependency": [[0, 0]]}]]},
        "a_noLayer": {"slots": [[{"dependency": [[-1, 0]]}]]},
        "a_noSlot": {"slots": [[{"dependency": [[0, 1]]}], [{}]]},
        "a_sound": {"slots": [[{}]]}})"));
    // The second load adds neither a name nor a problem.
    model.loadLevels(json::parse(R"({"a_late": {}})"));

    EXPECT_THAT(problems::all(), ElementsAre(HasSubstr("a_circle"), HasSubstr("a_noLayer"), HasSubstr("a_noSlot")));
    EXPECT_THAT(model.getEnvironmentLevelNames("a_"), ElementsAre("a_sound"));
    problems::clear();
}

TEST(LevelsModelTest, PicksWithoutRepeatsUnlessPreselected)
{
    Loop loop(Loop::Clock::virtual_, 1);
    LevelsModel model;
    model.loadLevels(
        json::parse(R"({"mine_2": {"id": "2"}, "mine_1": {"id": "1"}, "mine_3": {"id": "3"}, "wood_1": {"id": "w"}})"));
    const std::vector<std::string> mine{"mine"};

    for (int match = 0; match < 10; ++match) {
        model.resetUsedLevels();
        const auto pick = [&] { return model.getRandomLevel(mine)->id; };
        EXPECT_THAT((std::array{pick(), pick(), pick()}), testing::UnorderedElementsAre("1", "2", "3"));
        // With all three used, a fourth pick repeats one of them and does not stray into another
        // environment.
        EXPECT_NE(pick(), "w");
    }
    EXPECT_FALSE(model.getRandomLevel({}));

    model.setPreselectedLevel("nowhere");
    // An unknown preselection gives no level instead of falling back to a random one.
    EXPECT_FALSE(model.getRandomLevel(mine));
    model.setPreselectedLevel("wood_1");
    // A preselected level wins even over the environments asked for.
    EXPECT_EQ(model.getRandomLevel(mine)->id, "w");
    // Cycling goes by name and not by load order. It starts at the first name, as wood_1 is not
    // among them, and passes through an empty preselection before starting over.
    for (const char* next : {"mine_1", "mine_2", "mine_3", "", "mine_1"}) {
        model.cycleLevelPreselection("mine");
        EXPECT_EQ(model.preselectedLevel(), next);
    }
}

} // namespace
} // namespace lunaveil
