#include "multi/controller/LoadController.h"

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/ScreensManager.h"
#include "core/managers/SoundsManager.h"
#include "core/managers/StorageManager.h"
#include "core/service/ServiceCaller.h"
#include "core/utils/LogUtil.h"
#include "core/utils/StringUtil.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/AssetsMap.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/EventsMap.h"
#include "multi/controller/FunnelController.h"
#include "multi/controller/InitReplyCheck.h"
#include "multi/controller/ServerController.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/SoundsMap.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/IStartScreen.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/AdsModel.h"
#include "multi/model/CrossPromotionModel.h"
#include "multi/model/DailyBonusModel.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"
#include "platform/base/Diagnostics.h"
#include "platform/device/Device.h"
#include "platform/display/Window.h"

#include <fmt/format.h>

namespace lunaveil {
namespace {

/// The time that the login service gets to take up a stored session.
constexpr Seconds LOGIN_CHECK_DELAY = 1500ms;
constexpr Seconds BATCH_CHECK_INTERVAL = 20ms;
/// How often one init is tried while its replies come back without the queued calls.
constexpr int INIT_CALLS = 3;
constexpr std::string_view FIRST_ENVIRONMENT = "greenCastle";

void protectWebCalls()
{
    ServiceCaller::USE_SIGNATURE = true;
    ServiceCaller::USE_MESSAGE_ID = false;
    ServiceCaller::USE_CIPHER = true;
    CallsMap::USE_ENDPOINT_ALIASES = true;
    ServiceCaller::BATCH_ENDPOINT = CallsMap::ENDPOINTS_MAP.at("processCalls");
}

void setSources(std::string remoteBasePath, int dataRev, int graphicsRev, int soundsRev)
{
    SetupMap::REMOTE_BASE_PATH = std::move(remoteBasePath);
    AssetsManager::BASE_PATH = ".";
    AssetsManager::DATA_REV = dataRev;
    AssetsManager::GRAPHICS_REV = graphicsRev;
    SoundsManager::SOUNDS_REV = soundsRev;
}

AssetsMap::Paths startUpAssets()
{
    if (SetupMap::FIRST_RUN) {
        if (AssetsMap::Paths paths = AssetsMap::getFirstRunAssets(FIRST_ENVIRONMENT); !paths.empty())
            return paths;
    }
    if (ScreensManager::LOADING_POLICY == ScreensManager::ONE_TIME_LOADING)
        return AssetsMap::getAllAssets();
    return AssetsMap::withCommonAssets(SetupMap::FIRST_RUN ? AssetsMap::getGameAssets(FIRST_ENVIRONMENT)
                                                           : AssetsMap::getLobbyAssets());
}

/// An id alone is not enough: nothing is stored yet for a player who has just signed in, or whose record was damaged.
bool hasAccountAndRooms()
{
    const UserModel& player = Context::userModel();
    return !Context::isUnidentified() && player.user().userId == player.userId() &&
           !Context::lobbyModel().environments().empty();
}

/// A signed-in account that the device holds no secret for, on a server that lets its token claim one.
bool mustClaimFirst()
{
    const UserModel& player = Context::userModel();
    return !Context::isUnidentified() && !Context::isRegisteredGuest() && !player.token().empty() &&
           !Device::current().secrets().holds(player.userId());
}

bool isPlayerIdle()
{
    return Context::screensManager().currentScreenName() != IGameApp::GAME_SCREEN &&
           Context::popUpManager().panelsNo() == 0;
}

bool isNewerVersion(std::string_view version)
{
    return !version.empty() && StringUtil::getVersionNumber(version) > StringUtil::getVersionNumber(SetupMap::VERSION);
}

void checkVersion()
{
    using enum UpdateAppAlertInput::Type;
    const auto open = [](UpdateAppAlertInput input) {
        Context::dispatch(OpenAlertEvent(OpenAlertEvent::UPDATE_APP_ALERT, {.initObj = std::move(input)}));
    };

    if (isNewerVersion(SetupMap::MIN_REQUIRED_VERSION))
        open({forcedUpdate});
    else if (isNewerVersion(SetupMap::RECOMMENDED_VERSION))
        open({recommendedUpdate});
    else if (SetupMap::NOTIFICATION)
        open({notification, std::exchange(SetupMap::NOTIFICATION, {})});
}

/// A reply that made a new guest, or claimed an account that had no secret yet, brings its secret; it is taken out of
/// the reply, to go to the device's file of secrets and nowhere else. One for another account than was asked for means
/// that the one asked for leads there now, as a merged guest does, and its secret proves that account.
void takeSecretFrom(Value& reply)
{
    AccountSecrets& secrets = Device::current().secrets();
    const std::string askedFor = Context::userModel().userId();
    const std::string userId = reply["userData"]["userId"].text();
    if (secrets.keepOffered(userId, reply, "init reply")) {
        reply.erase("secret");
    } else if (const auto secret = secrets.of(askedFor); secret && userId != askedFor && !secrets.holds(userId)) {
        secrets.keep(userId, *secret);
    }
    if (userId != askedFor)
        secrets.forget(askedFor);
}

} // namespace

void LoadController::startLoadingChain()
{
    _firstTimeLoading = true;
    Context::userModel().setUserId(Context::storageManager().activeUser());
    Context::callsMap().startFacebookAPI();
    protectWebCalls();

    if (Context::isUnidentified() || Context::isRegisteredGuest() || !Device::current().login().isSupported())
        loadInitEndpoint();
    else
        _scope.after(LOGIN_CHECK_DELAY, [this] { checkIfAuthenticated(); });
}

void LoadController::checkIfAuthenticated()
{
    CallsMap& calls = Context::callsMap();
    if (!calls.isFacebookAuthenticated())
        return loadInitEndpoint();
    if (ViewUtil::getPlatform() == ViewUtil::IOS_SYSTEM)
        return calls.forcedLogin();
    if (const auto session = Device::current().login().accessToken())
        Context::userModel().setToken(session->token);
    calls.onLoggedIn();
}

void LoadController::loadInitEndpoint()
{
    _loadingFinished = false;
    _waitsForNetwork = false;
    _initCallsLeft = INIT_CALLS;
    sendQueueThenInit();
}

void LoadController::sendQueueThenInit()
{
    _initCall.clear();
    // The reply replaces the account, so the server must first hear of all that was played without it. But an account
    // from before secrets has no proof for its queue until its init call has claimed one; the reply that brings it
    // finds the queue still there, and so sends it and asks again.
    const Callback next = _initCall.guard([this] { callInitEndpoint(); });
    if (mustClaimFirst())
        return next();
    Context::serviceCaller().executePostCalls(next, next);
}

void LoadController::callInitEndpoint()
{
    // A daily chest's answer that came after the account would pay once more what the account holds already.
    if (Context::serviceCaller().hasPendingCalls() || Context::dailyBonusModel().isClaiming()) {
        _initCall.after(BATCH_CHECK_INTERVAL, [this] { callInitEndpoint(); });
        return;
    }
    --_initCallsLeft;
    // One that left after the account was asked for may or may not be in it, so the account is asked for again.
    const auto onReply = [this, claims = Context::dailyBonusModel().claimsMade()](const Value& reply) {
        if (Context::dailyBonusModel().claimsMade() != claims)
            return callInitEndpoint();
        onInitEndpoint(reply);
    };
    Context::callsMap().initGame(_initCall.guard(onReply), _initCall.guard([this] { onInitEndpointDisk(); }),
                                 _initCall.guard([this] { onInitUnproven(); }));
}

void LoadController::resumeHandOver()
{
    if (_waitsForNetwork)
        loadInitEndpoint();
}

void LoadController::lookForServer()
{
    if (!_loadingFinished || _initData.text() != LOCAL_CACHE)
        return;
    // The answer only shows that the server is back, so the check may make or claim no account: that is the init
    // call's, which must wait for the queued calls as usual.
    const auto onAnswer = [this] {
        if (isPlayerIdle())
            loadInitEndpoint();
    };
    _initCall.clear();
    Context::callsMap().checkServer(_initCall.guard(onAnswer), [] {});
}

void LoadController::onInitEndpoint(const Value& answer)
{
    Value reply = checkedInitReply(answer, Context::storageManager().data()["users"]);
    if (!reply)
        return onInitEndpointDisk();
    takeSecretFrom(reply);
    // A batch that failed before it left, or left after the init call, is missing from the server's account. The
    // stored one holds it, and stands in when the queue can't go now.
    if (!Context::isUnidentified() && Context::serviceCaller().hasCallsInQueue())
        return Context::isOnline() && _initCallsLeft > 0 ? sendQueueThenInit() : onInitEndpointDisk();

    const Value& revisions = reply["revisions"];
    const std::string assetsPath = reply["assetsPath"].toText();
    setSources(assetsPath == "." ? "." : assetsPath + StringUtil::getMajorVersion(SetupMap::VERSION),
               revisions["dataRev"].toInt(), revisions["graphicsRev"].toInt(), revisions["soundsRev"].toInt());
    LogUtil::REMOTE_LOGGING_ENDPOINT = reply["config"]["loggingEndpoint"].toText();
    _initData = reply;

    SetupMap::DEBUG = ServerController::DEBUG = reply["debug"].truthy();
    // The first run lasts until the first duel has ended, which the lobby's first showing marks on this device. A reply
    // that was asked for later (the server came back, or the player signed in) may end it, but never start it again:
    // the session has shown the lobby without it.
    SetupMap::FIRST_RUN = reply["firstRun"].truthy() && (_firstTimeLoading || SetupMap::FIRST_RUN);
    LogUtil::setIsFirstRun(SetupMap::FIRST_RUN);
    if (_firstTimeLoading)
        FunnelController::FUNNEL_ENDPOINT = SetupMap::FIRST_RUN ? reply["config"]["funnelEndpoint"].toText() : "";

    loadGameData();
    loadAssets();
    FunnelController::funnel(FunnelController::FUNNEL_LOADING_START);
}

// Nothing that the device holds proves the account: it was made before there were secrets, on a server that can't
// tell its device from anyone who has seen its id, or the device has lost its files. Asking again would only be
// refused again, so the player goes on as a new guest; the record stays on the device, and a signed-in account is one
// sign-in away.
void LoadController::onInitUnproven()
{
    UserModel& user = Context::userModel();
    if (Context::isUnidentified() || Device::current().secrets().holds(user.userId()))
        return onInitEndpointDisk();
    const std::string userId = user.userId();
    console::print(fmt::format(
        "The server does not let this device play as {}, for want of its secret; playing on as a new guest", userId));
    // A session that can't be proven would stand in the way of the passphrase; its end leads to a guest by itself.
    if (!Context::isRegisteredGuest())
        Device::current().login().logout();
    if (user.userId() != userId)
        return;
    user.setToken({});
    Context::serviceCaller().leaveQueueBehind();
    user.setUserId(StorageManager::UNIDENTIFIED_ACCOUNT);
    loadInitEndpoint();
}

void LoadController::onInitEndpointDisk()
{
    SetupMap::FIRST_RUN = false;
    setSources(".", Context::storageManager().gameDataRev(), 0, 0);
    _initData = LOCAL_CACHE;
    loadGameData();
    loadAssets();
}

void LoadController::loadGameData()
{
    if (std::exchange(_gameDataRequested, true))
        return finishLoading();
    _gameDataLoader.load([this](Value gameData) { onGameData(std::move(gameData)); });
}

void LoadController::onGameData(Value gameData)
{
    _gameData = std::move(gameData);
    finishLoading();
}

void LoadController::loadAssets()
{
    if (std::exchange(_assetsRequested, true))
        return finishLoading();
    Context::app().createScreens();
    _startScreenShown = Context::dispatcher().on(_scope, ScreenEvent::ON_SHOW, [this] { onShowStartScreen(); });
    Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = std::string(IGameApp::START_SCREEN)}));
}

