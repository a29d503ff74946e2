/*
 * Gives the device its secrets and sign-in and pins the server's certificate, all before
 * `_root.init` starts the game with them in place.
 */
#include "apps/Application.h"

#include "multi/controller/SetupMap.h"
#include "multi/wiring/Wiring.h"
#include "platform/device/Device.h"
#include "platform/device/PassphraseLogin.h"
#include "platform/display/Window.h"

namespace lunaveil {

const std::string_view Application::SECRETS_FILE = "secrets.json";

Application::Application(const StartParameters& parameters, Device& device, Window& window) : _root(window)
{
    _http.pinCertificate(parameters.server.api, parameters.server.certificate);
    device.setSecrets(AccountSecrets(parameters.storageFolder / SECRETS_FILE));
    device.setLogin(make<PassphraseLogin>(parameters.server.api, parameters.storageFolder / "login.json",
                                          LobbyPanelsWiring::makeSignInPrompt()));
    // The handler holds the window by reference, so the window must outlive this object's
    // `_scope`.
    device.on(_scope, Device::EXIT_REQUESTED, [&window] { window.close(); });
    _root.init(parameters);
}

} // namespace lunaveil
