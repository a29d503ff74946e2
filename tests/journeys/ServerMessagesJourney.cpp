/*
 * Sends damaged server messages over a live connection and checks that the game names each one on
 * the console, leaves the account alone and goes on. The fixture starts a server and its rivals,
 * then turns the lobby's port to a tap, where tests inject messages with say, rewrite passing ones
 * with edit, or listen with heard. Lists of cases run through expectRefusals. Two tests damage the
 * end of a game instead, which must lead back to the lobby. After finished games, a fresh start
 * shows whether the purse and the game count had been right.
 */
#include "driver/game/Fixtures.h"
#include "journeys/MessageTap.h"
#include "journeys/RemotePlay.h"
#include "multi/controller/ServerController.h"
#include "multi/model/vos/Config.h"
#include "platform/base/Json.h"
#include "platform/device/Device.h"
#include "support/CapturedConsole.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

/// A message that a game server might send, and what the game must say of it. "$me" stands for the player's id,
/// "$rival" for the other player's, and "$long" for a text of 100,000 letters.
struct DamagedMessage {
    // JSON with its placeholders still in it. They are replaced as text before parsing, so they
    // may stand for keys as well as values.
    std::string_view message;
    // A part of the expected console line, not the whole of it. Empty means that the message is
    // acceptable.
    std::string_view complaint;
};

/// The game on a server whose messages pass through a tap, with a rival who waits for a duel.
class ServerMessages : public RemotePlay {
protected:
    // The base's SetUp is not called here, because startAmongRivals runs it once the rivals'
    // accounts exist.
    void SetUp() override { startThroughTap(1); }

    // Leaves the game connected through the tap. The config has to come in here, since the server
    // is built from it.
    void startThroughTap(int rivalsNo, const Value& serverConfig = {})
    {
        startAmongRivals(rivalsNo, serverConfig);
        // PORT must still be the server's own at this point, because connectThroughTap overwrites
        // it with the tap's.
        messages.emplace(folder / "server", ServerController::PORT);
        connectThroughTap();
    }

    /// Each start of the game takes the server's own port.
    void connectThroughTap()
    {
        // PORT is shared by the whole program and has to change before the connection is made, or
        // the messages would bypass the tap.
        ServerController::PORT = messages->port();
        Context::gameModel().lobbyConnect();
        wait(2s);
        // A failed ASSERT leaves only this function, so the calling test would still run on.
        ASSERT_TRUE(Context::gameModel().isLobbyConnected());
    }

    // Seats the player against the waiting rival. The rival searches first, so that a person is
    // there to be found when the player sits down.
    void enterDuel()
    {
        rivals.front()->search("greenCastle-duel");
        wait(1s);
        TablePlayer::sitDown("greenCastle-duel", false);
        waitForTable();
        // A local game would not be played through the server, and damaged messages would then
        // prove nothing about a remote one.
        ASSERT_FALSE(Context::gameModel().isLocalPlay());
    }

