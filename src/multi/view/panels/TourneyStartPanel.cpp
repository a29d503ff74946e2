#include "multi/view/panels/TourneyStartPanel.h"

#include "multi/controller/Context.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/vos/TourneyVO.h"
#include "multi/view/components/TourneyBracket.h"
#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

/// Longer than most games last.
constexpr Seconds NEXT_ROUND_PATIENCE = 2min;

} // namespace

void TourneyStartPanel::resetSlideCache()
{
    TourneyBracket::resetSlideCache();
}

void TourneyStartPanel::createChildren()
{
    const auto start = input<TourneyStartPanelInput>();
    if (!findRoom(start.environment, start.type))
        return;
    const bool isLarge = start.type == RoomVO::TOURNEY_8_TYPE;
    const std::string root = isLarge ? "Tourney8StartPanel" : "Tourney4StartPanel";

    createFrame(root, lang("panel_tourneyType_title"));
    createEmblem(root, isLarge);
    _bracket = addChild(make<TourneyBracket>(root, isLarge ? 3 : 2));
    _txtStatus = addText(root + ".txtStatus", lang("panel_tourneyStart_status_searching"));
    createCountDown(root + ".countDown");

    listen(ServerEvent::TOURNEY_UPDATE, [this](ServerEvent& event) { onTourneyUpdate(event.tourney); });
    announceContentReady();
    if (start.tourney)
        awaitNextRound(start.tourney);
    else
        search();
}

void TourneyStartPanel::awaitNextRound(const Value& tourney)
{
    onTourneyUpdate(tourney);
    // On the game server the next round waits for the round's other games, which people may drag out for as long
    // as they like. The player may then give up the tourney, and with it what is left of it.
    if (!Context::gameModel().isLocalPlay())
        allowCancelLater(NEXT_ROUND_PATIENCE);
}

void TourneyStartPanel::createEmblem(const std::string& root, bool isLarge)
{
    addImage(root + ".rays", "rays");
    addImage(root + ".cup", "cup");
    const std::string badge = isLarge ? "tourneyEight" : "tourneyFour";
    for (const char number : {'1', '2'})
        addImage(root + "." + badge + number, "panels/" + badge);
    addImage(root + ".tourneyVs", "panels/tourneyVs");
}

void TourneyStartPanel::search()
{
    listen(ServerEvent::MATCH_UPDATE, [this](ServerEvent& event) { onMatchUpdate(MatchVO(event.match)); });
    cancelWithConnection();
    GameModel& model = Context::gameModel();
    model.searchMatch(room);
    // No search of the game server gives way to bots in a tourney, so people who never come must not hold the
    // player there.
    if (room.botsMode == RoomVO::BOTS_MODE_NONE || !model.isLocalPlay(&room))
        allowCancelLater();
}

void TourneyStartPanel::onMatchUpdate(const MatchVO& match)
{
    if (match.users.empty())
        return giveWay();
    _bracket->showSeats(match);
    preloadTable();
    if (match.isReady) {
        moveToGameScreen(match, 4100ms);
        _txtStatus->setText(lang("panel_tourneyStart_status_starting"));
        startCountDown();
    }
}

void TourneyStartPanel::onTourneyUpdate(const Value& tourney)
{
    _bracket->showTourney(TourneyVO(tourney));
    _txtStatus->setText(lang("panel_tourneyStart_status_waiting"));
}

} // namespace lunaveil
