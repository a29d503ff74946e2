/*
 * Shows the loading progress first and the ways into the game afterwards. `createChildren` makes
 * only what needs no layout data, and the buttons are added by the first `showButtons` of a build,
 * so a null `guestButton` means throughout that they don't exist yet. `onPlay` and `moveToLobby`
 * then choose between the lobby and the newcomer's path by `SetupMap::FIRST_RUN`. `updateProgress`
 * and `showButtons` do nothing while the screen isn't built.
 */
#include "multi/view/screens/StartScreen.h"

#include "core/events/ScreenEvent.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/ScreensManager.h"
#include "core/ui/Button.h"
#include "core/ui/LinearProgress.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/AssetsMap.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/FunnelController.h"
#include "multi/controller/LoadController.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/StatsController.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/UserEvent.h"
#include "multi/model/AdsModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"
#include "multi/view/alerts/Alerts.h"
#include "multi/view/bars/SettingsBar.h"
#include "multi/view/components/SignInButton.h"
#include "platform/display/TextField.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

// The loading bar shows before there is any layout data.
constexpr Point METER_POSITION{23, 9};
constexpr Point LOADING_BAR_OFFSET{0, -10};
constexpr Size PERCENT_BOX{127, 35};
constexpr float PERCENT_FONT_SIZE = 22;

// Signing in needs the network, so without it the player gets the offline alert and no call is
// made.
void onFacebook()
{
    if (Context::isOnline())
        Context::callsMap().loginUser();
    else
        alerts::offline();
}

} // namespace

void StartScreen::startTutorialDuel()
{
    const UserModel& user = Context::userModel();
    // `at` throws on an empty list, so the halls must be loaded before this is called.
    const DuelStartPanelInput duel{.environment = Context::lobbyModel().environments().at(0), .player1 = user.user()};
    Context::dispatch(OpenPanelEvent(OpenPanelEvent::DUEL_START_PANEL, {.initObj = duel}));

    StatsController& stats = Context::statsController();
    // Reports the balances that a new player starts with, one entry for each currency, and sends
    // them together after the loop.
    for (const std::string_view currency : {UserModel::COINS_CURRENCY, UserModel::CASH_CURRENCY})
        stats.awardStat(currency, user.getCurrency(currency), "new_user", false);
    stats.sendStatsEvents();
}

void StartScreen::show(InitObj input)
{
    Screen::show(std::move(input));
    if (!created)
        createChildren();
    // The first showing after launch leaves the loading bar alone, and the buttons wait for a call
    // to `showButtons`. Later showings have nothing to load first and offer them at once.
    if (!std::exchange(_justLaunched, false))
        showButtons();
}

void StartScreen::hide()
{
    // Under other policies the built screen is kept, and the next `show` reuses it.
    if (ScreensManager::LOADING_POLICY != ScreensManager::LOAD_AND_UNLOAD)
        return;
    disposeChildren();
    _parts = {};
    created = false;
}

void StartScreen::dispose()
{
    _parts = {};
    created = false;
    Screen::dispose();
}

std::vector<std::string> StartScreen::getRequiredAssets(const InitObj&)
{
    return AssetsMap::getStartAssets();
}

std::vector<std::string> StartScreen::getAssetsToUnload()
{
    return AssetsMap::getStartAssets();
}

void StartScreen::createChildren()
{
    // Starts as a single black unit; `layOut` stretches it over the stage.
    _parts.backdrop = addChild(make<Quad>(1, 1, 0));
    _parts.background = addChild(make<Image>(texture("startBackground")));
    _parts.loadingBar =
        addChild(make<LinearProgress>(texture("loadingBar"), texture("loadingMeter"), METER_POSITION, true));
    _parts.txtPercent = addChild(
        ViewUtil::createTextField(LOADING_FONT, PERCENT_FONT_SIZE, 0xFFFFFF, PERCENT_BOX.width, PERCENT_BOX.height));
    // Works without buttons, as `layOut` stops before it would ask for their places.
    layOut();
    created = true;

    EventDispatcher& dispatcher = Context::dispatcher();
    dispatcher.on(scope(), UserEvent::USER_LOGOUT, [this] { showButtons(); });
    dispatcher.on(scope(), ScreenEvent::RESIZE, [this] { layOut(); });
    dispatcher.on(scope(), UserEvent::LOCALE_CHANGE, [this] { relabelButtons(); });
}

