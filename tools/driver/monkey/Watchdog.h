#pragma once

#include "platform/base/Time.h"

#include <string>

namespace lunaveil {

/// Tells when the player of the running game gets no further.
class Watchdog {
public:
    /// After each step. Throws `std::runtime_error` when patience has run out.
    void look();
    void onGameBegun() { _sinceGame = _inSituation = {}; }

    /// A fault or a restart might free a player who is stuck, and so hide it.
    bool isSuspicious() const;
    /// Long enough to think that the player can afford no game.
    bool isIdle() const;

private:
    Micros _lastLook{};
    std::string _situation;
    Seconds _inSituation{};
    Seconds _sinceGame{};
};

} // namespace lunaveil
