/*
 * Checks the user model's balances, prizes, level-ups, rating, language and token. Tests change
 * the account through the model, then compare its getters with the events heard, the calls sent to
 * the server and what was stored. The account starts with 500 coins and 20 cash, and its balance
 * may reach zero but not go below.
 */
#include "multi/model/UserModel.h"

#include "core/managers/LangManager.h"
#include "core/managers/PopUpManager.h"
#include "multi/controller/AutoPopController.h"
#include "multi/events/PanelInputs.h"
#include "multi/support/ModelTest.h"

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct UserModelTest : ModelTest {
    UserModel& user = Context::userModel();
};

TEST_F(UserModelTest, SpendsDownToZeroAndReportsOnlyWhatTheServerHasNotBooked)
{
    game.watch("userData");
    EXPECT_TRUE(user.alterCoins(0));
    EXPECT_FALSE(user.alterCoins(-501));
    // INT32_MIN has no positive counterpart in 32 bits, so a check that negates the amount would
    // overflow.
    EXPECT_FALSE(user.alterCash(INT32_MIN));
    user.alterCurrency(-21, "cash");
    // An unknown currency is ignored without an event, as is a change of zero.
    user.alterCurrency(5, "gems");
    EXPECT_THAT(game.heard, IsEmpty());

    EXPECT_TRUE(user.alterCoins(50));
    // The true says that the server has booked this already, so the 20 is missing from the calls
    // below.
    EXPECT_TRUE(user.alterCoins(-20, true));
    EXPECT_TRUE(user.alterCoins(-530));
    user.alterCurrency(-5, "cash");
    EXPECT_TRUE(user.alterCash(-4));

    EXPECT_EQ(game.heard.size(), 5u);
    // Coins run 500 + 50 - 20 - 530 = 0 and cash 20 - 5 - 4 = 11. Five changes give five events,
    // but only two of them are reported to the server.
    EXPECT_EQ(UserVO(stored()["userData"]).balance(), (Price{0, 11}));
    EXPECT_THAT(newCalls(), ElementsAre(R"(removeCoins {"amount":530})", R"(removeCash {"amount":4})"));
}

TEST_F(UserModelTest, APrizeIsReportedAndNeverWrapsTheBalance)
{
    user.awardPrize(0);
    user.awardPrize(-5);
    user.awardPrize(15);
    EXPECT_EQ(user.coins(), 515);
    EXPECT_THAT(newCalls(), ElementsAre(R"(multi/awardPrize {"amount":15})"));
    EXPECT_EQ(stored()["awsStats"][0]["award_type"], "ingame_prize");

    // 515 plus this prize exceeds 32 bits, so the balance must stop at the maximum.
    user.awardPrize(INT32_MAX);
    EXPECT_EQ(user.coins(), INT32_MAX);
}

TEST_F(UserModelTest, ResultsTouchOnlyTheirOwnKeysAndAJumpOpensTheLastSaloon)
{
    // Only progress is taken from a result: username and rating are ignored, and the coins it
    // leaves out keep their value.
    user.updateUserData(R"({"xpLevel": 4, "winnings": 2, "username": "Other", "rating": 9})"_json);
    EXPECT_EQ(user.username(), "Me");
    EXPECT_EQ(user.rating(), 0);
    EXPECT_EQ(user.coins(), 500);
    EXPECT_EQ(stored()["userData"]["winnings"], 2);

    std::string saloon;
    Context::dispatcher().on(Context::scope(), "saloonUnlockedPanel",
                             [&] { saloon = lastPopUp<SaloonUnlockedPanelInput>("saloonUnlockedPanel").environment; });
    AutoPopController::showAutoPopElements();
    // Panels queue up behind one another, so each round closes what is open to let the next one
    // come. The jump from level 1 to 4 passes mines, but woods is the saloon announced last.
    for (int step = 0; step < 8; ++step) {
        wait(500ms);
        Context::popUpManager().closeAllPanels();
    }
    EXPECT_THAT(game.popUps, testing::Contains("levelUpPanel"));
    EXPECT_EQ(saloon, "woods");
}

TEST_F(UserModelTest, RatingPaysOnceForEachPlatform)
{
    // A rating on iOS must not block the reward on Android, and its entry has to survive the new
    // one.
    init.editMembers()["userData"].set("ratings", R"({"iOS": true})"_json);
    load();

    EXPECT_TRUE(user.rateGame());
    EXPECT_FALSE(user.rateGame());
    EXPECT_EQ(user.coins(), 700);
    EXPECT_EQ(stored()["userData"]["ratings"], R"({"iOS": true, "Android": true})"_json);
    EXPECT_THAT(newCalls(), ElementsAre(R"(rateGame {"platform":"Android"})"));
    EXPECT_EQ(sentStats("award").at(0)["currency_val"], 200);
    EXPECT_EQ(sentStats("rating").size(), 1u);
}

TEST_F(UserModelTest, ALanguageChangesOnceAndSurvivesUntilAnotherAccountLoads)
{
    game.watch("localeChange");
    user.setLocale("de", "");
    // The language stays the same and only the country is new, so there is no second localeChange.
    user.setLocale("de", "at");
    user.setLocale("de", "at");
    EXPECT_EQ(Context::langManager().locale(), "de");
    EXPECT_EQ(game.heard.size(), 1u);
    EXPECT_THAT(newCalls(), ElementsAre(R"(/multi/changeLocale {"locale":"de","country":"at"})"));

    // The other account loads empty and gets the defaults, including English; the country chosen
    // by me is found again after switching back.
    user.setUserId("unidentified");
    user.loadUserData({});
    EXPECT_EQ(user.username(), "Anonymous");
    EXPECT_EQ(user.xpLevel(), 1);
    EXPECT_EQ(Context::langManager().locale(), "en");

    user.setUserId("me");
    EXPECT_EQ(stored()["userData"]["country"], "at");
}

TEST_F(UserModelTest, TheTokenStaysOutOfStorage)
{
    user.setToken("secret-token");
    // Changing the coins makes the model save after the token is set; without it the check might
    // read an older state.
    user.alterCoins(1);
    EXPECT_EQ(user.token(), "secret-token");
    EXPECT_THAT(json::stringify(stored()), testing::Not(testing::HasSubstr("secret-token")));
}

} // namespace
} // namespace lunaveil
