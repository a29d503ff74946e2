/*
 * Runs whole starts of the headless game and checks where the account, the rooms and the game data
 * come from when the server, the network or a file fails. A test sets the scene by editing
 * replies, stopping the server or cutting the network; start() then runs the load, wait() lets
 * pending work finish, and the models in Context show the result. What the game heard, popped up
 * and requested is counted afresh from each start. Calls made offline stay queued across starts,
 * so the expected coins have each purchase taken off exactly once.
 */
#include "multi/controller/LoadController.h"

#include "core/managers/MobileStorageManager.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/SetupMap.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/DailyBonusModel.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"
#include "multi/support/HeadlessGame.h"
#include "platform/base/Amf3.h"
#include "platform/base/Compression.h"
#include "server/store/Store.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Refers to the account of the current run. A test that compares across a start copies the account
// or keeps its coins, because the model behind the reference changes with the start.
const UserVO& account()
{
    return Context::userModel().user();
}

TEST(Loading, ANewDeviceGetsAGuestWhoIsThereAgainNextTime)
{
    HeadlessGame game;
    game.start();
    game.wait();
    const UserVO guest = account();
    EXPECT_TRUE(Context::isRegisteredGuest());
    EXPECT_GT(guest.coins, 0);
    EXPECT_TRUE(SetupMap::FIRST_RUN);
    EXPECT_TRUE(Context::isOnlineAndConnected());
    EXPECT_THAT(game.heard, ElementsAre("showButtons"));
    for (const char* step : {"/loadingStart/lunaveil", "/loadingHalf/lunaveil", "/loadingComplete/lunaveil"})
        EXPECT_EQ(game.requestsTo(step), 1) << step;

    game.editReplies("multi/initGame", [](Value& reply) { reply.set("firstRun", false); });
    game.start();
    EXPECT_EQ(account(), guest);
    EXPECT_EQ(game.requestsTo("/loading"), 0);
}

TEST(Loading, GoesOnFromStorageWhenTheServerIsDownOrItsReplyNamesNobody)
{
    HeadlessGame game;
    game.start();
    const UserVO guest = account();
    const auto saloons = Context::lobbyModel().environments();

    // Each way of failing must end alike: account and rooms are those of the first run, and the
    // daily bonus that is not loaded shows that the reply was not used.
    const auto expectStoredStart = [&] {
        game.start();
        EXPECT_EQ(account(), guest);
        EXPECT_EQ(Context::lobbyModel().environments(), saloons);
        EXPECT_FALSE(SetupMap::FIRST_RUN);
        EXPECT_FALSE(Context::dailyBonusModel().loaded());
        EXPECT_THAT(game.heard, ElementsAre("showButtons"));
    };
    game.editReplies("multi/initGame", [](Value& reply) { reply.erase("userData"); });
    expectStoredStart();
    // This userData has coins but no user id; if it were taken, the player would stand at 1 coin.
    game.editReplies("multi/initGame", [](Value& reply) { reply.set("userData", Value::object({{"coins", 1}})); });
    expectStoredStart();
    game.stopServer();
    expectStoredStart();
}

TEST(Loading, ANewDeviceWithoutAServerGetsOneAlertWhoseButtonTriesAgain)
{
    HeadlessGame game;
    game.startServer();
    game.stopServer();
    game.start();
    game.wait();
    ASSERT_THAT(game.popUps, ElementsAre("serverErrorAlert"));
    EXPECT_THAT(game.heard, IsEmpty());
    const auto alert = std::any_cast<ServerErrorAlertInput>(game.lastPopUpInput);
    EXPECT_EQ(alert.error, "alert_serverError_gameData");

    // The server is still down, so this try fails too, and it must not open a second alert. The
    // same callback is called again below and so has to work more than once.
    alert.callback();
    game.wait();
    EXPECT_EQ(game.popUps.size(), 1u);

    game.startServer();
    alert.callback();
    game.wait();
    EXPECT_TRUE(Context::isRegisteredGuest());
    EXPECT_THAT(game.heard, ElementsAre("showButtons"));
}

TEST(Loading, AnOfflineStartHandsOverWhenTheNetworkReturns)
{
    HeadlessGame game;
    game.start();
    game.setOnline(false);
    game.start();
    EXPECT_THAT(game.popUps, ElementsAre("offlineAlert"));
    EXPECT_THAT(game.heard, IsEmpty());

    game.setOnline(true);
    // The hand-over is resumed twice, yet the start screen may be announced only once.
    for (int change = 0; change < 2; ++change) {
        Context::loadController().resumeHandOver();
        game.wait();
    }
    EXPECT_THAT(game.heard, ElementsAre("showButtons"));
    EXPECT_TRUE(Context::isOnlineAndConnected());
}

