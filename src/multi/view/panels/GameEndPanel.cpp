/*
 * Gives the end-of-game panels their frame, outcome and fireworks, and one route back to the lobby
 * that the close button and the return button share.
 */
#include "multi/view/panels/GameEndPanel.h"

#include "core/events/ScreenEvent.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "multi/controller/AutoPopController.h"
#include "multi/controller/Context.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/view/panels/TourneyEndPanel.h"

namespace lunaveil {

void GameEndPanel::dispose()
{
    // The fireworks are cleared through a static call on another panel class, so this panel has to
    // ask for it when it goes.
    TourneyEndPanel::clearFireworks();
    Panel::dispose();
}

Rect GameEndPanel::boundsUnder(const Matrix& transform) const
{
    // Until the frame is built there is nothing to unite, so the general bounds serve.
    if (!support || !header)
        return Panel::boundsUnder(transform);
    return transform.apply(support->bounds().united(header->bounds()));
}

void GameEndPanel::createFrame(std::string_view layoutKey, std::string_view title,
                               std::vector<PanelDecoration> pictures)
{
    createCommonChildren(layoutKey, title, {.headerTexture = "panels/titleHeader", .decorations = std::move(pictures)},
                         [this] { returnToLobby(); });
}

void GameEndPanel::addOutcome(const std::string& layoutKey, bool isWinner)
{
    addText(layoutKey + ".txtOutcome", lang(isWinner ? "panel_duelEnd_outcome_won" : "panel_duelEnd_outcome_lost"));
    if (isWinner)
        addImage(layoutKey + ".winnerSymbol", "panels/winnerSymbol");
    else
        addImage(layoutKey + ".loserSymbol", "panels/loserSymbol");
}

Ref<Button> GameEndPanel::addReturnButton(std::string_view key)
{
    return addButton(key, "panels/returnButton", lang("button_return"), [this] { returnToLobby(); });
}

void GameEndPanel::present(bool isWinner)
{
    announceContentReady();
    if (!isWinner)
        return;
    // The bursts spread over a stage's width, so they need the stage's origin or a wide window would lose half of them.
    const auto sky = addChild(make<Sprite>());
    // Half the difference between layout and screen: with a layout 1000 wide on a screen 1200
    // wide, x is -100, and the sprite starts at the screen's left edge.
    sky->setPosition((LayoutManager::getDefaultLayoutSize() - AlignUtil::screenSize()) * 0.5f);
    TourneyEndPanel::showFireworks(*sky);
}

void GameEndPanel::returnToLobby()
{
    close();
    // The subclass gets its say before the screen change is dispatched, while the game's end is
    // still being wound up.
    onReturn();
    AutoPopController::registerGameEndData();
    Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = std::string(IGameApp::LOBBY_SCREEN)}));
}

} // namespace lunaveil
