/*
 * Runs the game without a display against a server with its own store, and follows an account
 * through signing in, merging a guest, signing out, expiry and failures on the way. A guest is
 * proved by a secret kept on the device, and a merge must prove both the guest and the account
 * before the guest's secret is dropped. Tests steer the server's answers through tamper and the
 * sign-in through a scripted login, then read the recorded requests, events and files. Restarting
 * the game in the same storage shows what the device really remembers.
 */
#include "core/service/XORcipher.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/FunnelController.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/UserEvent.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"
#include "multi/support/HeadlessGame.h"
#include "platform/base/Json.h"
#include "platform/device/Device.h"
#include "platform/device/ScriptedLogin.h"
#include "server/store/Store.h"
#include "support/CapturedConsole.h"

#include <gmock/gmock.h>
#include <ranges>

namespace lunaveil {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Starts as a guest who has spent a little, so that their purse is not a newcomer's.
class Login : public testing::Test {
protected:
    // Starts or restarts the game, then forgets what the start itself announced and watches the
    // login events. Tests that want to see the announcements of the start call game.start
    // directly, without these watches.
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
        // The 13 coins set this guest apart from a new one, so a later test can tell whether it
        // got the old purse or a fresh one.
        Context::userModel().alterCoins(-13);
        game.wait();
        // Copied once the loop has run, as the state that later tests compare with.
        guest = account();
    }

    // Refers to the live account, which changes with sign-ins and restarts; a test that wants to
    // compare later has to copy it.
    static const UserVO& account() { return Context::userModel().user(); }
    // Looked up on the current device at each call, so that no reference is held across a restart.
    static AccountSecrets& secrets() { return Device::current().secrets(); }

    /// A server that hands out no secrets yet is given some, which it doesn't read.
    void supplySecrets()
    {
        // A secret already there is left alone, since replacing a real one would cost the guest
        // their proof.
        if (!secrets().holds(guest.userId))
            secrets().keep(guest.userId, std::string(64, 'a'));
        // Replaces whatever tamper was set before. Only successful sign-in answers that name a
        // user and lack a secret are changed. The filler differs from the guest's, so the tests
        // can tell which of the two was sent.
        game.tamper = [](const HttpRequest& request, HttpResponse& response) {
            if (!request.url.ends_with("/signIn") || !response.ok())
                return;
            Value answer = json::parse(response.body);
            if (answer["userId"].isText() && !answer.has("secret")) {
                answer.set("secret", std::string(64, 'b'));
                response.body = json::stringify(answer);
            }
        };
    }

    /// The last request to the endpoint, with its parameters deciphered.
    std::pair<HttpRequest, Value> lastCallTo(const std::string& endpoint) const
    {
        // Searches from the end, so that repeated calls yield the newest. Addresses end in the
        // alias from ENDPOINTS_MAP, not in the readable name that the caller passes.
        const auto found = std::ranges::find_if(game.requests | std::views::reverse, [&](const HttpRequest& request) {
            return request.url.ends_with(CallsMap::ENDPOINTS_MAP.at(endpoint));
        });
        // An empty request has no headers, so a check on it fails as a plain mismatch.
        if (found == game.requests.rend())
            return {};
        const url::Form form = url::decodeForm(found->body);
        // The first form field carries the enciphered JSON. Both parts are returned as copies,
        // which stay valid while more requests are recorded.
        return {*found, json::parse(XORcipher::decode(form.at(0).second))};
    }

    static std::string header(const HttpRequest& request, std::string_view name)
    {
        const auto found = std::ranges::find(request.headers, name, &HttpRequest::Headers::value_type::first);
        // The marker differs from the "none" that tests use for a secret they do not hold, so two
        // absent values can never pass as equal.
        return found == request.headers.end() ? "<none>" : found->second;
    }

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
    // The name comes from the account while the coins come from the guest, with the bonus on top.
    EXPECT_EQ(merged.username, "Marlowe");
    EXPECT_EQ(merged.coins, guest.coins + Context::config().MERGE_GUEST_BONUS);

