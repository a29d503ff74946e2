// The settings step: SetupMap hands the game data and the player's data to those who use them.

#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/StorageManager.h"
#include "core/utils/LogUtil.h"
#include "core/utils/StringUtil.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/AutoPopController.h"
#include "multi/controller/Context.h"
#include "multi/controller/InitNotifications.h"
#include "multi/controller/LoadController.h"
#include "multi/controller/LocalController.h"
#include "multi/controller/ServerController.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/SoundsMap.h"
#include "multi/controller/StatsController.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/server/LevelsModel.h"
#include "multi/events/UserEvent.h"
#include "multi/model/AdsModel.h"
#include "multi/model/CrossPromotionModel.h"
#include "multi/model/DailyBonusModel.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/GameModel.h"
#include "multi/model/HelpersModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/ProfileModel.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"
#include "platform/device/Device.h"

namespace lunaveil {
namespace {

/// Makes one write of all that the models store while they are filled.
class SuspendedWrites {
public:
    SuspendedWrites() { Context::storageManager().setIsFlushingSuspended(true); }
    // Runs on every way out of the scope, an exception included, so a failed load can't leave
    // flushing suspended.
    ~SuspendedWrites() { Context::storageManager().setIsFlushingSuspended(false); }
};

// Fills the tables that other classes read as statics. It goes before the player's data, so the
// models find, for example, the experience levels in place when they load a user.
void loadGameSettings(const Value& gameData)
{
    LayoutManager::LAYOUT_DATA = gameData["LAYOUT"];
    LogUtil::REMOTE_ERRORS_FILTER = fromValue<std::vector<std::string>>(gameData["REMOTE_ERRORS_FILTER"]);
    UserModel::EXPERIENCE_LEVELS = fromValue<ExperienceTable>(gameData["EXPERIENCE_LEVELS"]);
    GameModel::GAME_CONFIG = gameData["GAME_CONFIG"];
    LocalController::BOTS_CONFIG = gameData["BOTS"]["BOTS_CONFIG"];
    LocalController::BOTS_SELECTION_CHANCES = gameData["BOTS"]["BOTS_SELECTION_CHANCES"];
    SoundsMap::SOUNDS_CATALOG = gameData["SOUNDS"];
    Context::app().loadViewData(gameData);
}

void loadDefinitions(const Value& gameData)
{
    // Has to be registered before a reply is handled: `setUpOnce` reads the Apple id from this
    // config, and the online pinging reads its interval from it.
    Context::registerConfig(gameData["CONFIG"]);
    Context::langManager().loadLangObjects(gameData["LOCALES"]);
    Context::levelsModel().loadLevels(gameData["LEVELS"]);
    Context::helpersModel().loadHelpers(gameData["HELPERS"]);
    Context::tutorialsModel().loadTutorials(gameData["TUTORIALS"]);
}

// Fills four models from the device's own record. Friends, helpers, the daily bonus and cross
// promotion come with a server reply, so this path leaves them as they are.
void loadStoredPlayer()
{
    // Declared first and so destroyed last, which keeps writes held back until every model below
    // has loaded.
    const SuspendedWrites suspended;
    // A copy, since each model writes into the live record as it loads.
    const Value stored = Context::storageManager().userData().clone();
    Context::userModel().loadUserData(stored["userData"]);
    Context::lobbyModel().loadLobbyData(stored["lobby"]);
    Context::profileModel().loadProfile(stored["profile"]);
    Context::tutorialsModel().loadCompletedTutorials(stored["tutorials"]);
}

void loadPlayer(const Value& reply)
{
    const SuspendedWrites suspended;
    // Comes before the rest, so that whatever asks for the user's id during the loads below gets
    // the new player's and not the previous one's.
    Context::userModel().setUserId(reply["userData"]["userId"].toText());
    Context::userModel().loadUserData(reply["userData"]);
    Context::lobbyModel().loadLobbyData(reply["lobby"]);
    Context::friendsModel().loadGameFriends(reply["fbData"]["appFriends"]);
    Context::friendsModel().loadInvitableFriends(reply["fbData"]["invitableFriends"]);
    Context::helpersModel().registerMessages(reply["fbData"]["gifts"]);
    Context::helpersModel().loadUserHelpers(reply["helpers"]);
    Context::profileModel().loadProfile(reply["profile"]);
    Context::dailyBonusModel().loadDailyBonus(reply["dailyBonus"]);
    Context::tutorialsModel().loadCompletedTutorials(reply["tutorials"]);
    // The only item here that comes from the reply's "config" section; the remaining settings
    // there are left to `loadServerSettings`.
    Context::crossPromotionModel().loadCrossPromoData(reply["config"]["crossPromoEndpoint"].toText());
}

// Must follow `loadPlayer`: starting the statistics can record an event at once, and that event
// carries the id of the current user.
void loadServerSettings(const Value& reply)
{
    const Value& config = reply["config"];
    SetupMap::MIN_REQUIRED_VERSION = reply["revisions"]["minRequiredVersion"].toText();
    SetupMap::RECOMMENDED_VERSION = reply["revisions"]["recommendedVersion"].toText();
    SetupMap::NOTIFICATION = reply["notification"];
    const std::string& support = config["supportAddress"].text();
    // The host's text is kept only if it passes the check. Anything else becomes an empty string,
    // the same as when the host gives no address, so readers have one case to test for.
    SetupMap::SUPPORT_ADDRESS = StringUtil::isMailAddress(support) ? support : "";
    const std::string& privacy = config["privacyAddress"].text();
    SetupMap::PRIVACY_ADDRESS = StringUtil::isSecureWebAddress(privacy) ? privacy : "";
    AutoPopController::AUTO_POP = reply["autoPop"];
    FriendsModel::SELECT_ALL_FRIENDS_MODE = config["selectAllFriends"].toInt();
    ServerController::LOBBY_SERVERS = fromValue<std::vector<std::string>>(reply["servers"]);

    const bool isBrowserCompatible = config["isBrowserAWSCompat"].truthy();
    // `initStats` calls the lambda before it returns, and only when statistics are on and a relay
    // is named. Each later reply passes here again, which is why `startOnlinePinging` drops its
    // old timer first.
    Context::statsController().initStats(config["awsInitEndpoint"].toText(), config["awsRelayEndpoint"].toText(),
                                         isBrowserCompatible, [] { Context::statsController().startOnlinePinging(); });
    // A second controller with endpoints of its own. It gets no callback, so only the first one
    // pings.
    Context::xPromoStatsController().initStats(config["awsXpromoInitEndpoint"].toText(),
                                               config["awsXpromoRelayEndpoint"].toText(), isBrowserCompatible);
}

// Runs only while no load of this run has finished, so that a later login doesn't set up the ads
// and the notifications a second time.
void setUpOnce(const Value& reply)
{
    // Devices without a rating prompt skip the block. On iOS the store id comes from the loaded
    // config; any other platform gets the fixed Android id.
    if (RatingPrompt& prompt = Device::current().ratingPrompt(); prompt.isSupported) {
        const bool isIos = ViewUtil::getPlatform() == ViewUtil::IOS_SYSTEM;
        prompt.setApplicationId(isIos ? Context::config().APPLE_APP_ID : SetupMap::ANDROID_STORE_ID);
    }
    Context::adsModel().loadAdsConfig(reply["ads"]);
    InitPushNotifications().Execute();
    InitLocalNotifications().Execute();
}

} // namespace

// The order matters: game data first, then the player, then the texts of the views, then the
// event. It may be called again for another login, and then replaces the game data as well.
void SetupMap::loadData(const Value& gameData, const Value& initData)
{
    loadGameSettings(gameData);
    loadDefinitions(gameData);

    // The marker comes as plain text in place of the reply object, so comparing the text is enough
    // to tell the two apart.
    if (initData.text() == LoadController::LOCAL_CACHE) {
        loadStoredPlayer();
    } else {
        loadPlayer(initData);
        loadServerSettings(initData);
        if (!_dataLoaded)
            setUpOnce(initData);
    }

    Context::app().loadViewTexts();
    // Sent after both branches have joined, so listeners find the models, the settings and the
    // view texts filled, wherever the player's data came from.
    Context::dispatch(UserEvent(UserEvent::USER_LOADED));
    _dataLoaded = true;
}

} // namespace lunaveil
