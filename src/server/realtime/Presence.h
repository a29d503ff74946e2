#pragma once

#include "server/realtime/Player.h"

#include <unordered_set>

namespace lunaveil {

/// Tells players whether their friends are available, busy or offline.
class Presence {
public:
    static constexpr std::string_view AVAILABLE = "friendAvailable";
    static constexpr std::string_view BUSY = "friendBusy";
    static constexpr std::string_view OFFLINE = "friendOffline";

    /// A player who only searches or waits for an answer is still available.
    static std::string_view statusOf(const Player& player);

    /// Tells the player how their friends stand, now and until `unwatch`.
    void watch(const Player& player);
    void unwatch(const Player& player);
    /// To be called whenever the player's status may have changed.
    void update(const Player& player);

private:
    std::string_view knownStatus(std::string_view userId) const;

    /// Of those who are not offline.
    TextMap<std::string_view> _statuses;
    TextMap<std::unordered_set<const Player*>> _watchers;
};

} // namespace lunaveil
