/*
 * Offers two sizes of tourney in one environment and opens the start panel for the chosen one. The
 * environment is stored first, because the winnings texts and the later choice both look up their
 * room by it. When the opening transition ends the panel offers itself to the tutorials, and a
 * choice closes the tutorial before anything else.
 */
#include "multi/view/panels/TourneyTypePanel.h"

#include "core/events/PanelEvent.h"
#include "multi/controller/Context.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/TutorialEvent.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/TutorialsModel.h"
#include "multi/view/alerts/Alerts.h"

namespace lunaveil {

void TourneyTypePanel::createChildren()
{
    _environment = input<TourneyTypePanelInput>().environment;
    createFrame("TourneyTypePanel", lang("panel_tourneyType_title"), "TourneyTypePanel.rays4");
    addWinnings("TourneyTypePanel.txtTourney4", RoomVO::TOURNEY_4_TYPE);
    addWinnings("TourneyTypePanel.txtTourney8", RoomVO::TOURNEY_8_TYPE);
    addChoice("TourneyTypePanel.tourney4Button", "panels/friendsDuelButton", lang("button_tourney4"),
              "TourneyTypePanel.rays4", [this] { onTourney(RoomVO::TOURNEY_4_TYPE); });
    addChoice("TourneyTypePanel.tourney8Button", "panels/worldDuelButton", lang("button_tourney8"),
              "TourneyTypePanel.rays8", [this] { onTourney(RoomVO::TOURNEY_8_TYPE); });

    on(scope(), PanelEvent::ON_OPEN_TRANSITION_COMPLETE, [this] { onOpened(); });
    announceContentReady();
    offerLevelPreselection(_environment);
}

void TourneyTypePanel::addWinnings(std::string_view key, std::string_view type)
{
    // Without such a room the line of text is left out, though its button is still added.
    if (const RoomVO* room = Context::lobbyModel().getRoom(_environment, type))
        addText(key, lang("panel_tourneyType_wins", room->winnings.coins));
}

void TourneyTypePanel::onOpened()
{
    // Registered before the trigger, so that a tutorial it starts can already find this panel.
    Context::tutorialsModel().registerOrigin("tourneyTypePanel", refTo(this));
    Context::dispatch(TutorialEvent(TutorialEvent::TRIGGER_TUTORIAL, {.trigger = "tourneyTypePanel"}));
}

void TourneyTypePanel::onTourney(std::string_view type)
{
    Context::dispatch(TutorialEvent(TutorialEvent::CLOSE_TUTORIAL));
    const RoomVO* room = Context::lobbyModel().getRoom(_environment, type);
    // A missing room or a bet that isn't met ends the choice here. The input carries no tourney,
    // which makes the start panel search for players instead of waiting for a next round.
    if (room && alerts::requireBet(room->bet))
        Context::dispatch(OpenPanelEvent(OpenPanelEvent::TOURNEY_START_PANEL,
                                         {.initObj = TourneyStartPanelInput{_environment, std::string(type)}}));
}

} // namespace lunaveil
