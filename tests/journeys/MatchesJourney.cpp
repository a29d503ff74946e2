/*
 * Drives the game through its own screens, from the lobby into duels, tourneys and bonus games and
 * back, and checks panels, prizes and the purse. Bots are steered through tuned probabilities,
 * which are set before the game that they are meant for. The tests against people start a server
 * with rivals first and enter the lobby after that. Helpers build on one another: a mode is
 * chosen, a game awaited, then lost or won, and the way back clears any news off the lobby. Waits
 * are part of what is tested, since many expectations hold just within a span of time.
 */
#include "journeys/RemotePlay.h"
#include "multi/controller/AutoPopController.h"
#include "multi/controller/SetupMap.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/vos/Config.h"

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// From the first saloon's selector into a match and back, against bots that give up or not as a test decides.
class Matches : public RemotePlay {
protected:
    void SetUp() override
    {
        // Calls TablePlay's set-up by name, so an override in RemotePlay would not run here.
        TablePlay::SetUp();
        enterLobby();
    }

    void enterLobby()
    {
        // Emptied before the guest button is tapped, so that the lobby already finds it empty when
        // it opens.
        AutoPopController::AUTO_POP = Value::object();
        tuneBots("RESIGN_DELAY", Value::list({3, 3}));
        // Bots stay after a match unless a test raises these, so a rematch can be offered for its
        // full time.
        tuneBots("EXIT_WON_PROBABILITY", 0);
        tuneBots("EXIT_LOST_PROBABILITY", 0);
        tap("StartScreen.guestButton");
        waitForScreen("lobbyScreen");
        wait(2s);
    }

    static void opponentsResign(bool resign) { tuneBots("RESIGN_PROBABILITY", resign ? 1 : 0); }

    void choose(std::string_view modeButton)
    {
        // The mode buttons show once a saloon is open. With another saloon's selector already
        // open, its button is used and greenCastle is not tapped.
        if (!shows(modeButton))
            tap("greenCastle");
        tap(modeButton);
    }

    void startDuel()
    {
        choose("RoomSelector.duelButton");
        tap("DuelTypePanel.worldButton");
    }

    void waitForGame()
    {
        // Playing comes first, then the table, and only then must every panel be gone: a panel
        // left open would swallow the taps that follow.
        waitUntil("a game", [&] { return playing(); });
        waitForTable();
        EXPECT_THAT(panels(), IsEmpty());
    }

    void loseGame()
    {
        // Gives up through the settings; each tap opens what the next one needs, so the order is
        // fixed.
        waitForGame();
        for (const char* button : {"SettingsBar.toggle", "SettingsPanel.exitButton", "ExitGameAlert.exitButton"})
            tap(button);
    }

    void returnToLobby(std::string_view button)
    {
        tap(button);
        waitForScreen("lobbyScreen");
        wait(2s);
        // Either panel may turn up after a game that brought experience. The level comes first,
        // and the pause after each gives the next one time to appear.
        for (const char* news : {"LevelUpPanel", "SaloonUnlockedPanel"}) {
            if (shows(news))
                tap(std::string(news) + ".closeButton");
            wait(1s);
        }
    }
};

TEST_F(Matches, ADuelIsWonAndItsRematchLost)
{
    // Read before the first bet is taken, as the sum at the end counts from here.
    const Price start = purse();
    opponentsResign(true);
    startDuel();
    // At home a bot sits down without a wait for people.
    waitFor("panels/coinsPicture", 10s);
    wait(1.7s);
    shot("pot");
    wait(2s);
    // Two bets of 40 lie in the pot.
    EXPECT_EQ(textOf("DuelStartPanel.txtCoins"), "80");
    EXPECT_EQ(textOf("DuelPlayerBox.txtCoins"), "0");
    EXPECT_TRUE(shows("DuelStartPanel.countDown"));
    EXPECT_FALSE(shows("DuelStartPanel.duelVs") || shows("DuelStartPanel.closeButton"));

    waitForPanel("DuelEndPanel");
    EXPECT_EQ(textOf("PrizesBox.txtCoins"), "100");
    EXPECT_FALSE(shows("PrizesBox.txtCash") || shows("DuelEndPanel.txtCost"));
    // Set before the rematch is asked for, so that the next bot plays on and the test can be the
    // one to lose.
    opponentsResign(false);
    tap("DuelEndPanel.rematchButton");
    waitFor("Waiting for your opponent…", 1s);
    loseGame();

    waitForPanel("DuelEndPanel");
    EXPECT_EQ(textOf("PrizesBox.txtCoins"), "0");
    // A rematch after the loss costs cash, while the panel after the win showed no cost.
    EXPECT_EQ(textOf("DuelEndPanel.txtCost"), "1");
    waitFor("Your opponent wants a rematch!");
    shot("duel-lost");
    tap("DuelEndPanel.rematchButton");
    waitForGame();
    // Three bets of 40 and one prize of 100 make a net loss of 20 coins: 500 would become 480. The
    // one cash went on the rematch after the loss. The third bet is already taken, because its
    // game has begun.
    EXPECT_EQ(purse(), (Price{start.coins - 3 * 40 + 100, start.cash - 1}));
}

