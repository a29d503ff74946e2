/*
 * Plays the lobby from outside: the tests press, drag and resize through the driver, find nodes by
 * name or by the text they show, and check them against the models, the music and the device.
 * Where a test needs a certain account or level-up, it calls start(), sets that up and only then
 * enters, because the lobby picks its place on the map and its panels as it is built. A second
 * start within a test keeps the account, which shows what outlasts a run. HeldAnswers keeps a
 * reply back to force one order of events.
 */
#include "core/events/ScreenEvent.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "journeys/HeldAnswers.h"
#include "journeys/LobbyJourney.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/LoadController.h"
#include "multi/controller/SoundsMap.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/ILobbyScreen.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// On this window the stage measures 1024 by 768 units, so 384 in the checks below is its middle
// height.
constexpr PixelSize NARROW{1024, 768};

// At a stage height of 768 units this window is 1680 * 768 / 720 = 1792 units wide, 1.75 times as
// wide as NARROW.
constexpr PixelSize WIDE{1680, 720};

class InTheLobby : public LobbyJourney {
protected:
    // Gives the y of the node's top edge, not its size. It grows downwards, so a smaller value
    // means higher up.
    float heightOf(std::string_view node) { return waitFor(node, 0s).bounds.y; }
    // Looks at the centre alone: a node that is partly cut off by the stage's edge still counts.
    bool isOnStage(std::string_view node) { return AlignUtil::stageRect().contains(waitFor(node, 0s).bounds.center()); }

    // `by` is the way to go, not the end point.
    void drag(Point from, Point by)
    {
        driver().down(from);
        // For a way of 21 the pointer goes to 10.5, to 21 and to 21 again, so it has been at rest
        // for a step before it lifts.
        for (const float share : {0.5f, 1.f, 1.f}) {
            driver().move(from + by * share);
            wait(50ms);
        }
        driver().up(from + by);
        wait(500ms);
    }

    /// Leaves for the start screen and comes back, which builds the lobby anew as the end of a match does.
    void comeBack()
    {
        tap("SettingsBar.toggle");
        tap("SettingsPanel.backButton");
        waitForScreen("startScreen");
        enterLobby();
    }
};

TEST_F(InTheLobby, ANewSaloonIsNotAnnouncedWhereItsPictureIsMissing)
{
    start();
    // Both announcements are queued before the lobby exists. The level-up is shown first, and the
    // saloon's panel would follow once that one is closed.
    AutoPopController::registerLevelUp(3);
    AutoPopController::registerUnlockedSaloon("greyMines");
    enterLobby();
    // Leaves while the level-up panel is still open, so that it is closed on the start screen,
    // where the saloon's panel must not follow.
    Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = "startScreen"}));
    tap("LevelUpPanel.shareButton");
    wait(2s);
    EXPECT_THAT(panels(), testing::IsEmpty());

    // The announcement was held back, not dropped: the next lobby shows it.
    enterLobby();
    EXPECT_THAT(panels(), ElementsAre("SaloonUnlockedPanel"));
}

TEST_F(InTheLobby, APhoneIsToldInWordsWhenTheRestIsOver)
{
    // Has to be set before the start for the game to run as on that device.
    options.device = DeviceKind::android;
    startInLobby();
    // Three modes cool down at once, yet the player is to get one notification, not three.
    for (const auto type : {RoomVO::BONUS_TYPE, RoomVO::DUEL_TYPE, RoomVO::TOURNEY_4_TYPE})
        Context::lobbyModel().setCooldown(type, false, true);
    EXPECT_THAT(game().device().localNotifications().planned, testing::SizeIs(1));
}

