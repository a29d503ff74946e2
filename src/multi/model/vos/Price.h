#pragma once

#include "platform/base/Record.h"

namespace lunaveil {

/// An amount in both currencies: a bet, a prize, a balance.
struct Price {
    static constexpr std::string_view COINS = "coins";
    static constexpr std::string_view CASH = "cash";

    int32_t coins = 0;
    int32_t cash = 0;

    /// Any currency name but "cash" means coins.
    static constexpr Price of(int32_t amount, std::string_view currency)
    {
        return currency == CASH ? Price{0, amount} : Price{amount, 0};
    }

    constexpr bool covers(Price cost) const { return coins >= cost.coins && cash >= cost.cash; }

    bool operator==(const Price&) const = default;

    static constexpr auto fields() { return std::tuple{field("coins", &Price::coins), field("cash", &Price::cash)}; }
};

} // namespace lunaveil
