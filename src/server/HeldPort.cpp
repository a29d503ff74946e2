#include "server/HeldPort.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lunaveil {

// Bound but never listening, and open to reuse: a server, which asks for reuse as well, may listen on the port, and
// then has all that arrives there. The system hands out none that is bound, whether for a listener or a connection.
HeldPort::HeldPort(const std::string& address)
{
    sockaddr_storage place{};
    socklen_t length = 0;
    if (auto* v4 = reinterpret_cast<sockaddr_in*>(&place); inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        length = sizeof *v4;
    } else if (auto* v6 = reinterpret_cast<sockaddr_in6*>(&place);
               inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        length = sizeof *v6;
    } else {
        throw std::runtime_error("cannot hold a port on " + address + ": not an address");
    }

    _socket = socket(place.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    if (_socket < 0 || setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        bind(_socket, reinterpret_cast<const sockaddr*>(&place), length) != 0 ||
        getsockname(_socket, reinterpret_cast<sockaddr*>(&place), &length) != 0) {
        const std::string reason = std::strerror(errno);
        if (_socket >= 0)
            close(_socket);
        throw std::runtime_error("cannot hold a port on " + address + ": " + reason);
    }
    _number = ntohs(place.ss_family == AF_INET ? reinterpret_cast<sockaddr_in*>(&place)->sin_port
                                               : reinterpret_cast<sockaddr_in6*>(&place)->sin6_port);
}

HeldPort::~HeldPort()
{
    close(_socket);
}

ServerOptions HeldPorts::lend(ServerOptions options) const
{
    options.listenAddress = address;
    options.webPort = web.number();
    options.gamePort = game.number();
    return options;
}

} // namespace lunaveil
