#include "server/realtime/Sessions.h"

namespace lunaveil {

Sessions::Sessions(Handler& handler) : _handler(handler)
{
    _scope.every(1s, [this] {
        for (const auto& [id, session] : _sessions)
            session->tick();
    });
}

void Sessions::accept(Ref<Link> link)
{
    const auto session = make<Session>(*this, std::move(link));
    _sessions.emplace(session->id(), session);
}

bool Sessions::flush()
{
    const bool any = !_toFlush.empty();
    while (!_toFlush.empty()) {
        const Ref<Session> session = std::move(_toFlush.front());
        _toFlush.pop_front();
        session->flush();
        if (session->hasEnded() && _sessions.erase(session->id()) > 0)
            _handler.onEnded(*session);
    }
    return any;
}

Session* Sessions::find(std::string_view id) const
{
    const auto found = _sessions.find(id);
    return found == _sessions.end() ? nullptr : found->second.get();
}

} // namespace lunaveil