void LoadController::onShowStartScreen()
{
    _startScreenShown.cancel();
    Context::nativeStage().dispatchEventWith(IGameApp::START_APP);
    Context::assetsManager().loadAssets(startUpAssets(), _scope.guard([this] { onAssetsLoadingComplete(); }),
                                        _scope.guard([this](double ratio) { onAssetsProgress(ratio); }));
}

void LoadController::onAssetsProgress(double ratio)
{
    if (ratio > 0.5)
        FunnelController::funnel(FunnelController::FUNNEL_LOADING_HALF);
    Context::app().startScreen()->updateProgress(ratio);
}

void LoadController::onAssetsLoadingComplete()
{
    _assetsLoaded = true;
    finishLoading();
    Context::adsModel().initKochava();
}

void LoadController::finishLoading()
{
    if (!_initData || !_gameData || !_assetsLoaded || _loadingFinished)
        return;
    _firstTimeLoading = false;
    FunnelController::funnel(FunnelController::FUNNEL_LOADING_COMPLETE);
    if (FunnelController::hasSentFunnel(FunnelController::FUNNEL_MERGED_GUEST_TO_FB))
        FunnelController::funnel(FunnelController::FUNNEL_LOADED_FB_USER_DATA);

    SetupMap::loadData(_gameData, _initData);
    if (!hasAccountAndRooms())
        return onError();

    checkVersion();
    if (Context::isOnline())
        Context::gameModel().lobbyConnect();
    Context::soundsMap().loadSounds();
    Context::crossPromotionModel().preloadPromoImages();
    _loadingFinished = true;
    giveControls();
}

void LoadController::giveControls()
{
    _waitsForNetwork = !Context::isOnline();
    if (_waitsForNetwork)
        Context::eventsMap().openAlertOnce(OpenAlertEvent::OFFLINE_ALERT);
    else if (Context::isFBConnected())
        Context::app().startScreen()->moveToLobby();
    else
        Context::app().startScreen()->showButtons();
}

void LoadController::onError()
{
    Context::eventsMap().openAlertOnce(OpenAlertEvent::SERVER_ERROR_ALERT,
                                       ServerErrorAlertInput{.error = "alert_serverError_gameData",
                                                             .callback = _scope.guard([this] { loadInitEndpoint(); })});
}

} // namespace lunaveil
