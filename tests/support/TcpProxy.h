#pragma once

#include "platform/base/Bytes.h"
#include "platform/base/Scope.h"

#include <netinet/in.h>

#include <list>

namespace lunaveil {

/// Stands between a client and a loopback port, on the current loop, and makes the network as bad as a test needs.
class TcpProxy {
public:
    /// Its connections to the target come from `sourceAddress`, another address of the loopback if need be.
    explicit TcpProxy(uint16_t targetPort, std::string_view sourceAddress = "127.0.0.1");
    ~TcpProxy();

    uint16_t port() const { return _port; }
    /// Those that are open both ways.
    size_t connections() const;

    /// Each way, in the loop's time.
    void setDelay(Millis delay) { _delay = delay; }
    /// Closes every connection, losing what is under way, and each new one until `restore`.
    void cut();
    void restore() { _isCut = false; }
    /// The connections that are open now stay open, but carry nothing any more.
    void mute();

private:
    struct Stream;

    bool accept();
    bool relay(Stream& stream);

    int _listener;
    uint16_t _port = 0;
    uint16_t _targetPort;
    in_addr_t _source;
    Millis _delay{};
    bool _isCut = false;
    std::list<Stream> _streams;
    Scope _scope;
};

} // namespace lunaveil
