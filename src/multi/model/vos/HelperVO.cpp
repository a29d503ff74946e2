/*
 * Builds the helper catalogue from rows without keys, and tells whether a balance covers a use.
 * Each row is first turned into a keyed object, so that it goes through the same reading as any
 * other plain helper.
 */
#include "multi/model/vos/HelperVO.h"

#include <array>

namespace lunaveil {

std::vector<HelperVO> HelperVO::fromRows(const Value& rows)
{
    // Keys by position in a row: `row[0]` is the name and `row[2]` the cost. The order must match
    // the data's columns.
    static constexpr std::array COLUMNS{"name",        "type",     "cost",   "currency",
                                        "allowAsGift", "minLevel", "params", "modes"};

    std::vector<HelperVO> helpers;
    for (const Value& row : rows.items()) {
        Value plain = Value::object();
        for (size_t column = 0; column < COLUMNS.size(); ++column)
            plain.set(COLUMNS[column], row[column]);
        helpers.emplace_back(plain);
    }
    return helpers;
}

void HelperVO::fromObject(const Value& plain)
{
    readFields(*this, plain);
}

Value HelperVO::toObject() const
{
    return toValue(*this);
}

bool HelperVO::affordable(Price balance) const
{
    return amount > 0 || (currency == Price::CASH && cost <= balance.cash) ||
           (currency == Price::COINS && cost <= balance.coins);
}

} // namespace lunaveil
