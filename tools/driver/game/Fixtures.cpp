/*
 * Makes up players, friends, matches, offers and leaderboards, and puts some of them straight into
 * the models of the running game. The builders `player`, `friendsNamed` and `tourneyOf` return
 * values and leave the models alone, while the other three change shared state that nothing here
 * restores. Names, portraits and figures are computed from positions, so the same calls give the
 * same data in every run.
 */
#include "driver/game/Fixtures.h"

#include "multi/controller/AutoPopController.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/model/CrossPromotionModel.h"
#include "multi/model/LeaderBoardModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/MatchVO.h"
#include "platform/base/Json.h"

#include <fmt/format.h>

namespace lunaveil::fixtures {
namespace {

constexpr size_t PORTRAITS = 72;
constexpr size_t TOP_PLACES = 50;

// Numbers wrap round the portraits, which count from one: 0 gives "portraits/01", 71 gives
// "portraits/72" and 72 gives "portraits/01" again.
std::string portrait(size_t number)
{
    return fmt::format("portraits/{:02}", number % PORTRAITS + 1);
}

/// Short and long names, and figures of up to seven digits.
std::vector<LeaderBoardRow> topPlayers()
{
    static constexpr std::array NAMES{"Maelis", "Wolfgang Amadeus III", "Ελπίδα", "Misty Hare", "Çağla", "Bo", "Orrin"};
    static constexpr std::array COUNTRIES{"fr", "at", "gr", "", "tr", "se", "br"};
    std::vector<LeaderBoardRow> rows;
    for (size_t place = 0; place < TOP_PLACES; ++place) {
        const auto share = static_cast<int64_t>(place) + 1;
        // Figures fall with the place, as a ranking needs: the first row has 1200 wins and
        // 2,400,000 coins, the fourth 300 and 600,000, the fiftieth 24 and 48,000. Names repeat
        // after seven rows, but the ids stay distinct.
        rows.push_back({fmt::format("ranked{}", place), NAMES[place % NAMES.size()], portrait(place),
                        COUNTRIES[place % COUNTRIES.size()], 1200 / share, 2'400'000 / share});
    }
    return rows;
}

// `place` counts from zero. Within the top fifty the player replaces that row; beyond it the list
// is left as it is and the player shows only in `userData`.
LeaderBoardVO boardWithPlayerAt(int32_t place, std::string_view metric, std::string_view period)
{
    const UserModel& user = Context::userModel();
    std::vector<LeaderBoardRow> top = topPlayers();
    LeaderBoardRow own{user.userId(), user.username(), user.photoPath(), user.country(), 12, 3400};
    if (place < std::ssize(top)) {
        // Taking over the figures of the replaced row keeps the list in descending order.
        own.wins = top[place].wins;
        own.coins = top[place].coins;
        top[place] = own;
    }
    // The neighbours' figures lie around the player's, as they would on a real board.
    const auto near = [&](LeaderBoardRow row, int64_t step) {
        // The borrowed rows lend their names and portraits, not their figures. For a player with
        // 12 wins and 3400 coins, a step of 2 gives 14 and 3474, and a step of -1 gives 11 and
        // 3363.
        row.wins = std::max<int64_t>(own.wins + step, 0);
        row.coins = std::max<int64_t>(own.coins + step * 37, 0);
        return row;
    };
    return {.metric = std::string(metric),
            .period = std::string(period),
            .country = std::string(LeaderBoardModel::GLOBAL_LOCATION),
            .leaderboard = top,
            .userRank = place,
            .userData = own,
            .userMinus = {near(top[8], 0), near(top[9], -1)},
            .userPlus = {near(top[11], 2), near(top[12], 1)}};
}

} // namespace

UserVO player(int number)
{
    const std::string name = fmt::format("Player {}", number);
    return UserVO(
        Value::object({{"userId", name}, {"username", name}, {"country", "se"}, {"photoPath", portrait(number)}}));
}

Value friendsNamed(const std::vector<std::string>& names)
{
    Value::List entries;
    for (const std::string& name : names) {
        // The portrait follows the count of entries before this one is added, so the first friend
        // gets "portraits/01".
        entries.push_back(
            Value::object({{"userId", "id" + name}, {"username", name}, {"photoPath", portrait(entries.size())}}));
    }
    return Value::list(entries);
}

TourneyVO tourneyOf(std::string_view type)
{
    // `type` must be one that this saloon has a room for, since the result is used without a
    // check.
    const RoomVO& room = *Context::lobbyModel().getRoom("greenCastle", type);
    MatchVO search(Value::object({{"id", "a_b"}, {"roomId", room.id}}));
    // With four places the seats go to the user, "Player 1", "Player 2" and "Player 3".
    for (int seat = 0; seat < room.places(); ++seat)
        search.users.push_back(seat == 0 ? Context::userModel().user() : player(seat));
    return TourneyVO(search, type);
}

void skipIntroductions()
{
    SetupMap::FIRST_RUN = false;
    TutorialsModel::TUTORIALS_ENABLED = false;
    AutoPopController::AUTO_POP = Value::object();
}

void promoteGames(std::initializer_list<std::string_view> slots)
{
    // The offer is passed on as JSON text, so the model reads it through `onCrossPromoData` like
    // any other.
    Value offer;
    for (const std::string_view slot : slots) {
        offer.set(slot, json::parse(R"([{"game_name": "a", "urls": [[{"url": "greyMinesCard"}]]},
                                        {"game_name": "b", "urls": [[{"url": "darkEyeCard"}]]}])"));
    }
    Context::crossPromotionModel().onCrossPromoData(json::stringify(offer));
}

void fillLeaderBoards()
{
    LeaderBoardModel& boards = Context::leaderBoardModel();
    for (const std::string_view metric : {LeaderBoardModel::WINS_METRIC, LeaderBoardModel::COINS_METRIC}) {
        // Place 3 puts the player inside the top fifty, place 12,344 far outside, so both forms of
        // the board appear for either metric.
        boards.cacheLeaderBoard(boardWithPlayerAt(3, metric, LeaderBoardModel::DAILY_PERIOD));
        boards.cacheLeaderBoard(boardWithPlayerAt(12'344, metric, LeaderBoardModel::ALL_TIME_PERIOD));
    }
    const std::vector<LeaderBoardRow> top = topPlayers();
    boards.cacheHallOfFame({.historyWins = top, .historyCoins = top, .lastWinWins = top[2], .lastWinCoins = top[1]});
}

} // namespace lunaveil::fixtures