    const std::string token = Context::userModel().token();
    // The second start must restore the session without a new sign-in, and must not add the bonus
    // again.
    game.start();
    EXPECT_THAT(game.heard, ElementsAre("moveToLobby"));
    EXPECT_EQ(account(), merged);

    for (const auto& file : std::filesystem::directory_iterator(game.storageFolder())) {
        const Bytes content = files::read(file.path());
        EXPECT_THAT(content, Not(HasSubstr("open sesame")));
        // The comparison works both ways: login.json has to contain the token, and no other file
        // may.
        EXPECT_EQ(content.find(token) != Bytes::npos, file.path().filename() == "login.json") << file;
        // The mask picks the rights of the group and of others: mode 0600 gives 0, while 0644
        // would give 044 and fail.
        EXPECT_EQ(static_cast<int>(file.status().permissions()) & 077, 0) << file;
    }
}

TEST_F(Login, AMergeProvesBothAccountsAndLeavesOnlyTheAccountsSecret)
{
    supplySecrets();
    // Copied before the sign-in, because a merge that succeeds removes it from the device.
    // supplySecrets has made sure that there is one to read.
    const std::string guestSecret = *secrets().of(guest.userId);
    game.signIn("Marlowe");
    ASSERT_TRUE(Context::isFBConnected());
    const std::string userId = Context::userModel().userId();
    const std::optional<std::string> secret = secrets().of(userId);
    ASSERT_TRUE(secret);

    const auto [merge, params] = lastCallTo("multi/mergeGuestToFb");
    // The headers prove the account and the parameters prove the guest, so neither can be merged
    // by its id alone.
    EXPECT_EQ(header(merge, "USERID"), userId);
    EXPECT_EQ(header(merge, "SECRET"), *secret);
    EXPECT_EQ(params["guestId"], guest.userId);
    EXPECT_EQ(params["guestSecret"], guestSecret);
    EXPECT_EQ(header(lastCallTo("multi/initGame").first, "SECRET"), *secret);
    // Once merged, the guest is no longer an account to return to, and its secret goes with it.
    EXPECT_THAT(secrets().ids(), ElementsAre(userId));

    // The file of secrets is the only one that holds them.
    game.quit();
    for (const auto& file : std::filesystem::directory_iterator(game.storageFolder()))
        EXPECT_EQ(files::read(file.path()).find(*secret) != Bytes::npos, file.path().filename() == "secrets.json")
            << file;
}

TEST_F(Login, AGuestWhoseMergeWasBookedButNeverConfirmedFindsTheAccountByTheirSecret)
{
    supplySecrets();
    // The earlier handler is kept by copy and called first, so that sign-ins still bring their
    // secret once the new one takes its place.
    const auto signInSecrets = game.tamper;
    const std::string mergeAlias = CallsMap::ENDPOINTS_MAP.at("multi/mergeGuestToFb");
    game.tamper = [&](const HttpRequest& request, HttpResponse& response) {
        signInSecrets(request, response);
        // The server has already handled the request when its answer is replaced, so the merge is
        // booked there while the game sees a failure.
        if (request.url.ends_with(mergeAlias))
            response = {.error = "the answer was lost"};
    };
    game.signIn("Marlowe");
    EXPECT_EQ(Context::userModel().userId(), guest.userId);
    // The guest's secret has to outlive the unanswered merge, as it is all that can lead the next
    // start to the account.
    EXPECT_TRUE(secrets().holds(guest.userId));

    // The next start talks to the server undisturbed. It comes in with the guest's secret and goes
    // out with the account's id and secret.
    game.tamper = {};
    start();
    const std::string userId = Context::userModel().userId();
    EXPECT_THAT(userId, testing::StartsWith("USER"));
    EXPECT_EQ(account().username, "Marlowe");
    EXPECT_TRUE(secrets().holds(userId));
    EXPECT_FALSE(secrets().holds(guest.userId));
}

