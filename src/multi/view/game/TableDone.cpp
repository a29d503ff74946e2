/*
 * Handles the declaration that a player is done. A press leads through a confirmation panel to
 * doDone, which sends either the command or a resignation. The notice appears only when the
 * response reaches onDoneResponse, which records who declared. From then on the notice follows the
 * scores and carries the countdown.
 */
#include "multi/view/game/TableDone.h"

#include "core/ui/Button.h"
#include "multi/controller/Context.h"
#include "multi/controller/StatsController.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/UserModel.h"
#include "multi/view/components/DoneNotice.h"
#include "multi/view/game/Game.h"
#include "multi/view/game/GameTable.h"
#include "multi/view/game/TableKit.h"
#include "multi/view/panels/DonePanel.h"
#include "platform/display/Image.h"

namespace lunaveil {
namespace {

// Negative when the player is behind: 120 against 150 gives -30.
int playersLead()
{
    const GameModel& model = Context::gameModel();
    return model.myTally().score - model.opponentTally().score;
}

} // namespace

bool TableDone::doneMyself() const
{
    return isDone() && _doneUser == Context::userModel().userId();
}

void TableDone::onDone()
{
    if (!_table.acceptsActions())
        return;
    // A bonus game has no opponent to declare to, so the button offers to leave instead.
    if (Context::gameModel().roomVO()->isBonus())
        return Context::dispatch(OpenAlertEvent(OpenAlertEvent::EXIT_GAME_ALERT));

    _table.helpers.hideToolTip();
    // Only the opponent can have declared at this point, as acceptsActions turns away a player who
    // has. The confirmation is then skipped.
    if (isDone())
        return doDone();
    tableKit::closeTutorial();
    // The panel may outlive this table, and must not declare done in the next game.
    const Callback confirm = _table.view.scope().guard([this] { doDone(); });
    Context::dispatch(OpenPanelEvent(OpenPanelEvent::DONE_PANEL, {.initObj = DonePanelInput{confirm}}));
}

void TableDone::doDone()
{
    GameModel& model = Context::gameModel();
    // The panel may be confirmed after the game has ended.
    if (!model.playing())
        return;
    // Disabled before anything is sent, so that a second press cannot send it again.
    _table.doneButton->setIsEnabled(false);
    // On a tie the player may still declare done; when behind, it counts as resigning.
    if (tableKit::playerLeadsOrTies())
        model.gameCommand(Game::GAME_COMMAND_DONE);
    else
        model.resignGame("noCards");
}

void TableDone::onDoneResponse(const Value& params)
{
    // The first declaration stands and later ones are ignored. Without an opponent's box, as in a
    // bonus game, there is nothing to show.
    if (isDone() || !params["doneUser"] || !_table.opponent.box)
        return;
    _doneUser = params["doneUser"].text();
    // Stays usable when the opponent declared, so that the player can still finish.
    _table.doneButton->setIsEnabled(!doneMyself());
    showNotice();
    Context::statsController().setStatsData("endgame_trigger_ahead_user", playersLead() > 0);
}

void TableDone::showNotice()
{
    const bool mine = doneMyself();
    _doneNotice = _table.view.add(DoneNotice::layoutKey(mine), make<DoneNotice>());
    _doneNotice->start(mine);

    // The notice replaces the pieces of the side that declared; its player box stays, as pieces()
    // leaves it out.
    std::vector<Ref<DisplayObject>> retired = (mine ? _table.mine : _table.opponent).pieces();
    // The buttons are the player's, so they go only with the player's own declaration.
    if (mine) {
        retired.insert(retired.end(), {_table.undoButton, _table.undoCostIcon, _table.jokerCostIcon, _table.doneButton,
                                       _table.extraCardsButton});
    }
    for (const Ref<DisplayObject>& piece : retired)
        piece->setVisible(false);
    tableKit::playSound("timer");
    renewNotice();
}

void TableDone::renewNotice()
{
    if (!_doneNotice)
        return;
    const int lead = playersLead();
    // A tie goes to the one who declared: at a lead of 0 the player is winning only after
    // declaring done.
    const bool winning = lead > 0 || (lead == 0 && doneMyself());
    _doneNotice->setTitle(View::lang(winning ? "doneNotice_title_winning" : "doneNotice_title_loosing"));
    _doneNotice->setMessage(View::lang(winning ? "doneNotice_message_winning" : "doneNotice_message_loosing"));
}

void TableDone::restartCountdown(Seconds time)
{
    // Without a notice there is no countdown, so this and stopCountdown do nothing.
    if (_doneNotice)
        _doneNotice->reset(time);
}

void TableDone::stopCountdown()
{
    if (_doneNotice)
        _doneNotice->stop();
}

} // namespace lunaveil
