#pragma once

#include "multi/LunaveilMobile.h"
#include "platform/net/CurlHttpClient.h"

namespace lunaveil {

class Device;

/// The game, running in a window on a device and joined to its server, for as long as this lives.
class Application {
public:
    /// In the storage folder of the server, beside the sign-in session.
    static const std::string_view SECRETS_FILE;

    Application(const StartParameters& parameters, Device& device, Window& window);

    CurlHttpClient& http() { return _http; }

private:
    CurlHttpClient _http;
    LunaveilMobile _root;
    Scope _scope;
};

} // namespace lunaveil
