#pragma once

#include "multi/model/vos/MatchVO.h"

namespace lunaveil {

/// The single-elimination bracket of a tourney. Copies share their matches.
struct TourneyVO {
    std::string id;
    std::string password;
    std::string roomId;
    /// The index of the final round.
    int32_t stagesNo = 0;
    /// The matches by round, from the first round to the final.
    std::vector<std::vector<Ref<MatchVO>>> stages;

    TourneyVO() = default;
    /// Seats the users of a finished search in the first round, two by two.
    TourneyVO(const MatchVO& tourneyMatch, std::string_view roomType);
    /// Reads a bracket that came over the wire, and links its matches to each other again.
    explicit TourneyVO(const Value& plain);

    Value toObject() const;

    /// The match that the user plays or waits in; null once they are out or have won the final.
    Ref<MatchVO> findMatch(std::string_view userId) const;
    /// Decides the winner's current match and returns the one they move on to; null after the final.
    Ref<MatchVO> finishMatch(std::string_view winnerId);

    static constexpr auto fields()
    {
        return std::tuple{field("id", &TourneyVO::id), field("password", &TourneyVO::password),
                          field("roomId", &TourneyVO::roomId), field("stagesNo", &TourneyVO::stagesNo),
                          field("stages", &TourneyVO::stages)};
    }

private:
    void linkMatches();
};

} // namespace lunaveil
