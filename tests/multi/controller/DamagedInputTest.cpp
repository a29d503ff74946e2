/*
 * Feeds the headless game damaged replies and damaged storage files, and checks that the account
 * comes through unchanged while the damage is reported or a retry is offered. The fixture plays a
 * little, starts the game again and keeps a snapshot of the account, with which later snapshots
 * are compared. Replies are spoiled through the game's hooks, and files are overwritten while the
 * game is shut. Tests with several rounds reuse one game, so they clear the captured lines before
 * each round and rely on the account having survived the last one.
 */
#include "core/managers/MobileStorageManager.h"
#include "core/service/ServiceCaller.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/LoadController.h"
#include "multi/controller/SetupMap.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/DailyBonusModel.h"
#include "multi/model/LeaderBoardModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"
#include "multi/support/ModelTest.h"
#include "platform/base/Amf3.h"
#include "platform/base/Compression.h"
#include "platform/base/Json.h"
#include "support/CapturedConsole.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// Starts from a guest who has something to lose.
class DamagedInput : public testing::Test {
protected:
    void SetUp() override
    {
        // The second start comes after the purchase and the tutorial step have had time to go
        // through, so the snapshot shows what a fresh start yields.
        game.start();
        Context::userModel().alterCoins(-13);
        Context::callsMap().setTutorialStep("tutor_done");
        game.wait();
        game.start();
        before = progress();
    }

    // Puts the account in memory next to what storage holds, so damage to either shows as a
    // difference between two strings. Rooms and bots go in by number only: a lost entry is
    // noticed, a changed one is not.
    static std::string progress()
    {
        const Value stored = Context::storageManager().userData();
        return json::stringify(
            Value::list({Context::userModel().user().toObject(), stored["userData"], stored["tutorials"],
                         stored["profile"], stored["lobby"]["rooms"].size(), stored["lobby"]["bots"].size()}));
    }

    /// The game must come up whole, having logged a line with `complaint` in it.
    void expectRecovery(std::string_view complaint)
    {
        console.lines.clear();
        game.start();
        EXPECT_THAT(console.lines, Contains(HasSubstr(complaint)));
        EXPECT_THAT(game.heard, ElementsAre("showButtons"));
        EXPECT_EQ(progress(), before);
        // The snapshot holds nothing from the game data, so one config value is checked on its
        // own.
        EXPECT_GT(Context::config().DUEL_COOLDOWN, 0);
    }

    files::Path storageFile(const char* suffix) const
    {
        return game.storageFolder() / (SetupMap::STORAGE_NAME + suffix);
    }

    HeadlessGame game;
    CapturedConsole console;
    std::string before;
};

TEST_F(DamagedInput, NoFieldOfTheInitReplyCanSpoilTheStoredRecord)
{
    const std::pair<std::string, std::vector<std::string>> sections[] = {
        {"",
         {"revisions", "assetsPath", "debug", "firstRun", "config", "userData", "lobby", "fbData", "helpers", "profile",
          "dailyBonus", "tutorials", "servers"}},
        {"userData", {"username", "locale", "coins", "cash", "xpPoints", "xpLevel"}},
        {"lobby", {"rooms", "bots"}},
    };
    // Each of the 21 keys goes through two rounds, 42 in all: once the field is missing, once it
    // has the wrong type. "coins" is first absent and then [7]; "servers", a list, is first absent
    // and then the text "many".
    for (const auto& [section, keys] : sections) {
        for (const std::string& key : keys) {
            const bool isList = key == "helpers" || key == "servers";
            for (const Value& wrong : {Value(), isList ? Value("many") : Value::list({7})}) {
                SCOPED_TRACE(key + " = " + json::stringify(wrong));
                game.editReplies("multi/initGame", [&, section = section](Value& reply) {
                    // A section without a name stands for the reply itself. The handle shares its
                    // object with the reply, so erasing and setting through it changes what the
                    // game receives.
                    Value record = section.empty() ? reply : reply[section];
                    record.erase(key);
                    // The empty Value tests false, which leaves the field erased.
                    if (wrong)
                        record.set(key, wrong);
                });
                console.lines.clear();
                Context::loadController().loadInitEndpoint();
                ASSERT_TRUE(game.loop.advanceUntil([] { return Context::loadController().isLoadingFinished(); }, 5s));
                EXPECT_THAT(console.lines, Contains("The init reply has no usable \"" + key + '"'));
                // This ends the test at once, because a spoiled record would make the later rounds
                // fail as well.
                ASSERT_EQ(progress(), before);
            }
        }
    }
}