    // Builds the message that a case describes. Ids go in without escaping, so they must not
    // contain quotes or backslashes.
    Value filledIn(std::string_view text) const
    {
        std::string filled(text);
        // Each search resumes behind the inserted value, so a value that contained its own
        // placeholder could not cause an endless loop. With the id "ab", "$me$me" is matched at 0,
        // becomes "ab$me", is matched again at 2 and ends as "abab".
        for (const auto& [name, value] : {std::pair<std::string, std::string>{"$me", Context::userModel().userId()},
                                          {"$rival", rivals.front()->id},
                                          {"$long", std::string(100'000, 'w')}})
            for (size_t at = filled.find(name); at != filled.npos; at = filled.find(name, at + value.size()))
                filled.replace(at, name.size(), value);
        return json::parse(filled);
    }

    /// Sends each message on its own, and checks that it was named as refused, or taken quietly when no
    /// complaint is given, and that the account did not change.
    void expectRefusals(std::initializer_list<DamagedMessage> cases, const std::function<void()>& check)
    {
        for (const auto& [message, complaint] : cases) {
            // Adds the message to any failure below, since all the cases share the same lines.
            SCOPED_TRACE(message);
            // Taken anew for each case, so that a change is blamed on the message that caused it.
            const Value before = Context::userModel().user().toObject();
            // Without this, a complaint about an earlier message could satisfy the present case.
            console.lines.clear();
            messages->say(filledIn(message));
            wait(1s);
            // The quiet case rules out only lines with "no usable"; other console output doesn't
            // fail it.
            if (complaint.empty())
                EXPECT_THAT(console.lines, testing::Not(Contains(HasSubstr("no usable"))));
            else
                EXPECT_THAT(console.lines, Contains(HasSubstr(complaint)));
            EXPECT_EQ(Context::userModel().user().toObject(), before);
            // Runs after every message, so damage that shows up only on the screen or at the table
            // is also tied to its case.
            check();
        }
    }

    // Compares what the game shows with what it shows after a new start. Both values are read
    // before the restart, which may replace them.
    void expectTheServersBooksToAgree()
    {
        wait(5s);
        const Price shown = purse();
        const int games = Context::userModel().totalGames();
        startAsRegular();
        EXPECT_EQ(purse(), shown);
        EXPECT_EQ(Context::userModel().totalGames(), games);
        // The restart went back to the server's own port, so the tap must be put in place again
        // for tests that continue.
        connectThroughTap();
    }

    // Holds the lines printed since it was last cleared; tests clear it just before the step they
    // examine.
    CapturedConsole console;
    // Empty until the server runs, because the tap needs its port. As the last member it is
    // destroyed first, before the console and the base's rivals and server.
    std::optional<MessageTap> messages;
};

TEST_F(ServerMessages, TheLoginProvesTheAccountWithItsSecretBesideThePassword)
{
    // A server that hands out no secrets yet doesn't read them either.
    AccountSecrets& secrets = Device::current().secrets();
    const std::string userId = Context::userModel().userId();
    // Makes sure that there is a secret to compare with, whether or not the server has handed one
    // out.
    if (!secrets.holds(userId))
        secrets.keep(userId, std::string(64, 'c'));
    std::vector<Value> logins;
    // Set before the reconnect below, because the login made during SetUp has already gone by.
    // Logins are cloned, so the record doesn't depend on what happens to the message later.
    messages->heard = [&](const Value& message) {
        if (message["type"] == "login")
            logins.push_back(message.clone());
    };
    connectThroughTap();

    // Fatal, because the lines below index the first login. It also shows that one connection
    // sends one login.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["name"], userId);
    EXPECT_EQ(logins[0]["secret"], *secrets.of(userId));
    // The secret belongs at the top level of the message and must not be repeated among the
    // params.
    EXPECT_TRUE(logins[0]["params"].isObject() && !logins[0]["params"].has("secret"));
}

TEST_F(ServerMessages, TheLobbyRefusesWhatItCannotReadAndChangesNothing)
{
    // The checks below expect no panel to be open, so introductions have to be out of the way
    // before the lobby appears.
    fixtures::skipIntroductions();
    tap("StartScreen.guestButton");
    waitForScreen("lobbyScreen");
    wait(2s);
    // The cases go from missing fields and wrong types to well-formed values that make no sense,
    // such as an unknown room or a challenge that names only the player. Commands that need a
    // table are refused "with no game"; the same transferCard message gets another complaint in
    // the table test. The complaint ending in "friendsStatuses." stops at the dot, so it matches
    // whichever entry is named. The long private message is valid and must pass quietly.
    expectRefusals(
        {
            {R"({"type": "response", "command": "friendsStatusChange", "params": {}})", R"("friendsStatuses")"},
            {R"({"type": "response", "command": "friendsStatusChange", "params": {"friendsStatuses": ["a"]}})",
             R"("friendsStatuses")"},
            {R"({"type": "response", "command": "friendsStatusChange",
                 "params": {"friendsStatuses": {"$rival": 7, "$me": "friendAsleep"}}})",
             R"(no usable "friendsStatuses.)"},
            {R"({"type": "response", "command": "matchUpdate", "params": {"match": "ready"}})", R"("match")"},
            {R"({"type": "response", "command": "matchUpdate",
                 "params": {"match": {"id": 5, "roomId": "greenCastle-duel", "users": {"a": 1}, "isReady": true}}})",
             R"("match")"},
            {R"({"type": "response", "command": "friendChallengedYou", "params": {}})", R"("match")"},
            {R"({"type": "response", "command": "friendChallengedYou",
                 "params": {"match": {"id": "m", "roomId": "nowhere", "users": [{"userId": "$rival"}, null]}}})",
             R"("match")"},
            {R"({"type": "response", "command": "friendChallengedYou",
                 "params": {"match": {"id": "m", "roomId": "greenCastle-duel", "users": [null, {"userId": "$me"}]}}})",
             R"("match")"},
            {R"({"type": "response", "command": "tourneyUpdate", "params": {"tourney": []}})", R"("tourney")"},
            {R"({"type": "response", "command": "askRematch", "params": {"match": 7}})", R"("match")"},
            {R"({"type": "response", "command": "endDuelGame",
                 "params": {"winner": "$me", "scores": {"$me": 900}, "progress": {"$me": 1}, "endingType": "x"}})",
             "with no game"},
            {R"({"type": "response", "command": "endTourneyGame", "params": {"winner": "$me", "finalMatch": true}})",
             "with no game"},
            {R"({"type": "response", "command": "serverCommand",
                 "params": {"command": "transferCard", "params": {"success": false, "board": "x"}}})",
             "with no game"},
            {R"({"type": "response", "command": "noSuchCommand", "params": null})",
             R"(unknown response "noSuchCommand")"},
            {R"({"type": "response", "command": 7})", R"("command")"},
            {R"({"type": 42})", "unknown type 42"},
            {R"({"type": "moderatorMessage", "sender": 7, "message": "hi"})", R"("sender")"},
            {R"({"type": "moderatorMessage", "sender": "{Server.Mod}", "message": {"text": "hi"}})", R"("message")"},
            {R"({"type": "privateMessage", "sender": "$rival", "message": "$long"})", ""},
        },
        [&] {
            // A refused challenge or match must neither move the player nor open a panel.
            EXPECT_EQ(screen(), "lobbyScreen");
            EXPECT_THAT(panels(), IsEmpty());
        });
    EXPECT_TRUE(Context::gameModel().isLobbyConnected());

    // A status that cannot be read costs only its own friend's change.
    std::map<std::string, std::string> heard;
    // Declared after the map that the listener writes to, and so destroyed before it.
    Scope listening;
    Context::dispatcher().on<ServerEvent>(listening, ServerEvent::FRIENDS_STATUS_CHANGE,
                                          [&](const ServerEvent& event) { heard = event.friendsStatuses; });
    console.lines.clear();
    // One good and one bad entry in the same message: the rival's status is a string, the player's
    // a list.
    messages->say(filledIn(R"({"type": "response", "command": "friendsStatusChange",
                              "params": {"friendsStatuses": {"$rival": "friendBusy", "$me": ["friendAvailable"]}}})"));
    wait(1s);
    // Compares the whole map, so a bad entry passed on in any form would fail as well.
    EXPECT_EQ(heard, (std::map<std::string, std::string>{{rivals.front()->id, "friendBusy"}}));
    EXPECT_THAT(console.lines,
                Contains(HasSubstr(R"(no usable "friendsStatuses.)" + Context::userModel().userId() + '"')));

    // Comes last because it leaves the lobby, on whose screen the checks above depend.
    enterDuel();
    EXPECT_TRUE(playing()) << "The lobby still finds matches";
}

TEST_F(ServerMessages, ALoginAnsweredWithoutItsZoneCountsAsRefused)
{
    // Replaces the zone with an empty list, which is present but of the wrong type.
    messages->edit = [](Value& message) {
        if (message["type"] == "login")
            message.set("zone", Value::list());
    };
    console.lines.clear();
    // Connects directly, since connectThroughTap asserts success and this attempt has to fail. The
    // port is still the tap's from SetUp.
    Context::gameModel().lobbyConnect();
    wait(2s);
    EXPECT_THAT(console.lines, Contains(HasSubstr(R"("login" has no usable "zone")")));
    EXPECT_FALSE(Context::gameModel().isLobbyConnected());
    EXPECT_THAT(panels(), Contains("OfflineAlert")) << "The player is told that the lobby is out of reach";

    // With the edit gone, the same game must be able to log in, so one refusal doesn't block later
    // attempts.
    messages->edit = {};
    connectThroughTap();
}

TEST_F(ServerMessages, ATableRefusesDamagedVariablesAndCommandsAndPlaysOn)
{
    enterDuel();
    // Besides wrong types, the cases hold values of the right type that are out of range, such as
    // round -5 or 1e300 coins, and lists in which one bad element is enough for a refusal. The
    // long private message is again the one that must pass.
    expectRefusals(
        {
            {R"({"type": "roomVariables", "variables": {"status": 7}})", R"("status")"},
            {R"({"type": "roomVariables", "variables": {"status": "paused"}})", R"("status")"},
            {R"({"type": "roomVariables", "variables": {"round": -5}})", R"("round")"},
            {R"({"type": "roomVariables", "variables": {"users": null}})", R"("users")"},
            {R"({"type": "roomVariables", "variables": {"users": [{"userId": "$me", "coins": 1e300}]}})", R"("users")"},
            {R"({"type": "roomVariables", "variables": {"users": [{"userId": "$rival", "username": 7}]}})",
             R"("users")"},
            {R"({"type": "roomVariables", "variables": {"players": "many"}})", R"("players")"},
            {R"({"type": "roomVariables", "variables": {"players": [{"score": "lots"}, 7]}})", R"("players")"},
            {R"({"type": "roomVariables", "variables": {"slots": {"card": "1H"}}})", R"("slots")"},
            {R"({"type": "roomVariables", "variables": {"slots": [{"card": 99, "pos": "x"}]}})", R"("slots")"},
            {R"({"type": "roomVariables", "variables": {"deck": [7, null]}})", R"("deck")"},
            {R"({"type": "roomVariables", "variables": {"tasks": []}})", R"("tasks")"},
            {R"({"type": "roomVariables", "variables": {"doneUser": 12}})", R"("doneUser")"},
            {R"({"type": "roomVariables", "variables": {"rematch": ["$me"]}})", R"("rematch")"},
            {R"({"type": "response", "command": "serverCommand",
                 "params": {"command": "transferCard", "params": {"success": false, "board": "x"}}})",
             R"("serverCommand")"},
            {R"({"type": "response", "command": "serverCommand",
                 "params": {"command": "extraCards", "params": {"success": true, "cards": "many"}}})",
             R"("serverCommand")"},
            {R"({"type": "response", "command": "serverCommand", "params": {"command": ["undo"]}})",
             R"("serverCommand")"},
            {R"({"type": "roomUsers", "users": "all"})", R"("users")"},
            {R"({"type": "privateMessage", "sender": "$rival", "message": "$long"})", ""},
        },
        [&] {
            // The game must still be running and its table ready for moves after each message, not
            // just at the end.
            EXPECT_TRUE(playing());
            waitForTable();
        });

    // Real moves up to a win show that the refused variables left nothing behind that hinders
    // play.
    touch("deck");
    playToTheEnd();
    EXPECT_TRUE(won());
    expectTheServersBooksToAgree();
}

