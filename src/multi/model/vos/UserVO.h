#pragma once

#include "multi/model/vos/Price.h"

namespace lunaveil {

/// An account: the player's own, a bot's or an opponent's. An empty id or name stands for none.
struct UserVO {
    /// By platform name.
    using Ratings = std::map<std::string, bool, std::less<>>;

    std::string userId;
    std::string username;
    std::string photoPath;
    std::string locale;
    std::string country;
    int32_t xpPoints = 0;
    int32_t xpLevel = 0;
    int32_t coins = 0;
    int32_t cash = 0;
    /// Games won.
    int32_t winnings = 0;
    int32_t abandons = 0;
    int32_t totalGames = 0;
    int32_t rating = 0;
    std::optional<Ratings> ratings;

    UserVO() = default;
    explicit UserVO(const Value& plain);

    Value toObject() const;
    /// What the game server is told at login: all but `ratings`.
    Value toServerObject() const;
    /// What other players are shown of the account: who it is, with its name, picture and flag.
    Value toPublicObject() const;

    Price balance() const { return {coins, cash}; }
    bool isBot() const { return userId.find("BOT") != std::string::npos; }

    bool operator==(const UserVO&) const = default;

    static constexpr auto fields()
    {
        return std::tuple{field("userId", &UserVO::userId),       field("username", &UserVO::username),
                          field("photoPath", &UserVO::photoPath), field("locale", &UserVO::locale),
                          field("country", &UserVO::country),     field("xpPoints", &UserVO::xpPoints),
                          field("xpLevel", &UserVO::xpLevel),     field("coins", &UserVO::coins),
                          field("cash", &UserVO::cash),           field("winnings", &UserVO::winnings),
                          field("abandons", &UserVO::abandons),   field("totalGames", &UserVO::totalGames),
                          field("rating", &UserVO::rating),       field("ratings", &UserVO::ratings)};
    }
};

} // namespace lunaveil
