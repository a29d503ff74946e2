/*
 * Presents one helper with its description and a button that shows either the stock or the price,
 * then hands the confirmed request to the input's callback. createChildren decides once whether
 * the helper comes from the stock, and the title, the button and the balance all follow that
 * decision.
 */
#include "multi/view/panels/ConfirmBuyPanel.h"

#include "core/managers/LayoutManager.h"
#include "core/ui/Button.h"
#include "multi/controller/Context.h"
#include "multi/model/HelpersModel.h"
#include "multi/model/UserModel.h"
#include "platform/display/Image.h"

namespace lunaveil {

void ConfirmBuyPanel::createChildren()
{
    const HelpersModel& helpers = Context::helpersModel();
    const Value::List& params = input<ConfirmBuyPanelInput>().params;
    // Empty params or an unknown name give null, and a default HelperVO then stands in, so the
    // methods below need no check.
    const HelperVO* known = params.empty() ? nullptr : helpers.getHelper(params.front().text());
    const HelperVO helper = known ? *known : HelperVO();
    // The stock counts only if the helper is not yet among the gifts used. With an amount of 2 and
    // its name in that list, it is offered for its price.
    const bool fromStock = helper.amount > 0 && std::ranges::count(helpers.giftsUsed(), helper.name) == 0;

    createCommonChildren(
        "ConfirmBuyPanel",
        lang(fromStock ? "panel_confirmBuy_title_use" : "panel_confirmBuy_title_buy", lang("helper_" + helper.name)));
    addDescription(helper.name);
    addPurchaseButton(helper, fromStock);
    // Taking from the stock costs no currency, so the balance would mean nothing there.
    if (!fromStock)
        addBalance(helper);
    announceContentReady();
}

void ConfirmBuyPanel::addDescription(const std::string& helper)
{
    addNineSlice("ConfirmBuyPanel.descriptionHolder", "panels/giftsHolder");
    addText("ConfirmBuyPanel.txtDescription",
            lang("helper_" + helper + "_descr", Context::helpersModel().getCards(helper)));
    const Point pivot = LayoutManager::askPoint("ConfirmBuyPanel.iconHolder.pivot");
    addImage("ConfirmBuyPanel.iconHolder", "panels/passedFriendMyself")->setPivot(pivot.x, pivot.y);
    addImage("ConfirmBuyPanel.icon", "helpers/" + helper);
}

void ConfirmBuyPanel::addPurchaseButton(const HelperVO& helper, bool fromStock)
{
    const auto price = addOverlay(*addButton("ConfirmBuyPanel.purchaseButton", "panels/playOnButton",
                                             lang("button_buyMoves"), [this] { onPurchase(); }));
    if (fromStock)
        price->addImage("ConfirmBuyPanel.giftSymbol", "gift");
    else if (helper.currency == "cash")
        price->addImage("ConfirmBuyPanel.cashSymbol", "bars/cash");
    else
        price->addImage("ConfirmBuyPanel.coinSymbol", "bars/coin");
    // The number goes with the symbol beside it. With an amount of 3 and a cost of 50, it is 3
    // next to the gift and 50 next to a currency.
    price->addText("ConfirmBuyPanel.txtCost", std::to_string(fromStock ? helper.amount : helper.cost));
}

void ConfirmBuyPanel::addBalance(const HelperVO& helper)
{
    addImage("ConfirmBuyPanel.currencyBar", "bars/livesBar");
    addText("ConfirmBuyPanel.txtBalance", std::to_string(Context::userModel().getCurrency(helper.currency)));
    if (helper.currency == "cash")
        addImage("ConfirmBuyPanel.cashBalanceSymbol", "bars/cash");
    else
        addImage("ConfirmBuyPanel.coinsBalanceSymbol", "bars/coin");
}

void ConfirmBuyPanel::onPurchase()
{
    // Copied before closing, so that the callback and its params stay valid whatever closing does
    // to the panel's input.
    const ConfirmBuyPanelInput request = input<ConfirmBuyPanelInput>();
    close();
    if (request.callback)
        request.callback(request.params);
}

} // namespace lunaveil