TEST_F(Matches, AGameThatRaisesTheLevelOpensTheNextSaloon)
{
    // One point short of level 3, so whatever the duel brings is enough to cross the threshold.
    const int32_t points = UserModel::EXPERIENCE_LEVELS[3].xp - 1;
    Context::userModel().updateUserData(Value::object({{"xpLevel", 2}, {"xpPoints", points}}));
    startDuel();
    waitForGame();
    forceTheEnd();
    tap("DuelEndPanel.closeButton");
    EXPECT_EQ(waitFor("LevelUpPanel.txtLevel").text, "3");
    tap("LevelUpPanel.shareButton");
    tap("SaloonUnlockedPanel.shareButton");
    wait(1s);
    EXPECT_EQ(textOf("ExperienceBar.txtLevel"), "3");

    // With this saloon's selector open, startDuel() finds the duel button at once and stays here;
    // the room's id below proves it.
    tap("greyMines");
    startDuel();
    waitForGame();
    EXPECT_EQ(Context::gameModel().roomVO()->id, "greyMines-duel");
}

TEST_F(Matches, TheOfferOfARematchOutlastsAnEmptyPurseButNotItsTime)
{
    startDuel();
    loseGame();
    waitFor("DuelEndPanel");
    EXPECT_EQ(textOf("DuelEndPanel.txtRematchTime"), "Time to decide: 00:15");

    // The skip is paid before the bet is judged.
    Context::userModel().updateUserData(Value::object({{"coins", 39}, {"cash", 1}}));
    tap("DuelEndPanel.rematchButton");
    tap("NoCurrencyAlert.closeButton");
    // The one cash is gone though the rematch was refused: 39 coins fall one short of the bet of
    // 40 and stay untouched.
    EXPECT_EQ(purse(), (Price{39, 0}));
    // What was paid for holds: the wait before the next duel is over even without a rematch.
    EXPECT_EQ(Context::lobbyModel().duelTime(), 0);

    // The countdown has gone on behind the alert.
    waitFor("Time to decide: 00:01");
    wait(1s);
    EXPECT_FALSE(shows("DuelEndPanel.rematchButton"));
    returnToLobby("DuelEndPanel.returnButton");
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(Matches, AnOpponentWhoLeavesEndsTheOffer)
{
    // The test loses, so the bot is the winner, and its chance to leave after a win is the one
    // that counts.
    tuneBots("EXIT_WON_PROBABILITY", 1);
    startDuel();
    loseGame();
    waitForPanel("DuelEndPanel");
    // Sooner than the 15 seconds that an offer lasts, so it is the bot's leaving that ends it and
    // not the clock.
    waitFor("DuelEndPanel.returnButton", 11s);
}

TEST_F(Matches, TheFirstDuelStartsAtOnceAndHasNoRematch)
{
    SetupMap::FIRST_RUN = TutorialsModel::TUTORIALS_ENABLED = true;
    // Opens the panel by its event, without the selector, and the short limit below leaves no time
    // for a countdown.
    Context::dispatch(
        OpenPanelEvent(OpenPanelEvent::DUEL_START_PANEL, {.initObj = DuelStartPanelInput{"greenCastle"}}));
    waitForScreen("gameScreen", 1s);
    TutorialsModel::TUTORIALS_ENABLED = false;
    loseGame();
    EXPECT_EQ(Context::gameModel().levelId(), "tutor_1");
    waitForPanel("DuelEndPanel");
    EXPECT_FALSE(shows("DuelEndPanel.rematchButton"));
    returnToLobby("DuelEndPanel.returnButton");
}

TEST_F(Matches, AFirstRunThatComesToATourneyStillFillsItsBracket)
{
    // The server may learn of the first run only once the lobby shows, as when it comes back after a start offline.
    SetupMap::FIRST_RUN = true;
    Context::dispatch(OpenPanelEvent(OpenPanelEvent::TOURNEY_START_PANEL,
                                     {.initObj = TourneyStartPanelInput{"greenCastle", "tourney4"}}));
    waitUntil(
        "a game", [&] { return playing(); }, 60s);
    // A local game is one against bots, so the bracket was filled without people.
    EXPECT_TRUE(Context::gameModel().isLocalPlay());
}

TEST_F(Matches, ABonusGameEndsInACooldownThatIsSkippedOrWaitedOut)
{
    // Plays one bonus game to its end and asks for another, which leaves the cooldown panel open
    // for the caller. It expects a game to be starting already.
    const auto playBonusGame = [&] {
        waitForGame();
        forceCard();
        drawAll();
        tap("GameScreen.doneButton");
        tap("ExitGameAlert.exitButton");
        waitForPanel("BonusEndPanel");
        EXPECT_NE(textOf("PrizesBox.txtCoins"), "0");
        EXPECT_FALSE(shows("Fireworks"));
        returnToLobby("BonusEndPanel.shareButton");
        choose("RoomSelector.bonusButton");
        waitForPanel("CoolDownPanel");
    };
    choose("RoomSelector.bonusButton");
    playBonusGame();
    // Unlocking costs 2, so 3 cash pays for one skip and the 1 left over is too little for the
    // second.
    Context::userModel().updateUserData(Value::object({{"cash", 3}}));
    tap("CoolDownPanel.unlockButton");
    EXPECT_EQ(purse().cash, 1);

    playBonusGame();
    tap("CoolDownPanel.unlockButton");
    tap("NoCurrencyAlert.closeButton");
    wait(1s);
    choose("RoomSelector.bonusButton");
    // Stops three seconds short of the end. With 100 seconds left it waits 97, finds no play
    // button, and then allows 4 more for it to appear.
    wait(Seconds(Context::lobbyModel().bonusTime() - 3));
    EXPECT_FALSE(shows("CoolDownPanel.playButton"));
    waitFor("CoolDownPanel.playButton", 4s);
    EXPECT_EQ(textOf("CoolDownPanel.txtTime"), "00:00");
    EXPECT_FALSE(shows("CoolDownPanel.unlockButton"));
    tap("CoolDownPanel.playButton");
    waitForGame();
    // Waiting the cooldown out costs nothing.
    EXPECT_EQ(purse().cash, 1);
}

/// The same against people, on a server that seats no bots in tourneys.
class RemoteMatches : public Matches {
protected:
    // Does nothing, because the server must first be started with its rivals and bot settings.
    // Each test calls meetRivals(), or its two steps, before anything else.
    void SetUp() override {}

    void meetRivals(int count)
    {
        startAmongRivals(count, Value::object({{"botsMode", Value::object({{"tourney4", 0}})}}));
        enterLobby();
    }
};

TEST_F(RemoteMatches, ARivalAgreesToOneRematchAndLeavesAfterIt)
{
    meetRivals(1);
    // Valid until the rivals are cleared further down; it must not be used after that.
    Rival& rival = *rivals.front();
    startDuel();
    wait(3s);
    // No bot has sat down after three seconds, so the search is still open when the rival joins
    // it.
    EXPECT_TRUE(shows("playersReel"));
    rival.search("greenCastle-duel");
    loseGame();
    EXPECT_FALSE(Context::gameModel().isLocalPlay());

    waitForPanel("DuelEndPanel");
    // The rival asks first, so the player's tap completes the agreement and the next game can
    // start.
    rival.client.sendRequest("askRematch", Value::object());
    waitFor("Your opponent wants a rematch!", 1s);
    tap("DuelEndPanel.rematchButton");
    loseGame();

    waitForPanel("DuelEndPanel");
    EXPECT_EQ(textOf("DuelEndPanel.txtRematchStatus"), "One more game?");
    // Destroying the rival takes the opponent away, which must end the offer and bring up the
    // return button.
    rivals.clear();
    waitFor("DuelEndPanel.returnButton");
    returnToLobby("DuelEndPanel.returnButton");

    // The purse as the device shows it has to survive a new start, or device and server would
    // disagree about the bets and prizes.
    const Price shown = purse();
    startAsRegular();
    EXPECT_EQ(purse(), shown);
}

TEST_F(RemoteMatches, ASearchThatFindsNobodyGoesOnAgainstABot)
{
    meetRivals(0);
    startDuel();
    wait(14s);
    // Still searching after 14 seconds; the bot comes only later.
    EXPECT_TRUE(shows("playersReel"));
    waitForGame();
    EXPECT_TRUE(Context::gameModel().isLocalPlay());
}

TEST_F(RemoteMatches, ASearchEndsWithItsConnection)
{
    meetRivals(0);
    choose("RoomSelector.tourneyButton");
    tap("TourneyTypePanel.tourney4Button");
    wait(1s);
    // The search is cut off for a minute. Once the connection is back, no start panel may be left
    // over from it.
    driver().setNetwork(false);
    wait(60s);
    driver().setNetwork(true);
    wait(5s);
    EXPECT_TRUE(state()["connected"]);
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(RemoteMatches, ATourneyThatPeopleNeverFillCanBeLeft)
{
    // Bots fill a duel when they are needed, but never a tourney of the game server.
    startAmongRivals(0, Value::object({{"botsMode", Value::object({{"tourney4", 1}})}}));
    enterLobby();
    choose("RoomSelector.tourneyButton");
    tap("TourneyTypePanel.tourney4Button");
    // The room is not local even though bots are allowed for it, so the search does go to the
    // server.
    EXPECT_FALSE(Context::gameModel().isLocalPlay(Context::lobbyModel().getRoom("greenCastle", "tourney4")));
    // The close button is due once this delay has passed; the extra second is a margin.
    wait(Seconds(Context::config().ALLOW_MATCH_CANCEL_DELAY) + 1s);
    tap("Tourney4StartPanel.closeButton");
    waitForScreen("lobbyScreen");
    wait(1s);
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(RemoteMatches, ANextRoundThatPeopleHoldUpCanBeGivenUp)
{
    // Seven rivals and the player fill the eight places.
    meetRivals(7);
    choose("RoomSelector.tourneyButton");
    tap("TourneyTypePanel.tourney4Button");
    for (const auto& rival : rivals)
        rival->search("greenCastle-tourney4");
    waitForGame();
    // Only the player's own opponent resigns, so the player is through while the other three games
    // are still running.
    for (const auto& rival : rivals)
        if (rival->id == Context::gameModel().opponentUserId())
            rival->client.sendRequest("resignGame", Value::object({{"resignReason", ""}}));

    // The other games of the round go on for as long as their players like.
    waitForPanel("TourneyStartPanel");
    // The way out is still closed after 100 seconds and open after 125, so the limit lies between
    // the two.
    wait(100s);
    EXPECT_FALSE(shows("Tourney4StartPanel.closeButton"));
    wait(25s);
    tap("Tourney4StartPanel.closeButton");
    waitForScreen("lobbyScreen");
    wait(5s);
    const Price shown = purse();
    startAsRegular();
    EXPECT_EQ(purse(), shown);
}

TEST_F(RemoteMatches, TheBracketFollowsATourneyOfPeople)
{
    meetRivals(7);
    choose("RoomSelector.tourneyButton");
    tap("TourneyTypePanel.tourney4Button");
    for (const auto& rival : rivals)
        rival->search("greenCastle-tourney4");

    const auto resign = [&](const auto& isWanted) {
        for (const auto& rival : rivals)
            if (isWanted(rival->id))
                rival->client.sendRequest("resignGame", Value::object({{"resignReason", ""}}));
    };
    // Counts the boxes in the bracket that still wait for a player.
    const auto awaited = [&] {
        return std::ranges::count(driver().tree(), "TourneyPlayerBox.loading", &TreeNode::name);
    };
    // Eight players make four games, then two, then one, so 3, 1 and 0 others run beside the
    // player's own.
    for (const int otherGames : {3, 1, 0}) {
        waitForGame();
        resign([](const std::string& id) { return id == Context::gameModel().opponentUserId(); });
        // The final has no next round to show, so the end panel is awaited instead.
        if (otherGames == 0)
            break;
        waitForPanel("TourneyStartPanel");
        EXPECT_EQ(awaited(), otherGames);
        // Everyone resigns, which finishes the other games of the round without the test having to
        // know who plays whom.
        resign([](const std::string&) { return true; });
        wait(1.5s);
        shot(fmt::format("remote-bracket-{}", otherGames));
        EXPECT_EQ(awaited(), otherGames == 3 ? 2 : 0);
    }
    waitForPanel("TourneyEndPanel");
    EXPECT_EQ(textOf("PrizesBox.txtCoins"), "150");
}

// The layout is the start panel whose names prefix the bracket's nodes. The rounds include the
// final, so tourney4 takes three wins.
struct TourneySize {
    std::string type;
    std::string layout;
    int rounds;
    int prize;
};

class Tourneys : public Matches, public testing::WithParamInterface<TourneySize> {
protected:
    void enter()
    {
        opponentsResign(true);
        choose("RoomSelector.tourneyButton");
        tap("TourneyTypePanel." + GetParam().type + "Button");
        waitFor(GetParam().layout + ".countDown");
    }

    /// The player's name slides into the next stage, where the arrow marks it.
    void winRound(int round)
    {
        waitForGame();
        waitForPanel("TourneyStartPanel");
        // Looks for a place of the given stage that lies under the arrow's centre. For stage 2 of
        // tourney4 the node's name starts with "Tourney4StartPanel.pl2".
        const auto inStage = [&](int stage) {
            const Point arrow = waitFor("playerArrow").bounds.center();
            return std::ranges::any_of(driver().tree(), [&](const TreeNode& node) {
                return node.name.starts_with(fmt::format("{}.pl{}", GetParam().layout, stage)) &&
                       node.bounds.contains(arrow);
            });
        };
        // The slide has to finish first, or the arrow would still be between two stages.
        wait(1s);
        EXPECT_TRUE(inStage(round + 1));
        shot(fmt::format("{}-round{}", GetParam().type, round));
    }
};

TEST_P(Tourneys, IsWonRoundByRound)
{
    enter();
    // Stops before the final, which leads to the end panel and not back to the bracket: three
    // rounds mean two calls.
    for (int round = 1; round < GetParam().rounds; ++round)
        winRound(round);
    waitForPanel("TourneyEndPanel", 60s);
    EXPECT_TRUE(shows("cup") && shows("Fireworks") && !shows("brokenCup"));
    EXPECT_EQ(textOf("PrizesBox.txtCoins"), std::to_string(GetParam().prize));
    wait(2.5s);
    shot("fireworks");
    returnToLobby("TourneyEndPanel.returnButton");
    // A tourney that was won leaves no cooldown, unlike a lost one.
    EXPECT_EQ(Context::lobbyModel().tourneyTime(), 0);
}

TEST_P(Tourneys, IsLostInTheSecondRound)
{
    enter();
    winRound(1);
    // Changed between the rounds, so that the second bot does not resign before the test can.
    opponentsResign(false);
    loseGame();
    waitForPanel("TourneyEndPanel");
    EXPECT_TRUE(shows("brokenCup") && !shows("cup") && !shows("Fireworks"));
    EXPECT_EQ(textOf("PrizesBox.txtCoins"), "0");
    returnToLobby("TourneyEndPanel.closeButton");
    choose("RoomSelector.tourneyButton");
    EXPECT_THAT(panels(), ElementsAre("CoolDownPanel"));
}

// The type names each case, as in "tourney4", and GoogleTest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Sizes, Tourneys,
                         testing::Values(TourneySize{"tourney4", "Tourney4StartPanel", 3, 150},
                                         TourneySize{"tourney8", "Tourney8StartPanel", 4, 250}),
                         [](const auto& size) { return size.param.type; });

} // namespace
} // namespace lunaveil