TEST_F(InTheLobby, TheChestPaysOnceADay)
{
    startInLobby();
    shot("lobby");
    EXPECT_FALSE(shows("LobbyScreen.leaderBoardButton"));
    EXPECT_THAT(textOf("LobbyScreen.fbEarnButton.label"), HasSubstr("+500"));

    // The point is looked up once so that the second tap follows the first directly. If both paid,
    // the purse would end at 1000 instead of 750.
    const Point chest = waitFor("LobbyScreen.dailyBonusButton").bounds.center();
    driver().tap(chest);
    driver().tap(chest);
    EXPECT_EQ(waitFor("LobbyScreen.txtCoinsBonus").text, "+250");
    EXPECT_EQ(textOf("LobbyScreen.txtCashBonus"), "+5");
    // The bar still holds the old sum while the award is on show, and has 500 + 250 = 750 shortly
    // after.
    EXPECT_EQ(textOf("CoinsBar.txtCoins"), "500");
    wait(400ms);
    shot("chest");
    EXPECT_EQ(textOf("CoinsBar.txtCoins"), "750");
    EXPECT_EQ(textOf("CashBar.txtCash"), "25");

    // A new run with the same account: the chest stays shut and counts down from a day. The
    // seconds are left open, as they depend on the pace of the test.
    startInLobby();
    EXPECT_THAT(textOf("LobbyScreen.dailyBonusButton.label"), StartsWith("23:59:"));
    const Rect atRest = waitFor("LobbyScreen.dailyBonusButton.chest").bounds;
    tap("LobbyScreen.dailyBonusButton");
    // The chest has to rise more than 5 units above its place, which proves that the jiggle is
    // under way when the next tap comes.
    waitUntil(
        "the jiggle", [&] { return heightOf("LobbyScreen.dailyBonusButton.chest") < atRest.y - 5; }, 2s);
    // A jiggle begun in the middle of another must not take the raised position for the chest's
    // resting place, or the chest would end up higher with each tap.
    tap("LobbyScreen.dailyBonusButton");
    wait(4s);
    EXPECT_NEAR(heightOf("LobbyScreen.dailyBonusButton.chest"), atRest.y, 0.5);
    EXPECT_EQ(textOf("CoinsBar.txtCoins"), "750");
}

// An account read while the chest's answer is on its way may hold the award already, and the answer must not pay it
// again: a slow line and a sign-in once showed 250 coins and 5 cash that the server never booked.
TEST_F(InTheLobby, TheAccountIsReadAgainOnlyOnceTheChestHasAnswered)
{
    startInLobby();
    HeldAnswers line(HttpClient::current(), CallsMap::ENDPOINTS_MAP.at("multi/awardDailyBonus"));
    tap("LobbyScreen.dailyBonusButton");
    // An answer can be held only after the server has given it, so an account read from here on
    // already contains the award.
    waitUntil("the award to be booked", [&] { return line.holds(); });
    Context::loadController().loadInitEndpoint();
    wait(2s);
    // Were the account read early and the answer added on top, the bar would show 1000 coins and
    // 30 cash.
    line.release();
    wait(5s);
    EXPECT_EQ(textOf("CoinsBar.txtCoins"), "750");
    EXPECT_EQ(textOf("CashBar.txtCash"), "25");
}

// The other way round, the chest's answer comes while the account is on its way, which may or may not hold the award.
TEST_F(InTheLobby, AChestOpenedWhileTheAccountIsReadIsShownAsBooked)
{
    startInLobby();
    HeldAnswers line(HttpClient::current(), CallsMap::ENDPOINTS_MAP.at("multi/initGame"));
    Context::loadController().loadInitEndpoint();
    waitUntil("the account to be read", [&] { return line.holds(); });
    tap("LobbyScreen.dailyBonusButton");
    // The award is on show while the account's answer is still held, so that answer is sure to
    // arrive last.
    waitFor("LobbyScreen.txtCoinsBonus");
    line.release();
    wait(5s);
    EXPECT_EQ(textOf("CoinsBar.txtCoins"), "750");
    EXPECT_EQ(textOf("CashBar.txtCash"), "25");
}

// The server counts the guest's first duel as still ahead of them, as after a first run that began offline: a reply
// that comes once the lobby has shown leaves the first run over, and the hints' holds with it.
TEST_F(InTheLobby, ALaterInitReplyDoesNotMakeTheSessionAFirstRunAgain)
{
    startInLobby();
    // The check at the end proves something only if the flag was already down before the second
    // reply.
    ASSERT_FALSE(SetupMap::FIRST_RUN);
    Context::loadController().loadInitEndpoint();
    waitUntil("the account", [] { return Context::loadController().isLoadingFinished(); });
    EXPECT_FALSE(SetupMap::FIRST_RUN);
}

