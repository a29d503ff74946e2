/*
 * Keeps a score per signed-in player and day, plus an all-time one under day -1, and answers the
 * leaderboards and the hall of fame from them. A changed score passes through `setScore`, which
 * writes it and has `count` move the player between the counters in `bands` and `ties`. `Board`
 * adds those counters up to find a rank, so a score written without them would give wrong ranks.
 * Finished days stay in `scores` until `hallOfFame` is asked for; it first reduces each to its
 * champions.
 */
#include "server/store/Rankings.h"

#include "platform/base/Loop.h"
#include "server/Refusal.h"

#include <bit>
#include <fmt/format.h>

namespace lunaveil {

namespace {

/// In place of a day's number.
constexpr int64_t ALL_TIME = -1;

/// The only texts that are ever written into a statement.
enum class Metric { wins, coins };

// The same text names a column of `scores` and is stored as the metric in `bands`, `ties` and
// `champions`, so a changed name would no longer match the rows already stored.
const char* columnOf(Metric metric)
{
    return metric == Metric::wins ? "wins" : "coins";
}

// Stands in the country column of `bands` and `ties` for the board of all countries. `scores` has
// no such rows: there the global board just drops the filter on country.
constexpr std::string_view GLOBAL = "global";

/// Results that lie within a few percent of each other. The players of each band are counted as they come and go,
/// so that a rank is a sum over some hundred bands and not a walk past every better player.
struct Band {
    // The width is a power of two that doubles whenever the result does, from 64 on; below that
    // each result has a band of its own. For 1000, 1000 / 32 is 31, rounded down to 16, which
    // gives the band 992 to 1007. Bands never overlap, and `lowest` is the key of their stored
    // counters, so another formula would need all of them counted anew.
    explicit Band(int64_t result)
    {
        const auto width = static_cast<int64_t>(std::bit_floor(static_cast<uint64_t>(result / 32) | 1));
        lowest = result / width * width;
        highest = lowest + width - 1;
    }

    int64_t lowest;
    int64_t highest;
};

/// Those who share one result are counted likewise, in blocks of this many rows.
constexpr int64_t BLOCK = 64;

int64_t today()
{
    return std::chrono::floor<std::chrono::days>(Loop::current().wallTime()).count();
}

std::string selectRowsFrom(std::string_view table)
{
    // In SQLite a CROSS JOIN keeps the scores in the outer loop, so that they can be read in an
    // index's order and each account looked up by its id. The name and photo are the account's
    // present ones, the country is the one kept with the score.
    return fmt::format("SELECT account, name, user ->> 'photoPath', country, wins, coins"
                       " FROM {} AS s CROSS JOIN accounts ON id = account",
                       table);
}

Value::List plainRows(Database::Rows rows)
{
    Value::List plain;
    while (rows.next()) {
        // The columns are read by position, in the order in which `selectRowsFrom` lists them.
        plain.push_back(Value::object({{"userId", rows.text(0)},
                                       {"userName", rows.text(1)},
                                       {"photo", rows.text(2)},
                                       {"country", rows.text(3)},
                                       {"wins", rows.number(4)},
                                       {"coins", rows.number(5)}}));
    }
    return plain;
}

/// One leaderboard as one player sees it. In its SQL, {0} is the metric's column, ?3 the player's result,
/// ?4 their row and ?5 a query's own number.
class Board {
public:
    Board(Database& database, Metric metric, int64_t day, std::string_view country, std::string_view userId)
        : _database(database), _column(columnOf(metric)), _day(day), _country(country)
    {
        // A player with another country than the board's is not found here, and is treated as one
        // without a result.
        auto own =
            database.query(fmt::format("SELECT {}, rowid FROM scores WHERE {} AND account = ?3", _column, scope()),
                           {day, country, userId});
        if (own.next()) {
            _result = own.number(0);
            _row = own.number(1);
        }
    }

    Value::List top(int64_t count) { return rows("true ORDER BY {0} DESC, s.rowid", count); }

    Value own()
    {
        const Value::List found = rows("s.rowid = ?4", 1);
        return found.empty() ? Value() : found.front();
    }

    /// From 0; behind everyone for a player without a result.
    int64_t rank()
    {
        // Four parts add up to the rank. For a result of 1000 in row 200 they are the players in
        // bands above 1007, those from 1001 to 1007, those with 1000 in blocks 0 to 2, and those
        // with 1000 in rows 192 to 199. Only the second and fourth count rows of `scores`, and
        // both ranges are narrow.
        const int64_t highest = Band(_result).highest;
        const auto inBetterBands = _database.number(
            "SELECT sum(players) FROM bands WHERE day = ? AND metric = ? AND country = ? AND lowest > ?",
            {_day, _column, _country, highest});
        const auto inEarlierBlocks = _database.number(
            "SELECT sum(players) FROM ties WHERE day = ? AND metric = ? AND country = ? AND result = ? AND block < ?",
            {_day, _column, _country, _result, _row / BLOCK});
        return *inBetterBands + count("{0} > ?3 AND {0} <= ?5", highest) + *inEarlierBlocks +
               count("{0} = ?3 AND rowid >= ?5 AND rowid < ?4", _row / BLOCK * BLOCK);
    }

