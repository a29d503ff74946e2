/*
 * Loads lists of promoted games into the model and checks how they are merged, picked, stepped
 * through and opened. Lists arrive either directly through onCrossPromoData() or as a server
 * reply, and SetupMap::FIRST_RUN decides whether a forced game may raise its panel. Picture choice
 * is tested apart, against the panel size set by the fixture.
 */
#include "multi/model/CrossPromotionModel.h"

#include "core/managers/LayoutManager.h"
#include "multi/controller/SetupMap.h"
#include "multi/events/PanelInputs.h"
#include "multi/support/ModelTest.h"

namespace lunaveil {
namespace {

struct CrossPromotionModelTest : ModelTest {
    CrossPromotionModelTest()
    {
        // The picture tests measure against this 400 by 300 size, held in static layout data.
        LayoutManager::LAYOUT_DATA.set("CrossPromotionPanel", R"({"picture": {"width": 400, "height": 300}})"_json);
    }

    std::map<std::string, int> countPicks(std::string_view slot)
    {
        std::map<std::string, int> picks;
        for (int pick = 0; pick < 1000; ++pick)
            ++picks[promotion.getPromoGame(slot, nullptr)];
        return picks;
    }

    CrossPromotionModel& promotion = Context::crossPromotionModel();
};

TEST_F(CrossPromotionModelTest, AListReplacesOnlyTheSlotsThatItFills)
{
    game.watch("crossPromoDataLoaded");
    SetupMap::FIRST_RUN = true;
    promotion.onCrossPromoData(R"({"in_game": [{"game_name": "a"}, {"game_name": "b", "force": true}]})");
    // Text that is not JSON is dropped without an event, so the count of events below stays at
    // one.
    promotion.onCrossPromoData("<html>");
    EXPECT_EQ(game.heard.size(), 1u);
    EXPECT_THAT(game.popUps, testing::IsEmpty());
    EXPECT_FALSE(promotion.hasPromoGames("in_game", true));
    EXPECT_EQ(promotion.getPromoGame("more_games", nullptr), "");

    SetupMap::FIRST_RUN = false;
    // The 5 is no list, so in_game keeps a and b from the first load. The forced b can now open
    // the panel, as this is no longer the first run.
    replyWith(R"({"in_game": 5, "more_games": [{"game_name": "c"}]})"_json);
    promotion.loadCrossPromoData("https://promo.invalid/list");
    wait(1s);
    EXPECT_EQ(lastPopUp<CrossPromotionPanelInput>("crossPromotionPanel").slot, "in_game");
    EXPECT_EQ(promotion.getPromoGame("in_game", nullptr), "b");
    EXPECT_TRUE(promotion.hasPromoGames("more_games"));

    // One bad item rejects the whole list, so c stays in place and d never appears.
    promotion.onCrossPromoData(R"({"more_games": [{"game_name": "d"}, 7]})");
    EXPECT_EQ(countPicks("more_games"), (std::map<std::string, int>{{"c", 1000}}))
        << "A list with a stray item is refused";
}

TEST_F(CrossPromotionModelTest, PicksByWeightOrEvenlyWithoutAny)
{
    promotion.onCrossPromoData(R"({
        "more_games": [{"game_name": "a", "weight": 0.7}, {"game_name": "b", "weight": 0.3}, {"game_name": "c", "weight": 0.005}],
        "out_of_lives": [{"game_name": "a"}, {"game_name": "b", "weight": -1}]})");
    auto weighted = countPicks("more_games");
    // For 1000 picks at 0.7 the standard deviation is about 14.5, so a margin of 60 is some four
    // deviations.
    EXPECT_NEAR(weighted["a"], 700, 60);
    // The weights of a and b already add up to 1, and c, which comes after them, is expected never
    // to be drawn.
    EXPECT_EQ(weighted["c"], 0);
    // Neither a missing nor a negative weight counts, which leaves an even choice.
    EXPECT_NEAR(countPicks("out_of_lives")["a"], 500, 60);
}

TEST_F(CrossPromotionModelTest, StepsAroundTheSlotAndReportsTheGameThatIsOpened)
{
    promotion.onCrossPromoData(R"({"more_games": [{"game_name": "a"}, {"game_name": "b"},
        {"game_name": "c", "game_mob_android_url": "https://store.invalid/c"}]})");
    // No game has been stepped to yet, so this must send no report; the single report below
    // belongs to the later call.
    promotion.gotoPromoGame("more_games");

    std::string names;
    for (const int direction : {-1, 1, 1, -1, -1})
        names += promotion.getNextGame("more_games", nullptr, direction);
    // The first step back lands on the last game, c, and the next step forward wraps round to a.
    EXPECT_EQ(names, "cabac");

    promotion.gotoPromoGame("more_games");
    ASSERT_EQ(sentStats("xpromo_stats").size(), 1u);
    EXPECT_EQ(sentStats("xpromo_stats")[0]["dst_game"], "c");
    EXPECT_EQ(game.device().openedAddresses().size(), 1u);
}

TEST_F(CrossPromotionModelTest, TakesTheNearestPictureForThePlatform)
{
    // In order: b misses the width by 10 and its platform "null" counts as none; an exact ios
    // picture loses to a tiny android one; an unreadable size still beats one 10000 too wide, and
    // an entry without a url is passed over; an empty list gives no path.
    const std::pair<Value, std::string> cases[] = {
        {R"([{"url": "a", "resolution": "300x300"}, {"url": "b", "resolution": "410x300", "mobile_platform": "null"},
             {"url": "c", "resolution": "390x300"}])"_json,
         "b"},
        {R"([{"url": "a", "resolution": "400x300", "mobile_platform": "ios"},
             {"url": "b", "resolution": "1x1", "mobile_platform": "android"}])"_json,
         "b"},
        {R"([{"url": "a", "resolution": "large"}, {"url": "b", "resolution": "10400x300"}, {"resolution": "400x300"}])"_json,
         "a"},
        {R"([])"_json, ""},
    };
    // The pictures are wrapped in a second list, because urls holds lists of pictures.
    for (const auto& [pictures, expected] : cases)
        EXPECT_EQ(CrossPromotionModel::getPicturePath(Value::object({{"urls", Value::list({pictures})}})), expected);
}

} // namespace
} // namespace lunaveil
