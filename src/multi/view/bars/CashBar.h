#pragma once

#include "core/ui/View.h"

namespace lunaveil {

/// Shows the player's cash, in red when it is owed, and follows the account.
class CashBar : public View {
public:
    CashBar();

private:
    void refresh();

    Ref<TextField> _txtCash;
};

} // namespace lunaveil
