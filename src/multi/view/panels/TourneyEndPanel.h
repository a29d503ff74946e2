#pragma once

#include "multi/view/panels/GameEndPanel.h"

namespace lunaveil {

/// Closes the player's tourney with a cup, whole or broken, and the prizes. Takes a `TourneyEndPanelInput`.
class TourneyEndPanel : public GameEndPanel {
public:
    /// Sets off from `min` to `max` bursts over the next four seconds.
    static void showFireworks(Sprite& parent, int min = 7, int max = 10);
    /// Cancels the bursts of the latest show that have not started.
    static void clearFireworks();

protected:
    void createChildren() override;

private:
    static inline std::vector<Handle> _fireworks;
};

} // namespace lunaveil
