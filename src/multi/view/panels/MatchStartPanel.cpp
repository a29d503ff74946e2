/*
 * Supplies the steps from which a derived panel builds its wait for a match. The frame and the
 * room come first: the frame starts the listening for the game's start, and the copied room is
 * what preloading, cancelling and the screen change refer to. Delayed steps live in one scope and
 * event listeners in another, and closing clears both, so a pending screen change dies with the
 * panel. The wait ends either in the game screen or, through a cancel, in the lobby.
 */
#include "multi/view/panels/MatchStartPanel.h"

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/ScreensManager.h"
#include "core/managers/SoundsManager.h"
#include "core/ui/Button.h"
#include "multi/controller/AssetsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/server/LevelsModel.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/vos/Config.h"
#include "platform/clips/Clip.h"
#include "platform/display/Image.h"

namespace lunaveil {

void MatchStartPanel::close(Callback onClose)
{
    // Cleared before the base class starts closing, so that no timer or event can act on a panel
    // on its way out.
    _timers.clear();
    _listeners.clear();
    Panel::close(std::move(onClose));
}

void MatchStartPanel::dispose()
{
    _timers.clear();
    _listeners.clear();
    Panel::dispose();
}

void MatchStartPanel::createFrame(std::string_view layoutKey, std::string_view title)
{
    // The close button runs onCancel() rather than a bare close, so leaving by it also cancels the
    // match.
    createCommonChildren(layoutKey, title, {.headerTexture = "panels/titleHeader"}, [this] { onCancel(); });
    showCloseButton(false);
    Context::dispatcher().on(_listeners, ServerEvent::START_GAME, closer());
}

void MatchStartPanel::createCountDown(std::string_view key)
{
    // Without the clip _countDown stays null, which startCountDown() checks for.
    if (!ASSETS_MANAGER->hasGAFAnimation("CountDown", "Misc"))
        return;
    _countDown = addClip(key, "CountDown", "Misc");
    _countDown->setLoop(false);
    _countDown->setVisible(false);
}

bool MatchStartPanel::findRoom(std::string_view environment, std::string_view type)
{
    const RoomVO* found = Context::lobbyModel().getRoom(environment, type);
    // The room is copied, so later changes in the lobby model don't reach it. On false the panel
    // is already closing and the caller should build nothing more.
    if (found)
        room = *found;
    else
        close();
    return found;
}

void MatchStartPanel::listen(std::string_view type, std::function<void(ServerEvent&)> listener)
{
    Context::dispatcher().on<ServerEvent>(_listeners, type, std::move(listener));
}

void MatchStartPanel::cancelWithConnection()
{
    for (const std::string_view type : {ServerEvent::LOBBY_DISCONNECTED, ServerEvent::LOBBY_CONNECTING}) {
        listen(type, [this](ServerEvent&) {
            // Asked when the event arrives, not when listening starts; a local match needs no
            // connection and goes on.
            if (!Context::gameModel().isLocalPlay(&room))
                onCancel();
        });
    }
}

void MatchStartPanel::allowCancelLater(std::optional<Seconds> delay)
{
    // A delay of zero is still a delay given by the caller; only a missing one takes the
    // configured value.
    _timers.after(delay.value_or(Seconds(Context::config().ALLOW_MATCH_CANCEL_DELAY)),
                  [this] { showCloseButton(true); });
}

void MatchStartPanel::preloadTable() const
{
    // Once the screen has asked for them, asking again would take its place in the queue.
    if (!SetupMap::FIRST_RUN && !_movedOn)
        Context::assetsManager().loadAssets(AssetsMap::withCommonAssets(AssetsMap::getGameAssets(room.environment)));
}

void MatchStartPanel::moveToGameScreen(const MatchVO& match, Seconds delay)
{
    // Set only once the screen change is sent. Until then another call replaces the pending one
    // and restarts its delay.
    if (_movedOn)
        return;
    LevelsModel& levels = Context::levelsModel();
    // A level chosen earlier is kept; the lobby's choice only fills an empty one.
    if (levels.preselectedLevel().empty())
        levels.setPreselectedLevel(Context::lobbyModel().getPreselectedLevel(room.environment, SetupMap::FIRST_RUN));

    showCloseButton(false);
    // Also drops a pending allowCancelLater(), which would otherwise bring the close button back
    // during the last wait.
    _timers.clear();
    _timers.after(delay, [this, table = GameScreenInput{room.environment, match}] {
        _movedOn = true;
        Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN,
                                      {.screenName = std::string(IGameApp::GAME_SCREEN), .initObj = table}));
    });
}

bool MatchStartPanel::startCountDown()
{
    // Visibility doubles as the mark that the countdown has started, so clip and sound don't start
    // twice.
    if (!_countDown || _countDown->visible())
        return false;
    _countDown->setVisible(true);
    _countDown->play();
    Context::soundsManager().playSound("countdown");
    return true;
}

void MatchStartPanel::onCancel()
{
    // The match is cancelled before the panel closes, and the lobby is requested only when it
    // isn't the current screen.
    Context::gameModel().cancelMatch(room);
    close();
    if (Context::screensManager().currentScreenName() != IGameApp::LOBBY_SCREEN)
        Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = std::string(IGameApp::LOBBY_SCREEN)}));
}

void MatchStartPanel::giveWay()
{
    GameModel& model = Context::gameModel();
    // Waiting is given up through the model, which leaves the panel open here; otherwise this is
    // an ordinary cancel.
    if (model.awaitingMatch())
        model.giveUpWaiting();
    else
        onCancel();
}

void MatchStartPanel::showCloseButton(bool show)
{
    closeSupport->setVisible(show);
    closeButton->setVisible(show);
}

} // namespace lunaveil
