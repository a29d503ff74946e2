#pragma once

#include "core/ui/Panel.h"

namespace lunaveil {

/// Offers a returning guest the bonus for signing in.
class WelcomePanel : public Panel {
private:
    void createChildren() override;
    void onFacebook();
};

} // namespace lunaveil
