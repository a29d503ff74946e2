#pragma once

#include "core/ui/Panel.h"

namespace lunaveil {

struct HelperVO;

/// Offers more time when a local tourney game is about to be lost on the clock. Declining, by the close button or
/// by waiting, gives the game up; if the game ends some other way the offer just goes.
class BuyExtraTimePanel : public Panel {
public:
    void close(Callback onClose = {}) override;

protected:
    void createChildren() override;

private:
    void addContents(const HelperVO& extraTime, const DisplayObject& holder);
    void addBuyButton(const HelperVO& extraTime);
    void onBuy();
    void decline();

    Ref<Button> _buyTimeButton;
    Handle _autoCloseTimeout;
};

} // namespace lunaveil
