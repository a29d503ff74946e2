/*
 * Plays the alerts that a server's configuration raises at the start, and those that are
 * dispatched for a server error. The first three tests go through startAgainst, which runs a
 * server with the given configuration and points the game at it. Where their buttons lead is read
 * from the device's list of opened addresses. The last test uses the default start and raises its
 * alerts through the Context.
 */
#include "core/managers/PopUpManager.h"
#include "journeys/Journey.h"
#include "multi/controller/Context.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/vos/Config.h"
#include "server/CompanionServer.h"

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class Alerts : public Journey {
protected:
    /// Starts on a phone, against a server of that configuration.
    void startAgainst(const Value& config)
    {
        // The server comes up first, because start() reads the options, and they name the
        // client.json in that server's data folder.
        _server.emplace(ServerOptions{.dataFolder = folder / "other", .config = config});
        options.connect = folder / "other/client.json";
        options.device = DeviceKind::android;
        start();
        waitForPanel("UpdateAppAlert");
        Context::registerConfig(Value::object({{"GOOGLE_STORE_URL", "https://store.example/lunaveil"}}));
    }

    void openServerError(ServerErrorAlertInput input)
    {
        Context::dispatch(OpenAlertEvent(OpenAlertEvent::SERVER_ERROR_ALERT, {.initObj = std::move(input)}));
        waitForPanel("ServerErrorAlert");
    }

    const std::vector<std::string>& opened() { return game().device().openedAddresses(); }

private:
    std::optional<CompanionServer> _server;
};

TEST_F(Alerts, AForcedUpdateLeadsToTheStoreAndStays)
{
    startAgainst(Value::object({{"minRequiredVersion", "v2.0.0"}}));
    shot("forcedUpdate");
    tap("UpdateAppAlert.updateButton");
    // The alert gets a second to close, so that finding it still there means that it stays.
    wait(1s);
    EXPECT_THAT(opened(), ElementsAre(StartsWith("https://store.example/lunaveil")));
    EXPECT_THAT(panels(), ElementsAre("UpdateAppAlert"));
}

TEST_F(Alerts, ARecommendedUpdateCanWait)
{
    startAgainst(Value::object({{"recommendedVersion", "v2.0.0"}}));
    shot("recommendedUpdate");
    tap("UpdateAppAlert.laterButton");
    EXPECT_THAT(panels(), IsEmpty());
    EXPECT_THAT(opened(), IsEmpty());
}

// The label button_ok is a language key and shows as OK, while the message is no key and shows as
// written. Unlike a forced update, this alert goes once its button is tapped.
TEST_F(Alerts, ANotificationShowsKeysAndPlainWordsAndOpensItsAddress)
{
    startAgainst(Value::object({{"notification", Value::object({{"title", "Full moon"},
                                                                {"message", "Tonight we play."},
                                                                {"button", "button_ok"},
                                                                {"url", "https://news.example/moon"}})}}));
    EXPECT_EQ(textOf("UpdateAppAlert.messageStyle"), "Tonight we play.");
    EXPECT_EQ(textOf("UpdateAppAlert.updateButton.label"), "OK");
    tap("UpdateAppAlert.updateButton");
    EXPECT_THAT(opened(), ElementsAre(StartsWith("https://news.example/moon")));
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(Alerts, AServerErrorCallsBackOnceOrEndsTheGame)
{
    using enum ServerErrorAlertInput::Type;
    start();
    int calls = 0;
    // The list fills the gap in the text that the key names: "7" gives "You have received 7
    // coins."
    openServerError({blockingError, "alert_awardCoin_body", {"7"}, [&] { ++calls; }});
    shot("blockingError");
    EXPECT_EQ(textOf("ServerErrorAlert.messageStyle"), "You have received 7 coins.");
    EXPECT_FALSE(shows("ServerErrorAlert.okButton"));
    // This reference keeps the panel alive after the first close, so the second one reaches a real
    // object and must not call back again.
    const Ref<Panel> alert = Context::popUpManager().panels().front();
    alert->close();
    alert->close();
    EXPECT_EQ(calls, 1);

    // Both alerts have the same class name, so the first must be gone before the wait for the
    // second can mean anything.
    wait(1s);
    openServerError({fatalError, "alert_connection_lost"});
    driver().tap(waitFor("ServerErrorAlert.okButton").bounds.center());
    EXPECT_TRUE(game().window().isClosed());
}

} // namespace
} // namespace lunaveil
