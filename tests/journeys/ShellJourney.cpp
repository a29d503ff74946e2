/*
 * Starts, stops and restarts the whole game to check what surrounds play: covers during loading,
 * window sizes, accounts on several servers, recovery of the connection, suspension and error
 * reports. Changes to the options take effect at the next start. The starts within a test share
 * one data folder, which is how they show what outlasts a run.
 */
#include "core/events/ScreenEvent.h"
#include "core/managers/SoundsManager.h"
#include "journeys/Journey.h"
#include "multi/controller/Context.h"
#include "multi/controller/LoadController.h"
#include "multi/model/UserModel.h"
#include "multi/view/alerts/Alerts.h"
#include "platform/base/Diagnostics.h"
#include "server/CompanionServer.h"
#include "server/HeldPort.h"

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Shell : public Journey {
protected:
    std::string userId() { return state()["user"]["userId"].text(); }
    // Takes any child of the window's overlay for the splash.
    bool showsSplash() { return game().window().overlay().numChildren() > 0; }
};

TEST_F(Shell, TheSplashLastsUntilTheStartScreenAndTheStageFollowsTheWindow)
{
    // Launches without waiting for the start screen, so the splash can still be seen.
    launch();
    EXPECT_TRUE(showsSplash());
    shot("splash");
    EXPECT_EQ(Context::stage().stageSize(), (Size{1365, 768}));
    waitUntil("the start screen", [&] { return !showsSplash(); });
    EXPECT_EQ(screen(), "startScreen");

    driver().resize({1024, 768});
    EXPECT_EQ(Context::stage().stageSize(), (Size{1024, 768}));
    EXPECT_FALSE(showsSplash());
}

TEST_F(Shell, TheLoadingIndicatorCoversTheStageWhileAScreenLoads)
{
    start();
    Context::dispatch(ScreenEvent(ScreenEvent::LOAD_SCREEN));
    // Resizing while the indicator is up shows that it follows the stage: it must measure 1024 by
    // 768 below.
    driver().resize({1024, 768});
    wait(500ms);
    shot("loading");
    // With no time to wait, the indicator must be there already.
    EXPECT_EQ(waitFor("LoadingIndicator", 0s).bounds, (Rect{0, 0, 1024, 768}));
    Context::dispatch(ScreenEvent(ScreenEvent::SCREEN_READY));
    EXPECT_FALSE(shows("LoadingIndicator"));
}

TEST_F(Shell, AndroidHidesTheGameForThreeSecondsAfterAResize)
{
    options.device = DeviceKind::android;
    start();
    game().device().editInfo().model = "SM-A705W";
    driver().resize({1600, 900});
    // At 16:9 a height of 768 would give a width of about 1365; on this device the stage is 1563
    // wide.
    EXPECT_EQ(Context::stage().stageSize(), (Size{1563, 768}));
    wait(2s);
    driver().resize({1280, 720});
    // The three seconds count from the first resize, and the second doesn't extend them. The game
    // is back 2 + 1.1 = 3.1 s after the first, though only 1.1 s after the second.
    EXPECT_FALSE(Context::root().visible());
    wait(1100ms);
    EXPECT_TRUE(Context::root().visible());
}

TEST_F(Shell, VisitingAnotherServerKeepsTheAccountAtHome)
{
    start();
    const std::string home = userId();
    EXPECT_THAT(home, HasSubstr("GUEST"));

    // Lives until the end of the test, because the last start has to find it again.
    const CompanionServer friends({.dataFolder = folder / "friend"});
    options.connect = folder / "friend/client.json";
    start();
    const std::string away = userId();
    EXPECT_NE(away, home);

    // An empty path leads back to the home server, where the first account must still be in use.
    options.connect.clear();
    start();
    EXPECT_EQ(userId(), home);
    options.connect = folder / "friend/client.json";
    start();
    EXPECT_EQ(userId(), away);
}

TEST_F(Shell, TheAccountAtHomeOutlastsTheServersKeys)
{
    start();
    const std::string home = userId();
    // A running game holds its data folder, so it has to quit before its files are changed.
    quit();
    // Readable JSON that lacks the keys is an error that names the file, while a missing file, as
    // below, is not and costs no account.
    files::write(options.dataFolder / "server/secrets.json", "{}");
    EXPECT_THAT([&] { Installation{options}; }, testing::ThrowsMessage<files::FileError>(HasSubstr("secrets.json")));

    std::filesystem::remove(options.dataFolder / "server/secrets.json");
    start();
    EXPECT_EQ(userId(), home);
}

TEST_F(Shell, ASecondGameIsKeptOutOfTheDataFolder)
{
    start();
    EXPECT_THROW(Installation{options}, files::FileError);
}

TEST_F(Shell, TheNetworksReturnSendsWhatWaitedAndFinishesAnOfflineStart)
{
    start();
    const int coins = Context::userModel().coins();
    start(false);
    // Made without a network, so the change has to wait to be sent.
    Context::userModel().alterCoins(-5);
    EXPECT_FALSE(state()["connected"]);

    driver().setNetwork(true);
    wait(2s);
    EXPECT_TRUE(state()["connected"]);
    EXPECT_THAT(panels(), testing::IsEmpty());
    // Another start shows whether the five coins were taken exactly once, neither lost nor sent
    // twice.
    start();
    EXPECT_EQ(Context::userModel().coins(), coins - 5);
}

TEST_F(Shell, ReconnectFindsAServerThatWasDownAtTheStart)
{
    const HeldPorts ports;
    // Both servers use these same options with the lent ports, so the second can be found where
    // the first one was.
    const ServerOptions serverOptions = ports.lend({.dataFolder = folder / "friend"});
    std::optional<CompanionServer> server(serverOptions);
    options.connect = folder / "friend/client.json";
    start();
    quit();
    server.reset();

    start();
    tap("StartScreen.guestButton");
    waitForScreen("lobbyScreen");
    server.emplace(serverOptions);
    // The test opens the alert itself; its button is what sets off the reconnection.
    alerts::offline();
    tap("OfflineAlert.okButton");
    waitUntil("the connection", [] { return Context::isOnlineAndConnected(); });
    EXPECT_EQ(screen(), "lobbyScreen");
}

TEST_F(Shell, TenMinutesInTheBackgroundEndTheGame)
{
    start();
    driver().setSuspended(true);
    EXPECT_TRUE(Context::soundsManager().isMute());
    // Ten seconds short of the limit. The two stays in the background are not added up: after 590
    // + 590 s the window is still open, and only 590 + 11 = 601 s in one stay close it.
    wait(590s);
    driver().setSuspended(false);
    EXPECT_FALSE(Context::soundsManager().isMute());

    driver().setSuspended(true);
    wait(590s);
    EXPECT_FALSE(game().window().isClosed());
    wait(11s);
    EXPECT_TRUE(game().window().isClosed());
}

TEST_F(Shell, AnUncaughtErrorIsReportedAndTheGameGoesOn)
{
    start();
    problems::clear();
    // Thrown from a posted task, where no code of the test could catch it.
    Context::scope().post([] { throw std::range_error("too far"); });
    wait(1s);
    EXPECT_THAT(problems::all(), ElementsAre("Uncaught error std::range_error: too far"));
    EXPECT_THAT(files::read(options.dataFolder / "server/logs/errors.jsonl"), HasSubstr("too far"));
    EXPECT_EQ(screen(), "startScreen");
    // Removes the expected error, so that it isn't there for anything that reads the list later.
    problems::clear();
}

} // namespace
} // namespace lunaveil
