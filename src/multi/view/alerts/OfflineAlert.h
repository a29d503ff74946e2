#pragma once

#include "multi/controller/interfaces/IOfflineAlert.h"
#include "multi/view/alerts/GameAlert.h"

namespace lunaveil {

/// Says that the connection is gone, and offers to try again.
class OfflineAlert : public GameAlert, public IOfflineAlert {
public:
    void reconnect() override;

protected:
    void createChildren() override;
};

} // namespace lunaveil