    /// Both in the order of the board.
    Value::List above(int64_t count)
    {
        // Searched outwards from the player, so that the limit keeps the closest rows; the
        // reversal then restores the board's order.
        Value::List nearest =
            neighbours("{0} = ?3 AND s.rowid < ?4 ORDER BY s.rowid DESC", "{0} > ?3 ORDER BY {0}, s.rowid DESC", count);
        std::ranges::reverse(nearest);
        return nearest;
    }

    Value::List below(int64_t count)
    {
        return neighbours("{0} = ?3 AND s.rowid > ?4 ORDER BY s.rowid", "{0} < ?3 ORDER BY {0} DESC, s.rowid", count);
    }

private:
    // The global board leaves ?2 unused, but the country is bound all the same, so that the later
    // parameters keep their numbers.
    const char* scope() const { return _country == GLOBAL ? "day = ?1" : "day = ?1 AND country = ?2"; }

    Database::Rows query(std::string_view select, std::string_view condition, int64_t extra)
    {
        // The condition is formatted first, by itself, to put the column's name in place of {0}.
        // Values are always bound, never formatted in.
        return _database.query(
            fmt::format("{} WHERE {} AND {}", select, scope(), fmt::format(fmt::runtime(condition), _column)),
            {_day, _country, _result, _row, extra});
    }

    Value::List rows(std::string_view condition, int64_t limit)
    {
        return plainRows(query(selectRowsFrom("scores"), std::string(condition) + " LIMIT ?5", limit));
    }

    int64_t count(std::string_view condition, int64_t bound)
    {
        auto counted = query("SELECT count(*) FROM scores", condition, bound);
        counted.next();
        return counted.number(0);
    }

    Value::List neighbours(std::string_view equals, std::string_view others, int64_t count)
    {
        Value::List nearest = rows(equals, count);
        // Ties come first, as they are nearest. The first query returns at most `count` rows, so
        // the remaining limit can fall to 0 but not below, where SQLite would take it for no limit
        // at all.
        std::ranges::move(rows(others, count - std::ssize(nearest)), std::back_inserter(nearest));
        return nearest;
    }

