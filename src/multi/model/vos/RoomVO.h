#pragma once

#include "multi/model/vos/Price.h"

namespace lunaveil {

/// Whether a room gives one use of a helper away: in every game, or in some rounds of a tourney.
struct FreeUse {
    std::variant<bool, std::vector<bool>> rounds = false;

    /// Rounds count from 1.
    bool grantedIn(int round) const;

    bool operator==(const FreeUse&) const = default;
};

template <>
struct Plain<FreeUse> {
    static Value write(const FreeUse& use);
    static FreeUse read(const Value& source);
};

/// The free helper uses of a room.
struct RoomSettings {
    FreeUse freeJoker;
    FreeUse freeUndo;

    bool operator==(const RoomSettings&) const = default;

    static constexpr auto fields()
    {
        return std::tuple{field("freeJoker", &RoomSettings::freeJoker), field("freeUndo", &RoomSettings::freeUndo)};
    }
};

/// One room of a saloon: a mode with its bet, its prize and its rules.
struct RoomVO {
    static constexpr std::string_view BONUS_TYPE = "bonus";
    static constexpr std::string_view DUEL_TYPE = "duel";
    static constexpr std::string_view TOURNEY_4_TYPE = "tourney4";
    static constexpr std::string_view TOURNEY_8_TYPE = "tourney8";

    static constexpr int32_t BOTS_MODE_NONE = 0;
    static constexpr int32_t BOTS_MODE_WHEN_NEEDED = 1;
    static constexpr int32_t BOTS_MODE_ALWAYS = 2;

    std::string id;
    /// The saloon's name.
    std::string environment;
    std::string type;
    /// Players per game.
    int32_t seats = 0;
    int32_t minLevel = 0;
    int32_t botsMode = 0;
    Price bet;
    Price winnings;
    int32_t xpGain = 0;
    RoomSettings settings;

    RoomVO() = default;
    explicit RoomVO(const Value& plain) { fromObject(plain); }

    void fromObject(const Value& plain);
    Value toObject() const;

    bool isBonus() const { return type == BONUS_TYPE; }
    bool isDuel() const { return type == DUEL_TYPE; }
    bool isTourney() const { return type == TOURNEY_4_TYPE || type == TOURNEY_8_TYPE; }
    /// The games that the winner of a match plays.
    int rounds() const { return type == TOURNEY_8_TYPE ? 4 : type == TOURNEY_4_TYPE ? 3 : 1; }
    /// The players that a match needs.
    int places() const { return seats << (rounds() - 1); }
    /// Whether a game of that round (from 1) starts with a free use of the helper.
    bool grantsFreeUse(std::string_view helper, int round) const;

    bool operator==(const RoomVO&) const = default;

    static constexpr auto fields()
    {
        return std::tuple{field("id", &RoomVO::id),
                          field("environment", &RoomVO::environment),
                          field("type", &RoomVO::type),
                          field("seats", &RoomVO::seats),
                          field("minLevel", &RoomVO::minLevel),
                          field("botsMode", &RoomVO::botsMode),
                          field("bet", &RoomVO::bet),
                          field("winnings", &RoomVO::winnings),
                          field("xpGain", &RoomVO::xpGain),
                          field("settings", &RoomVO::settings)};
    }
};

} // namespace lunaveil
