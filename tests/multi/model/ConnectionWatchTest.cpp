/*
 * Sends lobby connection events into a running game and checks which pop-ups stand open and what
 * becomes of the match in progress. hear() lets a second pass after each event, so the checks see
 * the settled state.
 */
#include "core/managers/ScreensManager.h"
#include "multi/controller/EventsMap.h"
#include "multi/support/MatchTest.h"

namespace lunaveil {
namespace {

using testing::ElementsAre;

struct ConnectionWatchTest : MatchTest {
    void hear(std::string_view type)
    {
        Context::dispatch(ServerEvent(type));
        wait(1s);
    }

    static void show(const char* screen)
    {
        Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = screen}));
    }

    static std::vector<std::string> openPopUps()
    {
        std::vector<std::string> names;
        for (const auto& panel : Context::popUpManager().panels())
            names.push_back(panel->name());
        return names;
    }
};

// Repeated events must not stack alerts, and a lost connection replaces the connecting alert
// instead of joining it.
TEST_F(ConnectionWatchTest, OneAlertBlocksWhileAConnectionIsMadeOutsideTheStartScreen)
{
    show("startScreen");
    hear(ServerEvent::LOBBY_CONNECTING);
    EXPECT_THAT(openPopUps(), ElementsAre());

    show("lobbyScreen");
    hear(ServerEvent::LOBBY_CONNECTING);
    hear(ServerEvent::LOBBY_CONNECTING);
    EXPECT_THAT(openPopUps(), ElementsAre("serverErrorAlert"));
    EXPECT_EQ(lastPopUp<ServerErrorAlertInput>("serverErrorAlert").error, "alert_connecting");
    hear(ServerEvent::LOBBY_CONNECTED);
    EXPECT_THAT(openPopUps(), ElementsAre());

    hear(ServerEvent::LOBBY_CONNECTING);
    hear(ServerEvent::LOBBY_DISCONNECTED);
    hear(ServerEvent::LOBBY_DISCONNECTED);
    EXPECT_THAT(openPopUps(), ElementsAre("offlineAlert"));
}

TEST_F(ConnectionWatchTest, ALostLobbyEndsALocalGameAndAllThatRanForIt)
{
    // Makes the bot certain to resign if its timer survives, so the silence checked below means
    // something.
    tuneBots("RESIGN_PROBABILITY", 1);
    enter("castle-duel");
    hear(ServerEvent::LOBBY_RECONNECTING);
    EXPECT_THAT(openPopUps(), ElementsAre()) << "A local game plays on";

    // Sets the done time running, the second timer that has to die with the game.
    model.gameCommand("done");
    wait(100ms);
    // Drops the calls made so far, so that the later check covers what follows the disconnection.
    newCalls();
    hear(ServerEvent::LOBBY_DISCONNECTED);
    EXPECT_EQ(Context::screensManager().currentScreenName(), "lobbyScreen");
    EXPECT_FALSE(model.playing());
    EXPECT_EQ(model.roomVO(), nullptr);

    // A reference to a list that grows as events arrive. Recording starts after the disconnection,
    // so synchs from the game itself do not count.
    const auto& synchs = record(ServerEvent::GAME_SYNCH);
    wait(60s);
    EXPECT_EQ(synchs.size(), 0u) << "Neither the bot's resignation nor the done time may come";
    EXPECT_THAT(newCalls(), ElementsAre());
    EXPECT_EQ(user.totalGames(), 0);
    EXPECT_THAT(openPopUps(), ElementsAre("offlineAlert"));
}

TEST_F(ConnectionWatchTest, TheBracketDoesNotOutliveItsTourney)
{
    enter("castle-tourney4");
    win();
    // Long enough for the bracket to open after the win, while the next round has not yet begun.
    wait(2s);
    EXPECT_THAT(openPopUps(), ElementsAre("tourneyStartPanel"));
    hear(ServerEvent::LOBBY_DISCONNECTED);
    wait(60s);
    EXPECT_THAT(openPopUps(), ElementsAre("offlineAlert"));
    // Still the first game: a minute after the loss no next round has started.
    EXPECT_EQ(model.gameSessionsCounter(), 1);
}

} // namespace
} // namespace lunaveil
