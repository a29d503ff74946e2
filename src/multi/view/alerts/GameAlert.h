#pragma once

#include "core/ui/Alert.h"

namespace lunaveil {

/// What the game's alerts build alike. Each reads the layout under its own name, as in "OfflineAlert.support".
class GameAlert : public Alert {
protected:
    /// Adds the background and sets the texts, which `Alert::createChildren` will show.
    void createFrame(std::string_view layoutKey, std::string titleText, std::string messageText);
    /// The moth, who looks out from behind the frame.
    void addSymbol(std::string_view key, std::string_view textureName);
    void addCloseControl();

private:
    std::string keyOf(std::string_view element) const;

    std::string _layoutKey;
};

} // namespace lunaveil
