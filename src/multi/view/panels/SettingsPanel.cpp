/*
 * Builds a drawer of buttons whose state follows the current screen, the login and the sound
 * settings. The buttons mostly send events or calls and then ask for the drawer to be folded; they
 * don't change their own look. Screen and user events lead to a refresh that reads everything anew
 * from the managers. The drawer's own transitions decide when its children accept touches.
 * Optional parts depend on static switches read at creation, so their fields may be null.
 */
#include "multi/view/panels/SettingsPanel.h"

#include "core/events/SoundEvent.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/ui/Button.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/SoundsMap.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/UserEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/UserModel.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

constexpr float FLAG_SHARE = 0.6f;
constexpr Point FLAG_OFFSET{0, -1};

void fold()
{
    Context::dispatch(Event(Event::SELECT));
}

// The returned callback owns the action and runs it before folding.
Callback thenFold(Callback action)
{
    return [action = std::move(action)] {
        action();
        fold();
    };
}

void onExit()
{
    // Outside a running game nothing happens, and the drawer stays open. Otherwise an alert is
    // opened, and the exit itself is left to it.
    if (!Context::gameModel().playing())
        return;
    Context::dispatch(OpenAlertEvent(OpenAlertEvent::EXIT_GAME_ALERT));
    fold();
}

void onBack()
{
    fold();
    Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = std::string(IGameApp::START_SCREEN)}));
}

void onPrivacyPolicy()
{
    // Checked on release as well, since the address may be empty.
    if (!SetupMap::PRIVACY_ADDRESS.empty())
        Context::callsMap().gotoURL(SetupMap::PRIVACY_ADDRESS);
}

Ref<Texture> playerFlag()
{
    return UserModel::getFlagTexture(Context::userModel().country());
}

} // namespace

void SettingsPanel::createChildren()
{
    listen();
    // Added before the buttons so that it lies behind them.
    if (ENABLE_SUPPORT)
        support = addNineSlice("SettingsPanel.support", "toolTip");

    _soundButton = addToggle("SettingsPanel.soundButton", "panels/soundOffButton", "panels/soundOnButton", {},
                             thenFold([] { Context::dispatch(SoundEvent(SoundEvent::TOGGLE_SOUNDS)); }));
    _musicButton = addToggle("SettingsPanel.musicButton", "panels/musicOffButton", "panels/musicOnButton", {},
                             thenFold([] { Context::dispatch(SoundEvent(SoundEvent::TOGGLE_MUSIC)); }));
    if (ENABLE_LOCALES) {
        _localeButton = addButton("SettingsPanel.localeButton", "panels/localeButton",
                                  thenFold([] { Context::dispatch(OpenPanelEvent(OpenPanelEvent::LOCALES_PANEL)); }));
        // The flag sits inside the button's container, so it moves with the button, and it is
        // fitted to the button's background.
        _localeFlag = make<Image>(playerFlag());
        AlignUtil::fit(_localeButton->support(), _localeFlag, true, FLAG_SHARE, false, FLAG_OFFSET);
        _localeButton->container()->addChild(_localeFlag);
    }
    _exitButton = addButton("SettingsPanel.exitButton", "panels/exitButton", onExit);
    _backButton = addButton("SettingsPanel.backButton", "panels/backButton", onBack);
    _logOutButton = addButton("SettingsPanel.logOutButton", "panels/logOutButton",
                              thenFold([] { Context::callsMap().logoutUser(); }));
    if (ENABLE_PRIVACY_POLICY)
        addPrivacyLink();
    assignToolTips();
    // Has to follow the creation of the buttons, because it uses all but the locale button without
    // a null check.
    refreshButtons();
    announceContentReady();
}

