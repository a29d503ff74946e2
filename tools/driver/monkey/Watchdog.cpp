/*
 * Adds up how long the player has stayed in one situation and how long ago the last game began,
 * and throws when either exceeds its limit. Both clocks advance in look() alone, so the two
 * questions answer as of the last look.
 */
#include "driver/monkey/Watchdog.h"

#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "multi/controller/Context.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/model/GameModel.h"
#include "multi/model/TutorialsModel.h"
#include "platform/base/Loop.h"

namespace lunaveil {
namespace {

/// A suspension or a nap counts for no more than this.
constexpr Seconds LONGEST_STEP = 1s;
constexpr Seconds SUSPICION = 40s;
constexpr Seconds PATIENCE_WITH_A_GAME = 10min;
/// A game screen without a game or a panel is an ending, or the wait for the others to sit down.
constexpr Seconds PATIENCE_WITH_AN_EMPTY_TABLE = 40s;
constexpr Seconds PATIENCE_WITH_ALL_ELSE = 4min;
constexpr Seconds PATIENCE_BETWEEN_GAMES = 30min;

// A panel that opens or a new tutorial step changes the text, and so counts as getting further.
std::string describeSituation()
{
    std::string situation = Context::screensManager().currentScreenName();
    if (Context::gameModel().playing())
        situation += " playing";
    for (const Ref<Panel>& panel : Context::popUpManager().panels())
        situation += " " + panel->className();
    if (Context::tutorialsModel().isTutorialDisplayed())
        situation += " " + Context::tutorialsModel().currentTutorialId();
    return situation;
}

} // namespace

void Watchdog::look()
{
    const Micros now = Loop::current().now();
    // The cap also covers the first look, when _lastLook is still zero.
    const Seconds step = std::min<Seconds>(now - std::exchange(_lastLook, now), LONGEST_STEP);
    const std::string situation = describeSituation();
    _inSituation = std::exchange(_situation, situation) == situation ? _inSituation + step : 0s;
    _sinceGame += step;

    // The name of the screen matches only while nothing is appended to it; an open panel on the
    // game screen therefore gets the four minutes.
    const Seconds patience = Context::gameModel().playing()       ? PATIENCE_WITH_A_GAME
                             : situation == IGameApp::GAME_SCREEN ? PATIENCE_WITH_AN_EMPTY_TABLE
                                                                  : PATIENCE_WITH_ALL_ELSE;
    if (_inSituation > patience || _sinceGame > PATIENCE_BETWEEN_GAMES)
        throw std::runtime_error("The player is stuck: " + situation);
}

// During a game this turns true after 40 s, long before look() throws at ten minutes.
bool Watchdog::isSuspicious() const
{
    return _inSituation > SUSPICION;
}

bool Watchdog::isIdle() const
{
    // Three minutes without a new game.
    return _sinceGame > PATIENCE_BETWEEN_GAMES / 10;
}

} // namespace lunaveil
