#pragma once

#include "platform/wire/ServerAccess.h"
#include "server/ServerConfig.h"

namespace lunaveil {

/// The server's three keys and its TLS identity: those of the configuration, else its own, which it makes at its
/// first start and keeps in its data folder.
struct Secrets {
    /// With the keys and the certificate filled in.
    ServerAccess access;
    /// In PEM form.
    std::string privateKey;

    /// A certificate of the server's own is issued anew when it lacks one of `hostNames`.
    static Secrets load(const files::Path& folder, const ServerConfig& config, std::vector<std::string> hostNames);
};

/// 128 random bits in hexadecimal, for ids and passwords that must not be guessed.
std::string unguessableId();

} // namespace lunaveil