TEST(Loading, ARunThatStartedWithoutTheServerCanJoinItLater)
{
    HeadlessGame game;
    game.start();
    game.stopServer();
    game.start();
    // This purchase is made with no server to take it. If joining later showed the server's
    // account without it, the 3 coins would come back.
    Context::userModel().alterCoins(-3);
    const int32_t coins = account().coins;
    Context::loadController().lookForServer();
    game.wait();
    EXPECT_THAT(game.heard, ElementsAre("showButtons"));

    game.startServer();
    Context::loadController().lookForServer();
    game.wait();
    EXPECT_TRUE(Context::isOnlineAndConnected());
    EXPECT_EQ(account().coins, coins);
}

/// What the server's books hold, read with the server stopped.
int64_t countIn(HeadlessGame& game, std::string_view sql, Database::Parameters parameters = {})
{
    // Leaves the server stopped, so a test that goes on has to start it again. A query without a
    // result gives -1, which matches no expected count.
    game.stopServer();
    return Database(game.serverFolder() / "server.db").number(sql, parameters).value_or(-1);
}

/// The player is on the start screen from storage, and the server has just come back.
void startWithoutTheServerUntilItIsBack(HeadlessGame& game)
{
    // Needs an earlier start, so that storage has an account to show. A failed ASSERT here leaves
    // only this function, and the calling test goes on.
    game.stopServer();
    game.start();
    ASSERT_FALSE(Context::isOnlineAndConnected());
    game.startServer();
    Context::loadController().lookForServer();
    game.wait(5s);
}

TEST(Loading, AskingWhetherTheServerIsBackMakesNoGuest)
{
    HeadlessGame game;
    game.start();
    const std::string forgotten = account().userId;
    // The server has lost its books, so the device's guest is one that it doesn't keep: the init call makes another.
    game.stopServer();
    // SQLite keeps its write-ahead log in files beside the database, so those go with it. The +=
    // adds the suffix to the name itself and gives server.db-wal, where / would add a path
    // component.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(files::Path(game.serverFolder() / "server.db") += suffix);

    startWithoutTheServerUntilItIsBack(game);
    EXPECT_TRUE(Context::isOnlineAndConnected());
    EXPECT_NE(account().userId, forgotten);
    // A guest made by the question itself, besides the one from the init call, would bring the
    // count to 2.
    EXPECT_EQ(countIn(game, "SELECT count(*) FROM accounts"), 1);
}

TEST(Loading, AskingWhetherTheServerIsBackLeavesTheClaimOfAnAccountFromBeforeSecretsToTheInitCall)
{
    HeadlessGame game;
    game.start();
    game.signIn("Ada");
    const std::string ada = account().userId;
    ASSERT_THAT(ada, testing::StartsWith("USER"));
    // As the server and the device were before there were secrets.
    game.quit();
    game.stopServer();
    // The Store is a temporary, so it is gone at the end of the statement, before the server opens
    // the database again. The server has to bring the dropped tables back, or the count in secrets
    // below would have nothing to read.
    Store(game.serverFolder() / "server.db")
        .database.script("DROP TABLE secrets; DROP TABLE receipts; DROP TABLE unclaimed; PRAGMA user_version = 1");
    std::filesystem::remove(game.storageFolder() / "secrets.json");

    startWithoutTheServerUntilItIsBack(game);
    EXPECT_EQ(account().userId, ada);
    EXPECT_TRUE(Context::isOnlineAndConnected());
    EXPECT_EQ(countIn(game, "SELECT count(*) FROM secrets WHERE account = ?", {ada}), 1);
    // The secret that the claim gave is the one that the device now holds.
    game.startServer();
    game.start();
    EXPECT_EQ(account().userId, ada);
    EXPECT_TRUE(Context::isOnlineAndConnected());
}

TEST(Loading, OfflinePlayIsBookedExactlyOnceAfterARestart)
{
    HeadlessGame game;
    game.start();
    const int32_t coinsBefore = account().coins;

    game.setOnline(false);
    const RoomVO room = *Context::lobbyModel().getRoom("greenCastle", RoomVO::DUEL_TYPE);
    Context::callsMap().startGame(room.id, false);
    Context::callsMap().endDuelGame(room.id, account().userId, {}, {{account().userId, 0.0}});
    Context::userModel().alterCoins(-7);
    // With 1000 coins, a bet of 100 and winnings of 190, this would be 1000 - 100 + 190 - 7 =
    // 1083.
    const int32_t coinsAfter = coinsBefore - room.bet.coins + room.winnings.coins - 7;

    // A start at which the calls can't leave must not use them up.
    game.setOnline(true);
    game.stopServer();
    game.start();
    game.startServer();
    // The first start sends the queue as one batch and the second has nothing left to send; the
    // coins and the single win are the same after both.
    for (const int batches : {1, 0}) {
        game.start();
        EXPECT_EQ(game.callsTo("processCalls"), batches);
        EXPECT_EQ(account().coins, coinsAfter);
        EXPECT_EQ(account().winnings, 1);
    }
}

