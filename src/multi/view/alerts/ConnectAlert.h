#pragma once

#include "multi/view/alerts/GameAlert.h"

namespace lunaveil {

/// Asks a guest to sign in for something that needs friends.
class ConnectAlert : public GameAlert {
protected:
    void createChildren() override;
};

} // namespace lunaveil
