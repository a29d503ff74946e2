#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lunaveil {

class AdsModel;
class AssetsManager;
class CallsMap;
class CrossPromotionModel;
class DailyBonusModel;
class Event;
class EventDispatcher;
class EventsMap;
class FriendsModel;
class GameModel;
class HelpersModel;
class IGameApp;
class LangManager;
class LayersManager;
class LeaderBoardModel;
class LevelsModel;
class LoadController;
class LobbyModel;
class PopUpManager;
class ProfileModel;
class Scope;
class ScreensManager;
class ServiceCaller;
class ServiceRegistry;
class SoundsManager;
class SoundsMap;
class Sprite;
class Stage;
class StatsController;
class StorageManager;
class TutorialsModel;
class UserModel;
class Value;
class Window;
struct Config;

/// The service locator: the one instance of every manager, controller and model, and what holds true of the
/// player and the network. Without an instance, all but `hasInstance` and the environment throw `std::logic_error`.
class Context {
public:
    static constexpr std::string_view WEB_ENVIRONMENT = "webEnvironment";
    static constexpr std::string_view MOBILE_ENVIRONMENT = "mobileEnvironment";

    /// Tests of a single model hold the loading chain back and hand out the data themselves.
    enum class Loading { start, hold };

    explicit Context(IGameApp& app, Loading loading = Loading::start);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static bool hasInstance();
    static void registerEnvironment(std::string_view value);
    static void registerConfig(const Value& value);

    /// The game data's configuration; all zero and empty until `hasConfig`.
    static const Config& config();
    static bool hasConfig();

    /// The way from the models and controllers to the views.
    static IGameApp& app();
    static Sprite& root();
    static Stage& stage();
    static Window& nativeStage();
    static EventDispatcher& dispatcher();
    static void dispatch(Event&& event);
    /// For delays that must outlive the view that set them; they may capture only values.
    static Scope& scope();

    /// Holds the instances behind the getters below, and takes more through `mapClass`.
    static ServiceRegistry& registry();
    static AssetsManager& assetsManager();
    static LayersManager& layersManager();
    static ScreensManager& screensManager();
    static PopUpManager& popUpManager();
    static StorageManager& storageManager();
    static SoundsManager& soundsManager();
    static LangManager& langManager();
    static EventsMap& eventsMap();
    static SoundsMap& soundsMap();
    static CallsMap& callsMap();
    static StatsController& statsController();
    static StatsController& xPromoStatsController();
    static ServiceCaller& serviceCaller();
    static LoadController& loadController();

    static UserModel& userModel();
    static FriendsModel& friendsModel();
    static HelpersModel& helpersModel();
    static LobbyModel& lobbyModel();
    static LevelsModel& levelsModel();
    static ProfileModel& profileModel();
    static LeaderBoardModel& leaderBoardModel();
    static DailyBonusModel& dailyBonusModel();
    static TutorialsModel& tutorialsModel();
    static CrossPromotionModel& crossPromotionModel();
    static GameModel& gameModel();
    static AdsModel& adsModel();

    static bool fullscreen();
    static void setFullscreen(bool value);

    static bool isMobile();
    static bool isPortraitSupported();
    static bool isLandscape();
    static bool isPhone();
    static bool isUnidentified();
    static bool getIsUnidentified() { return isUnidentified(); }
    static bool isRegisteredGuest();
    static bool isOnline();
    static bool isOnlineAndConnected();
    static bool isFBConnected();

private:
    struct State;

    static State& state();
    void end();

    static inline Context* _instance = nullptr;
    static inline std::string _environment;
    std::unique_ptr<State> _state;
};

} // namespace lunaveil
