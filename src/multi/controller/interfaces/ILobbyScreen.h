#pragma once

#include <string>

namespace lunaveil {

/// The lobby screen as the music, the tutorials and the network watch know it.
class ILobbyScreen {
public:
    virtual ~ILobbyScreen() = default;

    virtual void updateButtons() = 0;
    virtual void setCanScrollMap(bool value) = 0;
    /// The saloon that the room selector shows; empty when there is no room selector.
    virtual std::string selectedEnvironment() const = 0;
    virtual bool isRoomSelectorOpen() const = 0;
};

} // namespace lunaveil
