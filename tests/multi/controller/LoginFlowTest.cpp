#include "multi/controller/CallsMap.h"
#include "multi/controller/FunnelController.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/UserEvent.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"
#include "multi/support/HeadlessGame.h"
#include "platform/device/ScriptedLogin.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Starts as a guest who has spent a little, so that their purse is not a newcomer's.
class Login : public testing::Test {
protected:
    void start()
    {
        game.start();
        game.heard.clear();
        for (const auto type : {UserEvent::USER_LOGIN, UserEvent::USER_LOGIN_FAILED, UserEvent::USER_LOGOUT})
            game.watch(type);
    }

    void SetUp() override
    {
        start();
        Context::userModel().alterCoins(-13);
        game.wait();
        guest = account();
    }

    static const UserVO& account() { return Context::userModel().user(); }

    HeadlessGame game;
    UserVO guest;
};

TEST_F(Login, AGuestKeepsTheirProgressGetsTheBonusOnceAndStaysSignedIn)
{
    game.signIn("Marlowe");
    EXPECT_THAT(game.popUps, ElementsAre("fbConnectingPanel"));
    EXPECT_THAT(game.heard, ElementsAre("userLogin", "moveToLobby"));
    EXPECT_TRUE(Context::isFBConnected());
    EXPECT_FALSE(Context::isRegisteredGuest());
    EXPECT_TRUE(FunnelController::hasSentFunnel("loadedFBUserData"));
    const UserVO merged = account();
    EXPECT_EQ(merged.username, "Marlowe");
    EXPECT_EQ(merged.coins, guest.coins + Context::config().MERGE_GUEST_BONUS);

    const std::string token = Context::userModel().token();
    game.start();
    EXPECT_THAT(game.heard, ElementsAre("moveToLobby"));
    EXPECT_EQ(account(), merged);

    for (const auto& file : std::filesystem::directory_iterator(game.storageFolder())) {
        const Bytes content = files::read(file.path());
        EXPECT_THAT(content, Not(HasSubstr("open sesame")));
        EXPECT_EQ(content.find(token) != Bytes::npos, file.path().filename() == "login.json") << file;
        EXPECT_EQ(static_cast<int>(file.status().permissions()) & 077, 0) << file;
    }
}

TEST_F(Login, GivingUpOnTheDialogLeavesTheGuestAsTheyWere)
{
    game.setOnline(false);
    game.signIn("Marlowe");
    EXPECT_THAT(game.refusals, ElementsAre(SignInRefusal::unreachable));
    game.setOnline(true);
    game.cancelSignIn();
    EXPECT_THAT(game.heard, ElementsAre("userLoginFailed", "userLogout"));
    EXPECT_EQ(Context::userModel().userId(), guest.userId);

    game.signIn("Marlowe");
    EXPECT_TRUE(Context::isFBConnected());
}

TEST_F(Login, ARefusedMergeBringsTheGuestBack)
{
    const auto login = make<ScriptedLogin>();
    game.prepareDevice = [&](ScriptedDevice& device) { device.setLogin(login); };
    start();
    Context::callsMap().loginUser();
    ASSERT_EQ(login->requests.size(), 1u);
    login->succeed({"forged", "12345", game.loop.wallTime() + 1h});
    game.wait();

    EXPECT_THAT(game.heard, ElementsAre("userLoginFailed", "userLogout"));
    EXPECT_EQ(Context::userModel().userId(), guest.userId);
    EXPECT_FALSE(Context::isFBConnected());
    EXPECT_THAT(game.requests, testing::Contains(testing::Field(&HttpRequest::body, HasSubstr("Merge%20Error"))));

    // The session that the device still holds is not the guest's, and must not spoil their next start.
    start();
    game.wait();
    EXPECT_EQ(account(), guest);
    EXPECT_FALSE(Context::isFBConnected());
    EXPECT_TRUE(Context::isOnlineAndConnected());
}

TEST_F(Login, AFailedInitCallAfterTheMergeOffersARetryRatherThanAnEmptyAccount)
{
    game.editReplies("multi/initGame", [](Value& reply) { reply = false; });
    game.signIn("Marlowe");
    EXPECT_THAT(game.heard, ElementsAre("userLogin"));
    ASSERT_THAT(game.popUps, ElementsAre("fbConnectingPanel", "serverErrorAlert"));

    game.tamper = {};
    std::any_cast<ServerErrorAlertInput>(game.lastPopUpInput).callback();
    game.wait();
    EXPECT_EQ(account().coins, guest.coins + Context::config().MERGE_GUEST_BONUS);
}

TEST_F(Login, QuittingBeforeTheMergeIsAnsweredLosesNothing)
{
    const auto login = make<ScriptedLogin>();
    login->session = AccessToken{"token", "12345", game.loop.wallTime() + 1h};
    game.prepareDevice = [&](ScriptedDevice& device) { device.setLogin(login); };
    start();
    Context::callsMap().loginUser();
    ASSERT_EQ(game.callsTo("multi/mergeGuestToFb"), 1);

    start();
    EXPECT_EQ(account(), guest);
}

TEST_F(Login, AfterLoggingOutOnlyThePassphraseLetsThePlayerBackIn)
{
    game.signIn("Marlowe");
    const UserVO merged = account();
    game.heard.clear();
    Context::callsMap().logoutUser();
    game.wait();
    EXPECT_THAT(game.heard, ElementsAre("userLogout"));
    EXPECT_FALSE(Context::isFBConnected());

    start();
    EXPECT_FALSE(Context::isFBConnected());
    game.signIn("Marlowe", "not the one");
    game.signIn("x");
    EXPECT_THAT(game.refusals, ElementsAre(SignInRefusal::wrongPassphrase, SignInRefusal::badName));
    EXPECT_FALSE(Context::isFBConnected());

    game.wait(1min);
    game.signIn("Marlowe");
    EXPECT_TRUE(Context::isFBConnected());
    EXPECT_EQ(game.callsTo("multi/mergeGuestToFb"), 0);
    EXPECT_EQ(account(), merged);
}

TEST_F(Login, AnExpiredSessionStillLoadsTheAccount)
{
    game.signIn("Marlowe");
    const UserVO merged = account();
    game.quit();
    game.loop.setWallTime(game.loop.wallTime() + std::chrono::years(2));
    game.start();
    game.wait();
    EXPECT_THAT(game.heard, ElementsAre("showButtons"));
    EXPECT_EQ(account(), merged);
    EXPECT_TRUE(Context::isOnlineAndConnected());
}

TEST_F(Login, ASessionLostUnaskedBringsANewInitCallAndNoAnnouncement)
{
    game.signIn("Marlowe");
    game.heard.clear();
    game.device().login().logout();
    game.wait();
    EXPECT_THAT(game.heard, ElementsAre("showButtons"));
    EXPECT_EQ(game.callsTo("multi/initGame"), 3);
}

} // namespace
} // namespace lunaveil
