/*
 * Fills the ServiceRegistry, with the managers, maps and controllers first and the models after
 * them, and empties it again at the end. ScreensManager and PopUpManager are built from managers
 * fetched through Context, so the sequence of mapClass calls matters as much as the calls
 * themselves. On the way down, these two are released ahead of the rest.
 */
#include "multi/controller/InjectorMap.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayersManager.h"
#include "core/managers/MobileStorageManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/managers/SoundsManager.h"
#include "core/service/ServiceCaller.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/EventsMap.h"
#include "multi/controller/LoadController.h"
#include "multi/controller/ServiceRegistry.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/SoundsMap.h"
#include "multi/controller/StatsController.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/server/LevelsModel.h"
#include "multi/model/AdsModel.h"
#include "multi/model/CrossPromotionModel.h"
#include "multi/model/DailyBonusModel.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/GameModel.h"
#include "multi/model/HelpersModel.h"
#include "multi/model/LeaderBoardModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/ProfileModel.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/UserModel.h"
#include "platform/device/Device.h"

namespace lunaveil {
namespace {

void mapCore(ServiceRegistry& registry)
{
    EventDispatcher& dispatcher = Context::dispatcher();

    registry.mapClass(make<AssetsManager>());
    registry.mapClass(make<LayersManager>(&Context::root()));
    // Takes the layers and assets managers from Context, so both must be mapped by now.
    registry.mapClass(make<ScreensManager>(Context::layersManager(), dispatcher, Context::assetsManager(),
                                           LayersManager::SCREENS_LAYER));
    registry.mapClass(make<PopUpManager>(Context::layersManager(), dispatcher, LayersManager::PANELS_LAYER));
    // Mapped under the base type, so that users ask for StorageManager and needn't know which kind
    // they get.
    registry.mapClass<StorageManager>(
        make<MobileStorageManager>(SetupMap::STORAGE_NAME, SetupMap::START_PARAMETERS.storageFolder));
    registry.mapClass(make<SoundsManager>());
    registry.mapClass(make<LangManager>());

    registry.mapClass(make<EventsMap>(&dispatcher));
    // Can't move up, since it needs the events map that has just been mapped.
    Context::app().routePopUps(Context::eventsMap());
    registry.mapClass(make<SoundsMap>());
    registry.mapClass(make<CallsMap>());
    // Two instances of one type, told apart by their names.
    registry.mapClass(make<StatsController>(), "default");
    registry.mapClass(make<StatsController>(), "xPromo");
    // Passed as functions rather than values, because the active user and the connection change
    // while the app runs; the answers are those of the moment when ServiceCaller asks.
    registry.mapClass(make<ServiceCaller>(
        [] { return Context::storageManager().getUserData(); }, [] { return Context::storageManager().flushData(); },
        [] { return Context::getIsUnidentified() || !Context::isOnline(); },
        [](const std::string& userId) { return Device::current().secrets().of(userId); },
        [] { return Context::storageManager().activeUser(); }));
    registry.mapClass(make<LoadController>());
}

// The fold over the comma operator runs from left to right, so the models are created in the order
// of the template arguments.
template <class... Models>
void mapInOrder(ServiceRegistry& registry)
{
    (registry.mapClass(make<Models>()), ...);
}

} // namespace

void InjectorMap::fill(ServiceRegistry& registry)
{
    mapCore(registry);
    // Moving a name in this list changes which models exist already when another one's constructor
    // runs.
    mapInOrder<UserModel, FriendsModel, HelpersModel, LobbyModel, LevelsModel, ProfileModel, LeaderBoardModel,
               DailyBonusModel, TutorialsModel, CrossPromotionModel, GameModel, AdsModel>(registry);
}

void InjectorMap::empty(ServiceRegistry& registry)
{
    // The views go first, since they take their leave of the models.
    registry.release<ScreensManager>();
    registry.release<PopUpManager>();
    // Ends whatever is left, the models included.
    registry.clear();
}

} // namespace lunaveil