// The console is captured before SetUp runs, so both of its starts are covered. Complaints in the
// test above would prove little if a good reply drew them too.
TEST_F(DamagedInput, ASoundInitReplyDrawsNoComplaint)
{
    EXPECT_THAT(console.lines, testing::Not(Contains(HasSubstr("no usable"))));
}

TEST_F(DamagedInput, WithNoRoomsFromServerOrStorageThePlayerIsOfferedARetry)
{
    // The stored lobby has to be spoiled and written out first, since the start could otherwise
    // take its rooms from storage.
    Context::storageManager().userData().set("lobby", "gone");
    Context::storageManager().flushData();
    game.editReplies("multi/initGame", [](Value& reply) { reply.erase("lobby"); });
    game.start();
    ASSERT_THAT(game.popUps, ElementsAre("serverErrorAlert"));

    // Dropping the hook also drops the edit of the init reply, so the retry gets a sound one.
    game.tamper = {};
    std::any_cast<ServerErrorAlertInput>(game.lastPopUpInput).callback();
    game.wait();
    EXPECT_THAT(game.heard, ElementsAre("showButtons"));
    EXPECT_EQ(progress(), before);
}

TEST_F(DamagedInput, NoOtherReplyChangesTheAccountByWhatItCannotSay)
{
    bool failed = false;
    const auto onError = [&] { failed = true; };
    LeaderBoardModel& boards = Context::leaderBoardModel();
    const std::function<void()> claimBonus = [&] { Context::dailyBonusModel().awardDailyBonus({}, onError); };
    const std::function<void()> showBoard = [&] {
        boards.getLeaderBoard(
            "wins", "daily", "global", [](const LeaderBoardVO&) {}, onError);
        // The reply has to arrive before the provider is asked, so that a damaged board kept by
        // the model would come to light here.
        game.wait();
        boards.getMyRankProvider("wins", "daily", "global");
    };
    const std::function<void()> showHall = [&] {
        boards.getHallOfFame([](const HallOfFameVO&) {}, onError);
        game.wait();
        boards.getHallOfFameProvider("wins");
    };
    // Gives a sound board with only the named fields replaced, so that the complaint can be about
    // nothing else: {"user_rank": -4} keeps the other seven fields.
    const auto board = [](std::string_view changes) {
        Value reply = R"({"metric": "wins", "period": "daily", "country": "global", "leaderboard": [],
                          "user_rank": 3, "user_data": null, "user_plus": [], "user_minus": []})"_json;
        const Value changed = json::parse(changes);
        for (const auto& [key, value] : changed.members())
            reply.set(key, value);
        return reply;
    };
    const struct {
        std::string_view endpoint;
        // Some values have the right type and fail by their size: 1e12 coins don't fit an int32_t,
        // and a user_rank of 2147483647 is the largest that does, which leaves no room to count on
        // to the places after it.
        Value reply;
        std::string_view complaint;
        const std::function<void()>& ask;
    } cases[] = {
        {"multi/awardDailyBonus", R"({"award": {"coins": -500}, "cooldown": 86400})"_json,
         R"(reply has no usable "award")", claimBonus},
        {"multi/awardDailyBonus", R"({"award": {"coins": 1e12, "cash": 1}, "cooldown": 86400})"_json, R"("award")",
         claimBonus},
        {"multi/awardDailyBonus", R"({"award": {"coins": "10"}, "cooldown": 86400})"_json, R"("award")", claimBonus},
        {"multi/awardDailyBonus", R"({"award": [5], "cooldown": 86400})"_json, R"("award")", claimBonus},
        {"multi/awardDailyBonus", R"({"award": {"coins": 10}, "cooldown": "soon"})"_json, R"("cooldown")", claimBonus},
        {"multi/getLeaderBoard", board(R"({"user_rank": 2147483647, "user_data": {"userId": "P", "wins": 1, "coins": 1},
                   "user_minus": [{"userId": "A", "wins": 1, "coins": 1}, {"userId": "B", "wins": 0, "coins": 1}]})"),
         R"(reply has no usable "user_rank")", showBoard},
        {"multi/getLeaderBoard", board(R"({"user_rank": -4})"), R"("user_rank")", showBoard},
        {"multi/getLeaderBoard", board(R"({"metric": "coins"})"), R"("metric")", showBoard},
        {"multi/getLeaderBoard", board(R"({"leaderboard": {"a": 1}})"), R"("leaderboard")", showBoard},
        {"multi/getLeaderBoard", board(R"({"user_plus": [{"userId": "U", "wins": 9223372036854775807, "coins": 0}]})"),
         R"("user_plus")", showBoard},
        {"multi/getLeaderBoard", board(R"({"user_data": 7})"), R"("user_data")", showBoard},
        {"multi/getHallOfFame",
         R"({"history_wins": "all", "history_coins": [], "lastwin_wins": null, "lastwin_coins": null})"_json,
         R"(reply has no usable "history_wins")", showHall},
        {"multi/getHallOfFame",
         R"({"history_wins": [], "history_coins": [null], "lastwin_wins": null, "lastwin_coins": null})"_json,
         R"("history_coins")", showHall},
    };
    for (const auto& [endpoint, reply, complaint, ask] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", endpoint, json::stringify(reply)));
        game.answer(std::string(endpoint), reply);
        console.lines.clear();
        // One flag serves all cases, so without this a failure in one would vouch for the next.
        failed = false;
        ask();
        game.wait(5s);
        EXPECT_THAT(console.lines, Contains(HasSubstr(complaint)));
        EXPECT_TRUE(failed) << "The asker is told that nothing came";
        EXPECT_EQ(progress(), before);
    }
}

