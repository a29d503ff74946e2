/*
 * Builds one of three dialogs, chosen by the type in the alert's input: a forced update, a
 * recommended one or a notification. Each builder makes its frame first and then its buttons,
 * after which the winner symbol and the base class's children are added for all three. Both update
 * dialogs reach the store through openStorePage(), while a notification opens the address it
 * brought.
 */
#include "multi/view/alerts/UpdateAppAlert.h"

#include "core/utils/ViewUtil.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/vos/Config.h"

namespace lunaveil {

namespace {

void openIfSet(std::string_view address)
{
    if (!address.empty())
        Context::callsMap().gotoURL(address);
}

// Takes the address from the configuration by platform. On any other platform, or with an empty
// address, a press opens nothing.
void openStorePage()
{
    const std::string_view platform = ViewUtil::getPlatform(Context::isMobile());
    if (platform == ViewUtil::IOS_SYSTEM)
        openIfSet(Context::config().APPLE_STORE_URL);
    else if (platform == ViewUtil::ANDROID_SYSTEM)
        openIfSet(Context::config().GOOGLE_STORE_URL);
}

} // namespace

void UpdateAppAlert::createChildren()
{
    const auto& update = input<UpdateAppAlertInput>();
    switch (update.type) {
    case UpdateAppAlertInput::Type::forcedUpdate:
        createForcedUpdate();
        break;
    case UpdateAppAlertInput::Type::recommendedUpdate:
        createRecommendedUpdate();
        break;
    case UpdateAppAlertInput::Type::notification:
        createNotification(update.notification);
        break;
    }
    addSymbol("UpdateAppAlert.winnerSymbol", "panels/winnerSymbol");
    Alert::createChildren();
}

void UpdateAppAlert::createForcedUpdate()
{
    createFrame("UpdateAppAlert", lang("alert_updateApp_forced_title"), lang("alert_updateApp_forced_body"));
    // The handler has no close(), so the alert is still there when the player comes back from the
    // store.
    addButton("UpdateAppAlert.updateButton", "panels/okButton", lang("button_update"), openStorePage);
}

void UpdateAppAlert::createRecommendedUpdate()
{
    createFrame("UpdateAppAlert", lang("alert_updateApp_soft_title"), lang("alert_updateApp_soft_body"));
    addButton("UpdateAppAlert.softUpdateButton", "panels/okButton", lang("button_update"), [this] {
        openStorePage();
        close();
    });
    addButton("UpdateAppAlert.laterButton", "panels/cancelButton", lang("button_skipUpdate"), closer());
}

void UpdateAppAlert::createNotification(const Value& notification)
{
    // The server may send keys of the language data, or the words themselves.
    createFrame("UpdateAppAlert", lang(notification["title"].text()), lang(notification["message"].text()));
    // The handler keeps its own copy of the address, so a later press does not depend on the
    // input. With an empty address the button merely closes the alert.
    addButton("UpdateAppAlert.updateButton", "panels/okButton", lang(notification["button"].text()),
              [this, address = std::string(notification["url"].text())] {
                  openIfSet(address);
                  close();
              });
}

} // namespace lunaveil
