#pragma once

#include "platform/base/Files.h"
#include "platform/base/Value.h"

namespace lunaveil {

/// Where a server keeps its data and where it listens. The defaults suit one that runs inside the game.
struct ServerOptions {
    files::Path dataFolder;
    /// The packaged files; when empty, the folder "assets" beside the running program.
    files::Path assetsFolder;

    std::string listenAddress = "127.0.0.1";
    /// The name under which players reach the server.
    std::string host = "127.0.0.1";
    /// 0 takes any free port.
    uint16_t webPort = 0;
    uint16_t gamePort = 0;

    /// The content of the configuration file (docs/server.md lists its keys); null for the defaults.
    Value config;
};

} // namespace lunaveil
