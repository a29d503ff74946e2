/*
 * Spends, gives away and accepts helpers within a bonus game, and checks stock, purse, server
 * calls and statistics together. A helper is paid for from the stock first and then from the
 * purse, unless a tutorial has made it free. The fixture enters the room before it resets coins,
 * calls and events, so that the tests see just their own effects.
 */
#include "multi/model/HelpersModel.h"
#include "multi/model/TutorialScript.h"

#include "multi/support/MatchTest.h"

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct HelpersModelTest : MatchTest {
    HelpersModelTest()
    {
        enter("castle-bonus");
        // Set after entering, so that the checks can count from 500 whatever the entry did to the
        // purse.
        user.updateUserData(R"({"coins": 500})"_json);
        newCalls();
        game.watch("activateHelper");
    }

    HelpersModel& helpers = Context::helpersModel();
};

TEST_F(HelpersModelTest, TheStockGoesFirstAndThenThePurse)
{
    helpers.loadUserHelpers(R"([{"name": "extraJoker", "amount": 1}])"_json);
    EXPECT_TRUE(helpers.useHelper("extraJoker"));
    EXPECT_EQ(user.coins(), 500);
    EXPECT_EQ(stored()["helpers"][0]["amount"], 0);
    EXPECT_FALSE(helpers.hasBought("extraJoker"));

    EXPECT_TRUE(helpers.useHelper("extraJoker"));
    // With true the purse is charged but no call is sent: two purchases take 20 coins, yet one
    // removeCoins appears below.
    EXPECT_TRUE(helpers.useHelper("extraJoker", true));
    EXPECT_EQ(user.coins(), 480);
    EXPECT_EQ(helpers.helpersBought().at("extraJoker"), 2);
    EXPECT_EQ(game.heard.size(), 3u);
    EXPECT_THAT(newCalls(), ElementsAre(R"(removeHelper {"helper":"extraJoker"})", R"(removeCoins {"amount":10})"));
    EXPECT_EQ(sentStats("helper").at(0)["price"], 0);
    EXPECT_EQ(sentStats("helper").at(1)["price"], 10);
}

TEST_F(HelpersModelTest, ARefusalChangesNothingAndOnlyAMissingCurrencyRaisesAnAlert)
{
    helpers.addLocalGift("hat");
    // A gift the model does not know as a helper and an unknown name are both refused without an
    // alert, as money would not help.
    EXPECT_FALSE(helpers.useHelper("hat"));
    EXPECT_FALSE(helpers.useHelper("wand"));
    EXPECT_THAT(game.popUps, IsEmpty());

    EXPECT_FALSE(helpers.canAfford("undo"));
    // undo costs 30 and the player has 20 cash, so the alert names cash.
    EXPECT_FALSE(helpers.useHelper("undo"));
    EXPECT_EQ(lastPopUp<NoCurrencyAlertInput>("noCurrencyAlert").currency, "cash");
    EXPECT_EQ(user.cash(), 20);
    EXPECT_THAT(game.heard, IsEmpty());
    EXPECT_THAT(newCalls(), IsEmpty());
}

TEST_F(HelpersModelTest, AFreeHelperLeavesNoTraceAndGetsItsFirstPriceBack)
{
    helpers.makeZeroCost("undo");
    // The second call must not store 0 as the normal price, or restoreAllCosts() could not bring
    // back 30.
    helpers.makeZeroCost("undo");
    EXPECT_TRUE(helpers.useHelper("undo"));
    EXPECT_EQ(user.cash(), 20);
    EXPECT_THAT(newCalls(), IsEmpty());
    EXPECT_THAT(sentStats("helper"), IsEmpty());

    helpers.restoreAllCosts();
    EXPECT_EQ(helpers.getHelper("undo")->cost, 30);
    EXPECT_EQ(helpers.getHelper("extraJoker")->cost, 10);
}

// As the game server does: for the player's next command alone, whether the tutorial still shows or not.
TEST_F(HelpersModelTest, AgainstPeopleATutorialsHelperIsFreeForTheNextCommand)
{
    // Skipped, then asked for; asked for, then ended before the answer.
    helpers.makeZeroCost("extraJoker");
    helpers.restoreNormalCost("extraJoker");
    helpers.noteCommandSent("extraJoker");
    EXPECT_TRUE(helpers.useHelper("extraJoker", true));
    helpers.makeZeroCost("undo");
    helpers.noteCommandSent("undo");
    helpers.restoreNormalCost("undo");
    // The purse holds 20 cash and undo costs 30, so this succeeds only because the helper is still
    // free.
    EXPECT_TRUE(helpers.useHelper("undo", true));
    EXPECT_EQ(std::tuple(user.coins(), user.cash()), std::tuple(500, 20));

    // After another command, at a second showing and in the next game, it costs as much as ever; and one who has
    // paid for it in a game is not taught it there.
    helpers.makeZeroCost("extraCards");
    // A different command uses up the free turn, so extraCards costs its 5 coins even though its
    // own command follows.
    helpers.noteCommandSent("");
    helpers.noteCommandSent("extraCards");
    EXPECT_TRUE(helpers.useHelper("extraCards", true));
    // The second showing for extraJoker in the same game earns no free turn, and 10 coins are
    // taken.
    helpers.makeZeroCost("extraJoker");
    helpers.noteCommandSent("extraJoker");
    EXPECT_TRUE(helpers.useHelper("extraJoker", true));
    EXPECT_EQ(user.coins(), 500 - 5 - 10);
    EXPECT_FALSE(TutorialScript::of("tutor_extraCards").canStart());

    helpers.makeZeroCost("extraCards2");
    // Starting a new game's count also ends the free turn, so extraCards2 costs 1 cash.
    helpers.clearHelpersBought();
    helpers.noteCommandSent("extraCards2");
    EXPECT_TRUE(helpers.useHelper("extraCards2", true));
    EXPECT_EQ(user.cash(), 19);
}

TEST_F(HelpersModelTest, AnAcceptedGiftJoinsTheStockAndStartsItsCooldown)
{
    // r2 carries no gift, so it stays among the messages but is not pending.
    helpers.registerMessages(R"([{"id": "r1", "from": {"id": "ann"}, "data": {"gift": "extraJoker", "qty": 1}},
                                 {"id": "r2", "data": {}}])"_json);
    ASSERT_EQ(helpers.giftsPendingAccept().size(), 1u);

    helpers.acceptGift("extraJoker", "r1");
    EXPECT_THAT(helpers.giftsPendingAccept(), IsEmpty());
    EXPECT_EQ(helpers.getAmount("extraJoker"), 1);
    EXPECT_THAT(newCalls(),
                ElementsAre(R"(addHelper {"helper":"extraJoker"})", R"(deleteMessages {"requests":["r1"]})"));

    game.watch("coolDownTick");
    wait(10s);
    // The cooldown ticks three times and stops, although ten seconds pass.
    EXPECT_EQ(game.heard.size(), 3u);
    // Accepting r1 removed it, so the front message is r2 and nothing is left after this.
    helpers.sendGiftBack(helpers.messages().front());
    EXPECT_FALSE(helpers.hasMessages());
}

TEST_F(HelpersModelTest, ModesNarrowAListOfHelpers)
{
    const std::vector<std::string> names{"undo", "extraTime", "wand"};
    // extraTime is not for duels, and the unknown wand drops out in both modes.
    EXPECT_THAT(helpers.filterByMode(names, "duel"), ElementsAre("undo"));
    EXPECT_THAT(helpers.filterByMode(names, "tourney4"), ElementsAre("undo", "extraTime"));
}

} // namespace
} // namespace lunaveil
