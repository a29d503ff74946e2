#pragma once

#include "platform/base/Time.h"
#include "platform/wire/ServerAccess.h"
#include "server/ServerOptions.h"

#include <functional>
#include <optional>

namespace lunaveil {

/// The whole server, web API and real-time play, on the current loop: it serves while that loop turns.
///
/// All that it has answered is in its data folder, so it may be destroyed, or killed, at any moment.
class CompanionServer {
public:
    /// Listens, and has written client.json into the data folder, by the time it returns. Throws
    /// `std::runtime_error` with one clear line for a taken folder or port, or a bad file or setting.
    /// `meanwhile` is for a host's own slow start: it runs on this thread while another reads the catalogue, the
    /// keys and the books.
    explicit CompanionServer(const ServerOptions& options, const std::function<void()>& meanwhile = {});
    ~CompanionServer();

    const ServerAccess& access() const;
    uint16_t webPort() const;

    /// Serves what arrives, and returns once something has or `limit` has passed. A program that does nothing
    /// but serve calls this between the turns of its loop.
    void wait(Micros limit);

    /// Shows a moderator's line to everyone who is at a table.
    void announce(std::string_view text);

    /// For a server that shares its process with the game, whose device alone has seen the ids it keeps on file:
    /// gives an account that was made before there were secrets its first one. Nothing when the id finds no
    /// account, or one that has had a secret since. Call it on the server's own loop thread, as every other
    /// member, and only from the game's own process: on a shared server anyone who has seen an id could ask.
    std::optional<std::string> claimUnprovenAccount(std::string_view userId);

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace lunaveil
