/*
 * Starts the game when the root sprite joins the stage, and links the screens manager and the
 * wiring modules to the rest of the application. Joining creates the context first, then the
 * loading indicator, which screen events dispatched on this object show and hide. The remaining
 * methods mostly hand their call on to the wiring of the table, lobby, panels or widgets.
 */
#include "multi/GameApp.h"

#include "core/managers/ScreensManager.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/interfaces/ILobbyScreen.h"
#include "multi/controller/interfaces/IStartScreen.h"
#include "multi/view/components/LoadingIndicator.h"
#include "multi/wiring/Wiring.h"
#include "platform/audio/AudioMixer.h"
#include "platform/display/Window.h"

namespace lunaveil {
namespace {

constexpr float STATS_SCALE = 1.5f;

} // namespace

GameApp::GameApp()
{
    _addedToStage = on(scope(), Event::ADDED_TO_STAGE, [this] { onAddedToStage(); });
}

// Defined here because the unique_ptr needs the complete Context, which the header only declares.
GameApp::~GameApp() = default;

void GameApp::dispose()
{
    // Null if the object is disposed before it ever joined the stage.
    if (_loadingIndicator)
        _loadingIndicator->dispose();
    // The context was given a reference to this object, so it goes while the sprite is still
    // intact.
    _context.reset();
    Sprite::dispose();
}

void GameApp::onAddedToStage()
{
    // Joining the stage a second time must not build another context.
    _addedToStage.cancel();
    // Before the sounds manager opens the audio device.
    AudioMixer::setPlaybackMode(AudioMixer::PlaybackMode::ambient);
    _context = std::make_unique<Context>(*this);
    if (SetupMap::SHOW_FPS)
        showStats();

    _loadingIndicator = make<LoadingIndicator>();
    on(scope(), ScreenEvent::LOAD_SCREEN, [this] { showLoading(); });
    on(scope(), ScreenEvent::SCREEN_READY, [this] { hideLoading(); });
}

void GameApp::createScreens()
{
    ScreensManager& screens = Context::screensManager();
    screens.registerScreen(START_SCREEN, LobbyWiring::makeStartScreen());
    screens.registerScreen(LOBBY_SCREEN, LobbyWiring::makeLobbyScreen());
    screens.registerScreen(GAME_SCREEN, TableWiring::makeGameScreen());
}

IStartScreen* GameApp::startScreen()
{
    // Null if the registered screen does not implement the interface. The plain pointer does not
    // keep the screen alive.
    return dynamic_cast<IStartScreen*>(Context::screensManager().getScreen(START_SCREEN).get());
}

ILobbyScreen* GameApp::lobbyScreen()
{
    return dynamic_cast<ILobbyScreen*>(Context::screensManager().getScreen(LOBBY_SCREEN).get());
}

void GameApp::routePopUps(EventsMap& events)
{
    TableWiring::route(events);
    LobbyWiring::route(events);
    MatchPanelsWiring::route(events);
    LobbyPanelsWiring::route(events);
}

void GameApp::setUpViews()
{
    TableWiring::setUp();
    LobbyWiring::setUp();
    LobbyPanelsWiring::setUp();
    MatchPanelsWiring::resetSlideCache();
}

void GameApp::loadViewData(const Value& gameData)
{
    LobbyPanelsWiring::loadData(gameData);
    WidgetsWiring::loadToolTipLook();
}

void GameApp::loadViewTexts()
{
    WidgetsWiring::loadGenericAlertLook();
}

void GameApp::resetSlideCache()
{
    MatchPanelsWiring::resetSlideCache();
}

void GameApp::showLoading()
{
    if (_loadingIndicator)
        _loadingIndicator->show();
}

void GameApp::hideLoading()
{
    if (_loadingIndicator)
        _loadingIndicator->hide();
}

void GameApp::showStats()
{
    Context::nativeStage().showStats(STATS_SCALE);
}

} // namespace lunaveil
