#pragma once

#include "platform/wire/Link.h"
#include "server/web/WebCall.h"

namespace lunaveil {

/// The server's ends of the links that are made of web calls, for players who can't open a WebSocket.
class Tunnels {
public:
    /// Tunnels cost no socket between their calls, so nothing else would limit them: a few for each address, which
    /// is enough for the games of a household, and in all a quarter of the files that the process may open, since
    /// a tunnel in use holds a poll and, now and then, a send.
    static constexpr size_t MOST_PER_ADDRESS = 8;

    /// `onLink` takes each new link.
    explicit Tunnels(std::function<void(Ref<Link>)> onLink);
    ~Tunnels();

    /// False for a call that is none of its business.
    bool handle(const WebCall& call, const Answerer& answer);
    /// To be called once a second.
    void tick();

private:
    class End;

    void open(const std::string& address, const Answerer& answer);

    std::function<void(Ref<Link>)> _onLink;
    const size_t _most;
    TextMap<Ref<End>> _ends;
    /// Of the tunnels that are not forgotten yet.
    TextMap<size_t> _perAddress;
};

} // namespace lunaveil