TEST_F(DamagedInput, AMergeThatIsNotConfirmedLeavesTheGuestAsTheyWere)
{
    // The text "yes" must not count as a confirmation. The sign-in itself gets an untouched reply,
    // so the refusal comes at the merge.
    game.answer("multi/mergeGuestToFb", R"({"merged": "yes"})"_json);
    console.lines.clear();
    game.signIn("Wren");
    EXPECT_THAT(console.lines, Contains(R"(The merge reply has no usable "merged")"));
    EXPECT_EQ(progress(), before);
}

TEST_F(DamagedInput, ASignInReplyThatIsNotAWholeSessionLeavesTheGuestAsTheyWere)
{
    const files::Path saved = game.storageFolder() / "login.json";
    for (const auto& [body, complaint] :
         {std::pair{R"({"userId": "u1", "token": "t", "expires": "soon", "name": "Wren"})", R"("expires")"},
          {R"({"userId": "u1", "token": "t", "expires": -5})", R"("expires")"},
          {R"({"userId": "u1", "token": "t", "expires": 1e15})", R"("expires")"},
          {R"({"userId": 7, "token": "t", "expires": 4102444800000})", R"("userId")"},
          {R"({"userId": "u1", "token": ["t"], "expires": 4102444800000})", R"("token")"},
          {R"(["u1", "t"])", R"("token")"},
          {"not a reply", R"("token")"}}) {
        SCOPED_TRACE(body);
        // The status is 200 in each round, so only the content of the body can bring about the
        // refusal.
        game.tamper = [body = std::string(body)](const HttpRequest& request, HttpResponse& response) {
            if (request.url.ends_with("/signIn"))
                response = {.status = 200, .body = body};
        };
        console.lines.clear();
        game.refusals.clear();
        game.signIn("Wren");
        EXPECT_THAT(console.lines, Contains(HasSubstr(std::string(R"(The sign-in reply has no usable )") + complaint)));
        EXPECT_THAT(game.refusals, ElementsAre(SignInRefusal::unreachable));
        EXPECT_FALSE(files::readIfPresent(saved)) << "No session is kept";
        EXPECT_EQ(progress(), before);
    }

    // The same name now signs in with the real reply, which shows that the refusals left nothing
    // behind that blocks a later sign-in.
    game.tamper = {};
    console.lines.clear();
    game.signIn("Wren");
    EXPECT_THAT(console.lines, testing::Not(Contains(HasSubstr("no usable"))));
    EXPECT_TRUE(files::readIfPresent(saved)) << "A sound reply is taken";
}

