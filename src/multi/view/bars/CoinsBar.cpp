/*
 * Writes the account's coins into a text field, once when built and again on each
 * USER_DATA_CHANGE.
 */
#include "multi/view/bars/CoinsBar.h"

#include "multi/controller/Context.h"
#include "multi/events/UserEvent.h"
#include "multi/model/UserModel.h"
#include "platform/display/TextField.h"

namespace lunaveil {

CoinsBar::CoinsBar()
{
    addImage("CoinsBar.coinsBar", "bars/coinsBar");
    addImage("CoinsBar.coinsSymbol", "bars/coin");
    _txtCoins = addText("CoinsBar.txtCoins");
    Context::dispatcher().on(scope(), UserEvent::USER_DATA_CHANGE, [this] { refresh(); });
    // Later changes come by event, but the present count has to be read here.
    refresh();
}

void CoinsBar::refresh()
{
    _txtCoins->setText(std::to_string(Context::userModel().coins()));
}

} // namespace lunaveil
