#include "core/managers/StorageManager.h"
#include "core/service/ServiceCaller.h"
#include "multi/controller/CallsMap.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"
#include "multi/support/HeadlessGame.h"
#include "platform/device/Device.h"
#include "server/store/Store.h"
#include "support/BatchFaults.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <ranges>

namespace lunaveil {
namespace {

/// What the server's books say of an account: the coins that its queued purchases took.
class BookedOnce : public testing::Test {
protected:
    void SetUp() override
    {
        game.start();
        books.emplace(game.serverFolder() / "server.db");
    }

    int32_t bookedCoins(const std::string& userId) { return books->accounts.find(userId)->user.coins; }
    static int32_t shownCoins() { return Context::userModel().user().coins; }
    static const std::string& userId() { return Context::userModel().userId(); }
    static AccountSecrets& secrets() { return Device::current().secrets(); }

    /// Lets the game go on until its queue is empty, and shows it anew.
    void settle()
    {
        game.wait(3min);
        game.start();
        EXPECT_FALSE(Context::serviceCaller().hasCallsInQueue());
    }

    /// Queues three purchases while each batch, and the first time that it goes again, meets the fault.
    void buyThroughAFault(const std::optional<HttpResponse>& standIn)
    {
        BatchFaults faults(standIn);
        game.standIn = [&](const HttpRequest& request) { return faults.standIn(request); };
        game.tamper = [&](const HttpRequest& request, HttpResponse& response) { faults.spoil(request, response); };
        const int32_t coins = shownCoins();
        Context::userModel().alterCoins(-13);
        Context::userModel().alterCoins(-2);
        game.wait(5s);
        Context::userModel().alterCoins(-1);
        settle();
        game.standIn = {};
        game.tamper = {};
        EXPECT_GE(faults.batches(), 1u);
        EXPECT_EQ(bookedCoins(userId()), coins - 16);
        EXPECT_EQ(shownCoins(), coins - 16);
    }

