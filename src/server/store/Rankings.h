#pragma once

#include "server/store/Account.h"
#include "server/store/Database.h"

namespace lunaveil {

/// The leaderboards of signed-in players, by games won and by coins won in them, and the hall of fame.
/// Days are those of UTC; of two equal results, the player who was on the board first ranks higher.
class Rankings {
public:
    static constexpr int TOP_PLACES = 50;

    explicit Rankings(Database& database) : _database(database) {}

    /// For an account that counts the win already. A guest keeps its wins of the day in its own books.
    void addWin(Account& account, int32_t coins);
    /// Takes over the account's totals and country as they now stand.
    void refresh(const Account& account);
    /// After a merge, which has added the guest's totals to the account's: the guest's wins of today join the
    /// account's daily boards too.
    void join(const Account& account, const Account& guest);

    /// The reply of "multi/getLeaderBoard". Refuses an unknown metric or period.
    Value leaderboard(std::string_view metric, std::string_view period, std::string_view country,
                      std::string_view userId);
    /// The reply of "multi/getHallOfFame": the winners of past days, the greatest first.
    Value hallOfFame();

private:
    struct Score {
        std::string country;
        int64_t wins = 0;
        int64_t coins = 0;

        bool operator==(const Score&) const = default;
    };

    std::optional<Score> scoreOf(int64_t day, const Account& account);
    void setScore(int64_t day, const Account& account, int64_t wins, int64_t coins);
    void count(int64_t day, const Score& score, int64_t row, int players);
    void closePastDays();

    Database& _database;
};

} // namespace lunaveil
