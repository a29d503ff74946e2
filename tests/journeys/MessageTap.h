#pragma once

#include "platform/base/Files.h"
#include "platform/wire/ClientSession.h"
#include "server/realtime/Sessions.h"
#include "server/web/Listener.h"

#include <map>

namespace lunaveil {

/// Stands between the game and its game server, on loopback and in the server's name. It hands on whatever either
/// side says, and lets a test change what the server says or add to it.
class MessageTap : Sessions::Handler {
public:
    /// Takes the TLS identity of the server whose data folder this is, which must be running.
    MessageTap(const files::Path& serverFolder, uint16_t serverPort);
    ~MessageTap();

    uint16_t port() const { return _port; }

    /// Sees each message of the game on its way to the server.
    std::function<void(const Value& message)> heard;
    /// Sees each message of the server on its way to the game; one that it sets to null is dropped.
    std::function<void(Value& message)> edit;
    /// Sends a message to every game that has logged in, as the server would.
    void say(const Value& message);

private:
    class Upstream;

    void onMessage(Session& session, const Value& message) override;
    void onEnded(Session& session) override;

    const uint16_t _serverPort;
    std::string _certificate;
    Listener _listener;
    Dialer _dialer;
    Sessions _sessions{*this};
    uint16_t _port = 0;
    std::map<const Session*, std::unique_ptr<Upstream>> _upstreams;
    Scope _scope;
};

} // namespace lunaveil
