#pragma once

#include "platform/wire/Dialer.h"
#include "platform/wire/ServerAccess.h"
#include "server/HeldPort.h"
#include "support/ChildProcess.h"

#include <map>

namespace lunaveil {

/// A lunaveil-server process, which can be killed and started again on the same data folder and ports.
class RunningServer {
public:
    /// `config` is the text of its configuration file.
    RunningServer(files::Path folder, std::string_view config);

    void start();
    void kill() { _process.reset(); }
    /// As the moderator.
    void say(std::string_view text) { _process->writeLine(fmt::format("say {}", text)); }

    const ServerAccess& access() const { return _access; }
    files::Path databaseFile() const { return _folder / "server.db"; }
    std::string log() const { return files::read(_folder / "log"); }

    /// Returns the new player's id.
    std::string registerName(const std::string& name, const std::string& passphrase);
    /// The init reply, which has all that the server holds of a player. For "unidentified" it makes a new guest.
    Value booksOf(const std::string& userId);
    /// A signed call of the web API, with the secret that this device was given for the account, if any.
    WebLine::Request envelope(const std::string& userId, std::string_view endpoint, std::string_view json) const;
    /// That secret; empty for an account that this device didn't make or sign into.
    std::string secretOf(const std::string& userId) const;

private:
    std::string request(WebLine::Request request);

    files::Path _folder;
    HeldPorts _ports;
    ServerAccess _access;
    std::map<std::string, std::string> _secrets;
    std::optional<ChildProcess> _process;
};

} // namespace lunaveil