// The ratio is on the bar's own scale, which ends at `maxValue`. With a maximum of 200, a ratio of
// 91 makes 45.5 percent, which is rounded half up to 46.
void StartScreen::updateProgress(double ratio)
{
    if (!created)
        return;
    _parts.loadingBar->setValue(ratio);
    const double percent = std::floor(ratio * 100 / _parts.loadingBar->maxValue() + 0.5);
    _parts.txtPercent->setText(fmt::format("{}%", percent));
}

// Also runs after a logout, when the buttons exist and only change places: a signed-in player sees
// the play button alone, anyone else the guest and Facebook buttons.
void StartScreen::showButtons()
{
    if (!created)
        return;
    if (!_parts.guestButton)
        createButtons();
    const bool signedIn = Context::isFBConnected();
    _parts.guestButton->setVisible(!signedIn);
    _parts.facebookButton->setVisible(!signedIn);
    _parts.playButton->setVisible(signedIn);
    _parts.loadingBar->setVisible(false);
    _parts.txtPercent->setVisible(false);
    // Buttons that were just made have no place on the picture until this runs.
    layOut();
}

void StartScreen::createButtons()
{
    const auto play = [this] { onPlay(); };
    _parts.guestButton = addButton("StartScreen.guestButton", "guestButton", lang("button_guest"), play);
    _parts.facebookButton = addSignInButton(*this, "StartScreen", onFacebook);
    _parts.playButton = addButton("StartScreen.playButton", "panels/okButton", lang("button_play"), play);
    addChild(make<SettingsBar>());
}

void StartScreen::relabelButtons()
{
    // Before the buttons exist there is nothing to relabel; they take the language in force when
    // they are made.
    if (!_parts.guestButton)
        return;
    _parts.guestButton->setLabel(lang("button_guest"));
    _parts.facebookButton->setLabel(lang("button_facebook"));
    _parts.playButton->setLabel(lang("button_play"));
}

void StartScreen::layOut()
{
    const Rect stage = AlignUtil::stageRect();
    _parts.backdrop->setNaturalSize(stage.size());
    // The picture covers the window, growing where a wide one would leave its sides bare.
    AlignUtil::fit(stage, _parts.background, false, 1, true);
    // The bar goes first, since the percentage is centered on it.
    AlignUtil::centerBottom(stage, _parts.loadingBar, LOADING_BAR_OFFSET);
    AlignUtil::centerMiddle(_parts.loadingBar, _parts.txtPercent);
    // This also keeps the first build away from `LayoutManager`, which has no data yet.
    if (!_parts.guestButton)
        return;

    // The layout places the buttons on the picture, so they keep their places on it as it grows.
    const Point picture = LayoutManager::askPoint("StartScreen.picture");
    const auto place = [&](const Ref<Button>& button, std::string_view key) {
        // Takes the button's offset from the picture in the layout and scales it with the picture.
        // A button at x 300 on a picture at x 100 is 200 in; at a scale of 1.5 and with the
        // background at -50, it lands at 250. The background must therefore be fitted first.
        const Point onPicture = (LayoutManager::askPoint(key) - picture) * _parts.background->scaleX();
        button->setPosition(_parts.background->position() + onPicture);
    };
    place(_parts.guestButton, "StartScreen.guestButton");
    place(_parts.facebookButton, "StartScreen.facebookButton");
    place(_parts.playButton, "StartScreen.playButton");
}

// Serves both the guest and the play button. The checks run from the network to the account to the
// first run, and a tap while the account still loads is dropped without a message.
void StartScreen::onPlay()
{
    if (!Context::isOnline())
        return alerts::offline();
    // After signing out, the guest's account is on its way.
    if (!Context::loadController().isLoadingFinished())
        return;
    if (!SetupMap::FIRST_RUN)
        return moveToLobby();
    FunnelController::funnel(FunnelController::FUNNEL_CONTINUED_AS_GUEST);
    Context::dispatch(
        OpenPanelEvent(OpenPanelEvent::LOCALES_PANEL, {.initObj = LocalesPanelInput{.fromStartScreen = true}}));
}

void StartScreen::moveToLobby()
{
    // `onPlay` comes here only after the first run, so this matters to other callers: a newcomer
    // gets the duel in place of the lobby.
    if (SetupMap::FIRST_RUN)
        return startTutorialDuel();
    Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = std::string(IGameApp::LOBBY_SCREEN)}));
    Context::adsModel().tryAppLaunchTrigger();
}

} // namespace lunaveil
