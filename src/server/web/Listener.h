#pragma once

#include "platform/base/Time.h"
#include "platform/wire/Link.h"
#include "server/web/Shares.h"
#include "server/web/WebCall.h"

namespace lunaveil {

/// The server's sockets, all of them TLS: it reads web calls, accepts WebSockets, and hangs up on whoever is slow
/// or idle. It works while it is polled; links and answerers must be let go before it is destroyed.
///
/// Each address has its share of the connections, so that one who opens many leaves room for everyone else, and
/// all of them together stay below what the process may open. A connection beyond its address's share is closed at
/// once; one beyond the total takes the place of another address's, as `Shares` has it.
class Listener {
public:
    static constexpr size_t MAX_BODY = 2 << 20;
    /// Kept back from the process's limit on open files, for the database, the logs and a host's own files.
    static constexpr size_t RESERVED_FILES = 256;

    struct Limits {
        /// Of the connections open at once from one address.
        size_t perAddress = 32;
        /// Of all of them; the process's own limit is the most in any case.
        size_t total = SIZE_MAX;
    };

    using OnCall = std::function<void(const WebCall&, const Answerer&)>;
    using OnLink = std::function<void(Ref<Link>)>;

    /// Both in PEM form.
    Listener(std::string_view certificate, std::string_view privateKey, Limits limits);
    Listener(std::string_view certificate, std::string_view privateKey);
    ~Listener();

    /// Both return the port, of which 0 asks for any, and throw `std::runtime_error` when it can't be had.
    uint16_t serveCalls(const std::string& address, uint16_t port, OnCall onCall);
    uint16_t serveLinks(const std::string& address, uint16_t port, OnLink onLink);

    /// Does what can be done without blocking; false when there was nothing.
    bool poll();
    /// Returns once something has been done or `limit` has passed.
    void wait(Micros limit);

    /// The connections that may be open at once: the smaller of the limit given and what the process may open.
    size_t mostConnections() const;
    /// The files that the process may open, once the listener has raised the limit as far as it goes.
    size_t openFiles() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace lunaveil