TEST_F(ServerMessages, AnEndThatCannotBeReadLeavesTheTableForTheServersAccount)
{
    enterDuel();
    // Each pass damages one field of the end message and needs a duel of its own. The first is
    // entered above, the others at the end of the pass before.
    for (const auto& [key, wrong] : {std::pair{"winner", Value::list({7})},
                                     {"scores", Value("high")},
                                     {"progress", Value::object({{"$me", 1e300}})},
                                     {"endingType", Value(5)}}) {
        SCOPED_TRACE(std::string(key) + " = " + json::stringify(wrong));
        // Damages only the first endDuelGame of the pass. The command is tested first, so other
        // messages don't use up the flag, and each pass sets a new function with a fresh flag.
        messages->edit = [&, key = std::string(key), damaged = false](Value& message) mutable {
            if (message["command"] != "endDuelGame" || std::exchange(damaged, true))
                return;
            // The test relies on this copy sharing its contents with the message, so that setting
            // a key here changes what the game receives.
            Value params = message["params"];
            // The wrong value goes through filledIn because the one for "progress" has "$me" as
            // its key.
            params.set(key, filledIn(json::stringify(wrong)));
        };
        console.lines.clear();
        // The rival resigns at once, so that each game is short.
        rivals.front()->client.sendRequest("resignGame", Value::object({{"resignReason", ""}}));
        waitForScreen("lobbyScreen");
        // The closing quote is left out, so that a complaint about something inside the field,
        // such as one player's progress, matches too.
        EXPECT_THAT(console.lines, Contains(HasSubstr(R"("endDuelGame" has no usable ")" + std::string(key))));
        expectTheServersBooksToAgree();
        ASSERT_TRUE(Context::gameModel().isLobbyConnected());
        // The next duel is sought only once the configured cooldown has passed.
        wait(Seconds(Context::config().DUEL_COOLDOWN));
        // Prepares the next pass; after the last one it shows that yet another duel can begin.
        enterDuel();
    }
}

/// The same in a tourney of people, who resign when a test tells them to.
class TourneyMessages : public ServerMessages {
protected:
    // Seven rivals and the player make eight people. The bots' setting is part of the config and
    // must be there when the server starts.
    void SetUp() override { startThroughTap(7, Value::object({{"botsMode", Value::object({{"tourney4", 0}})}})); }
};

TEST_F(TourneyMessages, ARoundWhoseEndCannotBeReadLeavesTheTourneyForTheServersAccount)
{
    // All rivals are searching before the player sits down, as in a duel.
    for (const auto& rival : rivals)
        rival->search("greenCastle-tourney4");
    wait(1s);
    TablePlayer::sitDown("greenCastle-tourney4", false);
    waitForTable();
    ASSERT_FALSE(Context::gameModel().isLocalPlay());

    // Only the first end of a round is damaged; later ones pass unchanged. Testing the command
    // first keeps other messages from using up the flag.
    messages->edit = [damaged = false](Value& message) mutable {
        if (message["command"] == "endTourneyGame" && !std::exchange(damaged, true)) {
            Value params = message["params"];
            params.set("tourney", Value::list());
        }
    };
    console.lines.clear();
    // Every rival resigns, because the test doesn't know which of them sits opposite the player.
    for (const auto& rival : rivals)
        rival->client.sendRequest("resignGame", Value::object({{"resignReason", ""}}));
    waitForScreen("lobbyScreen");
    EXPECT_THAT(console.lines, Contains(HasSubstr(R"("endTourneyGame" has no usable "tourney")")));
    // Leaves time for a next round to call, so that the check below means something.
    wait(10s);
    EXPECT_EQ(screen(), "lobbyScreen") << "The next round does not call the player back";
    expectTheServersBooksToAgree();
}

} // namespace
} // namespace lunaveil
