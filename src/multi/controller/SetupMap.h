#pragma once

#include "platform/base/Time.h"
#include "platform/base/Value.h"
#include "platform/wire/ServerAccess.h"

namespace lunaveil {

/// What differs from one installation to the next: where its files are and which server it talks to.
struct StartParameters {
    /// Holds "assets".
    files::Path packageFolder;
    files::Path storageFolder;
    ServerAccess server;
};

/// The application's settings, and the one place that sets those of other classes and hands out the loaded data.
/// The settings of views follow through `IGameApp`, from multi/wiring.
class SetupMap {
public:
    static inline std::string VERSION = "v1.0.154";
    static inline std::string GAME_ID = "com.velmora.lunaveil";
    static inline std::string GAME_NAME = "lunaveil";
    static inline std::string STORAGE_NAME = "com.velmora.LunaveilSO";
    static inline std::string REGISTERED_GUEST_PREFIX = "GUEST";
    static inline std::string ANDROID_STORE_ID = "com.velmora.lunaveil";
    static inline std::string FACEBOOK_APP_ID;
    static inline std::string INTEGRATION_SERVER;
    static inline std::vector<std::string> FACEBOOK_PERMISSIONS_FB = {"public_profile", "email", "user_friends"};
    /// Who logs in on a desktop that has no login service.
    static inline std::string DEBUG_USER_ID;
    static inline std::string DEBUG_ACCESS_TOKEN;

    static inline int STAGE_HEIGHT_MOBILE_LANDSCAPE = 768;
    static inline int STAGE_WIDTH_MOBILE_PORTRAIT = 768;
    static inline int STAGE_WIDTH_WEB = 880;
    static inline int STAGE_HEIGHT_WEB = 700;
    static inline bool SUPPORTS_PORTRAIT = false;
    static inline Seconds MAX_APP_SUSPENDED_TIME = 600s;

    static inline bool SHOW_FPS = false;
    static inline bool OPTIMIZE_LOADING_TIME = true;
    static inline bool SEND_STATS = true;
    static inline bool LOG_ERRORS_REMOTELY = true;

    // These belong to one run; `basicSetup` clears them.
    static inline StartParameters START_PARAMETERS;
    static inline bool DEBUG = false;
    static inline bool FIRST_RUN = false;
    static inline bool ASKED_FOR_NOTIFY = false;
    static inline std::string REMOTE_BASE_PATH;
    static inline std::string MIN_REQUIRED_VERSION;
    static inline std::string RECOMMENDED_VERSION;
    static inline Value NOTIFICATION;
    /// What the server's host gives, if anything: an address to write to, and the page of the privacy policy.
    static inline std::string SUPPORT_ADDRESS;
    static inline std::string PRIVACY_ADDRESS;

    /// Before anything else exists.
    static void basicSetup(const StartParameters& parameters);
    /// These two once `Context` has built its instances.
    static void gameSetup();
    static void genericSetup();
    /// `initData` is an init reply, or `LoadController::LOCAL_CACHE` for what the device has stored.
    static void loadData(const Value& gameData, const Value& initData);
    /// Takes back what points into the `Context` that is ending.
    static void tearDown();

private:
    static inline bool _dataLoaded = false;
};

} // namespace lunaveil
