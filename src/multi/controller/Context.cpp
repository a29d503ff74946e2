/*
 * Keeps the one Context of the process and answers static calls through it. The constructor
 * publishes itself in `_instance`, fills the registry, runs the two setups and then, if asked,
 * starts the loading chain; `end` undoes this, both for the destructor and for a constructor that
 * fails. The getters go through `state()`, and the questions about player and network combine the
 * models with the registered environment. Environment and window lie outside the state, so what
 * rests on them alone needs no Context.
 */
#include "multi/controller/Context.h"

#include "core/managers/StorageManager.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/InjectorMap.h"
#include "multi/controller/LoadController.h"
#include "multi/controller/ServiceRegistry.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/model/GameModel.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"
#include "platform/device/Device.h"
#include "platform/display/Window.h"

namespace lunaveil {

// Members are destroyed in reverse order, so the scope goes before the registry here too, as it
// does in `end`.
struct Context::State {
    IGameApp& app;
    std::optional<Config> config;
    ServiceRegistry registry;
    Scope scope;
};

Context::Context(IGameApp& app, Loading loading) : _state(new State{app})
{
    // A second Context throws before it touches `_instance`, and as its destructor doesn't run
    // then, the first one stays in force.
    if (_instance)
        throw std::logic_error("There is a Context already");
    // Has to come before the setup: static getters such as `loadController()` below throw while
    // `_instance` is null.
    _instance = this;
    try {
        InjectorMap::fill(_state->registry);
        SetupMap::gameSetup();
        SetupMap::genericSetup();
        if (loading == Loading::start)
            loadController().startLoadingChain();
    } catch (...) {
        // A constructor that throws gets no destructor call. Without this, `_instance` would point
        // to a dead object and no further Context could be made.
        end();
        throw;
    }
}

Context::~Context()
{
    end();
}

void Context::end()
{
    // The scope is emptied while the registry still holds the instances that its delays may use.
    // `_instance` is cleared last, so that `state()` still answers during the tear-down.
    _state->scope.clear();
    InjectorMap::empty(_state->registry);
    SetupMap::tearDown();
    _instance = nullptr;
}

Context::State& Context::state()
{
    if (!_instance)
        throw std::logic_error("There is no Context");
    return *_instance->_state;
}

bool Context::hasInstance()
{
    return _instance != nullptr;
}

void Context::registerEnvironment(std::string_view value)
{
    // Static and not part of the state, so it can be set before there is a Context and outlasts
    // it. Until it is set, `isMobile` is false.
    _environment = value;
}

void Context::registerConfig(const Value& value)
{
    state().config = fromValue<std::optional<Config>>(value);
}

const Config& Context::config()
{
    // Don't keep the result across `registerConfig`: a reference taken earlier may be to this
    // fallback, which stays empty.
    static const Config none;
    return hasConfig() ? *state().config : none;
}

bool Context::hasConfig()
{
    return state().config.has_value();
}

IGameApp& Context::app()
{
    return state().app;
}

Sprite& Context::root()
{
    return app().displayRoot();
}

Stage& Context::stage()
{
    return nativeStage().stage();
}

Window& Context::nativeStage()
{
    if (!Window::current())
        throw std::logic_error("There is no window");
    return *Window::current();
}

EventDispatcher& Context::dispatcher()
{
    // The display root doubles as the bus for application-wide events, so listeners for what
    // `dispatch` sends belong on this object.
    return root();
}

void Context::dispatch(Event&& event)
{
    dispatcher().dispatchEvent(event);
}

Scope& Context::scope()
{
    return state().scope;
}

ServiceRegistry& Context::registry()
{
    return state().registry;
}

// clang-format off
AssetsManager& Context::assetsManager() { return registry().getInstance<AssetsManager>(); }
LayersManager& Context::layersManager() { return registry().getInstance<LayersManager>(); }
ScreensManager& Context::screensManager() { return registry().getInstance<ScreensManager>(); }
PopUpManager& Context::popUpManager() { return registry().getInstance<PopUpManager>(); }
StorageManager& Context::storageManager() { return registry().getInstance<StorageManager>(); }
SoundsManager& Context::soundsManager() { return registry().getInstance<SoundsManager>(); }
LangManager& Context::langManager() { return registry().getInstance<LangManager>(); }
EventsMap& Context::eventsMap() { return registry().getInstance<EventsMap>(); }
SoundsMap& Context::soundsMap() { return registry().getInstance<SoundsMap>(); }
CallsMap& Context::callsMap() { return registry().getInstance<CallsMap>(); }
// This and the next getter share a class and are told apart by name; the other getters look up by
// type alone.
StatsController& Context::statsController() { return registry().getInstance<StatsController>("default"); }
StatsController& Context::xPromoStatsController() { return registry().getInstance<StatsController>("xPromo"); }
ServiceCaller& Context::serviceCaller() { return registry().getInstance<ServiceCaller>(); }
LoadController& Context::loadController() { return registry().getInstance<LoadController>(); }
UserModel& Context::userModel() { return registry().getInstance<UserModel>(); }
FriendsModel& Context::friendsModel() { return registry().getInstance<FriendsModel>(); }
HelpersModel& Context::helpersModel() { return registry().getInstance<HelpersModel>(); }
LobbyModel& Context::lobbyModel() { return registry().getInstance<LobbyModel>(); }
LevelsModel& Context::levelsModel() { return registry().getInstance<LevelsModel>(); }
ProfileModel& Context::profileModel() { return registry().getInstance<ProfileModel>(); }
LeaderBoardModel& Context::leaderBoardModel() { return registry().getInstance<LeaderBoardModel>(); }
DailyBonusModel& Context::dailyBonusModel() { return registry().getInstance<DailyBonusModel>(); }
TutorialsModel& Context::tutorialsModel() { return registry().getInstance<TutorialsModel>(); }
CrossPromotionModel& Context::crossPromotionModel() { return registry().getInstance<CrossPromotionModel>(); }
GameModel& Context::gameModel() { return registry().getInstance<GameModel>(); }
AdsModel& Context::adsModel() { return registry().getInstance<AdsModel>(); }
// clang-format on

bool Context::fullscreen()
{
    return nativeStage().fullscreen();
}

void Context::setFullscreen(bool value)
{
    nativeStage().setFullscreen(value);
}

bool Context::isMobile()
{
    return _environment == MOBILE_ENVIRONMENT;
}

bool Context::isPortraitSupported()
{
    return isMobile() && SetupMap::SUPPORTS_PORTRAIT;
}

bool Context::isLandscape()
{
    // Off mobile this is true without a look at the stage. On mobile 1024x768 and a square stage
    // are landscape, 768x1024 is not.
    return !isMobile() || stage().stageWidth() >= stage().stageHeight();
}

bool Context::isPhone()
{
    const PixelSize screen = nativeStage().size();
    return ViewUtil::getMobileDeviceType(screen.width, screen.height) == ViewUtil::PHONE;
}

bool Context::isUnidentified()
{
    return userModel().userId() == StorageManager::UNIDENTIFIED_ACCOUNT;
}

bool Context::isRegisteredGuest()
{
    return isMobile() && userModel().userId().find(SetupMap::REGISTERED_GUEST_PREFIX) != std::string::npos;
}

bool Context::isOnline()
{
    // Only a definite "no" from a mobile device counts as offline; while reachability is unknown,
    // the player is taken to be online.
    return !isMobile() || Device::current().isNetworkReachable().value_or(true);
}

bool Context::isOnlineAndConnected()
{
    return isOnline() && gameModel().isLobbyConnected();
}

bool Context::isFBConnected()
{
    // A stored token is enough; whether it is still accepted is not asked here.
    return isOnline() && !userModel().token().empty();
}

} // namespace lunaveil
