#pragma once

#include "multi/model/vos/RoomVO.h"
#include "platform/base/Time.h"

namespace lunaveil {

class StatsController;

/// The game under way as the statistics see it, and the fields of the events that tell of it.
struct GameStats {
    /// Nothing between matches.
    static std::optional<GameStats> current(const StatsController& stats);

    Value attempt(int32_t startingRound) const;
    Value roundEnd(std::string_view winner, std::string_view endingType) const;
    Value helperUse(std::string_view helperId, int32_t price, bool isBot) const;

    /// Holds the values that models and views have left for this game.
    const StatsController& stats;
    RoomVO room;
    int32_t round = 0;
    Value levelId;
    Value tasks;
    /// By seat.
    Value players;
    int mySeat = 0;
    int opponentSeat = -1;
    Seconds elapsed{};
    std::string doneUser;

private:
    Value commonFields(int32_t inRound) const;
    std::string botId() const;
    int32_t totalPot() const;
};

} // namespace lunaveil
