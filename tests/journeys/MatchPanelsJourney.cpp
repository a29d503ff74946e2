/*
 * Opens the panels that lead into and out of a match by dispatching OpenPanelEvent over the lobby,
 * then plays the server's part with ServerEvents for friends' statuses and match updates. Before a
 * panel opens, a test may change the bets, bots or cooldowns in the lobby model, or the account's
 * purse, since the panel's choices depend on them. The outcome is read from the open panels, from
 * where the players' names stand, and from the answers that the challenge panel's callback
 * collects.
 */
#include "core/managers/PopUpManager.h"
#include "core/utils/AlignUtil.h"
#include "journeys/LobbyJourney.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/vos/TourneyVO.h"
#include "multi/view/panels/TourneyStartPanel.h"

namespace lunaveil {
namespace {

using fixtures::player;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum ChallengeFriendPanelInput::Type;

/// Panels opened over the lobby, and told by hand what a game server would tell them.
class MatchPanels : public LobbyJourney {
protected:
    void SetUp() override
    {
        startInLobby();
        // The one friend of these tests. Statuses and challenges refer to them by the id "Player
        // 1".
        Context::friendsModel().loadGameFriends(Value::list({player(1).toObject()}));
    }

    // `input` is taken by value, so a test can pass its own variable, change it and use it again.
    void open(std::string_view name, InitObj input)
    {
        Context::dispatch(OpenPanelEvent(name, {.initObj = std::move(input)}));
        wait(400ms);
    }

    void openChallenge(ChallengeFriendPanelInput::Type type)
    {
        // Adds an entry for each call, so the list shows both what was answered and how often. A
        // panel that closes without an answer leaves it as it was.
        const auto answer = [this](bool accepted, const RoomVO&) { answers.push_back(accepted); };
        open(OpenPanelEvent::CHALLENGE_FRIEND_PANEL,
             ChallengeFriendPanelInput{type, FriendVO(player(1).toObject()), room("duel"), answer});
    }

    /// There to be changed, into what another server might have sent.
    static RoomVO& room(std::string_view type)
    {
        // The reference leads into the lobby model itself, so a change has to be made before the
        // panel that depends on it is opened.
        return const_cast<RoomVO&>(*Context::lobbyModel().getRoom("greenCastle", type));
    }

    static void setFriendStatus(const std::string& status)
    {
        Context::dispatch(ServerEvent(ServerEvent::FRIENDS_STATUS_CHANGE, {.friendsStatuses = {{"Player 1", status}}}));
    }

    // The place in the list is the seat, and an empty optional is a seat that nobody has taken. An
    // empty list is a match without any players.
    static void report(std::vector<std::optional<UserVO>> users, bool isReady = false)
    {
        const Value match = Value::object({{"users", toValue(users)}, {"isReady", isReady}});
        Context::dispatch(ServerEvent(ServerEvent::MATCH_UPDATE, {.match = match}));
    }

    // Names are nodes of their own and may move, so a player counts as seated once the centre of
    // the name is inside the slot.
    bool liesIn(std::string_view node, std::string_view slot)
    {
        return waitFor(slot, 0s).bounds.contains(waitFor(node, 0s).bounds.center());
    }

