#pragma once

#include "platform/wire/Link.h"
#include "server/web/Shares.h"
#include "server/web/WebCall.h"

namespace lunaveil {

/// The server's ends of the links that are made of web calls, for players who can't open a WebSocket.
class Tunnels {
public:
    /// Tunnels cost no socket between their calls, so nothing else would limit them: a few for each address, which
    /// is enough for the games of a household, and in all a quarter of the files that the process may open, since
    /// a tunnel in use holds a poll and, now and then, a send. Beyond the total, a new one takes the place of
    /// another address's, one without a poll under way if it has any.
    static constexpr size_t MOST_PER_ADDRESS = 8;

    /// `onLink` takes each new link; `openFiles` is what the process may open.
    Tunnels(std::function<void(Ref<Link>)> onLink, size_t openFiles);
    ~Tunnels();

    /// False for a call that is none of its business.
    bool handle(const WebCall& call, const Answerer& answer);
    /// To be called once a second.
    void tick();

private:
    class End;

    void open(const std::string& address, const Answerer& answer);

    std::function<void(Ref<Link>)> _onLink;
    /// Of the tunnels that are not forgotten yet.
    Shares _shares;
    TextMap<Ref<End>> _ends;
};

} // namespace lunaveil
