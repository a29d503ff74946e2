/*
 * Builds the alert for a lacking currency, choosing its texts by the input and sharing the rest of
 * the layout.
 */
#include "multi/view/alerts/NoCurrencyAlert.h"

#include "multi/events/PanelInputs.h"

namespace lunaveil {

void NoCurrencyAlert::createChildren()
{
    // As in Price::of, a currency other than cash counts as coins.
    if (input<NoCurrencyAlertInput>().currency == Price::CASH)
        createFrame("NoCurrencyAlert", lang("alert_noCash_title"), lang("alert_noCash_body"));
    else
        createFrame("NoCurrencyAlert", lang("alert_noCoins_title"), lang("alert_noCoins_body"));
    addSymbol("NoCurrencyAlert.loserSymbol", "panels/loserSymbol");
    addCloseControl();
    Alert::createChildren();
}

} // namespace lunaveil
