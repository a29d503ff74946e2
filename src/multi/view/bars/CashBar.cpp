/*
 * Writes the account's cash into a text field, once when built and again on each USER_DATA_CHANGE.
 */
#include "multi/view/bars/CashBar.h"

#include "multi/controller/Context.h"
#include "multi/events/UserEvent.h"
#include "multi/model/UserModel.h"
#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

constexpr Color CREDIT_COLOR = 0x40210A;
constexpr Color DEBT_COLOR = 0xFF0000;

} // namespace

CashBar::CashBar()
{
    addImage("CashBar.cashBar", "bars/cashBar");
    addImage("CashBar.cashSymbol", "bars/cash");
    _txtCash = addText("CashBar.txtCash");
    Context::dispatcher().on(scope(), UserEvent::USER_DATA_CHANGE, [this] { refresh(); });
    // The event tells only of later changes, so the present amount is fetched here.
    refresh();
}

void CashBar::refresh()
{
    const int32_t cash = Context::userModel().cash();
    _txtCash->setText(std::to_string(cash));
    // Zero still counts as credit.
    _txtCash->setColor(cash < 0 ? DEBT_COLOR : CREDIT_COLOR);
}

} // namespace lunaveil
