#pragma once

#include "core/ui/Panel.h"

namespace lunaveil {

/// Shows the saloon that a new level has opened.
class SaloonUnlockedPanel : public Panel {
private:
    void createChildren() override;
};

} // namespace lunaveil
