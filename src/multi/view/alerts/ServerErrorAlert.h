#pragma once

#include "multi/view/alerts/GameAlert.h"

namespace lunaveil {

/// Where failures end. A blocking one has no button and waits for its owner; a fatal one ends the application.
class ServerErrorAlert : public GameAlert {
public:
    void close(Callback onClose = {}) override;

protected:
    void createChildren() override;

private:
    bool _closed = false;
};

} // namespace lunaveil