TEST_F(Login, GivingUpOnTheDialogLeavesTheGuestAsTheyWere)
{
    game.setOnline(false);
    game.signIn("Marlowe");
    // A refusal leaves the sign-in open; only giving up on it counts as a failed login.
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
    supplySecrets();
    const auto login = make<ScriptedLogin>();
    // The login is installed as the device is prepared, so it takes a new start to bring it into
    // use.
    game.prepareDevice = [&](ScriptedDevice& device) { device.setLogin(login); };
    start();
    Context::callsMap().loginUser();
    ASSERT_EQ(login->requests.size(), 1u);
    // The expiry lies an hour ahead on the loop's own clock, so the session counts as current and
    // it is left to the server to refuse the token.
    login->succeed({"forged", "12345", game.loop.wallTime() + 1h});
    game.wait();

    EXPECT_THAT(game.heard, ElementsAre("userLoginFailed", "userLogout"));
    EXPECT_EQ(Context::userModel().userId(), guest.userId);
    EXPECT_FALSE(Context::isFBConnected());
    // The failure is also reported to the server. Request bodies are form-encoded, which turns the
    // space into %20.
    EXPECT_THAT(game.requests, testing::Contains(testing::Field(&HttpRequest::body, HasSubstr("Merge%20Error"))));
    EXPECT_TRUE(secrets().holds(guest.userId));

    // The session that the device still holds is not the guest's, and must not spoil their next start.
    start();
    game.wait();
    // The start has to prove the guest, whatever session the device may offer.
    EXPECT_EQ(header(lastCallTo("multi/initGame").first, "SECRET"), secrets().of(guest.userId).value_or("none"));
    EXPECT_EQ(account(), guest);
    EXPECT_FALSE(Context::isFBConnected());
    EXPECT_TRUE(Context::isOnlineAndConnected());
}

TEST_F(Login, AFailedInitCallAfterTheMergeOffersARetryRatherThanAnEmptyAccount)
{
    // The merge itself succeeds here; only the call that loads the merged account gets a useless
    // reply. So userLogin is heard but moveToLobby is not.
    game.editReplies("multi/initGame", [](Value& reply) { reply = false; });
    game.signIn("Marlowe");
    EXPECT_THAT(game.heard, ElementsAre("userLogin"));
    ASSERT_THAT(game.popUps, ElementsAre("fbConnectingPanel", "serverErrorAlert"));

    game.tamper = {};
    // The callback of the alert repeats the call. The cast throws if another panel was opened
    // last, which the assertion above rules out.
    std::any_cast<ServerErrorAlertInput>(game.lastPopUpInput).callback();
    game.wait();
    EXPECT_EQ(account().coins, guest.coins + Context::config().MERGE_GUEST_BONUS);
}

TEST_F(Login, QuittingBeforeTheMergeIsAnsweredLosesNothing)
{
    const auto login = make<ScriptedLogin>();
    // A session that is already there lets loginUser go straight to the merge. No time passes
    // before the restart, so the answer never reaches the game.
    login->session = AccessToken{"token", "12345", game.loop.wallTime() + 1h};
    game.prepareDevice = [&](ScriptedDevice& device) { device.setLogin(login); };
    start();
    Context::callsMap().loginUser();
    ASSERT_EQ(game.callsTo("multi/mergeGuestToFb"), 1);

    start();
    EXPECT_EQ(account(), guest);
}

