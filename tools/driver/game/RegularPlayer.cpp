/*
 * Takes a player from the start screen through the lobby, the map and duels, and back to the
 * lobby. It mixes real touches, sent through the driver, with direct changes to the models where
 * the server or a lack of coins would stand in the way. `arrive` comes first, then `enterLobby`,
 * and the map and the duels start from there. Several waits tap buttons inside their condition, so
 * looking and acting go together.
 */
#include "driver/game/RegularPlayer.h"

#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "driver/game/Fixtures.h"
#include "multi/controller/Context.h"
#include "multi/controller/LoadController.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"
#include "platform/base/Json.h"
#include "platform/base/Loop.h"

#include <fmt/format.h>

namespace lunaveil {
namespace {

constexpr Seconds PATIENCE = 120s;
constexpr Seconds TOUCH_INTERVAL = 400ms;
/// Enough for a screen to come and its buttons to slide in.
constexpr Seconds ARRIVAL = 2s;
constexpr int RICHES = 50'000;

bool isInLobby()
{
    return Context::screensManager().currentScreenName() == IGameApp::LOBBY_SCREEN;
}

bool isPlaying()
{
    return Context::gameModel().playing();
}

/// Fills the purse, ends all cooldowns and leaves the rooms to the bots: the server, which knows better, would turn
/// the player away.
void clearTheWay()
{
    Context::userModel().updateUserData(Value::object({{"coins", RICHES}, {"cash", RICHES}}));
    // The rooms are read afresh from the packaged server data, changed and loaded as a whole.
    // Setting a key on the loop's own `room` relies on copies of a `Value` sharing their contents.
    const Value lobby = json::parse(files::read(SetupMap::START_PARAMETERS.packageFolder / "assets/server.json"));
    for (Value room : lobby["rooms"].items())
        room.set("botsMode", RoomVO::BOTS_MODE_ALWAYS);
    Context::lobbyModel().loadLobbyData(lobby);
}

} // namespace

void RegularPlayer::openAllSaloons()
{
    UserVO veteran = Context::userModel().user();
    // Levels are indexed from zero, so the top one is the size less one, and the points are set to
    // match it.
    veteran.xpLevel = static_cast<int32_t>(UserModel::EXPERIENCE_LEVELS.size()) - 1;
    veteran.xpPoints = UserModel::EXPERIENCE_LEVELS.back().xp;
    Context::userModel().loadUserData(veteran.toObject());
}

void RegularPlayer::arrive()
{
    waitUntil("the end of loading", [] { return Context::loadController().isLoadingFinished(); });
    fixtures::skipIntroductions();
}

void RegularPlayer::enterLobby()
{
    // If the lobby is already open, nothing is tapped. Otherwise the guest button is tapped at
    // each look for as long as it shows, and the lobby is checked again after the tap.
    waitUntil("the lobby", [&] { return isInLobby() || (_hand.tapNode("StartScreen.guestButton") && isInLobby()); });
    _driver.wait(ARRIVAL);
}

void RegularPlayer::browseMap()
{
    constexpr int STROKES_EACH_WAY = 5;
    constexpr int STEPS = 15;
    for (const float step : {-32.f, 32.f}) {
        for (int stroke = 0; stroke < STROKES_EACH_WAY; ++stroke) {
            // Strokes are centred on y 384. With a step of -32 the finger goes down at 624 and
            // ends at 144, 15 steps later; with 32 it runs from 144 to 624.
            Point finger{1100, 384 - step * STEPS / 2};
            _driver.down(finger);
            for (int i = 0; i < STEPS; ++i) {
                finger.y += step;
                _driver.move(finger);
                _driver.wait(25ms);
            }
            _driver.up(finger);
        }
    }
}

// Purse and rooms are set again before each duel, since the last one may have changed them. The
// start panel is opened by an event instead of by touches on the map.
void RegularPlayer::playDuel(std::string_view saloon, int mostTouches)
{
    clearTheWay();
    const DuelStartPanelInput duel{.environment = std::string(saloon), .player1 = Context::userModel().user()};
    Context::dispatch(OpenPanelEvent(OpenPanelEvent::DUEL_START_PANEL, {.initObj = duel}));
    waitUntil("a game", isPlaying);

    // Ends as soon as the game does. The default of 1000 touches, 400 ms apart, allows 400 seconds
    // of play before the player resigns.
    for (int touch = 0; touch < mostTouches && isPlaying(); ++touch) {
        _hand.act();
        _driver.wait(TOUCH_INTERVAL);
    }
    if (isPlaying())
        Context::gameModel().resignGame("");
    returnToLobby();
}

void RegularPlayer::rest()
{
    _driver.wait(REST);
}

void RegularPlayer::returnToLobby()
{
    // Either button may be missing at a given look, so the results of the taps are ignored and
    // only the screen decides.
    waitUntil("the way back", [&] {
        for (const char* button : {"DuelEndPanel.returnButton", "DuelEndPanel.closeButton"})
            _hand.tapNode(button);
        return isInLobby();
    });
    _driver.wait(ARRIVAL);
    // Panels about a new level or saloon can cover the lobby, one after another. They are closed
    // until none is left, so that the next step finds the map free.
    waitUntil("a lobby without panels", [&] {
        for (const char* button : {"LevelUpPanel.shareButton", "SaloonUnlockedPanel.closeButton"})
            _hand.tapNode(button);
        return Context::popUpManager().panelsNo() == 0;
    });
}

void RegularPlayer::waitUntil(std::string_view what, const std::function<bool()>& condition)
{
    // The condition is looked at every 400 ms, which also sets the pace of conditions that tap.
    // After 120 seconds on the loop's clock the wait fails.
    if (!Loop::current().advanceUntil(condition, PATIENCE, TOUCH_INTERVAL))
        throw std::runtime_error(
            fmt::format("waited in vain for {}, with the panels {}", what, json::stringify(_driver.state()["panels"])));
}

} // namespace lunaveil
