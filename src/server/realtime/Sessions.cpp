#include "server/realtime/Sessions.h"

#include "platform/base/Loop.h"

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
    releaseNews();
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

void Sessions::requestLaterFlush(WeakRef<Session> session)
{
    _withNews.emplace_back(std::move(session), Loop::current().now() + MAX_NEWS_DELAY);
}

// Sending is the dearest part of a move. The busier the server, the fewer its flushes, and so the more news waits
// until it can share a frame with an answer.
void Sessions::releaseNews()
{
    const Micros now = Loop::current().now();
    for (size_t released = 0; !_withNews.empty(); _withNews.pop_front()) {
        const auto& [waiting, overdue] = _withNews.front();
        if (released >= NEWS_PER_FLUSH && now < overdue)
            return;
        if (const Ref<Session> session = waiting.lock(); session && session->_hasNews) {
            session->requestFlush();
            ++released;
        }
    }
}

Session* Sessions::find(std::string_view id) const
{
    const auto found = _sessions.find(id);
    return found == _sessions.end() ? nullptr : found->second.get();
}

} // namespace lunaveil