TEST_F(Login, SigningOutLeavesTheDeviceOnANewGuestAndOnlyThePassphraseLeadsBack)
{
    supplySecrets();
    game.signIn("Marlowe");
    // Another change after the merge, so that the member's purse matches neither the guest's nor a
    // newcomer's.
    Context::userModel().alterCoins(-7);
    game.wait();
    // Account, token and secret are all copied now, since signing out removes them from the
    // device.
    const UserVO member = account();
    const std::string token = Context::userModel().token();
    const std::string secret = secrets().of(member.userId).value_or("none");
    game.heard.clear();
    // Marks where the requests after the sign-out begin: the one at this index must be the
    // sign-out itself.
    const size_t before = game.requests.size();
    Context::callsMap().logoutUser();
    game.wait();
    EXPECT_THAT(game.heard, ElementsAre("userLogout", "showButtons"));
    ASSERT_GT(game.requests.size(), before);
    const HttpRequest& signOutRequest = game.requests[before];
    ASSERT_TRUE(signOutRequest.url.ends_with("/signOut")) << signOutRequest.url;
    // The sign-out is the last request that may carry the account's proofs, so the search for
    // leaks begins right after it.
    const size_t signOutAt = before + 1;
    const url::Form signOut = url::decodeForm(signOutRequest.body);
    EXPECT_THAT(signOut, ElementsAre(std::pair<std::string, std::string>{"token", token}, std::pair{"secret", secret}));

    // A guest of its own, with a newcomer's purse, and nothing of the account's proofs.
    const UserVO own = account();
    EXPECT_TRUE(Context::isRegisteredGuest());
    EXPECT_NE(own.userId, guest.userId);
    // The guest had spent 13 coins, so adding them back gives the purse of a newcomer.
    EXPECT_EQ(own.coins, guest.coins + 13);
    EXPECT_FALSE(Context::isFBConnected());
    EXPECT_FALSE(secrets().holds(member.userId));
    for (size_t index = signOutAt; index < game.requests.size(); ++index) {
        const HttpRequest& request = game.requests[index];
        EXPECT_NE(header(request, "USERID"), member.userId) << request.url;
        EXPECT_NE(header(request, "SECRET"), secret) << request.url;
        EXPECT_THAT(request.body, Not(HasSubstr(token))) << request.url;
    }
    // The new guest must be remembered like any other, rather than replaced at each start.
    start();
    EXPECT_EQ(account(), own);
    EXPECT_FALSE(Context::isFBConnected());
    game.quit();
    // The files are read after quitting, and this time not even login.json or secrets.json may
    // still hold the proofs.
    for (const auto& file : std::filesystem::directory_iterator(game.storageFolder())) {
        const Bytes content = files::read(file.path());
        EXPECT_EQ(content.find(token), Bytes::npos) << file;
        EXPECT_EQ(content.find(secret), Bytes::npos) << file;
    }

    start();
    game.signIn("Marlowe", "not the one");
    game.signIn("x");
    EXPECT_THAT(game.refusals, ElementsAre(SignInRefusal::wrongPassphrase, SignInRefusal::badName));
    EXPECT_FALSE(Context::isFBConnected());
    game.wait(1min);
    game.signIn("Marlowe");
    EXPECT_TRUE(Context::isFBConnected());
    EXPECT_EQ(Context::userModel().userId(), member.userId);
    // The guest handed in is the one created by the sign-out, not the one merged earlier.
    EXPECT_EQ(lastCallTo("multi/mergeGuestToFb").second["guestId"], own.userId);
}

TEST_F(Login, SigningOutNeverTurnsToAGuestThatTheDeviceWasNotJustBefore)
{
    supplySecrets();
    // Another guest that the device can prove, such as one that it shares with another device.
    Store books(game.serverFolder() / "server.db");
    const std::string stranger = books.accounts.createGuest({100, 1}).id();
    // The server issues this secret itself, so the stranger is a guest that the device could
    // really play as. Only then does it mean something that the sign-out does not pick it.
    secrets().keep(stranger, books.credentials.issueSecret(stranger));
    // The device remembers its guest across a start as the account, where it signs in anew.
    for (const bool restarts : {false, true}) {
        SCOPED_TRACE(restarts ? "restarted" : "in one run");
        // Read anew in each pass, as the second begins with the guest that the first one's
        // sign-out left behind.
        const std::string own = Context::userModel().userId();
        game.signIn("Marlowe");
        ASSERT_TRUE(Context::isFBConnected());
        if (restarts)
            start();
        ASSERT_TRUE(Context::isFBConnected());
        Context::callsMap().logoutUser();
        game.wait();

        // The guest before was merged, so the device has no guest of its own left to return to.
        EXPECT_TRUE(Context::isRegisteredGuest());
        EXPECT_NE(Context::userModel().userId(), stranger);
        EXPECT_NE(Context::userModel().userId(), own);
    }
}

