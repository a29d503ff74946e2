/*
 * Opens shared alerts by dispatching events through Context, and runs the checks that may lead to
 * them before a bet or a sign-in.
 */
#include "multi/view/alerts/Alerts.h"

#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/UserModel.h"

namespace lunaveil::alerts {

void offline()
{
    Context::dispatch(OpenAlertEvent(OpenAlertEvent::OFFLINE_ALERT));
}

void serverOffline()
{
    Context::dispatch(OpenAlertEvent(OpenAlertEvent::SERVER_ERROR_ALERT,
                                     {.initObj = ServerErrorAlertInput{.error = "alert_serverError_offline"}}));
}

void noCurrency(std::string_view currency)
{
    Context::dispatch(
        OpenAlertEvent(OpenAlertEvent::NO_CURRENCY_ALERT, {.initObj = NoCurrencyAlertInput{std::string(currency)}}));
}

bool requireBet(Price bet)
{
    const Price balance = Context::userModel().user().balance();
    if (balance.covers(bet))
        return true;
    // With 5 coins and 0 cash against a bet of 10 coins and 2 cash, both fall short but only the
    // cash alert opens. Nothing is deducted here.
    noCurrency(balance.cash < bet.cash ? Price::CASH : Price::COINS);
    return false;
}

void signInIfConnected()
{
    if (Context::isOnlineAndConnected())
        Context::callsMap().loginUser();
    else
        serverOffline();
}

} // namespace lunaveil::alerts
