/*
 * Fills the static settings that the core, network, model and widget classes read, so that they
 * need no settings passed to them. `basicSetup` comes first: it puts the values of a single run
 * back to their start and copies the server's access data, touching no instance of `Context`.
 * `gameSetup` and `genericSetup` reach into the managers and the app, so they need a built
 * `Context`. Since statics outlive a `Context`, `tearDown` clears the manager pointers that
 * `genericSetup` stored through `setUpWidgets`.
 */
#include "multi/controller/SetupMap.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/managers/StorageManager.h"
#include "core/managers/assets/Resources.h"
#include "core/service/ServiceCaller.h"
#include "core/service/XORcipher.h"
#include "core/ui/Button.h"
#include "core/ui/CustomCursor.h"
#include "core/ui/LinearProgress.h"
#include "core/ui/ToolTip.h"
#include "core/ui/TouchSheet.h"
#include "core/ui/TweenedTextField.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/LogUtil.h"
#include "multi/controller/AutoPopController.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/FunnelController.h"
#include "multi/controller/ServerController.h"
#include "multi/controller/SoundsMap.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/model/AdsModel.h"
#include "multi/model/CrossPromotionModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/UserModel.h"

namespace lunaveil {
namespace {

// Called from `basicSetup`, before `Context` has instances, so it may write only to static
// members.
void setUpServers(const ServerAccess& server)
{
    ServiceCaller::API_PATH = server.api;
    ServiceCaller::KEY = server.apiKey;
    ServiceCaller::USE_SIGNATURE = false;
    ServiceCaller::USE_MESSAGE_ID = false;
    ServiceCaller::USE_CIPHER = false;
    CallsMap::USE_ENDPOINT_ALIASES = false;
    XORcipher::KEY = server.cipherKey;

    ServerController::KEY = server.gameKey;
    ServerController::ZONE = "Solitaire";
    ServerController::DEBUG = false;
    ServerController::PORT = server.gamePort;
    ServerController::TUNNEL_PORT = server.tunnelPort;
    ServerController::CERTIFICATE = server.certificate;
    // `loadServerSettings` fills this list from a reply. Without the reset, a second run in the
    // same process would start with the lobby servers of the one before.
    ServerController::LOBBY_SERVERS.clear();
}

// Hands out addresses of managers that `Context` owns. They hold only as long as that `Context`,
// and `tearDown` must take back those stored here.
void setUpWidgets()
{
    const Ref<Sprite> topLayer = Context::layersManager().getLayer(LayersManager::TOP_LAYER);

    View::ASSETS_MANAGER = &Context::assetsManager();
    View::LANG_MANAGER = &Context::langManager();
    Panel::PANEL_FADE_TIME = 0.1s;

    PopUpManager::BACKGROUND_SCREEN_COLOR = 0;
    // At 0.85 the screen behind a popup still shows through by 15 percent.
    PopUpManager::BACKGROUND_SCREEN_ALPHA = 0.85f;
    PopUpManager::SOUNDS_MANAGER = &Context::soundsManager();
    PopUpManager::PANEL_OPEN_SOUND = "openPanel";
    PopUpManager::PANEL_CLOSE_SOUND = "closePanel";

    Button::DEFAULT_SOUNDS_MANAGER = &Context::soundsManager();
    Button::DEFAULT_STYLE = Value::object({{"font", "Times New Roman"}, {"size", 14}, {"color", 0}, {"bold", false}});
    ToolTip::DEFAULT_PARENT = topLayer;
    ToolTip::DEFAULT_PADDING = 10;
    CustomCursor::CURSORS_LAYER = topLayer;
    TweenedTextField::FIXED_TWEEN_DURATION = 0.7s;
    LinearProgress::TWEEN_DURATION = 0.7s;

    AlignUtil::ROUND_COORDINATES = true;
    TouchSheet::ROUND_COORDINATES = true;
    TouchSheet::THROW_INERTIA_DELAY = 0.45s;
    TouchSheet::MIN_DRAG_DISTANCE = 20;
    TouchSheet::MIN_THROW_DISTANCE = 5;
}

} // namespace

void SetupMap::basicSetup(const StartParameters& parameters)
{
    START_PARAMETERS = parameters;
    resources::PACKAGE_FOLDER = parameters.packageFolder;
    // Clearing `_dataLoaded` lets `loadData` run its one-time steps, such as ads and
    // notifications, again in the new run.
    DEBUG = FIRST_RUN = ASKED_FOR_NOTIFY = _dataLoaded = false;
    REMOTE_BASE_PATH = MIN_REQUIRED_VERSION = RECOMMENDED_VERSION = "";
    NOTIFICATION = {};
    LogUtil::reset();
    FunnelController::reset();
    AutoPopController::reset();

    setUpServers(parameters.server);
}

void SetupMap::gameSetup()
{
    UserModel::LOCKS_CURRENCY = "coins";
    UserModel::STARS_CURRECY = "coins";
    UserModel::ACTIVE_TIME_CURRENCY = "coins";
    UserModel::RATE_GAME_CURRENCY = "coins";
    UserModel::MERGE_GUEST_CURRENCY = "coins";
    LobbyModel::COOLDOWN_CURRENCY = "cash";
    LobbyModel::ENABLE_LOCAL_NOTIFICATIONS = true;
    // An app without views keeps the empty body from `IGameApp`, so this call is harmless there.
    Context::app().setUpViews();
}

void SetupMap::genericSetup()
{
    REGISTERED_GUEST_PREFIX = "GUEST";
    StorageManager::UNIDENTIFIED_ACCOUNT = "unidentified";
    ServiceCaller::BATCH_ENDPOINT = "processCalls";
    ServiceCaller::ROUTER_FILE = "";
    // Reads the `DEBUG` that `basicSetup` has reset, so `DEBUG` has to be switched on between the
    // two calls to have an effect here. On mobile the result is false either way.
    LogUtil::BROWSER_CONSOLE_LOGGING = DEBUG && !Context::isMobile();
    LogUtil::setIsMobile(Context::isMobile());
    LogUtil::setVer(VERSION);

    ScreensManager::LOADING_POLICY = ScreensManager::LOAD_AND_UNLOAD;
    ScreensManager::DISPLAY_MODE = ScreensManager::DISPLAY_LIST_MODE;
    Context::assetsManager().assetQueue().setNumConnections(1);
    setUpWidgets();

    // `SoundsMap` reads this when it starts a track, so a later change reaches only tracks started
    // afterwards.
    SoundsMap::MUSIC_VOLUME = 0.5;
    TutorialsModel::TUTORIALS_ENABLED = true;
    CrossPromotionModel::ENABLE_CROSS_PROMOTION = true;
    AdsModel::ENABLE_ADS = true;
}

// To be called while the `Context` is ending and before another one is set up, since it would
// otherwise wipe the new pointers.
void SetupMap::tearDown()
{
    View::ASSETS_MANAGER = nullptr;
    View::LANG_MANAGER = nullptr;
    PopUpManager::SOUNDS_MANAGER = nullptr;
    Button::DEFAULT_SOUNDS_MANAGER = nullptr;
}

} // namespace lunaveil
