#pragma once

#include "multi/controller/GameDataLoader.h"

namespace lunaveil {

/// The loading chain: identifies the player, makes the init call, gathers the game data and the first assets,
/// hands all that out and gives the player control. When the server doesn't answer, the device's storage stands in.
class LoadController {
public:
    /// Stands in place of the init reply after a failed init call.
    static constexpr std::string_view LOCAL_CACHE = "localCache";

    void startLoadingChain();
    /// Also the way in after a login, a lost session or a retry; those load neither game data nor assets again.
    void loadInitEndpoint();
    /// The network is back: goes on if its absence held the player up at the end of loading.
    void resumeHandOver();
    /// A run that started without the server knows no game server to connect to. If the server answers by now, and
    /// the player has not begun something else meanwhile, this loads its reply after all.
    void lookForServer();
    /// Every asset is loaded with the screen that needs it.
    void loadAssetsInBackground() {}

    bool isLoadingFinished() const { return _loadingFinished; }

private:
    void checkIfAuthenticated();
    void sendQueueThenInit();
    void callInitEndpoint();
    void onInitEndpoint(const Value& answer);
    void onInitEndpointDisk();
    void onInitUnproven();

    void loadGameData();
    void onGameData(Value gameData);

    void loadAssets();
    void onShowStartScreen();
    void onAssetsProgress(double ratio);
    void onAssetsLoadingComplete();

    void finishLoading();
    void giveControls();
    void onError();

    GameDataLoader _gameDataLoader;
    Value _initData;
    Value _gameData;
    bool _gameDataRequested = false;
    bool _assetsRequested = false;
    bool _assetsLoaded = false;
    bool _loadingFinished = false;
    bool _firstTimeLoading = false;
    bool _waitsForNetwork = false;
    int _initCallsLeft = 0;
    Handle _startScreenShown;
    /// Only the latest init call counts: an earlier one may have been made as another player.
    Scope _initCall;
    Scope _scope;
};

} // namespace lunaveil