TEST_F(Login, AnAccountThatTheDeviceCannotProveGivesWayToANewGuest)
{
    secrets().forget(guest.userId);
    const std::string alias = CallsMap::ENDPOINTS_MAP.at("multi/initGame");
    game.tamper = [&](const HttpRequest& request, HttpResponse& response) {
        // Only the old guest is turned away, so the new one can load from the same endpoint.
        if (request.url.ends_with(alias) && header(request, "USERID") == guest.userId)
            response = {.status = 401, .body = R"({"error": "unproven"})", .error = "HTTP 401"};
    };
    // Has to exist before the start, whose message it is to catch.
    CapturedConsole console;
    game.start();
    EXPECT_TRUE(Context::isRegisteredGuest());
    EXPECT_NE(Context::userModel().userId(), guest.userId);
    // Exactly one request under the old id: the refusal is taken as final and not tried again.
    EXPECT_EQ(std::ranges::count_if(
                  game.requests, [&](const HttpRequest& request) { return header(request, "USERID") == guest.userId; }),
              1);
    EXPECT_THAT(console.lines, Contains(HasSubstr("playing on as a new guest")));
    EXPECT_THAT(game.heard, ElementsAre("showButtons"));
}

TEST_F(Login, AnExpiredSessionStillLoadsTheAccount)
{
    game.signIn("Marlowe");
    const UserVO merged = account();
    game.quit();
    // The clock is moved while the game is closed, so the session is already out of date when the
    // next start reads it.
    game.loop.setWallTime(game.loop.wallTime() + std::chrono::years(2));
    game.start();
    game.wait();
    // The expired session brings showButtons where a valid one would bring moveToLobby, yet the
    // account loads in full.
    EXPECT_THAT(game.heard, ElementsAre("showButtons"));
    EXPECT_EQ(account(), merged);
    EXPECT_TRUE(Context::isOnlineAndConnected());
}

TEST_F(Login, SigningInAgainHandsInTheSecretThatItReplaces)
{
    game.signIn("Marlowe");
    const UserVO member = account();
    // Read before the second sign-in, which swaps it for another. This test relies on the server's
    // own secrets, without supplySecrets.
    const std::string replaced = secrets().of(member.userId).value_or("none");
    game.quit();
    // After 91 days a new sign-in is needed, but the old secret is still on the device and can be
    // handed in.
    game.loop.setWallTime(game.loop.wallTime() + std::chrono::days(91));
    start();
    game.signIn("Marlowe");
    const auto signIn = std::ranges::find_if(game.requests | std::views::reverse, [](const HttpRequest& request) {
        return request.url.ends_with("/signIn");
    });
    ASSERT_NE(signIn, game.requests.rend());
    EXPECT_THAT(url::decodeForm(signIn->body), Contains(std::pair<std::string, std::string>{"secret", replaced}));
    // Falling back on the old secret makes the check fail as well when none is held at all.
    EXPECT_NE(secrets().of(member.userId).value_or(replaced), replaced);

    // The one that the server has handed out instead proves the account.
    start();
    EXPECT_TRUE(Context::isFBConnected());
    EXPECT_EQ(account(), member);
}

TEST_F(Login, ASessionLostUnaskedBringsANewInitCallAndNoAnnouncement)
{
    game.signIn("Marlowe");
    game.heard.clear();
    // Ends the session on the device itself instead of through logoutUser, so the player has not
    // asked for it and no userLogout may be heard.
    game.device().login().logout();
    game.wait();
    EXPECT_THAT(game.heard, ElementsAre("showButtons"));
    EXPECT_TRUE(Context::isRegisteredGuest());
    // One call from the first start, one after the merge and one after the session was lost.
    EXPECT_EQ(game.callsTo("multi/initGame"), 3);
}

} // namespace
} // namespace lunaveil
