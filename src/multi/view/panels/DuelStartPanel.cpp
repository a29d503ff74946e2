/*
 * Runs the wait between choosing a duel and the game screen. It builds the two player boxes, the
 * pot and the status line, then sends one request, which is a search, a challenge or an answer to
 * one. From there match updates drive it: each either makes the panel give way or refreshes the
 * boxes, and a ready match starts the move to the table. The boxes, pot and status text must exist
 * before the request goes out, because the update handlers use them unchecked.
 */
#include "multi/view/panels/DuelStartPanel.h"

#include "core/managers/SoundsManager.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/GameModel.h"
#include "multi/view/components/DuelPlayerBox.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {

void DuelStartPanel::createChildren()
{
    const auto duel = input<DuelStartPanelInput>();
    // The pot and the requests below read `room`, so without a room for this environment nothing
    // is built and nothing is sent.
    if (!findRoom(duel.environment, RoomVO::DUEL_TYPE))
        return;
    _isFriendGame = !duel.friendId.empty();
    // A player not known yet goes in as null; the match updates fill the box later.
    const auto boxFor = [&](const std::optional<UserVO>& player) {
        return make<DuelPlayerBox>(player ? &*player : nullptr, duel.environment);
    };

    createFrame("DuelStartPanel", lang("panel_duelStart_title"));
    addImage("DuelStartPanel.duelSymbol", "panels/duelSymbol");
    addText("DuelStartPanel.txtEnvironment", lang("environment_" + duel.environment));
    _boxes[0] = add("DuelStartPanel.player1", boxFor(duel.player1));
    _boxes[1] = add("DuelStartPanel.player2", boxFor(duel.player2));
    _duelVs = addImage("DuelStartPanel.duelVs", "panels/duelVs");
    _pot = addChild(make<DuelPot>(room.bet, *support));
    _pot->setVisible(false);
    _txtStatus = addText("DuelStartPanel.txtStatus",
                         lang(_isFriendGame ? "panel_duelStart_status_waiting" : "panel_duelStart_status_searching"));
    createCountDown("DuelStartPanel.countDown");

    announceContentReady();
    request(duel);
}

void DuelStartPanel::request(const DuelStartPanelInput& duel)
{
    // A `friendId` alone is a new challenge; with a `matchId` as well it answers one. A refusal
    // still sends its response below, but the panel does not listen and closes after 33 ms.
    const bool isAnswer = _isFriendGame && !duel.matchId.empty();
    // The match that a refusal cancels is no news to the one who refused.
    if (isAnswer && !duel.accept)
        after(0.033s, closer());
    else
        listen(ServerEvent::MATCH_UPDATE, [this](ServerEvent& event) { onMatchUpdate(MatchVO(event.match)); });
    if (_isFriendGame || room.botsMode == RoomVO::BOTS_MODE_NONE)
        allowCancelLater();
    cancelWithConnection();

    GameModel& model = Context::gameModel();
    if (isAnswer)
        model.challengeResponse(room, duel.friendId, duel.matchId, duel.accept);
    else if (_isFriendGame)
        model.challengeFriend(room, duel.friendId);
    else
        model.searchMatch(room, SetupMap::FIRST_RUN);
}

void DuelStartPanel::onMatchUpdate(const MatchVO& match)
{
    // A match without users is one that fell through. In a friend game that was not ready yet this
    // counts as a rejected challenge, so the player is told before the panel gives way.
    if (match.users.empty()) {
        const ChallengeFriendPanelInput notice{.type = ChallengeFriendPanelInput::Type::challengeReject};
        if (_isFriendGame && !_isReady)
            Context::dispatch(OpenPanelEvent(OpenPanelEvent::CHALLENGE_FRIEND_PANEL, {.initObj = notice}));
        return giveWay();
    }
    // The rival has gone after the match was ready.
    if (_isReady && (!match.userAt(0) || !match.userAt(1)))
        return giveWay();

    _boxes[0]->setPlayer(match.userAt(0));
    _boxes[1]->setPlayer(match.userAt(1));
    preloadTable();
    if (match.isReady)
        onReady(match);
}

void DuelStartPanel::onReady(const MatchVO& match)
{
    // From here on, an update that lacks either player means a departure, not a seat still waiting
    // to be filled.
    _isReady = true;
    Context::soundsManager().playSound("opponentFound");
    // The longer wait leaves time for the pot animation and the countdown that follows it; the
    // first run skips both and moves on after 200 ms.
    moveToGameScreen(match, SetupMap::FIRST_RUN ? 200ms : 6100ms);
    _txtStatus->setText(lang("panel_duelStart_status_starting"));
    _pot->setVisible(true);
    if (!SetupMap::FIRST_RUN) {
        _pot->animateCurrency(_boxes, [this] {
            // The "vs" picture makes room only if the countdown really starts.
            if (startCountDown())
                _duelVs->setVisible(false);
        });
    }
    Context::gameModel().cancelSwitchToBots();
}

} // namespace lunaveil
