#pragma once

#include "multi/model/vos/TutorialVO.h"

namespace lunaveil {

class TutorialsModel;

/// What the code adds to a tutorial's row in the game data: when it may show, and what happens as it opens and closes.
struct TutorialScript {
    enum class When { always, firstRun, afterFirstRun, connected };

    /// What the tutorial points at on the table.
    enum class Pointing { nothing, nextMove, arrowAtNextMove, obstacle };

    std::string_view id;

    When when = When::always;
    /// A tutorial that must have been viewed.
    std::string_view after;
    /// The outcome that the player's best move must have.
    std::string_view outcome;

    Pointing pointing = Pointing::nothing;
    /// Costs nothing while the tutorial shows.
    std::string_view freeHelper;
    void (*onStart)(TutorialVO&) = nullptr;

    std::string_view funnelStep;
    void (*onEnd)() = nullptr;
    /// Shows again and again during the first run.
    bool repeats = false;
    /// Once it has closed, the next hint shows without waiting for a move.
    bool resumesGuidance = false;

    /// An empty script for a tutorial that has none.
    static const TutorialScript& of(std::string_view id);

    bool additionalConditions(const TutorialsModel& tutorials) const;
    /// False while what it would point at cannot be touched. The tutorial then waits for its next trigger.
    bool canStart() const;
    /// `tutorialData` is what the trigger carried.
    void onTutorialStart(TutorialVO& tutorial, const Value& tutorialData) const;
    void onTutorialEnd() const;
};

} // namespace lunaveil
