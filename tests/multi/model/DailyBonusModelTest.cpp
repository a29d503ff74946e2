/*
 * Checks the countdown to the next daily bonus and the delayed crediting of its coins. claim()
 * notes the balance at the moment of the answer, which lets the tests tell the answer from the
 * later credit.
 */
#include "multi/model/DailyBonusModel.h"

#include "multi/model/UserModel.h"
#include "multi/support/ModelTest.h"

namespace lunaveil {
namespace {

struct DailyBonusModelTest : ModelTest {
    void claim()
    {
        bonus.awardDailyBonus([this](const Value&) { coinsAtAnswer = user.coins(); }, [this] { failed = true; });
        wait(0ms);
    }

    DailyBonusModel& bonus = Context::dailyBonusModel();
    UserModel& user = Context::userModel();
    int coinsAtAnswer = 0;
    bool failed = false;
};

TEST_F(DailyBonusModelTest, CountsOneSecondASecondHoweverOftenItIsLoaded)
{
    game.watch("cooldownUpdate");
    bonus.loadDailyBonus(R"({"cooldown": 9})"_json);
    bonus.loadDailyBonus(R"({"cooldown": 3})"_json);
    wait(2s);
    EXPECT_EQ(bonus.cooldown(), 1);
    wait(10s);
    EXPECT_EQ(bonus.cooldown(), 0);
    // Three ticks, for 2, 1 and 0. A timer left over from the first load would add more and count
    // too fast.
    EXPECT_EQ(game.heard.size(), 3u);
}

TEST_F(DailyBonusModelTest, CreditsTheAwardOnceTheChestHasOpened)
{
    claim();
    EXPECT_TRUE(failed);

    replyWith(R"({"award": {"coins": 70, "cash": 0}, "cooldown": 100})"_json);
    claim();
    EXPECT_EQ(coinsAtAnswer, 500);
    // The credit is due 2300 ms after the answer, so the two waits test both sides of that moment.
    wait(2299ms);
    EXPECT_EQ(user.coins(), 500);
    wait(1ms);
    EXPECT_EQ(user.coins(), 570);
    EXPECT_EQ(bonus.cooldown(), 98);
    EXPECT_EQ(sentStats("award").size(), 1u);
    EXPECT_THAT(newCalls(), testing::IsEmpty());
}

TEST_F(DailyBonusModelTest, AnAccountLoadedMeanwhileIsNotCreditedTwice)
{
    replyWith(R"({"award": {"coins": 70}, "cooldown": 100})"_json);
    claim();
    // The loaded account already holds the award, 500 + 70. The pending credit must lapse, or the
    // balance would end at 640.
    init.editMembers()["userData"].set("coins", 570);
    load();
    wait(5s);
    EXPECT_EQ(user.coins(), 570);
}

} // namespace
} // namespace lunaveil
