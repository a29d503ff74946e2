#pragma once

#include "platform/base/Scope.h"
#include "server/realtime/Session.h"

namespace lunaveil {

/// All connections to the real-time server. Each gets what has piled up for it in one frame per flush.
class Sessions {
public:
    class Handler {
    public:
        /// Throws DecodeError for a malformed message, which ends its session.
        virtual void onMessage(Session& session, const Value& message) = 0;
        /// The session is about to be destroyed.
        virtual void onEnded(Session& session) = 0;

    protected:
        ~Handler() = default;
    };

    /// News goes out in small helpings between the answers, and at the latest when it is this old.
    static constexpr size_t NEWS_PER_FLUSH = 4;
    static constexpr Millis MAX_NEWS_DELAY = 500ms;

    explicit Sessions(Handler& handler);

    void accept(Ref<Link> link);
    /// Sends what waits and sees ended sessions off; false when there was nothing to do.
    bool flush();

private:
    friend class Session;

    Handler& handler() const { return _handler; }
    Session* find(std::string_view id) const;
    void requestFlush(Ref<Session> session) { _toFlush.push_back(std::move(session)); }
    void requestLaterFlush(WeakRef<Session> session);
    void releaseNews();

    Handler& _handler;
    TextMap<Ref<Session>> _sessions;
    std::deque<Ref<Session>> _toFlush;
    /// With the time at which each is overdue.
    std::deque<std::pair<WeakRef<Session>, Micros>> _withNews;
    Scope _scope;
};

} // namespace lunaveil