void SettingsPanel::listen()
{
    // The subscriptions belong to the panel's scope. All three events can change which buttons
    // apply, so they share one full refresh.
    for (const std::string_view type : {ScreenEvent::CHANGE_SCREEN, UserEvent::USER_LOGIN, UserEvent::USER_LOGOUT})
        Context::dispatcher().on(scope(), type, [this] { refreshButtons(); });
    Context::dispatcher().on(scope(), UserEvent::LOCALE_CHANGE, [this] { onLocaleChange(); });
    on(scope(), PanelEvent::ON_OPEN_TRANSITION_COMPLETE, [this] { setOpen(true); });
    on(scope(), PanelEvent::ON_CLOSE_TRANSITION_START, [this] { setOpen(false); });
}

void SettingsPanel::addPrivacyLink()
{
    _txtPrivacyPolicy = addText("SettingsPanel.txtPrivacyPolicy", lang("button_privacyPolicy"));
    _txtPrivacyPolicy->setTouchable(true);
    // Hidden until the drawer has finished opening; setOpen() then places and shows it.
    _txtPrivacyPolicy->setVisible(false);
    ViewUtil::addTouchAction(_txtPrivacyPolicy, {.onRelease = onPrivacyPolicy});
}

void SettingsPanel::assignToolTips()
{
    const auto assign = [](const Ref<Button>& button, std::string_view text) {
        // The locale button is null when ENABLE_LOCALES was off at creation.
        if (button)
            Context::popUpManager().assignToolTip(lang(text), button, AlignUtil::ALIGN_RIGHT_MIDDLE);
    };
    assign(_soundButton, "tooltip_sound");
    assign(_musicButton, "tooltip_music");
    assign(_localeButton, "tooltip_locale");
    assign(_exitButton, "tooltip_exitGame");
    assign(_backButton, "tooltip_back");
    assign(_logOutButton, "tooltip_logOut");
}

void SettingsPanel::refreshButtons()
{
    const std::string& screen = Context::screensManager().currentScreenName();
    // Each of these three belongs to one screen, so at most one is visible, and none on any other
    // screen.
    _exitButton->setVisible(screen == IGameApp::GAME_SCREEN);
    _backButton->setVisible(screen == IGameApp::LOBBY_SCREEN);
    _logOutButton->setVisible(screen == IGameApp::START_SCREEN);
    // Without a Facebook connection the log-out button still shows on the start screen but can't
    // be pressed.
    _logOutButton->setIsEnabled(Context::isFBConnected());
    // The language can't be changed during a game.
    if (_localeButton)
        _localeButton->setIsEnabled(screen != IGameApp::GAME_SCREEN);
    _soundButton->setIsSelected(Context::soundsMap().soundsActive());
    _musicButton->setIsSelected(Context::soundsMap().musicActive());
}

void SettingsPanel::onLocaleChange()
{
    // The flag shows the player's country, which the locales panel sets together with the
    // language.
    if (_localeFlag)
        _localeFlag->setTexture(playerFlag());
    if (_txtPrivacyPolicy)
        _txtPrivacyPolicy->setText(lang("button_privacyPolicy"));
    // Tooltip texts are looked up when assigned, so they need assigning again to appear in the new
    // language.
    assignToolTips();
}

void SettingsPanel::setOpen(bool open)
{
    // Touches count only from the end of the opening slide to the start of the closing one, so a
    // moving button can't be hit.
    for (const Ref<DisplayObject>& child : children())
        child->setTouchable(open);
    if (_txtPrivacyPolicy) {
        // The link is shifted by the width the stage has beyond the default layout: a stage 1200
        // wide with a layout of 1024 moves it 176 to the right. Doing this at each opening and
        // closing lets it follow a changed stage size.
        const float extraWidth = AlignUtil::stageRect().width - LayoutManager::getDefaultLayoutSize().x;
        LayoutManager::position(_txtPrivacyPolicy, "SettingsPanel.txtPrivacyPolicy", {extraWidth, 0});
        // Only the server's host can say where its privacy policy lies.
        _txtPrivacyPolicy->setVisible(open && !SetupMap::PRIVACY_ADDRESS.empty());
    }
}

} // namespace lunaveil