TEST(Loading, AReplyThatMissesQueuedCallsIsNotShown)
{
    HeadlessGame game;
    game.start();
    game.setOnline(false);
    const RoomVO room = *Context::lobbyModel().getRoom("greenCastle", RoomVO::DUEL_TYPE);
    const int32_t coinsAfter = account().coins - room.bet.coins + room.winnings.coins;
    Context::callsMap().startGame(room.id, false);
    Context::callsMap().endDuelGame(room.id, account().userId, {}, {{account().userId, 0.0}});

    // The first batch fails before it leaves, and the network is back for the init call.
    game.setOnline(true);
    // launch() returns with the start still under way, so the network can be cut and restored in
    // the midst of it.
    game.launch();
    game.setOnline(false);
    game.setOnline(true);
    EXPECT_TRUE(game.loop.advanceUntil([&] { return !game.heard.empty(); }, 10s));
    // The init reply knows nothing of the duel; shown as it is, it would take away the win and its
    // coins.
    EXPECT_EQ(account().winnings, 1);
    EXPECT_EQ(account().coins, coinsAfter);
}

TEST(Loading, WhileTheQueueCannotGoTheStoredAccountStandsIn)
{
    HeadlessGame game;
    game.deviceKind = DeviceKind::android;
    game.start();
    const int32_t coins = account().coins;
    game.setOnline(false);
    Context::userModel().alterCoins(-7);

    // The device believes itself offline, and so holds the queue back, but the server answers.
    game.setOnline(true);
    game.prepareDevice = [](ScriptedDevice& device) { device.setNetworkReachable(false); };
    game.start();
    EXPECT_EQ(account().coins, coins - 7);
    EXPECT_THAT(game.popUps, ElementsAre("offlineAlert"));

    game.device().setNetworkReachable(true);
    Context::loadController().resumeHandOver();
    game.wait();
    EXPECT_EQ(game.callsTo("processCalls"), 1);
    // Seven coins less and not fourteen: the stored account already has the purchase taken off,
    // and sending the batch must not take it off again.
    EXPECT_EQ(account().coins, coins - 7);
}

TEST(Loading, TheInitCallWaitsForABatchThatIsUnderWay)
{
    HeadlessGame game;
    game.start();
    const int32_t coins = account().coins;
    Context::userModel().alterCoins(-1);
    Context::userModel().alterCoins(-2);
    // Asks at once, with no wait for the two purchases to be booked. A reply taken too early could
    // show the coins less 1, or with nothing taken off.
    Context::loadController().loadInitEndpoint();
    game.wait();
    EXPECT_EQ(account().coins, coins - 3);
}

TEST(Loading, TheDailyBonusIsPaidOnceADay)
{
    HeadlessGame game;
    game.start();
    const int32_t coins = account().coins;
    // Starts the game again after the claim, so the coins come from a new load, and returns the
    // gain since the beginning, not since the last claim. The three calls thus give bonus, bonus
    // and 2 * bonus.
    const auto collect = [&] {
        Context::dailyBonusModel().awardDailyBonus([](const Value&) {});
        game.wait(10s);
        game.start();
        return account().coins - coins;
    };

    const int32_t bonus = collect();
    EXPECT_GT(bonus, 0);
    EXPECT_GT(Context::dailyBonusModel().cooldown(), 0);
    EXPECT_EQ(collect(), bonus);

    game.loop.setWallTime(game.loop.wallTime() + 25h);
    game.start();
    EXPECT_EQ(collect(), 2 * bonus);
}

TEST(Loading, TheMostUrgentUpdateAlertOpens)
{
    using enum UpdateAppAlertInput::Type;
    // The parts of a version have to be compared as numbers: 1.0.99 must not force an update on a
    // game for which 1.0.154 is not new, though "99" sorts after "154" as text. Each server also
    // has news, so the first case meets all three reasons and must pick the strictest.
    const struct {
        const char* required;
        const char* recommended;
        UpdateAppAlertInput::Type expected;
    } cases[] = {
        {"v1.1", "v2", forcedUpdate}, {"1.0.99", "ver1.0.155", recommendedUpdate}, {"", "v1.0.154", notification}};

    HeadlessGame game;
    for (const auto& [required, recommended, expected] : cases) {
        game.startServer(Value::object({{"minRequiredVersion", required},
                                        {"recommendedVersion", recommended},
                                        {"notification", Value::object({{"title", "News"}})}}));
        game.start();
        ASSERT_THAT(game.popUps, ElementsAre("updateAppAlert"));
        EXPECT_EQ(std::any_cast<UpdateAppAlertInput>(game.lastPopUpInput).type, expected) << required;
    }
}