    std::vector<bool> answers;
};

TEST_F(MatchPanels, AChoiceIsMadeWhereItsTouchBeganAndOnlyOnce)
{
    open(OpenPanelEvent::DUEL_TYPE_PANEL, DuelTypePanelInput{"greenCastle"});
    EXPECT_TRUE(shows("offlineLight"));
    setFriendStatus("friendAvailable");
    EXPECT_TRUE(shows("onlineLight") && shows("Online: 1"));

    const Point friends = waitFor("DuelTypePanel.friendsButton").bounds.center();
    const Point world = waitFor("DuelTypePanel.worldButton").bounds.center();
    // Pressed on one button and released over the other: the choice belongs to the first, as the
    // alert about connecting shows. The tap that follows must not choose a second time.
    driver().down(friends);
    EXPECT_TRUE(liesIn("rays", "DuelTypePanel.friendsButton"));
    shot("choice-pressed");
    driver().up(world);
    driver().tap(world);
    wait(1s);
    EXPECT_THAT(panels(), ElementsAre("ConnectAlert"));
}

TEST_F(MatchPanels, ATourneySizeBeyondThePurseGetsAnAlertCashFirst)
{
    room("tourney8").bet = {.coins = 600, .cash = 30};
    // With 599 coins and 29 cash both fall short of 600 and 30, and the alert names the cash. With
    // 30 the cash suffices, and the coins are named.
    for (const auto& [cash, lacking] : {std::pair{29, "moonstones"}, {30, "coins"}}) {
        setAccount(Value::object({{"coins", 599}, {"cash", cash}}));
        open(OpenPanelEvent::TOURNEY_TYPE_PANEL, TourneyTypePanelInput{"greenCastle"});
        tap("TourneyTypePanel.tourney8Button");
        wait(1s);
        EXPECT_THAT(panels(), ElementsAre("NoCurrencyAlert"));
        EXPECT_THAT(textOf("NoCurrencyAlert.titleStyle"), HasSubstr(lacking));
        tap("NoCurrencyAlert.closeButton");
    }
}

TEST_F(MatchPanels, ASearchWithoutBotsCanBeCancelledAfterAWhile)
{
    // Without bots nobody fills the empty seats, so the search goes on until it is cancelled.
    room("duel").botsMode = room("tourney4").botsMode = RoomVO::BOTS_MODE_NONE;
    // The close button must still be missing after four seconds and appear within the fifth.
    const auto cancel = [&](std::string_view button) {
        wait(4s);
        EXPECT_FALSE(shows(button));
        waitFor(button, 1s);
        tap(button);
        wait(1s);
        EXPECT_THAT(panels(), IsEmpty());
    };
    open(OpenPanelEvent::DUEL_START_PANEL, DuelStartPanelInput{"greenCastle"});
    EXPECT_TRUE(shows("playersReel"));
    cancel("DuelStartPanel.closeButton");
    open(OpenPanelEvent::TOURNEY_START_PANEL, TourneyStartPanelInput{"greenCastle", "tourney4"});
    // The sixth seat is the second one of the third pair, in the first stage: slot 132.
    report({{}, {}, {}, {}, {}, player(5)});
    EXPECT_TRUE(liesIn("Player 5", "Tourney4StartPanel.pl132"));
    cancel("Tourney4StartPanel.closeButton");
}

TEST_F(MatchPanels, AnOpponentWhoLeavesDuringTheCountDownCallsTheDuelOff)
{
    room("duel").bet = {.cash = 3};
    open(OpenPanelEvent::DUEL_START_PANEL, DuelStartPanelInput{"greenCastle"});
    // Both seats are taken and the match is ready, which starts the count-down.
    report({player(1), Context::userModel().user()}, true);
    EXPECT_TRUE(liesIn("Player 1", "DuelStartPanel.player1") && shows("panels/cashPicture"));
    wait(4s);
    // Both players put in 3, which makes a pot of 6.
    EXPECT_EQ(textOf("DuelStartPanel.txtCash"), "6");
    shot("cash-pot");
    // The rival's seat is empty again. The ten seconds after it leave time for a count-down that
    // was not stopped to lead into a game.
    report({{}, Context::userModel().user()});
    wait(10s);
    EXPECT_THAT(panels(), IsEmpty());
    EXPECT_EQ(screen(), "lobbyScreen");
}

TEST_F(MatchPanels, OnlyTheChallengerHearsOfARefusal)
{
    // Without a match id in its input, the duel is one that this player has proposed, so the
    // refusal is reported to them.
    Context::lobbyModel().challengedFriend = FriendVO(player(1).toObject());
    DuelStartPanelInput duel{.environment = "greenCastle", .friendId = "Player 1"};
    // The server cancels a challenge to somebody it doesn't know.
    open(OpenPanelEvent::DUEL_START_PANEL, duel);
    EXPECT_THAT(panels(), ElementsAre("ChallengeFriendPanel"));
    EXPECT_EQ(textOf("ChallengeFriendPanel.txtMessage"), "Player 1 can’t play this time.");
    tap("ChallengeFriendPanel.okButton");

    // With a match id the player is the one who was invited, and the panel must go without a word
    // when the match turns out empty.
    duel.matchId = "m1";
    Context::dispatch(OpenPanelEvent(OpenPanelEvent::DUEL_START_PANEL, {.initObj = duel}));
    report({});
    wait(1s);
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(MatchPanels, AFriendWhoTurnsBusyCannotBeChallenged)
{
    setFriendStatus("friendAvailable");
    openChallenge(challengeRequest);
    // The friend turns busy after the panel has opened, so accepting has to go by the present
    // status and not by the one at opening.
    setFriendStatus("friendBusy");
    tap("ChallengeFriendPanel.acceptButton");
    wait(1s);
    EXPECT_THAT(textOf("ChallengeFriendPanel.txtMessage"), HasSubstr("in the middle of a game"));
    EXPECT_FALSE(shows("ChallengeFriendPanel.acceptButton"));
    tap("ChallengeFriendPanel.okButton");
    // The challenge came to nothing, so the callback must not have been called at all.
    EXPECT_THAT(answers, IsEmpty());
}

TEST_F(MatchPanels, AcceptingDuringTheCooldownPaysForIt)
{
    Context::lobbyModel().setCooldown("duel", false, false);
    openChallenge(challengeResponse);
    // Declining costs nothing and answers false, cooldown or not.
    tap("ChallengeFriendPanel.closeButton");
    // Skipping the cooldown costs 1 cash. With 0 the alert comes and no answer is given; with 1
    // the purse ends at 0, the cooldown is gone and the answer is true. Three openings thus leave
    // two answers.
    for (const int cash : {0, 1}) {
        setAccount(Value::object({{"cash", cash}}));
        openChallenge(challengeResponse);
        tap("ChallengeFriendPanel.acceptButton");
        if (cash == 0)
            tap("NoCurrencyAlert.closeButton");
    }
    EXPECT_THAT(answers, ElementsAre(false, true));
    EXPECT_EQ(Context::userModel().cash(), 0);
    EXPECT_EQ(Context::lobbyModel().duelTime(), 0);
}

TEST_F(MatchPanels, AWinnerSlidesOncePerTourney)
{
    TourneyVO tourney = fixtures::tourneyOf("tourney4");
    tourney.finishMatch("Player 7");
    // Tells whether the winner's name was still moving after the panel opened. The old panel is
    // closed first, so that its name cannot be found in place of the new one. With or without a
    // slide, Player 7 has to end in slot 222, the second seat of the second pair in stage two.
    const auto slides = [&] {
        Context::popUpManager().closeAllPanels();
        open(OpenPanelEvent::TOURNEY_START_PANEL,
             TourneyStartPanelInput{"greenCastle", "tourney4", tourney.toObject()});
        const Point early = waitFor("Player 7").bounds.center();
        wait(1s);
        EXPECT_TRUE(liesIn("Player 7", "Tourney4StartPanel.pl222"));
        return early != waitFor("Player 7").bounds.center();
    };
    EXPECT_TRUE(slides());
    // The same win was shown before, so the name stands in its new slot from the start, until the
    // cache is reset.
    EXPECT_FALSE(slides());
    TourneyStartPanel::resetSlideCache();
    EXPECT_TRUE(slides());

    // Of the three games that are still being played, each is awaited in the next stage.
    EXPECT_EQ(std::ranges::count(driver().tree(), "TourneyPlayerBox.loading", &TreeNode::name), 3);
}

TEST_F(MatchPanels, FireworksStayOnAWideStageAndLeaveTheirPanelInPlace)
{
    driver().resize({1680, 720});
    open(OpenPanelEvent::BONUS_END_PANEL, GameEndInput{.isWinner = true});
    // Measured on the wide stage to be compared after the resize: the frame must keep its width
    // while the fireworks play.
    const Rect frame = waitFor("BonusEndPanel.support").bounds;
    std::vector<TreeNode> bursts = driver().tree();
    std::erase_if(bursts, [](const TreeNode& node) { return node.name != "Fireworks"; });
    EXPECT_THAT(bursts.size(), testing::AllOf(testing::Ge(7), testing::Le(10)));
    for (const TreeNode& burst : bursts)
        EXPECT_TRUE(AlignUtil::stageRect().contains(burst.bounds.center()));

    wait(2.5s);
    driver().resize({1024, 768});
    EXPECT_EQ(waitFor("BonusEndPanel.support").bounds.width, frame.width);
    // Nearly six seconds after the opening, the last burst has to be gone from the tree.
    wait(3s);
    EXPECT_FALSE(shows("Fireworks"));
}

} // namespace
} // namespace lunaveil
