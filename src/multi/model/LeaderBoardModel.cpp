/*
 * Requests leaderboards and the hall of fame from the server, checks the replies, caches what
 * passes and turns cached rows into display lines. A request is answered from the cache when it
 * can be; otherwise the reply is validated, converted and cached before the caller hears of it, so
 * that a handler can already use the providers. The providers never fetch: without a cached answer
 * they return no lines. Places count from 0 in the data and from 1 in the lines.
 */
#include "multi/model/LeaderBoardModel.h"

#include "core/utils/StringUtil.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/model/UserModel.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/ValueShape.h"

namespace lunaveil {

namespace {

/// The places that the server lists in full.
constexpr int32_t TOP_PLACES = 50;
// Lines in the player's window, and also the most rows that a reply may carry on either side of
// the player.
constexpr int32_t WINDOW_SIZE = 5;
/// Far beyond any board, so that counting from there can't overflow.
constexpr int64_t MAX_PLACE = 1'000'000'000;
constexpr int64_t MAX_RESULT = 1'000'000'000'000;

/// What a row leaves out counts as nothing.
bool isRow(const Value& row)
{
    const auto isResult = [](const Value& result) { return result.isNull() || shape::isCount(result, MAX_RESULT); };
    return row.isObject() && shape::isTextOrNull(row["userId"]) && isResult(row["wins"]) && isResult(row["coins"]);
}

bool isRowOrNull(const Value& row)
{
    return row.isNull() || isRow(row);
}

/// Each field that a reply must carry, and whether it is sound; false after naming the first that isn't.
bool areUsable(std::string_view reply, std::initializer_list<std::pair<const char*, bool>> fields)
{
    // The whole list is evaluated before this loop runs, so no check may count on an earlier one
    // having passed; the order only decides which field is named.
    for (const auto& [field, isSound] : fields)
        if (!isSound)
            return console::unusable(reply, field);
    return true;
}

// The reply must echo what was asked for, since `cacheLeaderBoard` builds its key from the reply:
// a mismatch would be filed as another board. Only the country is compared without regard to case.
bool isUsableBoard(const Value& reply, std::string_view metric, std::string_view period, std::string_view country)
{
    const auto isRows = [&](const char* key, size_t limit) { return shape::isListOf(reply[key], limit, isRow); };
    return areUsable("leaderboard reply",
                     {{"metric", reply["metric"] == metric},
                      {"period", reply["period"] == period},
                      {"country", StringUtil::toLowerCase(reply["country"].text()) == StringUtil::toLowerCase(country)},
                      {"leaderboard", isRows("leaderboard", TOP_PLACES)},
                      {"user_rank", shape::isCount(reply["user_rank"], MAX_PLACE)},
                      {"user_data", isRowOrNull(reply["user_data"])},
                      {"user_plus", isRows("user_plus", WINDOW_SIZE)},
                      {"user_minus", isRows("user_minus", WINDOW_SIZE)}});
}

bool isUsableHall(const Value& reply)
{
    const auto isRows = [&](const char* key) { return shape::isListOf(reply[key], MAX_PLACE, isRow); };
    return areUsable("hall of fame reply", {{"history_wins", isRows("history_wins")},
                                            {"history_coins", isRows("history_coins")},
                                            {"lastwin_wins", isRowOrNull(reply["lastwin_wins"])},
                                            {"lastwin_coins", isRowOrNull(reply["lastwin_coins"])}});
}

// Position 49 shows as rank 50. Any metric but "wins" shows the coins.
LeaderBoardLine lineOf(const LeaderBoardRow& row, int32_t position, std::string_view metric, bool marker = false)
{
    return {.rank = position + 1,
            .name = row.userName,
            .photo = row.photo,
            .country = StringUtil::toLowerCase(row.country),
            .value = metric == LeaderBoardModel::WINS_METRIC ? row.wins : row.coins,
            .marker = marker};
}

LeaderBoardModel::Lines linesOf(const std::vector<LeaderBoardRow>& rows, std::string_view metric)
{
    LeaderBoardModel::Lines lines;
    for (const LeaderBoardRow& row : rows)
        lines.push_back(lineOf(row, static_cast<int32_t>(lines.size()), metric));
    return lines;
}

/// The window centres on the player, but for the ends of the board.
int32_t linesAbovePlayer(const LeaderBoardVO& board)
{
    // Places 0 and 1 have fewer than two rows above them, so their window starts at the top.
    // Further down there are two above, and one more for each row short of two below: with one row
    // in `userMinus` the result is 5 - 1 - 1 = 3, with none it is 4.
    if (board.userRank < 2)
        return std::max(board.userRank, 0);
    return WINDOW_SIZE - 1 - static_cast<int32_t>(std::min<size_t>(board.userMinus.size(), 2));
}

} // namespace

void LeaderBoardModel::getLeaderBoard(std::string_view metric, std::string_view period, std::string_view country,
                                      std::function<void(const LeaderBoardVO&)> onAnswer, Callback onError)
{
    // Handlers get a copy, since they may clear the cache.
    if (const LeaderBoardVO* board = cached(metric, period, country))
        return onAnswer(LeaderBoardVO(*board));

    // The three strings are copied because the views may no longer be valid when the reply comes.
    // `onError` is copied and not moved, as the request below needs it too.
    const auto onReply = [this, onAnswer = std::move(onAnswer), onError,
                          asked = std::array<std::string, 3>{std::string(metric), std::string(period),
                                                             std::string(country)}](const Value& reply) {
        if (!isUsableBoard(reply, asked[0], asked[1], asked[2])) {
            if (onError)
                onError();
            return;
        }
        const auto board = fromValue<LeaderBoardVO>(reply);
        cacheLeaderBoard(board);
        onAnswer(board);
    };
    Context::callsMap().getLeaderBoard(metric, period, country, _scope.guard(onReply), onError);
}

void LeaderBoardModel::getHallOfFame(std::function<void(const HallOfFameVO&)> onAnswer, Callback onError)
{
    if (_hallOfFame)
        return onAnswer(HallOfFameVO(*_hallOfFame));

    const auto onReply = [this, onAnswer = std::move(onAnswer), onError](const Value& reply) {
        // A reply that fails the check is not cached, so a later call can ask again.
        if (!isUsableHall(reply)) {
            if (onError)
                onError();
            return;
        }
        const auto hall = fromValue<HallOfFameVO>(reply);
        cacheHallOfFame(hall);
        onAnswer(hall);
    };
    Context::callsMap().getHallOfFame(_scope.guard(onReply), onError);
}

LeaderBoardModel::Lines LeaderBoardModel::getLeaderBoardProvider(std::string_view metric, std::string_view period,
                                                                 std::string_view country) const
{
    const LeaderBoardVO* board = cached(metric, period, country);
    return board ? linesOf(board->leaderboard, metric) : Lines{};
}

LeaderBoardModel::Lines LeaderBoardModel::getHallOfFameProvider(std::string_view metric) const
{
    if (!_hallOfFame)
        return {};
    return linesOf(metric == WINS_METRIC ? _hallOfFame->historyWins : _hallOfFame->historyCoins, metric);
}

LeaderBoardModel::Lines LeaderBoardModel::getMyRankProvider(std::string_view metric, std::string_view period,
                                                            std::string_view country) const
{
    // A board lists only those who have won what it counts, so one without the player has no place for them: a row
    // made up from the account would show figures that the board doesn't count.
    const LeaderBoardVO* board = cached(metric, period, country);
    if (!board || !board->userData)
        return {};

    // Both lists are read front to back and only for places past the top fifty, so an iterator
    // moves only when a line is taken from it.
    auto above = board->userPlus.begin();
    auto below = board->userMinus.begin();
    const int32_t firstOffset = -linesAbovePlayer(*board);

    Lines lines;
    // With rank 51 and two rows below, the places run from 49 to 53: 49 comes from `leaderboard`,
    // 50 from `userPlus`, 51 from `userData`, 52 and 53 from `userMinus`. A place without a row is
    // left out, so fewer than five lines can come back.
    for (int32_t offset = firstOffset; offset < firstOffset + WINDOW_SIZE; ++offset) {
        const int32_t position = board->userRank + offset;
        if (position < TOP_PLACES) {
            if (position >= 0 && position < std::ssize(board->leaderboard)) {
                const LeaderBoardRow& row = board->leaderboard[static_cast<size_t>(position)];
                // Within the listed places the player is recognised by id, not by offset.
                lines.push_back(lineOf(row, position, metric, row.userId == Context::userModel().userId()));
            }
        } else if (offset == 0) {
            lines.push_back(lineOf(*board->userData, position, metric, true));
        } else if (offset < 0 && above != board->userPlus.end()) {
            lines.push_back(lineOf(*above++, position, metric));
        } else if (offset > 0 && below != board->userMinus.end()) {
            lines.push_back(lineOf(*below++, position, metric));
        }
    }
    return lines;
}

void LeaderBoardModel::cacheLeaderBoard(const LeaderBoardVO& board)
{
    // The key holds the country in lower case, while `cached` looks it up as given, so callers
    // must pass it in lower case to find the board. An older board under the same key is replaced.
    _boards.insert_or_assign({board.metric, board.period, StringUtil::toLowerCase(board.country)}, board);
}

const LeaderBoardVO* LeaderBoardModel::cached(std::string_view metric, std::string_view period,
                                              std::string_view country) const
{
    // `std::less<>` lets the views be compared with the stored strings without building a `Key`.
    // The pointer is good until the cache is cleared.
    const auto found = _boards.find(std::tuple{metric, period, country});
    return found == _boards.end() ? nullptr : &found->second;
}

} // namespace lunaveil
