/*
 * Runs the cooldown of the daily bonus and carries a claim from the call to the credit. A usable
 * reply restarts the countdown, schedules the credit and then goes to the caller. The countdown
 * and the credits have scopes of their own, so that either can be cleared without touching the
 * other or a claim that is still out.
 */
#include "multi/model/DailyBonusModel.h"

#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/StatsController.h"
#include "multi/events/DailyBonusEvent.h"
#include "multi/model/UserModel.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/ValueShape.h"

namespace lunaveil {

namespace {

/// The time that the chest takes to open and show the amounts.
constexpr Seconds CREDIT_DELAY = 2300ms;
/// More than any day's chest holds.
constexpr int64_t MAX_AMOUNT = 1'000'000;

/// An award that would take from the purse, or that can't be counted, is none.
bool isUsable(const Value& reply)
{
    // A missing amount is accepted, so an award of coins alone passes. The cooldown below has no
    // such leave.
    const auto isAmount = [](const Value& amount) { return amount.isNull() || shape::isCount(amount, MAX_AMOUNT); };
    const Value& award = reply["award"];
    if (!award.isNull() && !(award.isObject() && isAmount(award["coins"]) && isAmount(award["cash"])))
        return console::unusable("daily bonus reply", "award");
    if (!shape::isCount(reply["cooldown"]))
        return console::unusable("daily bonus reply", "cooldown");
    return true;
}

} // namespace

void DailyBonusModel::loadDailyBonus(const Value& dailyBonus)
{
    _loaded = true;
    // The account that came with this record holds every award already.
    _credits.clear();
    startCountdown(dailyBonus["cooldown"].toInt());
}

void DailyBonusModel::awardDailyBonus(std::function<void(const Value&)> onAnswer, Callback onError)
{
    const auto onReply = [this, onAnswer = std::move(onAnswer), onError](const Value& reply) {
        // Lowered before any handler runs, so that a handler asking `isClaiming` no longer counts
        // this claim.
        --_claimsOut;
        if (!isUsable(reply)) {
            if (onError)
                onError();
            return;
        }
        startCountdown(reply["cooldown"].toInt());
        if (const Value& award = reply["award"])
            _credits.after(CREDIT_DELAY, [this, award] { credit(award); });
        if (onAnswer)
            onAnswer(reply);
    };
    const auto onFailure = [this, onError] {
        --_claimsOut;
        if (onError)
            onError();
    };
    // Counted before the call leaves, so an answer can't lower the count ahead of its claim.
    ++_claimsOut;
    ++_claimsMade;
    Context::callsMap().awardDailyBonus(_scope.guard(onReply), _scope.guard(onFailure));
}

void DailyBonusModel::startCountdown(int32_t cooldown)
{
    _cooldown = cooldown;
    // Without this a second timer would join the first, and the cooldown would drop by two each
    // second.
    _countdown.clear();
    if (_cooldown > 0)
        _countdown.every(1s, [this] { onTick(); });
}

void DailyBonusModel::onTick()
{
    // From 2 the events carry 1 and then 0: the timer stops at zero, but that last update is still
    // sent.
    if (--_cooldown == 0)
        _countdown.clear();
    Context::dispatch(DailyBonusEvent(DailyBonusEvent::COOLDOWN_UPDATE, {.cooldown = _cooldown}));
}

void DailyBonusModel::credit(const Value& award)
{
    StatsController& stats = Context::statsController();
    for (const std::string_view currency : {UserModel::COINS_CURRENCY, UserModel::CASH_CURRENCY}) {
        // Passes over a currency that is missing or zero, so neither the purse nor the statistics
        // see it.
        if (const int32_t amount = award[currency].toInt()) {
            Context::userModel().alterCurrency(amount, currency);
            stats.awardStat(currency, amount, "daily_bonus", false);
        }
    }
    stats.sendStatsEvents();
}

} // namespace lunaveil
