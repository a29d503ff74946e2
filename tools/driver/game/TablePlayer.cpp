/*
 * Seats the player at a table and picks one sensible touch at a time from the state the game
 * reports. `act` asks `nextTouch` for a point, which deals with tutorials and panels first and
 * leaves the cards to `nextMove`; a tap goes out if there is one. No method here lets time pass by
 * a wait of its own, so the caller sets the pace between touches. Bot settings are changed in the
 * shared configuration, not for a single table.
 */
#include "driver/game/TablePlayer.h"

#include "core/events/ScreenEvent.h"
#include "multi/controller/Context.h"
#include "multi/controller/LocalController.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/ITable.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/HelpersModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/TutorialsModel.h"
#include "platform/base/EventDispatcher.h"

namespace lunaveil {
namespace {

Point placeOf(const Value& slot)
{
    return {slot["x"].toFloat(), slot["y"].toFloat()};
}

// Needs a current tutorial step, which `tutorialCoversTable` has established before `nextTouch`
// calls this. A step with touch bubbles is tapped in the middle of the first; without them a tap
// near the corner will do.
Point wayPastTutorial()
{
    const TutorialsModel& tutorials = Context::tutorialsModel();
    const auto places = tutorials.placeShapes(*tutorials.getTutorial(tutorials.currentTutorialId())).touchBubbles;
    return places.empty() ? Point{4, 4} : places.front().bounds().center();
}

/// A step that is only an arrow leaves the player free.
bool tutorialCoversTable()
{
    const TutorialsModel& tutorials = Context::tutorialsModel();
    const TutorialVO* step = tutorials.getTutorial(tutorials.currentTutorialId());
    return step && !(step->text.empty() && step->bubbles.empty());
}

// Sets the key at this level and in every object nested below, whether it was there before or not.
// The key is set before the walk, so a value that is itself an object would be walked into too;
// give a number, a text or a list.
void setEverywhere(Value section, std::string_view key, const Value& value)
{
    section.set(key, value);
    for (const auto& [name, entry] : section.members()) {
        if (entry.isObject())
            setEverywhere(entry, key, value);
    }
}

} // namespace

void TablePlayer::sitDown(std::string_view roomId, bool againstBots)
{
    const RoomVO* room = Context::lobbyModel().getRoomById(roomId);
    if (!room)
        throw std::invalid_argument(fmt::format("there is no room {}", roomId));

    // The listener has to cancel itself, so its handle is shared between this method and the
    // lambda, and filled in after the lambda exists.
    const auto search = make<Handle>();
    // The environment is captured by itself, so the listener doesn't depend on the `room` pointer
    // later.
    const auto startWhenReady = [search, environment = room->environment](const MatchVO& match) {
        if (!match.isReady)
            return;
        // Cancelling before the screen changes keeps a further update from opening the game twice.
        search->cancel();
        Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = std::string(IGameApp::GAME_SCREEN),
                                                                   .initObj = GameScreenInput{environment, match}}));
    };
    *search = Context::dispatcher().on<ServerEvent>(
        Context::scope(), ServerEvent::MATCH_UPDATE,
        [startWhenReady](const ServerEvent& update) { startWhenReady(MatchVO(update.match)); });
    // The listener is already in place when the search begins, so an update during it isn't
    // missed. A match that is ready at once goes the same way; one that isn't waits for updates.
    if (const auto match = Context::gameModel().searchMatch(*room, againstBots))
        startWhenReady(*match);
}

void TablePlayer::tuneBots(std::string_view key, const Value& value)
{
    setEverywhere(LocalController::BOTS_CONFIG, key, value);
}

void TablePlayer::paceBots(Seconds delay)
{
    // Both numbers of the pair are the same, which leaves no spread: half a second gives [0.5,
    // 0.5].
    for (const char* key : {"SCAN_ACTION_DELAY", "PLAY_ACTION_DELAY", "DRAW_ACTION_DELAY"})
        tuneBots(key, Value::list({delay.count(), delay.count()}));
}

// The order matters. While cards move, or no game is on, there is no touch; a covering tutorial
// comes before panels, and panels before the table. A panel without any of the listed buttons
// gives no touch, so the player waits.
std::optional<Point> TablePlayer::nextTouch()
{
    const Value state = _driver.state();
    const Value& table = state["table"];
    if (!table || !state["playing"] || table["moving"])
        return std::nullopt;
    if (tutorialCoversTable())
        return wayPastTutorial();
    if (state["panels"].size() > 0)
        return locate({"DonePanel.okButton", "BuyExtraTimePanel.closeButton", "ExitGameAlert.exitButton"});
    return table["keysFlying"] ? std::nullopt : nextMove(table);
}

std::optional<Point> TablePlayer::nextMove(const Value& table)
{
    const Value& slots = table["slots"];
    // Advice below zero means there is none, and advice for a slot that isn't playable is passed
    // over. Then the first playable slot is taken, then a joker if one is left and the main card
    // isn't "?", then the deck, and last the done button.
    if (const int advice = ITable::instance->getNextMove(); advice >= 0 && slots[advice]["playable"])
        return placeOf(slots[advice]);
    for (const Value& slot : slots.items()) {
        if (slot["playable"])
            return placeOf(slot);
    }
    if (Context::helpersModel().getAmount(HelpersModel::EXTRA_JOKER) > 0 && table["main"].text() != "?")
        return locate({"GameScreen.joker"});
    return locate({"deck", "GameScreen.doneButton"});
}

// The order of `names` decides, not that of the tree: with the deck and the done button both
// there, {"deck", "GameScreen.doneButton"} gives the deck. Nodes are matched by name alone.
std::optional<Point> TablePlayer::locate(std::initializer_list<std::string_view> names)
{
    const std::vector<TreeNode> nodes = _driver.tree();
    for (const std::string_view name : names) {
        if (const auto node = std::ranges::find(nodes, name, &TreeNode::name); node != nodes.end())
            return node->bounds.center();
    }
    return std::nullopt;
}

void TablePlayer::act()
{
    if (const auto touch = nextTouch())
        _driver.tap(*touch);
}

void TablePlayer::tapSlot(const Value& slot)
{
    _driver.tap(placeOf(slot));
}

// Returns whether the node was there to tap, not whether the tap had any effect.
bool TablePlayer::tapNode(std::string_view name)
{
    const auto place = locate({name});
    if (place)
        _driver.tap(*place);
    return place.has_value();
}

} // namespace lunaveil
