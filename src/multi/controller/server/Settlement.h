#pragma once

#include "multi/model/vos/ExperienceLevel.h"
#include "multi/model/vos/RoomVO.h"
#include "multi/model/vos/UserVO.h"

namespace lunaveil {

/// What an end panel shows as earned. A currency that the room doesn't pay has no row.
struct Prizes {
    int32_t xpPoints = 0;
    std::optional<int32_t> coins;
    std::optional<int32_t> cash;

    bool operator==(const Prizes&) const = default;
};

template <>
struct Plain<Prizes> {
    static Value write(const Prizes& prizes);
    static Prizes read(const Value& source);
};

/// What a game does to an account. The game and the server each keep books, and both keep them with this.
struct Settlement {
    /// As it stands afterwards, with the reward of a level reached.
    UserVO account;
    Prizes prizes;

    /// The start of any game, each tourney round and rematch included. A balance never falls below zero.
    static Settlement bet(const UserVO& account, const RoomVO& room);
    /// The end of a duel, or of the player's tourney: then `progress` is summed over the rounds played.
    static Settlement match(const UserVO& account, const RoomVO& room, const ExperienceTable& levels, double progress,
                            bool won);
    /// The end of a bonus game: `gameProgress` scales the winnings, `xpProgress` the experience.
    static Settlement bonus(const UserVO& account, const RoomVO& room, const ExperienceTable& levels,
                            double gameProgress, double xpProgress);

    /// The fields of the account that a settlement can touch, as a partial account record.
    Value changes() const;
};

/// The seconds for which a mode closes when a game starts or ends, given the mode's configured cooldown.
int32_t cooldownAfter(std::string_view roomType, double configured, bool won, bool gameStart);

} // namespace lunaveil
