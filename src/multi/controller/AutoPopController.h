#pragma once

#include "platform/base/Ref.h"
#include "platform/base/Value.h"

#include <deque>
#include <optional>
#include <set>

namespace lunaveil {

class Event;

/// Decides which panels open by themselves when the lobby shows, and opens them one after another.
class AutoPopController {
public:
    using PendingEvents = std::deque<Ref<Event>>;

    /// The server's rules, by pop-up key.
    static inline Value AUTO_POP;

    static void registerLevelUp(int32_t newLevel);
    static void registerUnlockedSaloon(std::string_view environment);
    /// Only that a game has ended counts, not how.
    static void registerGameEndData();

    static void showAutoPopElements();
    /// Until the lobby's next show. The panels don't belong over a table, and some need the lobby's pictures.
    static void holdPendingEvents();
    /// Ends the time in which a rule's `showAtLaunch` counts.
    static void clearJustLaunched();
    static bool showMobileBanners() { return false; }

    /// Whether the key's rule lets its pop-up show now; asking uses up its launch chance and its show of the day.
    static bool showAutoPopupPanel(std::string_view key, bool needsFacebook = true);

    /// Forgets the run, so that another can follow in the same process.
    static void reset();

private:
    static bool isDue(std::string_view key, const Value& rule);
    static void executePendingEvents(PendingEvents events);

    static inline bool _lobbyShows = false;
    static inline bool _levelUpMade = false;
    static inline bool _gameEnded = false;
    static inline std::string _saloonUnlocked;
    /// The keys that have had their launch chance; nothing once the launch is over.
    static inline std::optional<std::set<std::string, std::less<>>> _launchTimeFlags{std::in_place};
};

} // namespace lunaveil
