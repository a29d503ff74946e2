/*
 * Shows the result of a duel and runs the rematch offer until it is taken up, refused or out of
 * time. The countdown, the synchronised game state and the number of users in the room can each
 * end the offer through blockRematch, which swaps the rematch controls for the return button. The
 * start of a new game closes the panel. _asked records that this player wants the rematch, and it
 * changes what a timeout or a refusal means.
 */
#include "multi/view/panels/DuelEndPanel.h"

#include "core/ui/Button.h"
#include "core/utils/StringUtil.h"
#include "multi/controller/Context.h"
#include "multi/controller/FunnelController.h"
#include "multi/controller/SetupMap.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/vos/Config.h"
#include "multi/view/alerts/Alerts.h"
#include "multi/view/components/PrizesBox.h"
#include "multi/view/components/ResultsPlayerBox.h"
#include "multi/view/panels/SkipPrice.h"
#include "platform/display/TextField.h"
#include "platform/wire/Protocol.h"

namespace lunaveil {

namespace {

// These are text keys; blockRematch translates the one it is given.
constexpr std::string_view RIVAL_LEFT = "panel_duelEnd_rematch_status_left";
constexpr std::string_view RIVAL_DECLINED = "panel_duelEnd_rematch_status_declined";
constexpr std::string_view RIVAL_UNABLE = "panel_duelEnd_rematch_status_rivalUnable";
constexpr std::string_view PLAYER_UNABLE = "panel_duelEnd_rematch_status_playerUnable";

} // namespace

void DuelEndPanel::createChildren()
{
    const auto& result = input<DuelEndPanelInput>();
    createFrame("DuelEndPanel", lang("panel_duelEnd_title"));
    addOutcome("DuelEndPanel", result.isWinner);
    add("DuelEndPanel.player1", make<ResultsPlayerBox>(result.player1));
    add("DuelEndPanel.player2", make<ResultsPlayerBox>(result.player2));
    addImage("DuelEndPanel.duelVs", "panels/duelVs");
    add("DuelEndPanel.winnings", make<PrizesBox>(result.prizes));
    createRematchOffer();

    EventDispatcher& dispatcher = Context::dispatcher();
    dispatcher.on(scope(), ServerEvent::GAME_SYNCH, [this] { onSynch(); });
    dispatcher.on<ServerEvent>(scope(), ServerEvent::USER_COUNT_CHANGE,
                               [this](ServerEvent& event) { onUserCountChange(event); });
    dispatcher.on(scope(), ServerEvent::START_GAME, closer());
    present(result.isWinner);

    // Catches up with what the model learned before the listeners were added, such as a wish the
    // rival has already sent. It needs the controls that createRematchOffer makes.
    onSynch();
    // On a first run the offer is withdrawn as soon as it is built, which leaves the return
    // button.
    if (SetupMap::FIRST_RUN) {
        blockRematch();
        FunnelController::funnel(FunnelController::FUNNEL_END_LEVEL_PANEL_DISPLAY);
    }
    if (SetupMap::DEBUG)
        addText("GameScreen.txtBotAssistant", StringUtil::formatTime(Seconds(Context::gameModel().elapsedGameTime())));
}

void DuelEndPanel::createRematchOffer()
{
    _rematchButton = skipPrice::addDuelButton(*this, "DuelEndPanel", "rematch", "panels/rematchButton",
                                              lang("button_rematch"), [this] { onRematch(); });
    _returnButton = addReturnButton("DuelEndPanel.returnButton");
    _returnButton->setVisible(false);
    _txtRematchTime = addText("DuelEndPanel.txtRematchTime");
    _txtRematchStatus = addText("DuelEndPanel.txtRematchStatus", lang("panel_duelEnd_rematch_status_ask"));
    _txtRematchEnded = addText("DuelEndPanel.txtRematchEnded");
    _txtRematchEnded->setVisible(false);

    // Each tick takes one second off. With 20, the text starts at 20 and the offer runs out on the
    // twentieth tick.
    _secondsLeft = static_cast<int>(Context::config().REMATCH_TIME);
    showTimeLeft();
    _countDown = scope().every(1s, [this] { onTick(); });
}

void DuelEndPanel::showTimeLeft()
{
    // The clamp matters if REMATCH_TIME is zero, as the first tick then takes the counter to -1.
    _txtRematchTime->setText(lang("panel_duelEnd_rematch_time", StringUtil::formatTime(std::max(_secondsLeft, 0))));
}

void DuelEndPanel::onTick()
{
    --_secondsLeft;
    showTimeLeft();
    if (_secondsLeft > 0)
        return;
    // Stops the ticks whichever branch follows, so the timeout is handled once.
    _countDown.cancel();
    // The rival's device may offer the rematch only after a long ending, so one who has asked the game server
    // waits for as long as it keeps the offer: it ends the offer for both, and the panel then says why.
    if (_asked && (_request.active() || Context::gameModel().awaitingRematch()))
        _txtRematchTime->setVisible(false);
    else
        blockRematch();
}

void DuelEndPanel::onUserCountChange(const ServerEvent& event)
{
    const RoomVO* room = Context::gameModel().roomVO();
    // Without a roomVO the id is the part of the room's name before the first underscore:
    // "duel12_3" gives "duel12". A name with no underscore is taken whole.
    const std::string roomId = event.roomVO ? event.roomVO->id : event.room.substr(0, event.room.find('_'));
    // An event from another room, or one that leaves every seat taken, is no departure and only
    // causes a refresh.
    if (room && roomId == room->id && event.usersNo != room->seats)
        blockRematch(RIVAL_LEFT);
    else
        onSynch();
}

void DuelEndPanel::onSynch()
{
    const GameModel& model = Context::gameModel();
    if (!model.roomVO())
        return;
    // A wish can be yes, no or not yet given. The player's own comes first, and the rival's is
    // looked at only while the player has none.
    const auto mine = model.rematchWish(model.myUserId());
    const auto wish = mine ? mine : model.rematchWish(model.opponentUserId());

    // An empty seat overrules any wish that is still recorded.
    if (model.usersNo() != model.roomVO()->seats) {
        blockRematch(RIVAL_LEFT);
    } else if (wish == false) {
        blockRematch(whyNoRematch());
    } else if (mine) {
        // Set here as well as in onRematch, so that a wish known to the model counts in onTick and
        // whyNoRematch.
        _asked = true;
        _rematchButton->setIsEnabled(false);
        _txtRematchStatus->setText(lang("panel_duelEnd_rematch_status_wait"));
    } else if (wish) {
        // Only the rival has asked so far, so the same button now accepts; it still goes through
        // onRematch.
        _rematchButton->setIsEnabled(true);
        _rematchButton->setLabel(lang("button_rematch_accept"));
        _txtRematchStatus->setText(lang("panel_duelEnd_rematch_status_accept"));
    }
}

std::string_view DuelEndPanel::whyNoRematch() const
{
    // The game server closes the offer for both, as its time runs out or as one of them can no longer cover the bet;
    // a server that does not say who could not leaves it to the time.
    const GameModel& model = Context::gameModel();
    const Value unable = model.getRoomVariable("rematchUnable");
    if (unable.isText())
        return unable.text() == model.myUserId() ? PLAYER_UNABLE : RIVAL_UNABLE;
    // The refusal is put down to the rival only if this player had asked.
    return _asked ? RIVAL_DECLINED : "";
}

void DuelEndPanel::blockRematch(std::string_view why)
{
    _countDown.cancel();
    // A request still waiting out its delay must not go out after the offer has ended. Cancelling
    // and hiding again do no harm, so this method may run more than once.
    _request.cancel();
    _rematchButton->setVisible(false);
    _txtRematchTime->setVisible(false);
    _txtRematchStatus->setVisible(false);
    _returnButton->setVisible(true);
    // The first reason stands; an offer that ran out here may still learn later that the rival has gone.
    if (!why.empty() && !_txtRematchEnded->visible()) {
        _txtRematchEnded->setText(lang(why));
        _txtRematchEnded->setVisible(true);
    }
}

void DuelEndPanel::onRematch()
{
    const RoomVO* room = Context::gameModel().roomVO();
    if (!room)
        return blockRematch();

    // Read before paying, because payForDuel may end the wait that this measures.
    const bool skips = Context::lobbyModel().duelTime() > 0;
    // Failing either check leaves the button enabled and sends no request.
    if (!skipPrice::payForDuel() || !alerts::requireBet(room->bet))
        return;
    _asked = true;
    _rematchButton->setIsEnabled(false);
    // After a skipped wait the request is held back for REMATCH_SKIP_TIME, otherwise for only 50
    // milliseconds. _request keeps it cancellable until then.
    const Seconds delay = skips ? protocol::REMATCH_SKIP_TIME : Seconds(50ms);
    _request = after(delay, [] { Context::gameModel().askRematch(); });
}

void DuelEndPanel::onReturn()
{
    // A player who leaves during the delay no longer asks for a rematch.
    _request.cancel();
    FunnelController::funnel(FunnelController::FUNNEL_CLOSE_END_LEVEL_PANEL);
}

} // namespace lunaveil