TEST_F(InTheLobby, TheContactButtonShowsOnlyWhereTheServerNamesSomeoneToWriteTo)
{
    startInLobby();
    EXPECT_FALSE(shows("LobbyScreen.contactUsButton"));

    SetupMap::SUPPORT_ADDRESS = "help@cards.example.org";
    // The lobby has to be built anew for the button to follow the changed setting.
    comeBack();
    tap("LobbyScreen.contactUsButton");
    EXPECT_THAT(game().device().openedAddresses(), ElementsAre(StartsWith("mailto:help@cards.example.org?subject=")));
    // The setting is static and would outlast this test, so that a later one might find the button
    // where it expects none.
    SetupMap::SUPPORT_ADDRESS.clear();
}

TEST_F(InTheLobby, ADragMovesTheMapAndOpensNothing)
{
    startInLobby();
    // Both drags begin on the castle, so either could pass for a tap on it. Moving 21 units
    // scrolls the map, moving 19 still opens the hall: the limit lies between them.
    const Point castle = waitFor("greenCastle").bounds.center();
    const float before = heightOf("greenCastleName");
    drag(castle, {0, 21});
    EXPECT_NEAR(heightOf("greenCastleName"), before + 21, 1);
    EXPECT_FALSE(shows("RoomSelector"));

    drag(castle, {0, 19});
    EXPECT_EQ(textOf("LobbyCard.txtName"), "Green Castle");
    shot("selector");
    // The music goes with the selector: the hall's own while it is open, the map's again once it
    // is closed.
    EXPECT_EQ(Context::soundsMap().currentMusic(), "greenCastle");
    tap("RoomSelector.closeButton");
    EXPECT_FALSE(shows("RoomSelector"));
    EXPECT_EQ(Context::soundsMap().currentMusic(), "mapMusic");
}

TEST_F(InTheLobby, TheMapKeepsItsPlaceThroughAResize)
{
    start();
    // At this level the Cloud Observatory is the hall the map opens on, so its name starts out at
    // the middle of the stage.
    setAccount(Value::object({{"xpLevel", 11}}));
    enterLobby();
    tap("LevelUpPanel.shareButton");
    tap("SaloonUnlockedPanel.shareButton");
    wait(1s);
    const auto nameHeight = [&] { return waitFor("Cloud Observatory", 0s).bounds.center().y; };

    driver().resize(WIDE);
    shot("wide");
    EXPECT_TRUE(isOnStage("cloudObservatoryName"));
    EXPECT_GT(heightOf("cloudObservatory"), waitFor("CoinsBar").bounds.center().y);
    // The button keeps to the right edge of the widened stage instead of staying where the narrow
    // one ended.
    EXPECT_GT(waitFor("LobbyScreen.fbEarnButton").bounds.right(), AlignUtil::STAGE_WIDTH - 20);
    driver().resize(NARROW);
    EXPECT_NEAR(nameHeight(), 384, 2);

    // The name now lies 100 units above the middle. The map grows with the stage's width, so on
    // the wide stage the distance becomes 100 * 1.75 = 175 and the name stands at 384 - 175 = 209.
    drag({800, 400}, {0, -100});
    driver().resize(WIDE);
    EXPECT_NEAR(nameHeight(), 384 - 175, 3);

    // As the tutorial does, which points at the first saloon.
    Context::app().lobbyScreen()->setCanScrollMap(false);
    // Stopping the scroll also brings the map back to the first hall, and the resize after it must
    // not lose that place.
    EXPECT_TRUE(isOnStage("greenCastleName"));
    driver().resize(NARROW);
    EXPECT_TRUE(isOnStage("greenCastleName"));
}

