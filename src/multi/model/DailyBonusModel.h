#pragma once

#include "platform/base/Scope.h"
#include "platform/base/Value.h"

namespace lunaveil {

/// Counts down to the next daily bonus, claims it, and credits it once the chest has opened.
class DailyBonusModel {
public:
    void loadDailyBonus(const Value& dailyBonus);
    /// `onAnswer` gets the reply {award {coins, cash}, cooldown} before the balances change.
    /// A view wraps both handlers in its scope's `guard`.
    void awardDailyBonus(std::function<void(const Value& reply)> onAnswer, Callback onError = {});

    bool loaded() const { return _loaded; }
    /// A claim has left and not been answered yet. The server may have booked it already, so an account read now might
    /// or might not hold it: whoever reads the account waits for the answer first.
    bool isClaiming() const { return _claimsOut > 0; }
    /// Of this run. An account that was asked for before the latest claim left may or may not hold its award: whoever
    /// notes this before asking reads the account again when it has grown meanwhile.
    int claimsMade() const { return _claimsMade; }
    /// Seconds until the next claim.
    int32_t cooldown() const { return _cooldown; }

private:
    void startCountdown(int32_t cooldown);
    void onTick();
    void credit(const Value& award);

    bool _loaded = false;
    int _claimsOut = 0;
    int _claimsMade = 0;
    int32_t _cooldown = 0;
    Scope _countdown;
    Scope _credits;
    Scope _scope;
};

} // namespace lunaveil