    HeadlessGame game;
    std::optional<Store> books;
};

TEST_F(BookedOnce, ABatchThatTheServerNeverSawOrRefusedIsBookedOnceWhenItGoesAgain)
{
    for (const auto& [what, standIn] : BatchFaults::beforeBooking()) {
        SCOPED_TRACE(what);
        buyThroughAFault(standIn);
    }
}

TEST_F(BookedOnce, ABatchWhoseAnswerWasLostIsBookedOnceWhenItGoesAgain)
{
    buyThroughAFault(std::nullopt);
}

TEST_F(BookedOnce, SigningOutWithABatchUnderWayLeavesItWithTheAccountToGoAtTheNextSignIn)
{
    game.signIn("Marlowe");
    const std::string member = userId();
    const int32_t memberCoins = shownCoins();
    // The batch takes longer than the sign-out, which revokes the proof that it carries.
    game.delay = [](const HttpRequest& request) { return BatchFaults::isBatch(request) ? 10s : 0s; };
    Context::userModel().alterCoins(-7);
    game.wait(1s);
    ASSERT_TRUE(Context::serviceCaller().hasPendingCalls());
    Context::userModel().alterCoins(-3);
    Context::callsMap().logoutUser();
    game.wait(30s);
    game.delay = {};

    const std::string guest = userId();
    ASSERT_NE(guest, member);
    const int32_t guestCoins = shownCoins();
    Context::userModel().alterCoins(-5);
    settle();
    EXPECT_EQ(bookedCoins(guest), guestCoins - 5);
    EXPECT_EQ(bookedCoins(member), memberCoins);

    game.signIn("Marlowe");
    settle();
    EXPECT_EQ(userId(), member);
    EXPECT_EQ(bookedCoins(member), memberCoins - 10);
}

TEST_F(BookedOnce, AGuestsBatchThatGoesAgainWhileItsMergeIsUnderWayIsBookedOnTheGuest)
{
    const std::string guest = userId();
    const int32_t coins = shownCoins();
    // The guest's batch is refused once, and goes again while the merge's answer is held up.
    bool refused = false;
    game.standIn = [&](const HttpRequest& request) -> std::optional<HttpResponse> {
        if (!BatchFaults::isBatch(request) || std::exchange(refused, true))
            return std::nullopt;
        return HttpResponse{.status = 500, .body = R"({"error": "not now"})", .error = "refused"};
    };
    const std::string merge = "/" + CallsMap::ENDPOINTS_MAP.at("multi/mergeGuestToFb");
    game.delay = [&](const HttpRequest& request) { return request.url.ends_with(merge) ? 10s : 0s; };
    Context::userModel().alterCoins(-7);
    game.signIn("Marlowe");
    game.wait(20s);
    game.standIn = {};
    game.delay = {};

    const std::string member = userId();
    ASSERT_NE(member, guest);
    auto batches = game.requests | std::views::filter(BatchFaults::isBatch);
    EXPECT_EQ(std::ranges::distance(batches), 2);
    for (const HttpRequest& request : batches)
        EXPECT_THAT(request.headers, testing::Contains(testing::Pair("USERID", guest)));
    settle();
    // Booked on the account, the purchase would have had it pay a second starting purse at the merge.
    EXPECT_EQ(bookedCoins(member), coins - 7 + Context::config().MERGE_GUEST_BONUS);
    EXPECT_EQ(shownCoins(), bookedCoins(member));
}

TEST_F(BookedOnce, AnAccountFromBeforeSecretsClaimsOneBeforeItsOfflineQueueGoes)
{
    game.signIn("Marlowe");
    const std::string member = userId();
    const int32_t coins = shownCoins();
    // As the server and the device were before there were secrets; the merged guest's secret went to the account.
    books->database.run("DELETE FROM secrets WHERE account = ?", {member});
    books->database.run("INSERT INTO unclaimed (account) VALUES (?)", {member});
    secrets().forget(member);
    game.quit();
    game.setOnline(false);
    game.start();
    Context::userModel().alterCoins(-9);
    game.quit();

    game.setOnline(true);
    game.start();
    // Without the secret that the claim brings, the queue would only be refused.
    const auto hasSecret = [](const HttpRequest& request) {
        return std::ranges::find(request.headers, "SECRET", &HttpRequest::Headers::value_type::first) !=
               request.headers.end();
    };
    EXPECT_TRUE(std::ranges::all_of(game.requests | std::views::filter(BatchFaults::isBatch), hasSecret));
    settle();
    EXPECT_EQ(userId(), member);
    EXPECT_TRUE(secrets().holds(member));
    EXPECT_EQ(bookedCoins(member), coins - 9);
    EXPECT_EQ(shownCoins(), coins - 9);
}

TEST_F(BookedOnce, AGuestsBatchOnTheLineAtItsMergeIsBookedOnceOnTheAccountWhateverBecomesOfIt)
{
    // Each begins once the merge is confirmed, and the guest's batch is still held on its way to the server.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"the line is cut when it goes",
         [&] {
             game.setOnline(false);
             game.wait(10s);
             game.setOnline(true);
         }},
        {"its answer is lost", [&] { game.wait(10s); }},
        {"the game is ended first",
         [&] {
             game.delay = {};
             game.quit();
             game.start();
         }},
    };
    for (const auto& [what, after] : cases) {
        SCOPED_TRACE(what);
        game.start();
        const int32_t coins = shownCoins();
        BatchFaults faults(std::nullopt);
        game.delay = [](const HttpRequest& request) { return BatchFaults::isBatch(request) ? 10s : 0s; };
        game.tamper = [&](const HttpRequest& request, HttpResponse& response) { faults.spoil(request, response); };
        Context::userModel().alterCoins(-4);
        game.wait(1s);
        ASSERT_TRUE(Context::serviceCaller().hasPendingCalls());
        game.signIn(fmt::format("Heir {}", what[4]));
        const std::string member = userId();
        ASSERT_EQ(Context::storageManager().activeUser(), member);
        after();
        game.delay = {};
        settle();
        game.tamper = {};
        // A newly registered name carries on where the guest stands, with a bonus.
        const int32_t expected = coins - 4 + Context::config().MERGE_GUEST_BONUS;
        EXPECT_EQ(userId(), member);
        EXPECT_EQ(bookedCoins(member), expected);
        EXPECT_EQ(shownCoins(), expected);
        Context::callsMap().logoutUser();
        game.wait(5s);
    }
}

} // namespace
} // namespace lunaveil
