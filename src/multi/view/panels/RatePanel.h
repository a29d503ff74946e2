#pragma once

#include "core/ui/Panel.h"

namespace lunaveil {

/// Asks the player to rate the game, for a bonus.
class RatePanel : public Panel {
public:
    /// Rates the game, or reports that the player declined.
    void close(Callback onClose = {}) override;

private:
    void createChildren() override;
    void addStars();

    bool _agreedToRate = false;
};

} // namespace lunaveil
