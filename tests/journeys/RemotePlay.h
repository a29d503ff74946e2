#pragma once

#include "journeys/TablePlay.h"
#include "platform/device/Device.h"
#include "server/CompanionServer.h"
#include "support/Rival.h"

namespace lunaveil {

/// The base of journeys that may be played against people, on a server outside the game.
class RemotePlay : public TablePlay {
protected:
    /// In place of `SetUp`. `config` is the server's.
    void startAmongRivals(int count, const Value& config = {})
    {
        _server.emplace(ServerOptions{.dataFolder = folder / "server", .config = config});
        options.connect = folder / "server/client.json";
        std::vector<std::pair<std::string, std::string>> accounts;
        for (int number = 0; number < count; ++number) {
            options.dataFolder = folder / fmt::format("rival{}", number);
            start();
            const std::string& id = Context::userModel().userId();
            accounts.emplace_back(id, Device::current().secrets().of(id).value_or(""));
        }
        options.dataFolder = folder / "player";
        TablePlay::SetUp();
        for (const auto& [id, secret] : accounts)
            rivals.push_back(std::make_unique<Rival>(_server->access(), id, secret));
        wait(1s);
    }

    std::vector<std::unique_ptr<Rival>> rivals;

private:
    std::optional<CompanionServer> _server;
};

} // namespace lunaveil
