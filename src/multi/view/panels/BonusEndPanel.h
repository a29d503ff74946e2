#pragma once

#include "multi/view/panels/GameEndPanel.h"

namespace lunaveil {

/// Shows what a bonus game has paid. Takes a `GameEndInput`.
class BonusEndPanel : public GameEndPanel {
protected:
    void createChildren() override;
};

} // namespace lunaveil
