#pragma once

#include "core/ui/Panel.h"

namespace lunaveil {

/// Thanks the player and asks them to spread the word. Nothing opens it on phones and tablets.
class LikePanel : public Panel {
private:
    void createChildren() override;
};

} // namespace lunaveil
