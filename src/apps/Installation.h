#pragma once

#include "apps/GameOptions.h"
#include "multi/controller/SetupMap.h"

namespace lunaveil {

class CompanionServer;

/// The player's data folder, held against other games, and the server that this run plays on.
///
///     server/          the embedded server's books and keys
///     accounts/ID/     the device's storage and login for the server of that id
///
/// Keeping them apart by server means that a visit to a friend's never costs the account at home.
class Installation {
public:
    /// Starts the embedded server on the current loop, unless the options name another.
    /// Throws `std::runtime_error` with one clear line.
    /// `meanwhile` runs once the folder is ours, while the server is getting ready.
    explicit Installation(const GameOptions& options, const Callback& meanwhile = {});
    ~Installation();

    const StartParameters& parameters() const { return _parameters; }
    bool isServerOnLoopback() const;

private:
    files::Path _folder;
    files::FolderLock _lock;
    std::unique_ptr<CompanionServer> _server;
    StartParameters _parameters;
};

} // namespace lunaveil
