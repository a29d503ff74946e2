#pragma once

#include "multi/view/alerts/GameAlert.h"

namespace lunaveil {

/// Asks whether the player really wants to give up the running game.
class ExitGameAlert : public GameAlert {
protected:
    void createChildren() override;
};

} // namespace lunaveil
