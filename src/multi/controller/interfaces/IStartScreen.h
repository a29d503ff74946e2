#pragma once

namespace lunaveil {

/// The start screen as the loading chain drives it.
class IStartScreen {
public:
    virtual ~IStartScreen() = default;

    virtual void updateProgress(double ratio) = 0;
    virtual void showButtons() = 0;
    virtual void moveToLobby() = 0;
};

} // namespace lunaveil
