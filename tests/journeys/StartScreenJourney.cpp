#include "core/events/ScreenEvent.h"
#include "journeys/LobbyJourney.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/IStartScreen.h"
#include "multi/events/UserEvent.h"

namespace lunaveil {
namespace {

using OnTheStartScreen = LobbyJourney;

TEST_F(OnTheStartScreen, TheButtonsWaitForTheEndOfLoading)
{
    start();
    start(false);
    waitForPanel("OfflineAlert");
    EXPECT_FALSE(shows("StartScreen.guestButton"));
    Context::app().startScreen()->updateProgress(0.125);
    EXPECT_TRUE(shows("13%"));

    driver().setNetwork(true);
    waitFor("StartScreen.guestButton");
    EXPECT_TRUE(shows("StartScreen.coinSymbol"));
    EXPECT_FALSE(shows("loadingBar"));
}

TEST_F(OnTheStartScreen, AReturningPlayerFindsTheButtonsThatFitAtOnce)
{
    startInLobby();
    Context::userModel().setToken("token");
    Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = "startScreen"}));
    waitForScreen("startScreen");
    EXPECT_TRUE(shows("StartScreen.playButton"));
    EXPECT_FALSE(shows("StartScreen.guestButton"));

    Context::userModel().setToken("");
    Context::dispatch(UserEvent(UserEvent::USER_LOGOUT));
    Context::userModel().setLocale("de", "de");
    EXPECT_FALSE(shows("StartScreen.playButton"));
    EXPECT_EQ(textOf("StartScreen.facebookButton.label"), "Anmelden");

    driver().resize({1024, 768});
    const Rect both = waitFor("guestButton").bounds.united(waitFor("facebookButton").bounds);
    EXPECT_NEAR(both.center().x, 512, 1);
}

} // namespace
} // namespace lunaveil
