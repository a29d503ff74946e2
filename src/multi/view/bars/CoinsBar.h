#pragma once

#include "core/ui/View.h"

namespace lunaveil {

/// Shows the player's coins, and follows the account.
class CoinsBar : public View {
public:
    CoinsBar();

private:
    void refresh();

    Ref<TextField> _txtCoins;
};

} // namespace lunaveil