TEST_F(InTheLobby, EveryWindowShapeOpensOnTheHallWithItsRibbonWhole)
{
    // Whole means that the building's top is on the stage, and that its name ribbon ends above the
    // closed friends bar and within both sides. The shapes run from 4:3 to about 2.39:1, and the
    // lobby is built anew in each.
    const auto expectWhole = [&](std::string_view hall) {
        for (const PixelSize size : {PixelSize{1024, 768}, PixelSize{1280, 800}, PixelSize{1280, 720},
                                     PixelSize{2560, 1440}, PixelSize{2560, 1080}, PixelSize{3440, 1440}}) {
            driver().resize(size);
            comeBack();
            const std::string shape = fmt::format("{} at {}x{}", hall, size.width, size.height);
            const Rect building = waitFor(hall, 0s).bounds;
            const Rect ribbon = waitFor(std::string(hall) + "Name", 0s).bounds;
            EXPECT_GE(building.y, 0) << shape;
            EXPECT_LE(ribbon.bottom(), LayoutManager::require("FriendsBar.closedPosition").toFloat()) << shape;
            EXPECT_TRUE(ribbon.x >= 0 && ribbon.right() <= AlignUtil::STAGE_WIDTH) << shape;
            shot(fmt::format("{}-{}x{}", hall, size.width, size.height));
        }
    };
    start();
    // Level 3 opens the Grey Mines, which makes them the newest hall.
    setAccount(Value::object({{"xpLevel", 3}, {"xpPoints", 100}}));
    enterLobby();
    tap("LevelUpPanel.shareButton");
    tap("SaloonUnlockedPanel.shareButton");
    expectWhole("greyMines");

    // Back from a game in the first hall, the map shows that one, however far from the newest it lies.
    tap("greenCastle");
    tap("RoomSelector.bonusButton");
    waitUntil("a game", [] { return Context::gameModel().playing(); });
    for (const char* button : {"SettingsBar.toggle", "SettingsPanel.exitButton", "ExitGameAlert.exitButton"})
        tap(button);
    tap("BonusEndPanel.shareButton");
    waitForScreen("lobbyScreen");
    expectWhole("greenCastle");

    // So does the next run.
    options.size = {2560, 1080};
    start();
    enterLobby();
    // The account still has the Grey Mines as its newest hall, so a view of the castle shows that
    // the last hall played was remembered from the run before.
    EXPECT_LT(waitFor("greenCastleName").bounds.bottom(), AlignUtil::STAGE_HEIGHT);
}

TEST_F(InTheLobby, ASaloonIsLockedUntilItsLevel)
{
    startInLobby();
    // Pulls the map down by 200 units to bring the higher halls into view. A locked hall's nodes
    // end in "Disabled", which is how the checks tell the two states apart.
    drag({700, 120}, {0, 200});
    tap("greyMinesNameDisabled");
    wait(500ms);
    shot("locked");
    EXPECT_EQ(textOf("RoomSelector.txtLocked"), "This hall opens at level 3.");
    EXPECT_TRUE(shows("LobbyCard.lock"));
    EXPECT_FALSE(shows("RoomSelector.duelButton"));
    EXPECT_EQ(Context::soundsMap().currentMusic(), "greyMines");

    // The selector is still open and has to drop its lock as the account changes. The panels for
    // the new level wait until the lobby is built again.
    setAccount(Value::object({{"xpLevel", 3}, {"xpPoints", 100}}));
    EXPECT_FALSE(shows("LobbyCard.lock"));
    comeBack();
    tap("LevelUpPanel.shareButton");
    tap("SaloonUnlockedPanel.shareButton");
    wait(1s);
    EXPECT_FALSE(shows("greyMinesDisabled"));
    EXPECT_TRUE(shows("elvenWoodsDisabled"));
    EXPECT_NEAR(waitFor("greyMinesName").bounds.center().y, 384, 10);
    tap("greyMines");
    EXPECT_TRUE(shows("RoomSelector.duelButton"));

    // Pressed and not released, since the hint is looked for during the touch. With 100 points and
    // 50 to go, the next level begins at 150.
    driver().down(waitFor("ExperienceBar.xpBar").bounds.center());
    EXPECT_TRUE(shows("50 points to the next level"));
    shot("opened");
}

