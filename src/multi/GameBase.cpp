#include "multi/GameBase.h"

#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/managers/SoundsManager.h"
#include "core/service/ServiceCaller.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/LogUtil.h"
#include "core/utils/ViewUtil.h"
#include "multi/GameApp.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/EventsMap.h"
#include "multi/controller/LoadController.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/interfaces/ILobbyScreen.h"
#include "multi/controller/interfaces/IOfflineAlert.h"
#include "multi/events/OpenAlertEvent.h"
#include "platform/base/Loop.h"
#include "platform/device/Device.h"
#include "platform/display/Window.h"

#include <cxxabi.h>

namespace lunaveil {
namespace {

constexpr double FRAME_RATE = 45;
constexpr int ANTIALIASING = 2;
constexpr int MIN_VIEWPORT_SIDE = 32;
/// Android shows garbage for a while after its surface has changed size.
constexpr Seconds ANDROID_RESIZE_BLACKOUT = 3000ms;

PixelSize landscapeScreen(PixelSize reported)
{
    // This model reports a size that its screen doesn't have.
    if (ViewUtil::getPlatformInfo().model == "SM-A705W")
        return {1649, 810};
    return {std::max({reported.width, reported.height, MIN_VIEWPORT_SIDE}),
            std::max(std::min(reported.width, reported.height), MIN_VIEWPORT_SIDE)};
}

/// The class of the exception that is being handled.
std::string currentErrorName()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    const std::unique_ptr<char, decltype(&std::free)> name(
        type ? abi::__cxa_demangle(type->name(), nullptr, nullptr, nullptr) : nullptr, std::free);
    return name ? name.get() : "Error";
}

} // namespace

GameBase::~GameBase()
{
    Loop::current().setErrorHandler({});
    hidePreloading();
    if (_root)
        _root->dispose();
}

void GameBase::init(const StartParameters& parameters)
{
    _window.stage().setColor(0x000000);
    _window.clock().setFrameRate(FRAME_RATE);
    SetupMap::basicSetup(parameters);
    if (SetupMap::LOG_ERRORS_REMOTELY)
        Loop::current().setErrorHandler([this](const std::string& message) { errorsHandler(message); });
    startDeviceServices();

    _preloadingNeeded = true;
    _window.on(_scope, IGameApp::START_APP, [this] { onStart(); });
    _window.on(_scope, IGameApp::EXIT_APP, [this] { exit(); });
    _window.on(_scope, Event::RESIZE, [this] { onResize(); });
    _window.setAntiAliasing(ANTIALIASING);
    onResize();

    // The tree needs no GL context until it is painted, so loading need not wait for one.
    onDisplayReady();
}

void GameBase::startDeviceServices()
{
    Device& device = Device::current();
    device.modes.display = "immersive";
    device.modes.cutout = "cutout_never";
    device.on(_scope, Device::NETWORK_CHANGE, [this] { onNetworkChanged(); });
    _window.on(_scope, Window::ACTIVATE, [this] { onActivate(); });
    _window.on(_scope, Window::DEACTIVATE, [this] { onDeactivate(); });
    _window.on(_scope, Window::EXITING, [this] { onExit(); });
}

void GameBase::onDisplayReady()
{
    _window.start();
    _root = make<GameApp>();
    _window.stage().addChild(_root);
}

void GameBase::onResize()
{
    const PixelSize screen = landscapeScreen(_window.size());
    AlignUtil::STAGE_HEIGHT = SetupMap::STAGE_HEIGHT_MOBILE_LANDSCAPE;
    AlignUtil::STAGE_WIDTH = AlignUtil::STAGE_HEIGHT * screen.width / screen.height;
    _window.stage().setStageSize(AlignUtil::stageRect().size());
    _viewPort = _window.viewport();

    if (_root && ViewUtil::getPlatform() == ViewUtil::ANDROID_SYSTEM) {
        _root->setVisible(false);
        _scope.after(ANDROID_RESIZE_BLACKOUT, [this] { _root->setVisible(true); });
    }
    if (Context::hasInstance())
        Context::dispatch(ScreenEvent(ScreenEvent::RESIZE));
    showPreloading();
}

void GameBase::onStart()
{
    hidePreloading();
}

void GameBase::hidePreloading()
{
    if (const auto splash = std::exchange(_preloading, nullptr))
        splash->dispose();
    _preloadingNeeded = false;
}

void GameBase::onActivate()
{
    _window.start();
    if (Context::hasInstance())
        Context::soundsManager().muteSound(false);
    _exitTimeout.cancel();
}

void GameBase::onDeactivate()
{
    _window.stop();
    if (Context::hasInstance())
        Context::soundsManager().muteSound(true);
    _exitTimeout.cancel();
    _exitTimeout = _scope.after(SetupMap::MAX_APP_SUSPENDED_TIME, [this] { exit(); });
}

void GameBase::onExit()
{
    _window.stop();
    // Not at once: the window may be closing on the word of a view that is still at work.
    if (ViewUtil::getPlatform() != ViewUtil::IOS_SYSTEM)
        _scope.post([this] { _root->dispose(); });
}

void GameBase::exit()
{
    Device::current().exit();
}

void GameBase::onNetworkChanged()
{
    if (!Context::hasInstance())
        return;
    ILobbyScreen* lobby = _root->lobbyScreen();
    if (lobby && Context::screensManager().currentScreenName() == IGameApp::LOBBY_SCREEN)
        lobby->updateButtons();

    if (!Context::isOnline()) {
        // An alert needs the game data. Until that is in, the end of loading will tell the player.
        if (Context::hasConfig())
            Context::eventsMap().openAlertOnce(OpenAlertEvent::OFFLINE_ALERT);
        return;
    }
    if (Context::isUnidentified())
        return;

    const auto offlineAlert = Context::popUpManager().getPanel<IOfflineAlert>();
    if (Context::serviceCaller().hasCallsInQueue())
        Context::serviceCaller().executePostCalls();
    if (Context::callsMap().isFacebookAuthenticated() && !Context::isFBConnected())
        Context::callsMap().forcedLogin();
    else
        Context::loadController().resumeHandOver();
    if (offlineAlert)
        offlineAlert->reconnect();
}

void GameBase::errorsHandler(const std::string& message)
{
    const std::string name = currentErrorName();
    const std::string text = name + ": " + message;
    problems::report("Uncaught error " + text);
    // A problem is printed once; whoever debugs wants to see every time it happens.
    if (SetupMap::DEBUG)
        LogUtil::log("#GameBase.errorsHandler " + text);
    // The stack has been unwound by the time an exception reaches the loop.
    LogUtil::logRemotely(Value::object({{"type", "Uncaught Error"}, {"name", name}, {"error", text}, {"stack", ""}}));
}

} // namespace lunaveil
