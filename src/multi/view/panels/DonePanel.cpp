/*
 * Asks the player to confirm being done and shows both sides' current scores. refresh runs once
 * during construction and again on each GAME_SYNCH, so the message can change while the panel is
 * open. The tutorial starts only when the opening transition is complete, and both buttons close
 * it before the panel goes.
 */
#include "multi/view/panels/DonePanel.h"

#include "core/events/PanelEvent.h"
#include "multi/controller/Context.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/TutorialsModel.h"
#include "multi/view/components/GamePlayerBox.h"
#include "multi/view/game/TableKit.h"
#include "platform/display/TextField.h"

namespace lunaveil {

void DonePanel::createChildren()
{
    const GameModel& model = Context::gameModel();
    createCommonChildren("DonePanel", lang("donePanel_title"),
                         {.decorations = {{"doneDecoration", "panels/challengeFriendDecoration"}}});
    addText("DonePanel.txtSubtitle", lang("donePanel_subtitle"));
    _txtMessage = addText("DonePanel.txtMessage");
    addImage("DonePanel.holder", "panels/winningsSupport");
    addImage("DonePanel.vsSign", "panels/duelVs");
    _myBox = add("DonePanel.myBox", GamePlayerBox::ofSeat(model.myPos()));
    _opponentBox = add("DonePanel.opponentBox", GamePlayerBox::ofSeat(model.opponentPos()));
    addImage("DonePanel.scoreMarker", "panels/scoreMarker");
    addButton("DonePanel.okButton", "panels/okSymbolButton", [this] { onOk(); });
    addButton("DonePanel.cancelButton", "panels/cancelSymbolButton", [this] {
        // The tutorial that points at this panel lets touches through to Cancel, and would outlive it.
        tableKit::closeTutorial();
        close();
    });

    Context::dispatcher().on(scope(), ServerEvent::GAME_SYNCH, [this] { refresh(); });
    on(scope(), PanelEvent::ON_OPEN_TRANSITION_COMPLETE, [this] { onOpened(); });
    // Comes after the message and both boxes have been made, since it writes to all of them.
    refresh();
    announceContentReady();
}

void DonePanel::refresh()
{
    const GameModel& model = Context::gameModel();
    // Once the game is over, the last message and scores stay as they are.
    if (!model.playing())
        return;
    _txtMessage->setText(
        lang(tableKit::playerLeadsOrTies() ? "donePanel_message_advantage" : "donePanel_message_disadvantage",
             tableKit::gameConfig().DONE_TIME));
    // Each pair holds its own copy of a tally, so the score and gold cards shown for a player
    // belong together.
    for (const auto& [box, tally] : {std::pair{_myBox, model.myTally()}, {_opponentBox, model.opponentTally()}}) {
        box->updateScore(tally.score);
        box->updateGoldCards(tally.collectedGoldCards);
    }
}

void DonePanel::onOpened()
{
    // The origin is registered before the tutorial is triggered, because the tutorial points at
    // this panel.
    Context::tutorialsModel().registerOrigin("donePanel", refTo(this));
    tableKit::triggerTutorial("confirmDone");
}

void DonePanel::onOk()
{
    // The callback runs while the panel is still open. Without one, the panel just closes.
    if (const Callback callback = input<DonePanelInput>().callback)
        callback();
    tableKit::closeTutorial();
    close();
}

} // namespace lunaveil
