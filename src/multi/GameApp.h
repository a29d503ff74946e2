#pragma once

#include "multi/controller/interfaces/IGameApp.h"
#include "platform/display/Sprite.h"

namespace lunaveil {

class Context;
class LoadingIndicator;

/// The display root and the application's one dispatcher. Joining the stage brings the whole game to life.
class GameApp : public Sprite, public IGameApp {
public:
    GameApp();
    ~GameApp() override;
    void dispose() override;

    Sprite& displayRoot() override { return *this; }
    void createScreens() override;
    IStartScreen* startScreen() override;
    ILobbyScreen* lobbyScreen() override;

    void routePopUps(EventsMap& events) override;
    void setUpViews() override;
    void loadViewData(const Value& gameData) override;
    void loadViewTexts() override;
    void resetSlideCache() override;

    void showLoading();
    void hideLoading();
    void showStats() override;

private:
    void onAddedToStage();

    std::unique_ptr<Context> _context;
    Ref<LoadingIndicator> _loadingIndicator;
    Handle _addedToStage;
};

} // namespace lunaveil
