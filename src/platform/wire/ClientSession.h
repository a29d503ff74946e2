#pragma once

#include "platform/base/Scope.h"
#include "platform/wire/Channel.h"
#include "platform/wire/Dialer.h"

namespace lunaveil {

/// The client's end of a session with the game server: it opens links, watches them with a heartbeat, and
/// replaces one that breaks.
class ClientSession : Link::Receiver {
public:
    struct Address {
        std::string host;
        uint16_t port = 0;
        /// 0 for no tunnel.
        uint16_t tunnelPort = 0;
    };

    /// Is called while the dialer is polled, or from a timer, and must not destroy the session.
    class Observer {
    public:
        virtual void onOpened() = 0;
        virtual void onMessage(const Value& message) = 0;
        virtual void onDropped() = 0;
        virtual void onResumed() = 0;
        /// The last call; it may also be the first.
        virtual void onEnded(std::string_view reason) = 0;

    protected:
        ~Observer() = default;
    };

    ClientSession(Dialer& dialer, Address address, Observer& observer);
    ~ClientSession();

    void send(const Value& message);
    /// Tells the server not to wait for a return, and ends without a call to the observer.
    void sayGoodbye();

    bool isTunnelled() const { return _tunnelled; }
    bool isDialling() const { return _link && (_state == State::opening || _state == State::resuming); }
    /// Whether the server owes a frame.
    bool awaitsAnswer() const { return _state == State::open && (_pinged || _channel.backlog() > 0); }

private:
    enum class State { opening, open, resuming, ended };

    void dial(bool tunnelled);
    void onTick();
    void onFrame(std::string_view text) override;
    void onGreeting(const Value& frame);
    void onLinkBroken() override;
    bool dropInOutage();
    void closeLink();
    void end(std::string_view reason);

    Dialer& _dialer;
    Address _address;
    Observer& _observer;
    Channel _channel;
    Ref<Link> _link;
    std::string _id;
    State _state = State::opening;
    bool _tunnelled = false;
    bool _pinged = false;
    int _ticksUnheard = 0;
    int _ticksUnspoken = 0;
    int _ticksAway = 0;
    Scope _scope;
};

} // namespace lunaveil
