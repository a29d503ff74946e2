#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class LinearProgress;

/// How much of a bonus room's winnings the player has earned so far.
class BonusBar : public View {
public:
    BonusBar();

    /// From 0 to 1.
    void setWinningsPercent(double share);

private:
    int _winnings = 0;
    Ref<LinearProgress> _progress;
    Ref<TextField> _txtCurrency;
};

} // namespace lunaveil