TEST_F(DamagedInput, TheRefusalsOfABatchAreLogged)
{
    // One call is queued in each round, so a well-formed reply is a list with one entry. The first
    // reply refuses the call, the second has text where a boolean belongs, and the third isn't a
    // list.
    for (const auto& [reply, complaint] :
         {std::pair{R"([{"ok": false, "error": "tooLate"}])"_json,
                    R"(The server refused the queued call "setTutorialStep": tooLate)"},
          {R"([{"ok": "yes"}])"_json, R"(The batch reply to "setTutorialStep" has no usable "ok")"},
          {R"({"ok": true})"_json, R"(The batch reply has no usable "results")"}}) {
        SCOPED_TRACE(json::stringify(reply));
        game.answer("processCalls", reply);
        console.lines.clear();
        Context::callsMap().setTutorialStep("tutor_joker");
        game.wait();
        EXPECT_THAT(console.lines, Contains(complaint));
        EXPECT_FALSE(Context::serviceCaller().hasCallsInQueue()) << "A batch that was answered is not sent again";
    }
}

TEST_F(DamagedInput, ADamagedStorageFileDoesNotCostTheAccount)
{
    for (const auto& [suffix, complaint] : {std::pair{"", "Cannot read users data"},
                                            {"GameData", "Cannot read game data"},
                                            {"Player", "Cannot read the player's id"}}) {
        const Bytes whole = files::read(storageFile(suffix));
        // Three kinds of damage: nothing left, the first half only, and the full length in zero
        // bytes. A file of 100 bytes is tried with 0, 50 and 100 bytes.
        for (const Bytes& damaged : {Bytes(), whole.substr(0, whole.size() / 2), Bytes(whole.size(), '\0')}) {
            SCOPED_TRACE(testing::Message() << complaint << ", " << damaged.size() << " bytes");
            // The game has to end before the file is written, or it could save over the damage.
            game.quit();
            files::write(storageFile(suffix), damaged);
            expectRecovery(complaint);
        }
    }
}

TEST_F(DamagedInput, GameDataThatLacksASectionIsNeitherUsedNorKept)
{
    Value lacking = game.packagedGameData();
    lacking.set("CONFIG", "none");
    game.quit();
    // The version is the current one, so the stored copy is turned down for its content and not
    // for its age. The download below carries the same fault, which leaves the packaged copy.
    files::write(storageFile("GameData"),
                 amf3::encode(Value::object({{"rev", 1}, {"version", SetupMap::VERSION}, {"data", lacking}})));
    game.tamper = [&](const HttpRequest& request, HttpResponse& response) {
        if (request.url.find("mobileData") != std::string::npos)
            response.body = zlib::deflate(amf3::encode(lacking));
    };
    expectRecovery("The game data has no usable \"CONFIG\"");
    EXPECT_EQ(game.requestsTo("mobileData"), 1);
    EXPECT_EQ(Context::storageManager().gameDataVersion(), "");

    game.tamper = {};
    game.start();
    EXPECT_TRUE(Context::storageManager().gameData()["CONFIG"].isObject());
}

} // namespace
} // namespace lunaveil
