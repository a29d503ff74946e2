#pragma once

#include "core/ui/View.h"

namespace lunaveil {

/// The buttons in the lobby's bottom-right corner, which follow the network and the player's identity.
class CornerButtons : public View {
public:
    CornerButtons();

    void update();
    /// Keeps them at their distance from the stage's corner.
    void layOut();

private:
    Ref<Button> _offlineButton;
    Ref<Button> _fbButton;
    Ref<Button> _fbEarnButton;
    Ref<Button> _contactUsButton;
};

} // namespace lunaveil