/// Each copy of the game data says where it lies, in an address that only an update alert on a phone opens.
class GameDataCache : public testing::Test {
protected:
    enum class Download { works, fails, isCutShort };

    Value dataFrom(std::string_view source) const
    {
        const Value data = game.packagedGameData();
        Value(data["CONFIG"]).set("GOOGLE_STORE_URL", source);
        return data;
    }

    void serve(int revision, bool debug, Download download)
    {
        game.editReplies("multi/initGame", [=](Value& reply) {
            Value(reply["revisions"]).set("dataRev", std::to_string(revision));
            reply.set("debug", debug);
        });
        // editReplies() puts its hook into game.tamper, so it has to come first: the capture takes
        // that hook along before the assignment replaces it, and the new hook calls it.
        game.tamper = [editInit = game.tamper, download, file = zlib::deflate(amf3::encode(dataFrom("server")))](
                          const HttpRequest& request, HttpResponse& response) {
            editInit(request, response);
            if (request.url.find("mobileData") == std::string::npos)
                return;
            EXPECT_EQ(response.status, 200) << request.url;
            // A cut download still has status 200 and no error, so only its content gives it away.
            response.body = download == Download::isCutShort ? file.substr(0, file.size() / 2) : file;
            response.error = download == Download::fails ? "timed out" : "";
        };
    }

    // Builds a new manager on the game's folder at each call, so a check does not lean on the one
    // that the running game uses.
    MobileStorageManager storage() const { return {SetupMap::STORAGE_NAME, game.storageFolder()}; }
    files::Path packagedFile() const { return game.packageFolder() / "assets/mobileData.bin"; }

    HeadlessGame game;
};

TEST_F(GameDataCache, TakesTheBestCopyAndCachesOnlyAWholeDownload)
{
    using enum Download;
    const std::string& current = SetupMap::VERSION;
    // A cached copy has revision 5 wherever there is one. The version counts before the revision:
    // a cache from v1.0.1 gives way to revision 3, though 5 is higher. If that download fails, the
    // packaged copy is used and the old cache stays, so revision 5 is still expected.
    const struct {
        const char* when;
        std::string cachedVersion;
        int serverRevision;
        bool debug;
        Download download;
        int downloads;
        const char* source;
        int cachedRevision;
    } cases[] = {
        {"the cache is current", current, 5, false, works, 0, "cache", 5},
        {"the cache is ahead", current, 4, false, works, 0, "cache", 5},
        {"the cache is behind", current, 6, false, works, 1, "server", 6},
        {"debug is on", current, 5, true, works, 1, "server", 5},
        {"the download fails", current, 6, false, fails, 1, "cache", 5},
        {"the download is damaged", current, 6, false, isCutShort, 1, "cache", 5},
        {"the game was updated", "v1.0.1", 3, false, works, 1, "server", 3},
        {"the game was updated and the download fails", "v1.0.1", 3, false, fails, 1, "package", 5},
        {"there is no cache", "", 2, false, works, 1, "server", 2},
        {"there is no cache and the download is damaged", "", 2, false, isCutShort, 1, "package", 0},
    };
    files::write(packagedFile(), zlib::deflate(amf3::encode(dataFrom("package"))));

    for (const auto& each : cases) {
        SCOPED_TRACE(each.when);
        // The game ends before its folder goes, so that it can't write its old state back.
        game.quit();
        std::filesystem::remove_all(game.storageFolder());
        if (!each.cachedVersion.empty())
            storage().cacheGameData(dataFrom("cache"), 5, each.cachedVersion);
        serve(each.serverRevision, each.debug, each.download);

        game.start();
        EXPECT_EQ(game.requestsTo("v1.0/assets/mobileData.bin?rev=" + std::to_string(each.serverRevision)),
                  each.downloads);
        EXPECT_EQ(Context::config().GOOGLE_STORE_URL, each.source);
        EXPECT_EQ(storage().gameDataRev(), each.cachedRevision);
    }
}

TEST_F(GameDataCache, WithoutAServerThePackagedCopyIsCached)
{
    game.setOnline(false);
    game.start();
    EXPECT_EQ(storage().gameDataVersion(), SetupMap::VERSION);
    // Revision 0 lies below those that the cases above serve, so a later start with such a server
    // would download a newer copy.
    EXPECT_EQ(storage().gameDataRev(), 0);
}

TEST_F(GameDataCache, ABrokenPackageEndsTheGameWithAClearMessage)
{
    // A new device has no cache, and offline there is no download, so the package is the last
    // source left.
    files::write(packagedFile(), "not game data");
    game.setOnline(false);
    game.start();
    EXPECT_THAT(game.device().failure(), HasSubstr("mobileData.bin is missing or damaged"));
    EXPECT_EQ(storage().gameDataVersion(), "");
}

} // namespace
} // namespace lunaveil
