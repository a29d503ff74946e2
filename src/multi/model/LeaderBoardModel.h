#pragma once

#include "multi/model/vos/LeaderBoardVO.h"
#include "platform/base/Scope.h"

namespace lunaveil {

/// Fetches and caches leaderboards and the hall of fame, and turns them into the lines that the panel shows.
/// A cached answer reaches its handler within the call. A view wraps its handlers in its scope's `guard`.
class LeaderBoardModel {
public:
    static constexpr std::string_view WINS_METRIC = "wins";
    static constexpr std::string_view COINS_METRIC = "coins";
    static constexpr std::string_view DAILY_PERIOD = "daily";
    static constexpr std::string_view ALL_TIME_PERIOD = "allTime";
    static constexpr std::string_view GLOBAL_LOCATION = "global";

    using Lines = std::vector<LeaderBoardLine>;

    void getLeaderBoard(std::string_view metric, std::string_view period, std::string_view country,
                        std::function<void(const LeaderBoardVO&)> onAnswer, Callback onError = {});
    void getHallOfFame(std::function<void(const HallOfFameVO&)> onAnswer, Callback onError = {});

    Lines getLeaderBoardProvider(std::string_view metric, std::string_view period, std::string_view country) const;
    /// Up to five lines around the player's own place, with the figures that the server counts; none for a board
    /// that doesn't list the player.
    Lines getMyRankProvider(std::string_view metric, std::string_view period, std::string_view country) const;
    Lines getHallOfFameProvider(std::string_view metric) const;

    void cacheLeaderBoard(const LeaderBoardVO& board);
    void cacheHallOfFame(const HallOfFameVO& hall) { _hallOfFame = hall; }
    void clearLeaderBoardCache() { _boards.clear(); }
    void clearHallOfFameCache() { _hallOfFame.reset(); }

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    const LeaderBoardVO* cached(std::string_view metric, std::string_view period, std::string_view country) const;

    std::map<Key, LeaderBoardVO, std::less<>> _boards;
    std::optional<HallOfFameVO> _hallOfFame;
    Scope _scope;
};

} // namespace lunaveil