TEST_F(InTheLobby, APurseThatCannotPayTheBetGetsOneAlertCashFirst)
{
    startInLobby();
    tap("greenCastle");
    struct Case {
        int coins;
        int cash;
        const char* button;
        const char* title;
    };
    // The duel costs 40 coins, so 39 fall one short. It costs no cash, which is why only a purse
    // of -1 can lack it; that case lacks coins too, and the alert has to name the cash.
    for (const Case& poor : {Case{39, 20, "RoomSelector.duelButton", "Not enough coins"},
                             Case{19, 20, "RoomSelector.tourneyButton", "Not enough coins"},
                             Case{0, -1, "RoomSelector.duelButton", "Not enough moonstones"}}) {
        setAccount(Value::object({{"coins", poor.coins}, {"cash", poor.cash}}));
        tap(poor.button);
        waitForPanel("NoCurrencyAlert");
        shot("noCurrency");
        EXPECT_THAT(panels(), ElementsAre("NoCurrencyAlert"));
        EXPECT_EQ(textOf("NoCurrencyAlert.titleStyle"), poor.title);
        tap("NoCurrencyAlert.closeButton");
        wait(500ms);
    }

    // Exactly the bet is enough: the limit itself still pays.
    setAccount(Value::object({{"coins", 40}, {"cash", 0}}));
    tap("RoomSelector.duelButton");
    waitForPanel("DuelTypePanel");
    EXPECT_FALSE(shows("RoomSelector"));
}

TEST_F(InTheLobby, AModeCountsItsCooldownDownAndGoesOnWhenItIsOver)
{
    startInLobby();
    Context::lobbyModel().setCooldown("duel", false, false);
    tap("greenCastle");
    wait(1s);
    shot("cooldown");
    EXPECT_THAT(textOf("DuelButton.txtTimer"), StartsWith("00:1"));
    EXPECT_FALSE(shows("TourneyButton.txtTimer"));
    tap("RoomSelector.duelButton");
    tap("CoolDownPanel.playButton");
    waitForPanel("DuelTypePanel");
}

TEST_F(InTheLobby, OfflineOnlyTheBonusGameStartsAndTheNetworksReturnMendsAll)
{
    // The first alert offers no way to close it. Trying again with the network still off brings it
    // back, this time with a close button.
    const auto goOffline = [&] {
        driver().setNetwork(false);
        waitForPanel("OfflineAlert");
        EXPECT_FALSE(shows("OfflineAlert.closeButton"));
        tap("OfflineAlert.okButton");
        waitForPanel("OfflineAlert");
        shot("offline");
        tap("OfflineAlert.closeButton");
        wait(1s);
    };
    startInLobby();
    goOffline();
    EXPECT_FALSE(shows("LobbyScreen.fbEarnButton"));
    tap("LobbyScreen.dailyBonusButton");
    tap("ServerErrorAlert.okButton");
    wait(1s);
    tap("greenCastle");
    tap("RoomSelector.duelButton");
    waitForPanel("OfflineAlert");

    driver().setNetwork(true);
    wait(3s);
    // Nobody closed the last alert: the network's return has to take it away.
    EXPECT_THAT(panels(), IsEmpty());
    EXPECT_TRUE(state()["connected"]);
    EXPECT_FALSE(shows("LobbyScreen.offlineIcon"));
    EXPECT_TRUE(shows("LobbyScreen.fbEarnButton"));

    goOffline();
    // The selector opened before is still there, and panels() does not list it. The game must then
    // run for a minute offline without an alert breaking in.
    tap("RoomSelector.bonusButton");
    wait(60s);
    EXPECT_TRUE(Context::gameModel().playing());
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(InTheLobby, ANewLanguageRebuildsItAndTheDrawerGoesWithItsBar)
{
    startInLobby();
    tap("SettingsBar.toggle");
    waitFor("SettingsPanel");
    wait(500ms);
    shot("drawer");
    // A tap beside the drawer closes it.
    driver().tap({40, 730});
    wait(500ms);
    EXPECT_FALSE(shows("SettingsPanel"));

    tap("SettingsBar.toggle");
    // The language changes with the drawer open, and the rebuilt lobby must not leave it standing
    // without the bar it belongs to.
    Context::userModel().setLocale("de", "de");
    wait(2s);
    EXPECT_FALSE(shows("SettingsPanel"));
    EXPECT_EQ(textOf("LobbyScreen.dailyBonusButton.label"), "Tagesbonus");
    EXPECT_TRUE(shows("Grüne Burg"));
}

} // namespace
} // namespace lunaveil
