#pragma once

#include "platform/base/Files.h"
#include "platform/base/Record.h"

namespace lunaveil {

/// All that a player needs to reach one server: the content of its client.json.
struct ServerAccess {
    /// The web API's base address, without a closing slash.
    std::string api;
    uint16_t gamePort = 0;
    uint16_t tunnelPort = 0;
    /// In PEM form; the only certificate to trust for this server.
    std::string certificate;
    std::string apiKey;
    std::string cipherKey;
    std::string gameKey;

    static constexpr auto fields()
    {
        using Self = ServerAccess;
        return std::tuple{field("api", &Self::api),
                          field("gamePort", &Self::gamePort),
                          field("tunnelPort", &Self::tunnelPort),
                          field("certificate", &Self::certificate),
                          field("apiKey", &Self::apiKey),
                          field("cipherKey", &Self::cipherKey),
                          field("gameKey", &Self::gameKey)};
    }

    /// Throws `files::FileError`, with one line that names the file and what is wrong in it.
    static ServerAccess read(const files::Path& path);

    /// Throws DecodeError for a key of the wrong length or alphabet.
    void checkKeys() const;
    /// Names the server for good, whatever its address and ports; safe as a folder name, and no secret.
    std::string serverId() const;
};

} // namespace lunaveil
