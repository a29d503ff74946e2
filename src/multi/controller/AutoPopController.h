#pragma once

#include "platform/base/Value.h"

#include <optional>
#include <set>

namespace lunaveil {

/// Decides which panels open by themselves when the lobby shows, and opens them one after another.
class AutoPopController {
public:
    /// The server's rules, by pop-up key.
    static inline Value AUTO_POP;

    static void registerLevelUp(int32_t newLevel);
    static void registerUnlockedSaloon(std::string_view environment);
    /// Only that a game has ended counts, not how.
    static void registerGameEndData();

    static void showAutoPopElements();
    /// Ends the time in which a rule's `showAtLaunch` counts.
    static void clearJustLaunched();
    static bool showMobileBanners() { return false; }

    /// Whether the key's rule lets its pop-up show now; asking uses up its launch chance and its show of the day.
    static bool showAutoPopupPanel(std::string_view key, bool needsFacebook = true);

    /// Forgets the run, so that another can follow in the same process.
    static void reset();

private:
    static bool isDue(std::string_view key, const Value& rule);

    static inline bool _levelUpMade = false;
    static inline bool _gameEnded = false;
    static inline std::string _saloonUnlocked;
    /// The keys that have had their launch chance; nothing once the launch is over.
    static inline std::optional<std::set<std::string, std::less<>>> _launchTimeFlags{std::in_place};
};

} // namespace lunaveil
