#pragma once

#include "server/ServerOptions.h"

namespace lunaveil {

/// Keeps a port taken for as long as it lives, so that a server may stop and start again on it while the system
/// gives it to no other socket in between. It only holds the port: while no server listens there, a connection is
/// refused as at any closed port. Throws `std::runtime_error` when no port can be had.
class HeldPort {
public:
    explicit HeldPort(const std::string& address = "127.0.0.1");
    ~HeldPort();
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    uint16_t number() const { return _number; }

private:
    int _socket;
    uint16_t _number = 0;
};

/// Both ports of a server.
struct HeldPorts {
    explicit HeldPorts(const std::string& address = "127.0.0.1") : address(address), web(address), game(address) {}

    /// The same options, listening on these ports.
    ServerOptions lend(ServerOptions options) const;

    std::string address;
    HeldPort web;
    HeldPort game;
};

} // namespace lunaveil
