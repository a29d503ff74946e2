/*
 * Checks which buttons the start screen offers and where they stand: none while loading, play for
 * a player with a token, and guest or Facebook otherwise. The tests act from outside, through the
 * network, the player's data or the window's size, and then look at what is shown.
 */
#include "core/events/ScreenEvent.h"
#include "core/utils/AlignUtil.h"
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
    // Without a network the loading cannot finish, which keeps the screen in the state to be
    // examined.
    start(false);
    waitForPanel("OfflineAlert");
    EXPECT_FALSE(shows("StartScreen.guestButton"));
    // 0.125 is 12.5 percent, which is shown rounded up to 13.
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
    // The token decides between the play and guest buttons, so it is set before the screen opens.
    Context::userModel().setToken("token");
    Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = "startScreen"}));
    waitForScreen("startScreen");
    EXPECT_TRUE(shows("StartScreen.playButton"));
    EXPECT_FALSE(shows("StartScreen.guestButton"));

    // The token is emptied before the logout is announced, so that listeners already find it gone.
    Context::userModel().setToken("");
    Context::dispatch(UserEvent(UserEvent::USER_LOGOUT));
    // The language changes while the screen is open, and the label must follow without a reload.
    Context::userModel().setLocale("de", "de");
    EXPECT_FALSE(shows("StartScreen.playButton"));
    EXPECT_EQ(textOf("StartScreen.facebookButton.label"), "Anmelden");

    driver().resize({1024, 768});
    // The two buttons are measured as one block, whose middle must lie at half the window's width,
    // 1024 / 2 = 512.
    const Rect both = waitFor("guestButton").bounds.united(waitFor("facebookButton").bounds);
    EXPECT_NEAR(both.center().x, 512, 1);
}

TEST_F(OnTheStartScreen, ThePictureCoversEveryWindowWithTheButtonsOnIt)
{
    start();
    waitFor("StartScreen.guestButton");
    // Runs from 4:3 through 16:9 to ultrawide shapes of about 2.4:1, so the picture has to cover
    // both narrow and very wide windows.
    for (const PixelSize size : {PixelSize{1024, 768}, PixelSize{1280, 720}, PixelSize{2560, 1440},
                                 PixelSize{2560, 1080}, PixelSize{3440, 1440}}) {
        driver().resize(size);
        wait(100ms);
        const std::string shape = fmt::format("at {}x{}", size.width, size.height);
        const Rect picture = waitFor("startBackground", 0s).bounds;
        const Rect stage = AlignUtil::stageRect();
        // Covering means that no edge lies inside the stage; the picture may reach beyond it on
        // any side.
        EXPECT_TRUE(picture.x <= 0 && picture.y <= 0 && picture.right() >= stage.right() &&
                    picture.bottom() >= stage.bottom())
            << shape << ": " << picture.x << ", " << picture.y << ", " << picture.right() << ", " << picture.bottom();
        const Rect both = waitFor("guestButton", 0s).bounds.united(waitFor("facebookButton", 0s).bounds);
        EXPECT_NEAR(both.center().x, stage.center().x, 4) << shape;
        EXPECT_LT(both.bottom(), stage.bottom()) << shape;
        shot(fmt::format("start-{}x{}", size.width, size.height));
    }
}

} // namespace
} // namespace lunaveil
