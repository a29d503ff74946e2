#pragma once

#include "multi/view/alerts/GameAlert.h"

namespace lunaveil {

/// Says that the player has too few coins, or too little cash.
class NoCurrencyAlert : public GameAlert {
protected:
    void createChildren() override;
};

} // namespace lunaveil
