#pragma once

namespace lunaveil {

/// The offline alert as the network watch knows it.
class IOfflineAlert {
public:
    virtual ~IOfflineAlert() = default;

    /// Closes the alert and connects to the game server's lobby.
    virtual void reconnect() = 0;
};

} // namespace lunaveil
