/*
 * Shows a server error and, once closed, does what its type demands. A blocking error gets a
 * loading animation in place of the button, a fatal one ends in a request to exit the app, and
 * others run their callback if they have one.
 */
#include "multi/view/alerts/ServerErrorAlert.h"

#include "core/managers/AssetsManager.h"
#include "multi/controller/Context.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/events/PanelInputs.h"
#include "platform/clips/Clip.h"
#include "platform/display/Window.h"

namespace lunaveil {

void ServerErrorAlert::createChildren()
{
    const auto& failure = input<ServerErrorAlertInput>();
    const Value::List arguments(failure.errorParams.begin(), failure.errorParams.end());
    createFrame("ServerErrorAlert", lang("alert_serverError_title"), lang(failure.error, arguments));
    // One that waits for the connection has no button, and shows that it is at work.
    if (failure.type != ServerErrorAlertInput::Type::blockingError)
        addButton("ServerErrorAlert.okButton", "panels/okButton", lang("button_ok"), closer());
    else if (ASSETS_MANAGER->hasGAFAnimation("Loading")) {
        if (const Ref<Clip> indicator = addClip("ServerErrorAlert.indicator", "Loading"))
            indicator->play();
    }
    Alert::createChildren();
}

void ServerErrorAlert::close(Callback onClose)
{
    // A second close does nothing, so the exit or callback happens once; the later onClose is
    // dropped.
    if (std::exchange(_closed, true))
        return;
    // Copied so that it can still be read after Alert::close.
    const ServerErrorAlertInput failure = input<ServerErrorAlertInput>();
    Alert::close(std::move(onClose));
    // A fatal error's own callback is not run.
    if (failure.type == ServerErrorAlertInput::Type::fatalError)
        Context::nativeStage().dispatchEventWith(IGameApp::EXIT_APP);
    else if (failure.callback)
        failure.callback();
}

} // namespace lunaveil
