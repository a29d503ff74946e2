/*
 * Connects the lobby's panels to the rest of the game. `route` ties event names to panel classes,
 * `setUp` fixes their options and `loadData` passes on the game data they need. The options are
 * static members, shared by all instances of a panel, so they have to be set before the panels
 * that read them are built.
 */
#include "core/utils/ViewUtil.h"
#include "multi/controller/EventsMap.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/view/panels/CrossPromotionPanel.h"
#include "multi/view/panels/FBConnectingPanel.h"
#include "multi/view/panels/InviteFriendsPanel.h"
#include "multi/view/panels/LeaderBoardPanel.h"
#include "multi/view/panels/LevelUpPanel.h"
#include "multi/view/panels/LikePanel.h"
#include "multi/view/panels/LocalesPanel.h"
#include "multi/view/panels/RatePanel.h"
#include "multi/view/panels/SaloonUnlockedPanel.h"
#include "multi/view/panels/SettingsPanel.h"
#include "multi/view/panels/SignInPanel.h"
#include "multi/view/panels/TutorialPanel.h"
#include "multi/view/panels/WelcomePanel.h"
#include "multi/wiring/Wiring.h"

namespace lunaveil {

// Returned as the interface, so the caller needs to know nothing of the dialog's class.
Ref<ISignInPrompt> LobbyPanelsWiring::makeSignInPrompt()
{
    return make<SignInDialog>();
}

// Pairs each name with the class that answers it. A new panel of this group needs its line here,
// besides its name in `OpenPanelEvent`.
void LobbyPanelsWiring::route(EventsMap& events)
{
    events.route<CrossPromotionPanel>(OpenPanelEvent::CROSS_PROMOTION_PANEL);
    events.route<FBConnectingPanel>(OpenPanelEvent::FB_CONNECTING_PANEL);
    events.route<InviteFriendsPanel>(OpenPanelEvent::INVITE_FRIENDS_PANEL);
    events.route<LeaderBoardPanel>(OpenPanelEvent::LEADERBOARD_PANEL);
    events.route<LevelUpPanel>(OpenPanelEvent::LEVEL_UP_PANEL);
    events.route<LikePanel>(OpenPanelEvent::LIKE_PANEL);
    events.route<LocalesPanel>(OpenPanelEvent::LOCALES_PANEL);
    events.route<RatePanel>(OpenPanelEvent::RATE_PANEL);
    events.route<SaloonUnlockedPanel>(OpenPanelEvent::SALOON_UNLOCKED_PANEL);
    events.route<TutorialPanel>(OpenPanelEvent::TUTORIAL_PANEL);
    events.route<WelcomePanel>(OpenPanelEvent::WELCOME_PANEL);
}

void LobbyPanelsWiring::setUp()
{
    SettingsPanel::ENABLE_FULL_SCREEN = false;
    SettingsPanel::ENABLE_LOCALES = true;
    // True on Android alone; the other options here are the same on every platform.
    SettingsPanel::ENABLE_PRIVACY_POLICY = ViewUtil::getPlatform() == ViewUtil::ANDROID_SYSTEM;
    TutorialPanel::DEFAULT_CLOSE_ICON_FPS = 30;
    CrossPromotionPanel::ENABLE_PLAY_BUTTON = false;
    LocalesPanel::SUPPORTED_LOCALES = {"en", "es", "de", "fr", "nl", "it", "pt", "tr", "el", "sv", "nb"};
}

void LobbyPanelsWiring::loadData(const Value& gameData)
{
    // Only the `COUNTRIES` entry of the game data is used here.
    LocalesPanel::loadCountries(gameData["COUNTRIES"]);
}

} // namespace lunaveil
