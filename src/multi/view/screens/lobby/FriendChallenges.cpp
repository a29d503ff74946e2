/*
 * Takes a challenge between friends from either side to the duel-start panel. Both paths find a
 * room, note the friend as `challengedFriend` in the lobby model and open the same question panel,
 * handing it a callback that runs once the player has decided. A sent challenge goes on only if
 * the player confirms and passes the cooldown and bet checks. A received one, once its challenger
 * is known, ends in an answer: a delayed refusal, or the `accept` flag given to the duel-start
 * panel.
 */
#include "multi/view/screens/lobby/FriendChallenges.h"

#include "multi/controller/Context.h"
#include "multi/controller/EventsMap.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"
#include "multi/view/alerts/Alerts.h"

namespace lunaveil::friendChallenges {

namespace {

constexpr Seconds REFUSAL_DELAY = 600ms;

void openPanel(std::string_view name, InitObj input)
{
    Context::dispatch(OpenPanelEvent(name, {.initObj = std::move(input)}));
}

/// Opens the cooldown panel if not.
bool requireDuelCooldownOver()
{
    if (Context::lobbyModel().duelTime() <= 0)
        return true;
    openPanel(OpenPanelEvent::COOLDOWN_PANEL, CoolDownPanelInput{.type = std::string(RoomVO::DUEL_TYPE)});
    return false;
}

/// Unlike `alerts::requireBet`, this tells of every obstacle: the challenge won't be there for a second try.
bool requireAllToAccept(const RoomVO& room)
{
    // Kept in a variable rather than returned on, so that a running cooldown doesn't hide the
    // currency alerts below.
    const bool rested = requireDuelCooldownOver();
    const Price balance = Context::userModel().user().balance();
    // Each currency is tested by itself. A bet of 100 cash and 5 coins against a balance of 50 and
    // 2 raises both alerts.
    if (balance.cash < room.bet.cash)
        alerts::noCurrency(Price::CASH);
    if (balance.coins < room.bet.coins)
        alerts::noCurrency(Price::COINS);
    return rested && balance.covers(room.bet);
}

bool isBusy()
{
    const EventsMap& popUps = Context::eventsMap();
    return Context::gameModel().playing() || popUps.getPanel(OpenPanelEvent::DUEL_START_PANEL) ||
           popUps.getPanel(OpenPanelEvent::TOURNEY_START_PANEL);
}

void refuseShortly(const RoomVO& room, const std::string& friendId, const std::string& matchId)
{
    // The lambda must own its copies: the room passed in may be a temporary of `receive`, long
    // gone when the delay ends.
    Context::scope().after(REFUSAL_DELAY,
                           [=] { Context::gameModel().challengeResponse(room, friendId, matchId, false); });
}

} // namespace

void send(const std::string& friendId)
{
    LobbyModel& lobby = Context::lobbyModel();
    const FriendVO* friend_ = Context::friendsModel().getFriendById(friendId);
    const RoomVO* room = friend_ ? lobby.getChallengeRoom(Context::userModel().user(), *friend_) : nullptr;
    if (!room)
        return;
    // `friend_` can't be null here, since without a friend there would be no room either.
    lobby.challengedFriend = *friend_;

    const auto onDecided = [friendId](bool confirmed, const RoomVO& chosen) {
        // Tested when the player decides, not when the question opens. The order matters: a
        // cancelled question raises no pop-up, and a running cooldown ends the attempt before the
        // bet is looked at.
        if (!confirmed || !requireDuelCooldownOver() || !alerts::requireBet(chosen.bet))
            return;
        openPanel(OpenPanelEvent::DUEL_START_PANEL, DuelStartPanelInput{.environment = chosen.environment,
                                                                        .player1 = Context::userModel().user(),
                                                                        .friendId = friendId});
    };
    openPanel(OpenPanelEvent::CHALLENGE_FRIEND_PANEL,
              ChallengeFriendPanelInput{ChallengeFriendPanelInput::Type::challengeRequest, *friend_, *room, onDecided});
}

void receive(const MatchVO& match)
{
    // Without a first user there is nobody to refuse, so the match is dropped without an answer.
    const UserVO* challenger = match.userAt(0);
    if (!challenger)
        return;
    LobbyModel& lobby = Context::lobbyModel();
    const FriendVO friend_(challenger->toObject());
    lobby.challengedFriend = friend_;

    const RoomVO* room = lobby.getRoomById(match.roomId);
    // The refusal takes a room, so one is built from nothing but the id that the match names.
    if (!room)
        return refuseShortly(RoomVO(Value::object({{"id", match.roomId}})), challenger->userId, match.id);
    if (isBusy())
        return refuseShortly(*room, challenger->userId, match.id);

    // The challenger and the match id are copied, because the callback runs after `match` may have
    // ended.
    const auto onDecided = [challenger = *challenger, matchId = match.id](bool accepted, const RoomVO& chosen) {
        // Opened for a refusal too, with `accept` false. The `&&` spares a player who declined the
        // cooldown panel and the currency alerts.
        openPanel(OpenPanelEvent::DUEL_START_PANEL,
                  DuelStartPanelInput{.environment = chosen.environment,
                                      .player1 = challenger,
                                      .player2 = Context::userModel().user(),
                                      .friendId = challenger.userId,
                                      .matchId = matchId,
                                      .accept = accepted && requireAllToAccept(chosen)});
    };
    // Comes before the question is opened, which would otherwise be closed with the rest.
    Context::popUpManager().closeAllPanels();
    // The settings drawer is its bar's to close.
    Context::dispatcher().dispatchEventWith(Event::SELECT);
    openPanel(OpenPanelEvent::CHALLENGE_FRIEND_PANEL,
              ChallengeFriendPanelInput{ChallengeFriendPanelInput::Type::challengeResponse, friend_, *room, onDecided});
}

} // namespace lunaveil::friendChallenges
