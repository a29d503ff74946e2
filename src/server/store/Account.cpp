/*
 * Computes waiting times from the loop's clock and changes balances, which all end in `addCapped`:
 * `receive` goes through `earn`, and `spend` earns the negated price once the balance covers it.
 */
#include "server/store/Account.h"

#include "platform/base/Loop.h"

namespace lunaveil {

Cooldown Cooldown::starting(int32_t seconds)
{
    return {Loop::current().wallTime().count() + int64_t{seconds} * 1000, seconds};
}

int32_t Cooldown::secondsLeft() const
{
    // 1,200 ms to go give 2. A cooldown that was never started has `ends` at 0, long past, and the
    // outer bound turns that into 0.
    const auto left = std::chrono::ceil<std::chrono::seconds>(Millis(ends) - Loop::current().wallTime());
    return static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(left.count(), length), 0));
}

void Account::earn(Price amount)
{
    addCapped(user.coins, amount.coins);
    addCapped(user.cash, amount.cash);
}

void Account::receive(Price gift)
{
    earn(gift);
    addCapped(granted.coins, gift.coins);
    addCapped(granted.cash, gift.cash);
}

bool Account::spend(Price amount)
{
    if (!user.balance().covers(amount))
        return false;
    earn({-amount.coins, -amount.cash});
    return true;
}

bool Account::takeFromStock(std::string_view helper)
{
    const auto stock = helpers.find(helper);
    if (stock == helpers.end() || stock->second <= 0)
        return false;
    --stock->second;
    return true;
}

void addCapped(int32_t& total, int64_t amount)
{
    // Added in 64 bits: 2,147,483,000 and 1,000 reach the clamp as 2,147,484,000, not wrapped
    // round, and give 2,147,483,647.
    total = static_cast<int32_t>(std::clamp<int64_t>(total + amount, 0, INT32_MAX));
}

} // namespace lunaveil
