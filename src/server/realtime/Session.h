#pragma once

#include "platform/wire/Channel.h"
#include "platform/wire/Link.h"

namespace lunaveil {

class Sessions;

/// The server's end of one client's connection, which outlasts the links that carry it.
class Session : Link::Receiver, public std::enable_shared_from_this<Session> {
public:
    /// What may wait for a client's acknowledgement.
    static constexpr size_t MAX_BACKLOG = 1 << 20;
    /// Frames and messages both count: this many a second, and a burst of several seconds' worth.
    static constexpr int RATE = 60;
    static constexpr int BURST = 400;
    static constexpr int LOGIN_TICKS = 10;

    Session(Sessions& sessions, Ref<Link> link);
    ~Session();

    const std::string& id() const { return _id; }
    /// Empty until the login.
    const std::string& userId() const { return _userId; }
    /// The key of the secret that the login gave, which the session lasts no longer than.
    const std::string& proof() const { return _proof; }
    void logIn(std::string userId, std::string proof)
    {
        _userId = std::move(userId);
        _proof = std::move(proof);
    }

    // Neither calls back, and neither acts before the next `Sessions::flush`: by then, what a message tells
    // of has been committed.
    void send(const Value& message);
    void end(std::string_view reason);

    /// Ends the session, and takes back the messages that have not gone out yet.
    void abort(std::string_view reason);
    /// For a message that goes to several sessions.
    void sendJson(std::string message);
    /// The same for one that nobody waits for: a busy server holds it back for a moment, to go out with the next.
    void sendNews(std::string message);
    bool hasEnded() const { return !_endReason.empty(); }

private:
    friend class Sessions;

    void onFrame(std::string_view text) override;
    void onLinkBroken() override;
    void onHello(const Value& frame);
    void greet(Ref<Link> link, const Value& hello);
    void onMessages(const Value& frame);
    bool spendAllowance();
    void queue(std::string message);
    void closeLink();
    void requestFlush();

    void flush();
    void tick();

    Sessions& _sessions;
    const std::string _id;
    std::string _userId;
    std::string _proof;
    std::string _endReason;
    Ref<Link> _link;
    Channel _channel;
    bool _greeted = false;
    bool _owesFrame = false;
    bool _flushRequested = false;
    bool _hasNews = false;
    int _allowance = BURST;
    int _ticksAlive = 0;
    /// Since the last frame or, without a link, since the link broke.
    int _ticksQuiet = 0;
};

} // namespace lunaveil
