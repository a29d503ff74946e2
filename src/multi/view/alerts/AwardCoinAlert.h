#pragma once

#include "multi/view/alerts/GameAlert.h"

namespace lunaveil {

/// Announces a gift of coins. Its input is their number, an `int32_t`.
class AwardCoinAlert : public GameAlert {
protected:
    void createChildren() override;
};

} // namespace lunaveil
