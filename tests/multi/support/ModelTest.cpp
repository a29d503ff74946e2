/*
 * Sets up the small offline world that model tests run in and gathers what the models did with it.
 * The constructor launches an Android game without network, holds back its own loading, and hands
 * `gameData` and `init` to SetupMap instead. Tests then read the effects from three places: the
 * call queue in the stored user data, the requests the game has made, and the server events kept
 * by `record`.
 */
#include "multi/support/ModelTest.h"

#include "core/managers/StorageManager.h"
#include "core/service/ServiceCall.h"
#include "multi/controller/FunnelController.h"
#include "multi/controller/SetupMap.h"
#include "multi/model/GameModel.h"
#include "platform/base/Url.h"

namespace lunaveil {

namespace {

// The .invalid domain is reserved and never resolves, so a stray request can reach no real host.
// The final slash matters to `funnelSteps`, which cuts addresses right after it.
constexpr std::string_view FUNNEL = "https://funnel.invalid/";
constexpr std::string_view RELAY = "https://relay.invalid/";
// Each saloon with the lowest level that may enter. The order counts, as the bets grow along it.
constexpr std::array SALOONS{std::pair{"castle", 1}, std::pair{"mines", 3}, std::pair{"woods", 4}};

/// Bots never move, so a game lasts until the test ends it. Every level is a row of four cards, the last one gold.
Value smallGameData()
{
    // EXPERIENCE_LEVELS opens with an empty entry, which puts the one with 0 xp at index 1, the
    // `xpLevel` that the player starts with.
    Value data = R"({
        "LAYOUT": {"LayoutSize": [1265, 768]},
        "CONFIG": {"BONUS_COOLDOWN": 100, "DUEL_COOLDOWN": 301, "TOURNEY_COOLDOWN": 500, "DUEL_UNLOCK_COST": 5,
                   "TOURNEY_UNLOCK_COST": 20, "REMATCH_COST": 2, "RATE_PANEL_BONUS": 200, "NEXT_MATCH_DELAY": 3,
                   "SWITCH_TO_BOTS_TIME": 10, "TUTORIAL_LEVELS": {"mines_2": "cobweb"},
                   "KOCHAVA_IOS_ID": "ios-id", "KOCHAVA_ANDROID_ID": "android-id"},
        "GAME_CONFIG": {"BASE_CARD_SCORE": 10, "STREAK_CARD_SCORE": 1, "DONE_TIME": 20},
        "EXPERIENCE_LEVELS": [{}, {"xp": 0}, {"xp": 100, "coins": 7}, {"xp": 200, "coins": 11, "cash": 1}, {"xp": 900}],
        "HELPERS": [["extraJoker", "inGame", 10, "coins", true, 1, {"coolDown": 3.5}, null],
                    ["undo", "inGame", 30, "cash", false, 1, null, null],
                    ["extraCards", "inGame", 5, "coins", false, 1, {"cards": 3}, null],
                    ["extraCards2", "fixed", 1, "cash", false, 1, {"cards": 4}, null],
                    ["extraTime", "fixed", 1, "cash", false, 1, {"time": 10}, ["tourney4"]],
                    ["hat", "cosmetic", 1, "coins", false, 1, null, null]],
        "BOTS": {"BOTS_SELECTION_CHANCES": {"active": false},
                 "BOTS_CONFIG": {"SCAN_ACTION_DELAY": [9000, 9000], "RESIGN_DELAY": [5, 5],
                                 "FIND_DUEL_MATCH_DELAY": [1, 2], "FIND_TOURNEY_MATCH_DELAY": [0.1, 0.2],
                                 "ADVANCE_TOURNEY_DELAY": [4, 6], "EXIT_OR_REMATCH_DELAY": [3, 3]}}
    })"_json;

    const Value level = R"({"cardsInDeck": 5, "slots": [[{}, {}, {}, {"gold": true}]]})"_json;
    // Makes twelve levels, castle_1 to woods_4. Each takes a clone, because plain copies of a
    // Value share one content and a change to one level would show in all.
    for (const auto& [saloon, minLevel] : SALOONS) {
        for (int number = 1; number <= 4; ++number) {
            const std::string id = fmt::format("{}_{}", saloon, number);
            data.editMembers()["LEVELS"].set(id, level.clone()).set("id", id);
        }
    }
    return data;
}

