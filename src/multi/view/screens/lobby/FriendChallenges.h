#pragma once

#include <string>

namespace lunaveil {

struct MatchVO;

/// Leads a challenge between friends, sent or received, from the question to the player up to the duel-start panel.
namespace friendChallenges {

/// Does nothing for a stranger, or when no saloon is open to both.
void send(const std::string& friendId);
/// Refuses without asking when the player is busy or the room is unknown.
void receive(const MatchVO& match);

} // namespace friendChallenges
} // namespace lunaveil
