/*
 * Builds the bracket from a finished search or a plain value, and moves winners through it. Both
 * constructors end up with linked matches; finishMatch then finds the winner's open match, decides
 * it and seats the winner in the next one.
 */
#include "multi/model/vos/TourneyVO.h"

#include "multi/model/vos/RoomVO.h"

#include <algorithm>
#include <fmt/format.h>
#include <ranges>

namespace lunaveil {

TourneyVO::TourneyVO(const MatchVO& tourneyMatch, std::string_view roomType)
    : id(tourneyMatch.id), password(tourneyMatch.password), roomId(tourneyMatch.roomId),
      stagesNo(roomType == RoomVO::TOURNEY_8_TYPE ? 3 : 2)
{
    for (int stage = 0; stage <= stagesNo; ++stage) {
        auto& round = stages.emplace_back();
        // Each round has half the matches of the one before. An eight-match tourney has stagesNo 3
        // and rounds of 8, 4, 2 and 1; otherwise they are 4, 2 and 1.
        for (int position = 0; position < 1 << (stagesNo - stage); ++position) {
            MatchVO& match = *round.emplace_back(make<MatchVO>());
            match.id = fmt::format("{}_{}{}", id, stage + 1, position + 1);
            match.password = password;
            match.roomId = roomId;
            match.stage = stage;
        }
    }
    linkMatches();

    auto users = tourneyMatch.users;
    // Pads a short list with empty seats, so that the pairs below stay in range.
    users.resize(2 * stages[0].size());
    for (size_t position = 0; position < stages[0].size(); ++position) {
        stages[0][position]->users = {users[2 * position], users[2 * position + 1]};
        stages[0][position]->isReady = true;
    }
}

TourneyVO::TourneyVO(const Value& plain)
{
    readFields(*this, plain);
    for (auto& round : stages)
        std::ranges::replace(round, nullptr, make<MatchVO>());
    linkMatches();
}

void TourneyVO::linkMatches()
{
    for (size_t stage = 0; stage < stages.size(); ++stage) {
        for (size_t position = 0; position < stages[stage].size(); ++position) {
            MatchVO& match = *stages[stage][position];
            // The match at position 5 feeds position 2 of the next round and fills seat 1 there.
            // The final has no next match.
            const bool hasNext = stage + 1 < stages.size() && position / 2 < stages[stage + 1].size();
            match.nextMatch = hasNext ? stages[stage + 1][position / 2] : nullptr;
            match.nextMatchIndex = static_cast<int32_t>(position % 2);
        }
    }
}

Value TourneyVO::toObject() const
{
    return toValue(*this);
}

Ref<MatchVO> TourneyVO::findMatch(std::string_view userId) const
{
    for (const auto& round : stages | std::views::reverse) {
        for (const Ref<MatchVO>& match : round) {
            // Decided matches are skipped, so a loser finds nothing and a winner is found in the
            // next round.
            if (!match->winner && match->getUserIndex(userId) >= 0)
                return match;
        }
    }
    return nullptr;
}

Ref<MatchVO> TourneyVO::finishMatch(std::string_view winnerId)
{
    const Ref<MatchVO> match = findMatch(winnerId);
    if (!match)
        return nullptr;
    match->winner = match->users[static_cast<size_t>(match->getUserIndex(winnerId))];

    const Ref<MatchVO> next = match->nextMatch;
    if (next) {
        // The next match may have no seats yet, and it becomes ready only when both are taken.
        next->users.resize(2);
        next->users[static_cast<size_t>(match->nextMatchIndex)] = match->winner;
        next->isReady = next->users[0] && next->users[1];
    }
    return next;
}

} // namespace lunaveil
