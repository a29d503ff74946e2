#pragma once

#include "platform/wire/Link.h"
#include "server/web/WebCall.h"

namespace lunaveil {

/// The server's ends of the links that are made of web calls, for players who can't open a WebSocket.
class Tunnels {
public:
    /// `onLink` takes each new link.
    explicit Tunnels(std::function<void(Ref<Link>)> onLink);
    ~Tunnels();

    /// False for a call that is none of its business.
    bool handle(const WebCall& call, const Answerer& answer);
    /// To be called once a second.
    void tick();

private:
    class End;

    std::function<void(Ref<Link>)> _onLink;
    TextMap<Ref<End>> _ends;
};

} // namespace lunaveil
