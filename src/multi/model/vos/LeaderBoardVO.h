#pragma once

#include "platform/base/Record.h"

namespace lunaveil {

/// One player's result in a leaderboard, as the server sends it.
struct LeaderBoardRow {
    std::string userId;
    std::string userName;
    std::string photo;
    std::string country;
    int64_t wins = 0;
    int64_t coins = 0;

    static constexpr auto fields()
    {
        using T = LeaderBoardRow;
        return std::tuple{field("userId", &T::userId),   field("userName", &T::userName), field("photo", &T::photo),
                          field("country", &T::country), field("wins", &T::wins),         field("coins", &T::coins)};
    }
};

/// The top places of one leaderboard, with the player's own place and neighbours.
struct LeaderBoardVO {
    std::string metric;
    std::string period;
    std::string country;
    std::vector<LeaderBoardRow> leaderboard;
    /// From 0.
    int32_t userRank = 0;
    std::optional<LeaderBoardRow> userData;
    /// The players just below the player.
    std::vector<LeaderBoardRow> userMinus;
    /// The players just above.
    std::vector<LeaderBoardRow> userPlus;

    static constexpr auto fields()
    {
        using T = LeaderBoardVO;
        return std::tuple{field("metric", &T::metric),        field("period", &T::period),
                          field("country", &T::country),      field("leaderboard", &T::leaderboard),
                          field("user_rank", &T::userRank),   field("user_data", &T::userData),
                          field("user_minus", &T::userMinus), field("user_plus", &T::userPlus)};
    }
};

/// The best of all days, and yesterday's winners.
struct HallOfFameVO {
    std::vector<LeaderBoardRow> historyWins;
    std::vector<LeaderBoardRow> historyCoins;
    std::optional<LeaderBoardRow> lastWinWins;
    std::optional<LeaderBoardRow> lastWinCoins;

    static constexpr auto fields()
    {
        using T = HallOfFameVO;
        return std::tuple{field("history_wins", &T::historyWins), field("history_coins", &T::historyCoins),
                          field("lastwin_wins", &T::lastWinWins), field("lastwin_coins", &T::lastWinCoins)};
    }
};

/// A line of the leaderboard panel's lists.
struct LeaderBoardLine {
    /// From 1.
    int32_t rank = 0;
    std::string name;
    std::string photo;
    std::string country;
    int64_t value = 0;
    /// The player's own line, in the window around the player's place.
    bool marker = false;
};

} // namespace lunaveil