/// Each saloon's bets are ten times those of the one before.
Value smallInitReply()
{
    Value reply = R"({
        "userData": {"userId": "me", "username": "Me", "locale": "en", "country": "se", "xpLevel": 1, "coins": 500, "cash": 20},
        "dailyBonus": {"cooldown": 0},
        "config": {"awsInitEndpoint": "on", "awsXpromoInitEndpoint": "on"}
    })"_json;
    // Both relays get the same address, so `sentStats` finds the posts to either by comparing with
    // RELAY alone.
    for (const char* key : {"awsRelayEndpoint", "awsXpromoRelayEndpoint"})
        reply.editMembers()["config"].set(key, RELAY);

    Value& lobby = reply.editMembers()["lobby"];
    // The bet runs 50, 500, 5000 and the winnings 151, 1501, 15001. The odd coin keeps a prize
    // from being a multiple of its bet.
    for (int bet = 50; const auto& [saloon, minLevel] : SALOONS) {
        for (const std::string_view type : {"bonus", "duel", "tourney4", "tourney8"}) {
            RoomVO room;
            room.id = fmt::format("{}-{}", saloon, type);
            room.environment = saloon;
            room.type = type;
            // Tourney rooms have two seats here as well, whatever the number in their type.
            room.seats = room.isBonus() ? 1 : 2;
            room.minLevel = minLevel;
            room.bet.coins = bet;
            room.winnings.coins = 3 * bet + 1;
            room.xpGain = 60;
            lobby.editMembers()["rooms"].push(room.toObject());
        }
        bet *= 10;
    }
    for (int number = 10; number < 25; ++number) {
        const std::string id = fmt::format("BOT{}", number);
        lobby.editMembers()["bots"].push(Value::object({{"userId", id}, {"username", "Name of " + id}}));
    }
    return reply;
}

} // namespace

// Both the returned length and the timer use `endingLength`, so the model hears of the next round
// just as the ending is over. The timer hangs on the table's own scope and needs the loop to
// advance that far.
Seconds FakeTable::performGameEnding(std::string_view, std::string_view, bool nextRound)
{
    if (nextRound)
        scope.after(endingLength, [] { Context::gameModel().readyForNextRound(); });
    return endingLength;
}

// Slot 3 with the main pile gives bubbles at 3 and 100, and 3 again in the second member.
TutorialHighlight FakeTable::getTutorialData(int slot, bool withMainPile)
{
    TutorialHighlight highlight{{{.x = static_cast<float>(slot)}}, {.x = static_cast<float>(slot)}};
    if (withMainPile)
        highlight.bubbles.push_back({.x = 100});
    return highlight;
}

// The launch belongs in the constructor rather than in SetUp: MatchTest binds references to the
// context's models in its member initialisers, which run straight after this. The device kind and
// the missing network are set first, so that the run begins with them.
ModelTest::ModelTest() : gameData(smallGameData()), init(smallInitReply())
{
    game.deviceKind = DeviceKind::android;
    game.setOnline(false);
    game.launch(Context::Loading::hold);
    Context::app().createScreens();
    FunnelController::FUNNEL_ENDPOINT = FUNNEL.substr(0, FUNNEL.size() - 1);
    load();
}

void ModelTest::load()
{
    SetupMap::loadData(gameData, init);
}

// Registers CONFIG alone and leaves the models as they are. The change stays in `gameData`, so a
// later `load` includes it.
void ModelTest::configure(std::string_view key, Value value)
{
    gameData.editMembers()["CONFIG"].set(key, std::move(value));
    Context::registerConfig(gameData["CONFIG"]);
}

// `_callsSeen` is a position in the stored queue: with 3 seen and 5 queued, the entries at 3 and 4
// are returned and a second look finds none. This counts on a queue that grows at its end and
// loses nothing at its front.
std::vector<std::string> ModelTest::newCalls()
{
    const auto queue = fromValue<std::vector<ServiceCall>>(stored()["callsQueue"]);
    std::vector<std::string> calls;
    for (; _callsSeen < queue.size(); ++_callsSeen)
        calls.push_back(queue[_callsSeen].endpoint + " " + json::stringify(queue[_callsSeen].params));
    return calls;
}

// A post to the relay is a form whose `data` field holds a JSON list of events. Other requests are
// decoded as an empty form and add nothing.
std::vector<Value> ModelTest::sentStats(std::string_view type) const
{
    std::vector<Value> events;
    for (const HttpRequest& request : game.requests)
        for (const auto& [key, text] : url::decodeForm(request.url == RELAY ? request.body : ""))
            if (const Value list = key == "data" ? json::parse(text) : Value())
                std::ranges::copy_if(list.items(), std::back_inserter(events),
                                     [&](const Value& event) { return event["type"].text() == type; });
    return events;
}

std::vector<std::string> ModelTest::funnelSteps() const
{
    std::vector<std::string> steps;
    for (const HttpRequest& request : game.requests)
        if (request.url.starts_with(FUNNEL))
            steps.push_back(request.url.substr(FUNNEL.size(), request.url.rfind('/') - FUNNEL.size()));
    return steps;
}

Value ModelTest::stored()
{
    return Context::storageManager().userData();
}

// Takes the place of any `tamper` set before. It covers requests to all addresses, and status 200
// turns the offline failure into an answer.
void ModelTest::replyWith(Value reply)
{
    game.tamper = [reply](const HttpRequest&, HttpResponse& response) {
        if (reply)
            response = {.status = 200, .body = json::stringify(reply)};
    };
}

// The listener and the caller both keep a reference to the new element. A deque leaves these valid
// when later calls append more; a vector could move its elements.
const std::vector<ServerEvent>& ModelTest::record(std::string_view type)
{
    std::vector<ServerEvent>& events = _records.emplace_back();
    Context::dispatcher().on<ServerEvent>(Context::scope(), type,
                                          [&events](const ServerEvent& event) { events.push_back(event); });
    return events;
}

} // namespace lunaveil
