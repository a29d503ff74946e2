/*
 * Runs the game without a screen and checks which pop-ups open, in what order and with what input.
 * The tests dispatch events or register what is due, let AutoPopController choose, and read the
 * names that HeadlessGame recorded. Asking whether a rule is due can use it up, so the number and
 * order of such calls matter.
 */
#include "multi/controller/AutoPopController.h"
#include "multi/controller/EventsMap.h"
#include "multi/controller/SetupMap.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/support/HeadlessGame.h"
#include "platform/base/Json.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::ElementsAre;

class PopUps : public testing::Test {
protected:
    void SetUp() override
    {
        game.start();
        game.wait();
        game.heard.clear();
        // FIRST_RUN and AUTO_POP are static, so one test's values would otherwise carry over into
        // the next.
        SetupMap::FIRST_RUN = false;
        AutoPopController::AUTO_POP = {};
    }

    static void setRule(std::string_view rule) { AutoPopController::AUTO_POP.set("key", json::parse(rule)); }
    // The false argument waives the login that the one-argument call asks for.
    static bool shows() { return AutoPopController::showAutoPopupPanel("key", false); }

    static void startAGame()
    {
        GameModel& model = Context::gameModel();
        // The result is dereferenced at once, so a match has to be at hand without waiting for a
        // rival.
        model.startGame(*model.searchMatch(*Context::lobbyModel().getRoom("greenCastle", RoomVO::BONUS_TYPE)));
        model.leaveRoom();
        Context::lobbyModel().skipCooldown(RoomVO::BONUS_TYPE, true);
    }

    HeadlessGame game;
};

TEST_F(PopUps, AnAlertIsRaisedByItsOwnOffsetAndAPanelKeepsItsOptions)
{
    Context::dispatch(
        OpenAlertEvent("noCurrencyAlert", {.initObj = NoCurrencyAlertInput{"cash"}, .offset = {{10, 10}}}));
    // The requested offset of 10, 10 gives way to this alert's own 0, -50, whereas awardCoinAlert
    // keeps the request.
    EXPECT_EQ(Context::eventsMap().getPanel("noCurrencyAlert")->offsets, (Point{0, -50}));
    EXPECT_EQ(std::any_cast<NoCurrencyAlertInput>(game.lastPopUpInput).currency, "cash");
    Context::dispatch(OpenAlertEvent("awardCoinAlert", {.offset = {{10, 10}}}));
    EXPECT_EQ(Context::eventsMap().getPanel("awardCoinAlert")->offsets, (Point{10, 10}));

    Context::dispatch(OpenPanelEvent("ratePanel", {.lockBackground = false}));
    Context::dispatch(OpenPanelEvent("giftsPanel"));
    EXPECT_THAT(game.popUps, ElementsAre("noCurrencyAlert", "awardCoinAlert", "ratePanel"));
    EXPECT_EQ(Context::popUpManager().panelsNo(), 2);
}

TEST_F(PopUps, WhatIsDueWaitsForTheLobbysNextShow)
{
    AutoPopController::registerLevelUp(3);
    AutoPopController::registerUnlockedSaloon("greyMines");
    AutoPopController::showAutoPopElements();
    // Holding comes after the first panel has opened, so closing that panel does not bring up the
    // saloon panel; it stays due until the next showAutoPopElements().
    AutoPopController::holdPendingEvents();
    Context::popUpManager().closeAllPanels();
    game.wait(2s);
    EXPECT_THAT(game.popUps, ElementsAre("levelUpPanel"));

    AutoPopController::showAutoPopElements();
    game.wait(1s);
    EXPECT_THAT(game.popUps, ElementsAre("levelUpPanel", "saloonUnlockedPanel"));
}

TEST_F(PopUps, ALobbyVisitOpensWhatIsDueOneAfterAnother)
{
    AutoPopController::AUTO_POP = json::parse(R"({"welcomePanel": {"showChance": 1}, "rateGame": {"showChance": 1}})");
    AutoPopController::registerLevelUp(2);
    AutoPopController::registerUnlockedSaloon("greyMines");
    AutoPopController::registerUnlockedSaloon("elvenWoods");
    startAGame();
    AutoPopController::registerGameEndData();
    game.watch("triggerAd");
    game.watch("triggerTutorial");

    AutoPopController::showAutoPopElements();
    for (const std::string name : {"welcomePanel", "levelUpPanel", "saloonUnlockedPanel", "ratePanel"}) {
        game.wait(2s);
        ASSERT_EQ(game.popUps.back(), name);
        ASSERT_EQ(Context::popUpManager().panelsNo(), 1);
        // Two saloons were registered, but a single panel opens, for the later one.
        if (name == "saloonUnlockedPanel") {
            EXPECT_EQ(std::any_cast<SaloonUnlockedPanelInput>(game.lastPopUpInput).environment, "elvenWoods");
        }
        Context::popUpManager().closeAllPanels();
    }
    game.wait(1s);
    EXPECT_THAT(game.heard, ElementsAre("triggerAd", "triggerTutorial"));

    // Offline no rule passes, and what was registered has been used up.
    game.popUps.clear();
    game.setOnline(false);
    AutoPopController::showAutoPopElements();
    EXPECT_THAT(game.popUps, testing::IsEmpty());
}

TEST_F(PopUps, ARuleIsDueAtLaunchAndThenEverySoManyGames)
{
    setRule(R"({"showAtLaunch": true, "showAfterGames": 3, "showFirstAfter": 5})");
    EXPECT_FALSE(AutoPopController::showAutoPopupPanel("key")) << "It needs a login";
    EXPECT_TRUE(shows());
    EXPECT_FALSE(shows());

    std::vector<int> dueAfter;
    for (int games = 1; games <= 6; ++games) {
        startAGame();
        if (shows())
            dueAfter.push_back(games);
    }
    // The first show comes after 2 games, not 3 or 5, and the next 3 games later, as
    // showAfterGames says.
    EXPECT_THAT(dueAfter, ElementsAre(2, 5));
}

TEST_F(PopUps, ChanceAndTheDailyLimitHoldARuleBack)
{
    const auto showsInAHundred = [] {
        int count = 0;
        for (int visit = 0; visit < 100; ++visit)
            count += shows();
        return count;
    };
    setRule(R"({"showChance": 0})");
    EXPECT_EQ(showsInAHundred(), 0);
    setRule(R"({"showChance": 0.25})");
    // At a chance of 0.25 the mean is 25 and the standard deviation about 4.3, so the margin of 15
    // covers more than three deviations.
    EXPECT_NEAR(showsInAHundred(), 25, 15);

    setRule(R"({"showChance": 1, "showOncePerDay": true})");
    EXPECT_EQ(showsInAHundred(), 1);
    game.loop.setWallTime(game.loop.wallTime() + 24h);
    // The limit runs for 24 hours from the last show rather than until midnight: exactly 24 hours
    // later it still holds, and one millisecond more lifts it.
    EXPECT_FALSE(shows());
    game.loop.setWallTime(game.loop.wallTime() + 1ms);
    EXPECT_TRUE(shows());
}

} // namespace
} // namespace lunaveil
