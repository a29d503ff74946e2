/*
 * Frames a game with its background and bars, and ties the match to the screen's life: `show`
 * starts it, `hide` leaves the room and clears the table. The `created` flag says whether the
 * children exist, since they may outlast a `hide` and be used again by the next `show`. The
 * background lies in a layer of its own, not among the screen's children, so it is added, removed
 * and disposed separately.
 */
#include "multi/view/screens/GameScreen.h"

#include "core/events/ScreenEvent.h"
#include "core/managers/LayersManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/ScreensManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/LogUtil.h"
#include "multi/controller/AssetsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/FunnelController.h"
#include "multi/controller/SetupMap.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/GameModel.h"
#include "multi/view/bars/CashBar.h"
#include "multi/view/bars/ChatBar.h"
#include "multi/view/bars/CoinsBar.h"
#include "multi/view/bars/ExperienceBar.h"
#include "multi/view/bars/SettingsBar.h"
#include "multi/view/components/GameBackground.h"
#include "multi/view/game/Game.h"
#include "multi/view/game/TableKit.h"

namespace lunaveil {

void GameScreen::show(InitObj shownWith)
{
    Screen::show(std::move(shownWith));
    if (!created)
        createChildren();
    const auto [environment, match] = input<GameScreenInput>();
    Context::layersManager().addChild(_background, LayersManager::BACKGROUND_LAYER);
    LogUtil::log("#GameScreen.show_game_screen");
    Context::gameModel().startGame(match);
    _background->setEnvironment(environment);
    if (SetupMap::FIRST_RUN)
        FunnelController::funnel(FunnelController::FUNNEL_CHANGED_TO_GAME_SCREEN);
}

void GameScreen::hide()
{
    // Comes before the check below, so the room is left even if the children were never built.
    Context::gameModel().leaveRoom();
    // A screen can be left while its assets are still loading.
    if (!created)
        return;
    _background->removeFromParent();
    _game->disposeTable();
    // Under any other policy the children stay for the next `show`.
    if (ScreensManager::LOADING_POLICY == ScreensManager::LOAD_AND_UNLOAD)
        releaseChildren();
}

void GameScreen::dispose()
{
    // Also fine when nothing was built, as `releaseChildren` accepts a null background and empty
    // references.
    releaseChildren();
    Screen::dispose();
}

std::vector<std::string> GameScreen::getRequiredAssets(const InitObj& shownWith)
{
    // Takes the argument instead of the stored input, because assets are loaded before `show`.
    return AssetsMap::withCommonAssets(AssetsMap::getGameAssets(inputAs<GameScreenInput>(shownWith).environment));
}

std::vector<std::string> GameScreen::getAssetsToUnload()
{
    // Leaves out the common assets that `getRequiredAssets` adds, so they stay loaded.
    return AssetsMap::getGameAssets(input<GameScreenInput>().environment);
}

void GameScreen::createChildren()
{
    created = true;
    _background = make<GameBackground>();
    if (ENABLE_COINS)
        _bars["GameScreen.coinsBar"] = addChild(make<CoinsBar>());
    if (ENABLE_CASH)
        _bars["GameScreen.cashBar"] = addChild(make<CashBar>());
    if (ENABLE_XP)
        _bars["GameScreen.xpBar"] = addChild(make<ExperienceBar>());
    // Added after the bars and before the chat and the settings, so it lies above the former and
    // below the latter.
    _game = addChild(make<Game>());
    if (ENABLE_CHAT)
        _chatBar = addChild(make<ChatBar>());
    addChild(make<SettingsBar>());

    layOut();
    Context::dispatcher().on(scope(), ScreenEvent::RESIZE, [this] {
        layOut();
        _background->coverStage();
    });
}

void GameScreen::releaseChildren()
{
    disposeChildren();
    // `disposeChildren` doesn't reach the background, which hangs in another layer.
    if (const auto background = std::exchange(_background, nullptr))
        background->dispose();
    _bars.clear();
    _game.reset();
    _chatBar.reset();
    created = false;
}

void GameScreen::layOut()
{
    const Point offset = tableKit::tableOffset();
    for (const auto& [key, bar] : _bars)
        LayoutManager::position(bar, key, {offset.x, 0});
    _game->setPosition(offset);
    // The height beyond the default layout moves the chat bar down: a screen of 1000 over a layout
    // of 768 gives 232.
    const float spareHeight = AlignUtil::screenSize().y - LayoutManager::getDefaultLayoutSize().y;
    LayoutManager::position(_chatBar, "GameScreen.chatBar", {offset.x, spareHeight});
}

} // namespace lunaveil
