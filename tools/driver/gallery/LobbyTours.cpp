// The gallery's legs through the lobby, its panels and the alerts.

#include "core/events/ScreenEvent.h"
#include "core/managers/PopUpManager.h"
#include "driver/gallery/Gallery.h"
#include "driver/game/Fixtures.h"
#include "multi/controller/Context.h"
#include "multi/controller/EventsMap.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/ServerEvent.h"
#include "multi/events/UserEvent.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/LeaderBoardModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"
#include "multi/view/panels/SignInPanel.h"
#include "platform/display/Stage.h"

namespace lunaveil::tours {
namespace {

// The 600 ms let the movement that the tap sets off come to rest, so that the picture does not
// catch it halfway.
void takeAfterTap(Gallery& gallery, std::string_view node, std::string_view name)
{
    gallery.tap(node);
    gallery.wait(600ms);
    gallery.take(name);
}

/// On the coins bar, which does nothing: this only folds a drawer or a list.
void tapElsewhere(Gallery& gallery)
{
    gallery.driver().tap({100, 40});
    gallery.wait(600ms);
}

void closeSelector(Gallery& gallery)
{
    gallery.tap("RoomSelector.closeButton");
    gallery.wait(600ms);
}

// Ids are the name with "id" before it, as in "idWren". The signed-in leg calls this a second
// time, and the challenges of the match leg look these friends up by id.
void makeFriends()
{
    FriendsModel& friends = Context::friendsModel();
    friends.loadGameFriends(fixtures::friendsNamed({"Wren", "Maximiliane Wunderli", "Orrin", "Ελπίδα", "Çağla"}));
    friends.loadInvitableFriends(fixtures::friendsNamed(
        {"Ada", "Bo", "Cy", "Dagny", "Eleftheria Papadaki", "Fenna", "Gus", "Hedda", "Ivo", "Juno", "Kit", "Lev"}));
    // Wren becomes available and Orrin busy, while the other three get no status here. The
    // challenge pictures of the match leg rely on that spread.
    Context::dispatch(ServerEvent(ServerEvent::FRIENDS_STATUS_CHANGE,
                                  {.friendsStatuses = {{"idWren", "friendAvailable"}, {"idOrrin", "friendBusy"}}}));
}

void signingIn(Gallery& gallery)
{
    gallery.takePanel("welcome", OpenPanelEvent::WELCOME_PANEL);

    // The dialog is opened with a callback that does nothing and is refused by hand below, so its
    // pictures need no real attempt at signing in.
    SignInDialog dialog;
    dialog.open({}, [] {});
    gallery.waitForPanel("SignInPanel");
    gallery.take("signIn");
    using enum SignInRefusal;
    // Only the first entry spells out `std::pair`; it settles the type of the whole list, with
    // names as `const char*`, so that those of different lengths fit together.
    for (const auto& [name, reason] : {std::pair{"signIn-badName", badName},
                                       {"signIn-badPassphrase", badPassphrase},
                                       {"signIn-wrongPassphrase", wrongPassphrase},
                                       {"signIn-tooManyTries", tooManyTries},
                                       {"signIn-unreachable", unreachable}}) {
        // The same dialog stays open for all the refusals, and is closed only after the last of
        // them.
        dialog.refuse(reason);
        gallery.take(name);
    }
    gallery.closePanels();

    gallery.open(OpenPanelEvent::FB_CONNECTING_PANEL);
    gallery.take("connecting");
    // The failure is only announced, with no sign-in under way, so that the open panel shows its
    // second state.
    Context::dispatch(UserEvent(UserEvent::USER_LOGIN_FAILED));
    gallery.take("connecting-failed");
    gallery.closePanels();
}

// Each list is folded again before the next tap, as an open one could cover the other button.
void locales(Gallery& gallery)
{
    gallery.open(OpenPanelEvent::LOCALES_PANEL);
    takeAfterTap(gallery, "LocalesPanel.languageButton", "locales-languages");
    tapElsewhere(gallery);
    takeAfterTap(gallery, "LocalesPanel.countryButton", "locales-countries");
    tapElsewhere(gallery);
    gallery.closePanels();
}

void friendPickers(Gallery& gallery)
{
    using enum InviteFriendsPanelInput::Mode;
    // Hides the outer `take`, adding the route that these pictures share. The mode chooses what
    // the panel offers; only the gift that is sent names an item as well.
    const auto take = [&](std::string_view name, InviteFriendsPanelInput input) {
        gallery.takePanel(name, OpenPanelEvent::INVITE_FRIENDS_PANEL, std::move(input));
    };
    take("friends-challenge", {challengeFriendsMode});
    take("friends-sendGift", {sendGiftMode, "extraCards"});
    take("friends-askGift", {askGiftMode});

    // A static setting of the class, so it stays in force after this function.
    FriendsModel::SELECT_ALL_FRIENDS_MODE = FriendsModel::SELECT_ALL_UNCHECKED;
    // Opened by hand rather than with `takePanel`, as it is tapped and typed into between its
    // pictures. "Bo" comes from the invitable friends of `makeFriends`, and no name there matches
    // "Nobody".
    gallery.open(OpenPanelEvent::INVITE_FRIENDS_PANEL);
    takeAfterTap(gallery, "Bo", "friends-invite");
    gallery.tap("InviteFriendsPanel.txtSearch");
    gallery.driver().type("Nobody");
    gallery.wait(100ms);
    gallery.take("friends-notFound");
    gallery.closePanels();
}

// The order carries the pictures: first the boards that the fixture filled, then those that the
// server answers with nothing, and at last those that cannot be reached. The panel stays open
// throughout.
void leaderBoards(Gallery& gallery)
{
    fixtures::fillLeaderBoards();
    gallery.open(OpenPanelEvent::LEADERBOARD_PANEL);
    gallery.take("leaderBoard-today");
    gallery.tap("LeaderBoardPanel.coinsButton");
    takeAfterTap(gallery, "LeaderBoardPanel.allTimeTab", "leaderBoard-allTime");
    takeAfterTap(gallery, "LeaderBoardPanel.hallOfFameTab", "leaderBoard-hallOfFame");

    // The country's board is left to the server, which has nobody to rank.
    gallery.tap("LeaderBoardPanel.dailyTab");
    // Past the driver, whose tap would wait for the answer.
    const Point country = gallery.waitFor("LeaderBoardPanel.countryButton").bounds.center();
    // Both phases at one point make a tap, with no time let pass before the picture, so that the
    // board is still loading in it.
    for (const TouchPhase phase : {TouchPhase::began, TouchPhase::ended})
        Context::stage().touch(1, phase, country);
    gallery.take("leaderBoard-loading");
    gallery.wait(600ms);
    gallery.take("leaderBoard-empty");
    // Otherwise the tab could show again the filled hall pictured above.
    Context::leaderBoardModel().clearHallOfFameCache();
    gallery.tap("LeaderBoardPanel.hallOfFameTab");
    gallery.wait(600ms);
    gallery.take("leaderBoard-hallOfFame-empty");

    // Out of reach, a board and the hall of fame say so in both columns.
    gallery.driver().setNetwork(false);
    gallery.waitForPanel("OfflineAlert");
    // `closePanels` would take the leader board along, so the others are closed one by one. The
    // loop runs over a copy, as closing a panel may change the manager's own list.
    for (const Ref<Panel>& panel : std::vector(Context::popUpManager().panels()))
        if (panel->className() != "LeaderBoardPanel")
            panel->close();
    gallery.wait(1s);
    gallery.tap("LeaderBoardPanel.allTimeTab");
    // Waits for the loading sign to go rather than for a fixed time, since that is when the
    // failure is there to be pictured.
    gallery.waitUntil("the failure", [&] { return !gallery.shows("LeaderBoardPanel.loadingCrown"); });
    gallery.take("leaderBoard-failed");
    Context::leaderBoardModel().clearHallOfFameCache();
    gallery.tap("LeaderBoardPanel.hallOfFameTab");
    gallery.waitUntil("the failure", [&] { return !gallery.shows("LeaderBoardPanel.loadingCrown"); });
    gallery.take("leaderBoard-hallOfFame-failed");
    // The network returns before the leg ends, as the legs that follow start out with it.
    gallery.driver().setNetwork(true);
    gallery.wait(3s);
    gallery.closePanels();
}

} // namespace

// Starts and ends on the lobby screen. Each drawer or selector that is opened is closed again
// before the next one, as all of them share the screen.
void lobby(Gallery& gallery)
{
    fixtures::skipIntroductions();
    gallery.take("lobby-guest");
    takeAfterTap(gallery, "SettingsBar.toggle", "lobby-settings");
    tapElsewhere(gallery);
    takeAfterTap(gallery, "FriendsBar.arrow", "lobby-friends-guest");
    tapElsewhere(gallery);

    takeAfterTap(gallery, "greenCastle", "selector");
    closeSelector(gallery);
    // Puts both kinds of room on cooldown, so that the same castle's selector can be pictured a
    // second time with them resting.
    for (const char* type : {"bonus", "duel"})
        Context::lobbyModel().setCooldown(type, false, false);
    takeAfterTap(gallery, "greenCastle", "selector-resting");
    closeSelector(gallery);
    takeAfterTap(gallery, "greyMinesNameDisabled", "selector-locked");
    closeSelector(gallery);

    // As while a screen's pictures are read.
    Context::dispatch(ScreenEvent(ScreenEvent::LOAD_SCREEN));
    gallery.wait(1s);
    gallery.take("loading");
    // The counterpart of the `LOAD_SCREEN` above. No screen really changes, so without this event
    // nothing here would end the loading view.
    Context::dispatch(ScreenEvent(ScreenEvent::SCREEN_READY));
}

void lobbyPanels(Gallery& gallery)
{
    signingIn(gallery);
    locales(gallery);
    gallery.takePanel("levelUp", OpenPanelEvent::LEVEL_UP_PANEL);
    gallery.takePanel("saloonUnlocked", OpenPanelEvent::SALOON_UNLOCKED_PANEL,
                      SaloonUnlockedPanelInput{"cloudObservatory"});
    gallery.takePanel("rate", OpenPanelEvent::RATE_PANEL);
    gallery.takePanel("like", OpenPanelEvent::LIKE_PANEL);
    // The third slot's panel opens of itself when its games arrive.
    fixtures::promoteGames({"more_games", "out_of_lives", "in_game"});
    gallery.closePanels();
    // A `std::string` rather than a `const char*`, so that "promotion-" + slot joins them.
    for (const std::string slot : {"more_games", "out_of_lives", "in_game"})
        gallery.takePanel("promotion-" + slot, OpenPanelEvent::CROSS_PROMOTION_PANEL, CrossPromotionPanelInput{slot});

    // Has to come before the friend pickers, which tap one of these friends by name.
    makeFriends();
    friendPickers(gallery);
    leaderBoards(gallery);
}

void alerts(Gallery& gallery)
{
    gallery.takePanel("alert-awardCoin", OpenAlertEvent::AWARD_COIN_ALERT, int32_t{2500});
    gallery.takePanel("alert-connect", OpenAlertEvent::CONNECT_ALERT);
    gallery.takePanel("alert-offline", OpenAlertEvent::OFFLINE_ALERT);
    for (const std::string currency : {"coins", "cash"})
        gallery.takePanel("alert-no-" + currency, OpenAlertEvent::NO_CURRENCY_ALERT, NoCurrencyAlertInput{currency});

    using enum ServerErrorAlertInput::Type;
    // The key serves twice, as the picture's name and as the message handed to the alert. The last
    // two errors are of the blocking type.
    for (const auto& [error, type] : {std::pair{"alert_serverError_offline", simpleError},
                                      {"alert_serverError_gameData", simpleError},
                                      {"alert_connection_lost", simpleError},
                                      {"alert_connecting", blockingError},
                                      {"alert_connection_retry", blockingError}})
        gallery.takePanel(error, OpenAlertEvent::SERVER_ERROR_ALERT, ServerErrorAlertInput{type, error});

    using enum UpdateAppAlertInput::Type;
    const Value news = Value::object(
        {{"title", "Full moon"}, {"message", "Tonight all halls stay open until dawn."}, {"button", "button_ok"}});
    gallery.takePanel("alert-mustUpdate", OpenAlertEvent::UPDATE_APP_ALERT, UpdateAppAlertInput{forcedUpdate});
    gallery.takePanel("alert-mayUpdate", OpenAlertEvent::UPDATE_APP_ALERT, UpdateAppAlertInput{recommendedUpdate});
    gallery.takePanel("alert-news", OpenAlertEvent::UPDATE_APP_ALERT, UpdateAppAlertInput{notification, news});
}

// Signs in through the panels as a player would, and goes by way of the start screen back to the
// lobby.
void signedIn(Gallery& gallery)
{
    gallery.open(OpenPanelEvent::WELCOME_PANEL);
    gallery.tap("WelcomePanel.facebookButton");
    gallery.waitForPanel("SignInPanel");
    // No field is tapped, so this relies on the name field having the focus once the panel is up;
    // the tab key then leads on to the passphrase.
    gallery.driver().type("Tamsin");
    gallery.driver().key("tab");
    gallery.driver().type("short and sweet");
    gallery.driver().key("enter");
    // Being connected is not enough: the connecting panel must be gone too, or it would stand in
    // the way of the taps that follow.
    gallery.waitUntil("the sign-in", [&] { return Context::isFBConnected() && !gallery.shows("FBConnectingPanel"); });
    fixtures::skipIntroductions();
    gallery.closePanels();

    gallery.tap("SettingsBar.toggle");
    gallery.wait(600ms);
    takeAfterTap(gallery, "SettingsPanel.backButton", "start-signedIn");
    makeFriends();
    gallery.tap("StartScreen.playButton");
    gallery.waitForScreen("lobbyScreen");
    gallery.wait(2s);
    // Clears away whatever opened by itself in the two seconds after arriving.
    gallery.closePanels();
    gallery.take("lobby-signedIn");
    takeAfterTap(gallery, "FriendsBar.arrow", "lobby-friends");
    tapElsewhere(gallery);

    // The network is not restored, so this has to remain the last leg of the tour.
    gallery.driver().setNetwork(false);
    gallery.waitForPanel("OfflineAlert");
    gallery.closePanels();
    takeAfterTap(gallery, "FriendsBar.arrow", "lobby-offline");
}

} // namespace lunaveil::tours
