#pragma once

#include "core/ui/Panel.h"

namespace lunaveil {

/// Announces the player's new level, with the coins and cash that it pays.
class LevelUpPanel : public Panel {
private:
    void createChildren() override;
};

} // namespace lunaveil
