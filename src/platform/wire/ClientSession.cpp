/*
 * Keeps one session going over a succession of links. A timer dials, pings and gives up on silent
 * links, while frames drive the rest: the first on a new link is taken as the greeting that opens
 * or resumes the session, and the channel books a frame before the observer gets its messages. A
 * broken link takes the session from open to resuming, and ended is final: messages sent then are
 * ignored.
 */
#include "platform/wire/ClientSession.h"

#include "platform/base/Json.h"
#include "platform/wire/NetworkOutage.h"
#include "platform/wire/TunnelLink.h"

namespace lunaveil {

namespace {

/// How long one way of reaching the server is given to open.
constexpr int DIAL_TICKS = 5;

} // namespace

ClientSession::ClientSession(Dialer& dialer, Address address, Observer& observer)
    : _dialer(dialer), _address(std::move(address)), _observer(observer)
{
    _scope.every(1s, [this] { onTick(); });
    dial(false);
}

ClientSession::~ClientSession()
{
    closeLink();
}

void ClientSession::send(const Value& message)
{
    if (_state == State::ended)
        return;
    _channel.queue(json::stringify(message));
    if (_state == State::open && !dropInOutage()) {
        _channel.flush(*_link);
        _ticksUnspoken = 0;
    }
}

void ClientSession::sayGoodbye()
{
    if (std::exchange(_state, State::ended) == State::open && !NetworkOutage::isOn()) {
        // The state is already ended, so a late frame would pass for a greeting and open the
        // session again.
        _link->setReceiver(nullptr);
        _link->send(_channel.controlFrame(Value::object({{"bye", "left"}})));
    } else {
        closeLink();
    }
    _scope.clear();
}

void ClientSession::dial(bool tunnelled)
{
    if (NetworkOutage::isOn())
        return;
    _tunnelled = tunnelled;
    _ticksUnheard = 0;
    _link = tunnelled ? make<TunnelLink>(_dialer, _address.host, _address.tunnelPort)
                      : _dialer.openSocket(_address.host, _address.port);
    _link->setReceiver(this);
    _link->send(_channel.controlFrame(Value::object({{"hello", _id}})));
}

// If neither way answers after a break, ticks 1 and 14 dial directly, 7 and 20 dial the tunnel,
// and 21 ends the session.
void ClientSession::onTick()
{
    if (_state == State::resuming && ++_ticksAway > Channel::RESUME_TICKS)
        return end("timeout");
    if (dropInOutage())
        return;
    if (!_link)
        return dial(false);
    if (++_ticksUnheard > (_state == State::open ? Channel::SILENCE_TICKS : DIAL_TICKS))
        return onLinkBroken();

    if (_state == State::open && ++_ticksUnspoken >= Channel::PING_TICKS) {
        _link->send(_channel.controlFrame(Value::object({{"ping", true}})));
        _pinged = true;
        _ticksUnspoken = 0;
    }
}

void ClientSession::onFrame(std::string_view text)
{
    if (dropInOutage())
        return;
    _ticksUnheard = 0;
    _pinged = false;

    Value frame;
    Value::List messages;
    try {
        frame = json::parse(text);
        if (frame.has("bye"))
            return end(frame["bye"].text());
        // Booked before the greeting, so that the rewind there starts after what the server has
        // acknowledged.
        messages = _channel.receive(frame);
    } catch (const DecodeError& error) {
        return end(error.what());
    }

    if (_state != State::open)
        onGreeting(frame);
    for (const Value& message : messages)
        _observer.onMessage(message);
}

void ClientSession::onGreeting(const Value& frame)
{
    const bool resumed = std::exchange(_state, State::open) == State::resuming;
    _id = frame["session"].text();
    _channel.rewind();
    _channel.flush(*_link);
    resumed ? _observer.onResumed() : _observer.onOpened();
}

// A direct attempt that fails moves on to the tunnel; when that fails too, an opening session
// ends, but a resuming one waits for the next tick.
void ClientSession::onLinkBroken()
{
    closeLink();
    if (_state == State::open) {
        // The next tick dials, which keeps a server that drops every link from being hammered.
        _state = State::resuming;
        _ticksAway = 0;
        _observer.onDropped();
    } else if (!_tunnelled && _address.tunnelPort != 0) {
        dial(true);
    } else if (_state == State::opening) {
        end("unreachable");
    }
}

bool ClientSession::dropInOutage()
{
    if (!NetworkOutage::isOn())
        return false;
    // A resuming session comes here each tick of the outage; its dial returns at once, while
    // _ticksAway runs on.
    _state == State::opening ? end("unreachable") : onLinkBroken();
    return true;
}

void ClientSession::closeLink()
{
    if (const Ref<Link> link = std::exchange(_link, nullptr))
        link->close();
}

// The observer hears last, when the timer is gone and a message it sends is ignored.
void ClientSession::end(std::string_view reason)
{
    _state = State::ended;
    _scope.clear();
    closeLink();
    _observer.onEnded(reason);
}

} // namespace lunaveil
