#pragma once

#include "multi/view/alerts/GameAlert.h"

namespace lunaveil {

/// Demands or offers an update, or shows the server's notification. A forced update never closes.
class UpdateAppAlert : public GameAlert {
protected:
    void createChildren() override;

private:
    void createForcedUpdate();
    void createRecommendedUpdate();
    void createNotification(const Value& notification);
};

} // namespace lunaveil
