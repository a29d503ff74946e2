#include "server/store/Rankings.h"

#include "platform/base/Loop.h"
#include "server/Refusal.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

/// In place of a day's number.
constexpr int64_t ALL_TIME = -1;

/// The only texts that are ever written into a statement.
enum class Metric { wins, coins };

const char* columnOf(Metric metric)
{
    return metric == Metric::wins ? "wins" : "coins";
}

int64_t today()
{
    return std::chrono::floor<std::chrono::days>(Loop::current().wallTime()).count();
}

std::string selectRowsFrom(std::string_view table)
{
    return fmt::format("SELECT account, name, user ->> 'photoPath', country, wins, coins"
                       " FROM {} AS s CROSS JOIN accounts ON id = account",
                       table);
}

Value::List plainRows(Database::Rows rows)
{
    Value::List plain;
    while (rows.next()) {
        plain.push_back(Value::object({{"userId", rows.text(0)},
                                       {"userName", rows.text(1)},
                                       {"photo", rows.text(2)},
                                       {"country", rows.text(3)},
                                       {"wins", rows.number(4)},
                                       {"coins", rows.number(5)}}));
    }
    return plain;
}

/// One leaderboard as one player sees it. In its SQL, {0} is the metric's column, ?3 the player's result and
/// ?4 their row.
class Board {
public:
    Board(Database& database, Metric metric, int64_t day, std::string_view country, std::string_view userId)
        : _database(database), _column(columnOf(metric)), _day(day), _country(country)
    {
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
    int64_t rank() { return count("{0} > ?3") + count("{0} = ?3 AND rowid < ?4"); }

    /// Both in the order of the board.
    Value::List above(int64_t count)
    {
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
    const char* scope() const { return _country == "global" ? "day = ?1" : "day = ?1 AND country = ?2"; }

    Database::Rows query(std::string_view select, std::string_view condition, int64_t limit)
    {
        return _database.query(
            fmt::format("{} WHERE {} AND {} LIMIT ?5", select, scope(), fmt::format(fmt::runtime(condition), _column)),
            {_day, _country, _result, _row, limit});
    }

    Value::List rows(std::string_view condition, int64_t limit)
    {
        return plainRows(query(selectRowsFrom("scores"), condition, limit));
    }

    int64_t count(std::string_view condition)
    {
        auto counted = query("SELECT count(*) FROM scores", condition, 1);
        counted.next();
        return counted.number(0);
    }

    Value::List neighbours(std::string_view equals, std::string_view others, int64_t count)
    {
        Value::List nearest = rows(equals, count);
        std::ranges::move(rows(others, count - std::ssize(nearest)), std::back_inserter(nearest));
        return nearest;
    }

    Database& _database;
    const char* _column;
    int64_t _day;
    std::string_view _country;
    int64_t _result = -1;
    int64_t _row = -1;
};

} // namespace

void Rankings::addWin(const Account& account, int32_t coins)
{
    if (account.isGuest())
        return;
    _database.run("INSERT INTO scores (day, account, country, wins, coins) VALUES (?1, ?2, ?3, 1, ?4)"
                  " ON CONFLICT DO UPDATE SET wins = wins + 1, coins = coins + ?4",
                  {today(), account.id(), account.user.country, coins});
    refresh(account);
}

void Rankings::refresh(const Account& account)
{
    if (account.isGuest() || account.user.winnings == 0)
        return;
    _database.run("INSERT INTO scores (day, account, country, wins, coins) VALUES (?1, ?2, ?3, ?4, ?5)"
                  " ON CONFLICT DO UPDATE SET country = ?3, wins = ?4, coins = ?5",
                  {ALL_TIME, account.id(), account.user.country, account.user.winnings, account.coinsWon});
    _database.run("UPDATE scores SET country = ?3 WHERE day = ?1 AND account = ?2 AND country != ?3",
                  {today(), account.id(), account.user.country});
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
    const int64_t wanted = 4 - std::ssize(below);
    Value::List above = board.above(rank > TOP_PLACES ? std::min(wanted, rank - TOP_PLACES) : wanted);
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
    closePastDays();
    Value hall = Value::object();
    for (const Metric metric : {Metric::wins, Metric::coins}) {
        const std::string column = columnOf(metric);
        const std::string select = selectRowsFrom("champions") + " WHERE metric = ?";
        hall.set("history_" + column,
                 Value::list(plainRows(_database.query(fmt::format("{} ORDER BY {} DESC, day LIMIT ?", select, column),
                                                       {column, TOP_PLACES}))));
        const Value::List yesterday = plainRows(_database.query(select + " AND day = ?", {column, today() - 1}));
        hall.set("lastwin_" + column, yesterday.empty() ? Value() : yesterday.front());
    }
    return hall;
}

void Rankings::closePastDays()
{
    _database.transaction([&] {
        while (const auto day =
                   _database.number("SELECT day FROM scores WHERE day > ? AND day < ? LIMIT 1", {ALL_TIME, today()})) {
            for (const Metric metric : {Metric::wins, Metric::coins}) {
                _database.run(fmt::format("INSERT OR IGNORE INTO champions (metric, day, account, country, wins, coins)"
                                          " SELECT ?, day, account, country, wins, coins FROM scores"
                                          " WHERE day = ? ORDER BY {} DESC, rowid LIMIT 1",
                                          columnOf(metric)),
                              {columnOf(metric), *day});
            }
            _database.run("DELETE FROM scores WHERE day = ?", {*day});
        }
    });
}

} // namespace lunaveil
