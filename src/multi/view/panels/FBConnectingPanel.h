#pragma once

#include "core/ui/Panel.h"

namespace lunaveil {

/// Covers a sign-in: it closes when the player's data has loaded, and turns into an error when the sign-in fails.
class FBConnectingPanel : public Panel {
private:
    void createChildren() override;
    void onLoginFailed();

    Ref<TextField> _txtBody;
    Ref<Clip> _indicator;
    Ref<Button> _okButton;
};

} // namespace lunaveil
