#pragma once

#include "core/ui/Panel.h"

namespace lunaveil {

struct HelperVO;

struct ConfirmBuyPanelInput {
    /// The helper's name comes first.
    Value::List params;
    /// Gets `params` when the player confirms.
    std::function<void(const Value::List&)> callback;
};

/// Asks whether to take a helper from the stock or to buy it. Using it and paying are left to the caller.
class ConfirmBuyPanel : public Panel {
protected:
    void createChildren() override;

private:
    void addDescription(const std::string& helper);
    void addPurchaseButton(const HelperVO& helper, bool fromStock);
    void addBalance(const HelperVO& helper);
    void onPurchase();
};

} // namespace lunaveil
