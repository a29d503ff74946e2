#pragma once

#include "multi/model/vos/Price.h"

namespace lunaveil {

/// A helper of the catalogue, with its price and the player's stock of it.
struct HelperVO {
    static constexpr std::string_view EXTRA_CARDS = "extraCards";
    static constexpr std::string_view EXTRA_CARDS_2 = "extraCards2";
    static constexpr std::string_view EXTRA_JOKER = "extraJoker";
    static constexpr std::string_view EXTRA_TIME = "extraTime";
    static constexpr std::string_view UNDO = "undo";

    static constexpr std::string_view IN_GAME_TYPE = "inGame";
    static constexpr std::string_view FIXED_GAME_TYPE = "fixed";

    std::string name;
    std::string type;
    int32_t minLevel = 0;
    int32_t cost = 0;
    std::string currency;
    bool allowAsGift = false;
    /// Uses in stock, which cost nothing.
    int32_t amount = 0;
    /// Seconds left of the gift cooldown.
    int32_t cooldown = 0;
    Value params;
    /// Room types.
    std::optional<std::vector<std::string>> modes;

    HelperVO() = default;
    explicit HelperVO(const Value& plain) { fromObject(plain); }

    /// Reads the game data's `HELPERS`; all stocks are empty.
    static std::vector<HelperVO> fromRows(const Value& rows);

    void fromObject(const Value& plain);
    Value toObject() const;

    bool usable() const { return type == IN_GAME_TYPE || type == FIXED_GAME_TYPE; }
    /// What a use costs once the stock is empty.
    Price price() const { return Price::of(cost, currency); }
    /// A helper in an unknown currency is affordable only from its stock.
    bool affordable(Price balance) const;

    static constexpr auto fields()
    {
        return std::tuple{field("name", &HelperVO::name),         field("type", &HelperVO::type),
                          field("minLevel", &HelperVO::minLevel), field("cost", &HelperVO::cost),
                          field("currency", &HelperVO::currency), field("allowAsGift", &HelperVO::allowAsGift),
                          field("amount", &HelperVO::amount),     field("cooldown", &HelperVO::cooldown),
                          field("params", &HelperVO::params),     field("modes", &HelperVO::modes)};
    }
};

} // namespace lunaveil
