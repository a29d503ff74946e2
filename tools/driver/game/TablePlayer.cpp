#include "driver/game/TablePlayer.h"

#include "core/events/ScreenEvent.h"
#include "multi/controller/Context.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/ITable.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/TutorialsModel.h"
#include "platform/base/EventDispatcher.h"

namespace lunaveil {
namespace {

/// The buttons that get past what opens during a game.
constexpr std::array WAYS_ON{"DonePanel.okButton", "BuyExtraTimePanel.closeButton", "ExitGameAlert.exitButton"};

} // namespace

void TablePlayer::sitDown(std::string_view roomId)
{
    const RoomVO* room = Context::lobbyModel().getRoomById(roomId);
    if (!room)
        throw std::invalid_argument(fmt::format("there is no room {}", roomId));

    const auto search = make<Handle>();
    const auto startWhenReady = [search, environment = room->environment](const MatchVO& match) {
        if (!match.isReady)
            return;
        search->cancel();
        Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = std::string(IGameApp::GAME_SCREEN),
                                                                   .initObj = GameScreenInput{environment, match}}));
    };
    *search = Context::dispatcher().on<ServerEvent>(
        Context::scope(), ServerEvent::MATCH_UPDATE,
        [startWhenReady](const ServerEvent& update) { startWhenReady(MatchVO(update.match)); });
    startWhenReady(*Context::gameModel().searchMatch(*room, true));
}

void TablePlayer::act()
{
    const Value state = _driver.state();
    const Value& table = state["table"];
    if (!table || !state["playing"] || table["moving"])
        return;

    if (state["tutorial"])
        followTutorial();
    else if (state["panels"].size() > 0)
        std::ranges::any_of(WAYS_ON, [this](const char* button) { return tapNode(button); });
    else if (!table["keysFlying"] && !moveCard(table))
        tapNode("GameScreen.doneButton");
}

bool TablePlayer::moveCard(const Value& table)
{
    const Value& slots = table["slots"];
    if (const int advice = ITable::instance->getNextMove(); advice >= 0 && slots[advice]["playable"]) {
        tapSlot(slots[advice]);
        return true;
    }
    for (const Value& slot : slots.items()) {
        if (slot["playable"]) {
            tapSlot(slot);
            return true;
        }
    }
    return tapNode("deck");
}

void TablePlayer::followTutorial()
{
    const TutorialsModel& tutorials = Context::tutorialsModel();
    const auto places = tutorials.placeShapes(*tutorials.getTutorial(tutorials.currentTutorialId())).touchBubbles;
    _driver.tap(places.empty() ? Point{4, 4} : places.front().bounds().center());
}

void TablePlayer::tapSlot(const Value& slot)
{
    _driver.tap({slot["x"].toFloat(), slot["y"].toFloat()});
}

bool TablePlayer::tapNode(std::string_view name)
{
    const std::vector<TreeNode> nodes = _driver.tree();
    const auto node = std::ranges::find(nodes, name, &TreeNode::name);
    if (node != nodes.end())
        _driver.tap(node->bounds.center());
    return node != nodes.end();
}

} // namespace lunaveil