    Database& _database;
    const char* _column;
    int64_t _day;
    std::string_view _country;
    // Without a score both stay at -1: every band from 0 up then counts as better, and no row
    // matches as the player's own.
    int64_t _result = -1;
    int64_t _row = -1;
};

} // namespace

void Rankings::addWin(Account& account, int32_t coins)
{
    if (account.isGuest()) {
        // A guest is on no board. Its tally covers a single day and starts over with the first win
        // of another; `join` may hand it on later.
        DayTally& tally = account.guestDay;
        if (tally.day != today())
            tally = {.day = today()};
        ++tally.wins;
        tally.coins += coins;
        return;
    }
    const Score daily = scoreOf(today(), account).value_or(Score());
    setScore(today(), account, daily.wins + 1, daily.coins + coins);
    // Only the daily score is added to here. The all-time one is copied from the account's totals,
    // which must therefore include this win already.
    refresh(account);
}

void Rankings::refresh(const Account& account)
{
    // An account that has never won gets no all-time row, and so no place at the bottom of the
    // board.
    if (account.isGuest() || account.user.winnings == 0)
        return;
    setScore(ALL_TIME, account, account.user.winnings, account.coinsWon);
    // Today's numbers are written back unchanged, to carry a new country over to the daily board.
    // A player without a win today is not added.
    if (const std::optional<Score> daily = scoreOf(today(), account))
        setScore(today(), account, daily->wins, daily->coins);
}

void Rankings::join(const Account& account, const Account& guest)
{
    const DayTally& tally = guest.guestDay;
    // A tally of an earlier day is dropped, as its wins belong to no board of today.
    if (!account.isGuest() && tally.day == today() && tally.wins > 0) {
        const Score daily = scoreOf(today(), account).value_or(Score());
        setScore(today(), account, daily.wins + tally.wins, daily.coins + tally.coins);
    }
    refresh(account);
}

std::optional<Rankings::Score> Rankings::scoreOf(int64_t day, const Account& account)
{
    auto row =
        _database.query("SELECT country, wins, coins FROM scores WHERE day = ? AND account = ?", {day, account.id()});
    if (!row.next())
        return std::nullopt;
    return Score{std::string(row.text(0)), row.number(1), row.number(2)};
}

void Rankings::setScore(int64_t day, const Account& account, int64_t wins, int64_t coins)
{
    const Score score{account.user.country, wins, coins};
    const std::optional<Score> before = scoreOf(day, account);
    // Nothing to move, so the counters are left alone.
    if (before == score)
        return;
    // An update keeps the rowid, which decides between equal results and gives the block in
    // `ties`. Deleting and inserting instead would send the player behind their equals.
    const int64_t row =
        *_database.number("INSERT INTO scores (day, account, country, wins, coins) VALUES (?1, ?2, ?3, ?4, ?5)"
                          " ON CONFLICT DO UPDATE SET country = ?3, wins = ?4, coins = ?5 RETURNING rowid",
                          {day, account.id(), score.country, wins, coins});
    // The old score is taken out under its own country and results, which may all differ from the
    // new ones.
    if (before)
        count(day, *before, row, -1);
    count(day, score, row, 1);
}

void Rankings::count(int64_t day, const Score& score, int64_t row, int players)
{
    // Each call touches four counters in either table: both metrics, each for the global board and
    // for the country's.
    for (const auto& [metric, result] : {std::pair{Metric::wins, score.wins}, {Metric::coins, score.coins}}) {
        for (const std::string_view country : {GLOBAL, std::string_view(score.country)}) {
            _database.run(
                "INSERT INTO bands VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT DO UPDATE SET players = players + ?5",
                {day, columnOf(metric), country, Band(result).lowest, players});
            _database.run(
                "INSERT INTO ties VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT DO UPDATE SET players = players + ?6",
                {day, columnOf(metric), country, result, row / BLOCK, players});
            // Empty blocks are removed, since there may be one for every result ever held. Bands
            // are few enough to stay at 0.
            if (players < 0) {
                _database.run(
                    "DELETE FROM ties WHERE (day, metric, country, result, block, players) = (?, ?, ?, ?, ?, 0)",
                    {day, columnOf(metric), country, result, row / BLOCK});
            }
        }
    }
}

Value Rankings::leaderboard(std::string_view metric, std::string_view period, std::string_view country,
                            std::string_view userId)
{
    Refusal::unless(metric == "wins" || metric == "coins", "unknown metric");
    Refusal::unless(period == "daily" || period == "allTime", "unknown period");
    Board board(_database, metric == "wins" ? Metric::wins : Metric::coins, period == "daily" ? today() : ALL_TIME,
                country, userId);

    // The player's window has five rows. It takes those beyond the top places from the start of these two lists.
    const int64_t rank = board.rank();
    Value::List below = board.below(2);
    // Fewer rows below leave more for above: the last player of a board gets four above and none
    // below.
    const int64_t wanted = 4 - std::ssize(below);
    Value::List above = board.above(rank > TOP_PLACES ? std::min(wanted, rank - TOP_PLACES) : wanted);
    // At rank 48, counted from 0, the next player is still among the top 50 and only the one after
    // is beyond them. Reversing puts that one at the start of the list.
    if (rank + 2 == TOP_PLACES)
        std::ranges::reverse(below);

    return Value::object({{"metric", metric},
                          {"period", period},
                          {"country", country},
                          {"leaderboard", Value::list(board.top(TOP_PLACES))},
                          {"user_rank", rank},
                          {"user_data", board.own()},
                          {"user_minus", Value::list(std::move(below))},
                          {"user_plus", Value::list(std::move(above))}});
}

Value Rankings::hallOfFame()
{
    // Must come first, or yesterday's champions might not be recorded yet.
    closePastDays();
    Value hall = Value::object();
    for (const Metric metric : {Metric::wins, Metric::coins}) {
        const std::string column = columnOf(metric);
        const std::string select = selectRowsFrom("champions") + " WHERE metric = ?";
        hall.set("history_" + column,
                 Value::list(plainRows(_database.query(fmt::format("{} ORDER BY {} DESC, day LIMIT ?", select, column),
                                                       {column, TOP_PLACES}))));
        // Null if nobody won a game yesterday.
        const Value::List yesterday = plainRows(_database.query(select + " AND day = ?", {column, today() - 1}));
        hall.set("lastwin_" + column, yesterday.empty() ? Value() : yesterday.front());
    }
    return hall;
}

void Rankings::closePastDays()
{
    _database.transaction([&] {
        // Takes one finished day per pass, and ends because that day's scores are deleted below.
        // The lower bound spares the all-time scores.
        while (const auto day =
                   _database.number("SELECT day FROM scores WHERE day > ? AND day < ? LIMIT 1", {ALL_TIME, today()})) {
            for (const Metric metric : {Metric::wins, Metric::coins}) {
                // The order is that of the daily board, so the champion is the player who stood
                // first on it. A champion already recorded for the day stays.
                _database.run(fmt::format("INSERT OR IGNORE INTO champions (metric, day, account, country, wins, coins)"
                                          " SELECT ?, day, account, country, wins, coins FROM scores"
                                          " WHERE day = ? ORDER BY {} DESC, rowid LIMIT 1",
                                          columnOf(metric)),
                              {columnOf(metric), *day});
            }
            _database.run("DELETE FROM scores WHERE day = ?", {*day});
            _database.run("DELETE FROM bands WHERE day = ?", {*day});
            _database.run("DELETE FROM ties WHERE day = ?", {*day});
        }
    });
}

} // namespace lunaveil
