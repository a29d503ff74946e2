/*
 * Plays the friends bar and the challenges to a duel without a second player. The friends are
 * records loaded into the model, and their presence and challenges are server events that the test
 * dispatches itself. The fixture listens for the event that opens the duel panel and keeps its
 * inputs in duels, where the tests read whether a challenge went out or was refused. Purses change
 * on the device only, just before the step that depends on them.
 */
#include "journeys/LobbyJourney.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/vos/MatchVO.h"

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The name serves as the id too, so a duel's friendId can be compared with it. More than seven
// wins pick portrait 03: Wren with 10 gets that one, Orrin with 5 gets 08.
Value friendRecord(const char* name, int wins, int coins)
{
    return Value::object({{"userId", name},
                          {"username", name},
                          {"photoPath", wins > 7 ? "portraits/03" : "portraits/08"},
                          {"winnings", wins},
                          {"coins", coins}});
}

/// A signed-in player with seven wins, two friends who play and three who don't.
class AmongFriends : public LobbyJourney {
protected:
    void SetUp() override
    {
        start();
        // Seven wins put the player between Wren's 10 and Orrin's 5, so a wrong ranking shows at
        // either side.
        setAccount(Value::object({{"winnings", 7}}));
        Context::userModel().setToken("token");
        FriendsModel& friends = Context::friendsModel();
        friends.loadGameFriends(Value::list({friendRecord("Wren", 10, 100), friendRecord("Orrin", 5, 9000)}));
        friends.loadInvitableFriends(
            Value::list({friendRecord("Ada", 0, 0), friendRecord("Bo", 0, 0), friendRecord("Cy", 0, 0)}));
        enterLobby();
        Context::dispatcher().on<OpenPanelEvent>(
            _scope, OpenPanelEvent::DUEL_START_PANEL,
            [this](OpenPanelEvent& event) { duels.push_back(inputAs<DuelStartPanelInput>(event.initObj)); });
    }

    static void setPresence(const char* name, const char* status)
    {
        Context::dispatch(ServerEvent(ServerEvent::FRIENDS_STATUS_CHANGE, {.friendsStatuses = {{name, status}}}));
    }

    static void receiveChallenge(const char* from)
    {
        MatchVO match;
        match.id = "m1";
        match.roomId = "greenCastle-duel";
        match.users = {UserVO(friendRecord(from, 10, 100))};
        Context::dispatch(ServerEvent(ServerEvent::FRIEND_CHALLENGED_YOU, {.match = match.toObject()}));
    }

    std::vector<DuelStartPanelInput> duels;

private:
    Scope _scope;
};

TEST_F(AmongFriends, TheBarRanksThemByWinsOrCoinsAndClosesAtATouchElsewhere)
{
    EXPECT_FALSE(shows("FriendsBarItem"));
    tap("FriendsBar.arrow");
    wait(600ms);
    // The player's own row comes first whatever its rank, and the friends follow by theirs: 7 wins
    // make #2, behind Wren's 10 and ahead of Orrin's 5.
    EXPECT_THAT(textsOf("FriendsBarItem.txtRank"), ElementsAre("#2", "#1", "#3"));
    EXPECT_THAT(textsOf("FriendsBarItem.txtWins"), ElementsAre("7", "10", "5"));

    setPresence("Wren", "friendBusy");
    EXPECT_TRUE(shows("busyLight"));
    shot("friends");
    setAccount(Value::object({{"coins", 640}}));
    tap("FriendsBar.coinsTab");
    // By coins the friends change places, Orrin's 9000 before Wren's 100, while the player's 640
    // stays in front.
    EXPECT_THAT(textsOf("FriendsBarItem.txtCoins"), ElementsAre("640", "9000", "100"));

    const Point orrin = waitFor("Orrin").bounds.center();
    // A finger that moves 11 points before it lifts is dragging, so no challenge panel may open.
    driver().down(orrin);
    driver().move(orrin + Point{0, -11});
    driver().up(orrin + Point{0, -11});
    EXPECT_THAT(panels(), IsEmpty());

    driver().tap({1200, 40});
    wait(600ms);
    EXPECT_FALSE(shows("FriendsBarItem"));
}

TEST_F(AmongFriends, AChallengeGoesOutOnlyWhenItsBetIsCovered)
{
    setPresence("Wren", "friendAvailable");
    // The two purses lie on either side of the bet: 39 coins fall one short and bring the alert,
    // 40 just cover it. One duel in all is therefore expected after the loop.
    for (const int coins : {39, 40}) {
        setAccount(Value::object({{"coins", coins}}));
        tap("FriendsBar.arrow");
        tap("Wren");
        tap("ChallengeFriendPanel.acceptButton");
        if (coins == 39) {
            tap("NoCurrencyAlert.closeButton");
            wait(1s);
            EXPECT_THAT(duels, IsEmpty());
        }
    }
    ASSERT_EQ(duels.size(), 1);
    EXPECT_EQ(duels[0].friendId, "Wren");
    EXPECT_EQ(duels[0].environment, "greenCastle");
}

TEST_F(AmongFriends, AChallengeThatCannotBePaidIsRefusedWithAnAlertForEachCurrency)
{
    // Both currencies fall short, -1 cash even of a price of nothing, so two alerts are due.
    setAccount(Value::object({{"coins", 0}, {"cash", -1}}));
    // This alert is open when the challenge comes, to show that the challenge clears it away
    // instead of stacking on top.
    Context::dispatch(OpenAlertEvent(OpenAlertEvent::CONNECT_ALERT));
    waitForPanel("ConnectAlert");
    receiveChallenge("Wren");
    EXPECT_THAT(panels(), ElementsAre("ChallengeFriendPanel"));
    tap("ChallengeFriendPanel.acceptButton");
    wait(1s);
    EXPECT_THAT(panels(), ElementsAre("NoCurrencyAlert", "NoCurrencyAlert"));
    ASSERT_EQ(duels.size(), 1);
    // The refusal travels as a duel input too, with accept unset and the challenger's match id.
    EXPECT_FALSE(duels[0].accept);
    EXPECT_EQ(duels[0].matchId, "m1");
}

// The challenge opens no panel over the search, yet the model still remembers who sent it.
TEST_F(AmongFriends, APlayerWhoSearchesADuelIsNotAsked)
{
    tap("greenCastle");
    tap("RoomSelector.duelButton");
    tap("DuelTypePanel.worldButton");
    waitForPanel("DuelStartPanel");
    receiveChallenge("Orrin");
    wait(700ms);
    EXPECT_THAT(panels(), ElementsAre("DuelStartPanel"));
    EXPECT_EQ(Context::lobbyModel().challengedFriend->username, "Orrin");
}

} // namespace
} // namespace lunaveil
