/*
 * Carries one client's messages over a link that may break and be replaced. Frames come in through
 * `onFrame`, pay from an allowance and go to the handler; answers are queued in `_channel` and
 * leave with the next `flush`. Ending is in two steps: `end` notes the reason, and the flush sends
 * it as "bye" and closes the link. `tick` refills the allowance and ends sessions that stay silent
 * or don't log in.
 */
#include "server/realtime/Session.h"

#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"
#include "server/Secrets.h"
#include "server/realtime/Sessions.h"

namespace lunaveil {

Session::Session(Sessions& sessions, Ref<Link> link) : _sessions(sessions), _id(unguessableId()), _link(std::move(link))
{
    _link->setReceiver(this);
}

Session::~Session()
{
    closeLink();
}

void Session::send(const Value& message)
{
    sendJson(json::stringify(message));
}

void Session::sendJson(std::string message)
{
    queue(std::move(message));
    requestFlush();
}

void Session::sendNews(std::string message)
{
    queue(std::move(message));
    // News doesn't hurry: it goes along with a flush already asked for, or asks once for a later
    // one.
    if (!_flushRequested && !std::exchange(_hasNews, true))
        _sessions.requestLaterFlush(weak_from_this());
}

void Session::queue(std::string message)
{
    if (hasEnded())
        return;
    _channel.queue(std::move(message));
    if (_channel.backlog() > MAX_BACKLOG)
        abort("backlog");
}

void Session::end(std::string_view reason)
{
    if (hasEnded())
        return;
    _endReason = reason;
    requestFlush();
}

void Session::abort(std::string_view reason)
{
    // Dropped first, so that the closing flush carries no more than the reason.
    _channel.dropUnsent();
    end(reason);
}

void Session::onFrame(std::string_view text)
{
    if (!spendAllowance())
        return;
    _ticksQuiet = 0;
    try {
        const Value frame = json::parse(text);
        _greeted ? onMessages(frame) : onHello(frame);
    } catch (const DecodeError&) {
        end("malformed");
    } catch (const std::exception& error) {
        console::print(error.what());
        end("serverError");
    }
}

void Session::onHello(const Value& frame)
{
    if (!frame["hello"].isText() || frame.has("messages"))
        throw DecodeError("a link must open with a hello");
    if (frame["hello"].text().empty())
        return greet(_link, frame);

    Session* earlier = _sessions.find(frame["hello"].text());
    // The hello is paid for by the earlier session too, so resuming again and again doesn't get
    // round its limit.
    if (!earlier || !earlier->_greeted || !earlier->spendAllowance())
        return end("expired");
    earlier->greet(_link, frame);
    // The link now belongs to the earlier session. Without this, ending the present one would
    // close it.
    _link = nullptr;
    end("resumed");
}

void Session::greet(Ref<Link> link, const Value& hello)
{
    // Read before the links are swapped: if it throws, the session keeps the link it had.
    _channel.receive(hello);
    if (link != _link)
        closeLink();
    _link = std::move(link);
    _link->setReceiver(this);
    _link->send(_channel.controlFrame(Value::object({{"session", _id}})));
    _greeted = true;
    _ticksQuiet = 0;
    _channel.rewind();
    requestFlush();
}

void Session::onMessages(const Value& frame)
{
    for (const Value& message : _channel.receive(frame)) {
        // Once the session has ended, the rest of the frame is skipped.
        if (spendAllowance())
            _sessions.handler().onMessage(*this, message);
    }
    if (frame.has("bye")) {
        end("left");
    } else if (frame.has("messages") || frame.has("ping")) {
        _owesFrame = true;
        requestFlush();
    }
}

bool Session::spendAllowance()
{
    // The frame itself costs one and so does each message: a frame with three messages takes four.
    if (!hasEnded() && --_allowance < 0)
        end("flood");
    return !hasEnded();
}

void Session::onLinkBroken()
{
    closeLink();
    _ticksQuiet = 0;
    // A greeted session lives on without a link, waiting to be resumed. The count of quiet ticks
    // restarts, so the wait is measured from the break.
    if (!_greeted)
        end("broken");
}

void Session::closeLink()
{
    if (const Ref<Link> link = std::exchange(_link, nullptr))
        link->close();
}

void Session::requestFlush()
{
    if (!std::exchange(_flushRequested, true))
        _sessions.requestFlush(shared_from_this());
}

void Session::flush()
{
    // Cleared first, so that what is queued from here on can ask for a flush again. Without a link
    // the messages stay in the channel until `greet` asks for the next one.
    _flushRequested = false;
    _hasNews = false;
    if (!_link)
        return;
    const bool carriedMessages = _channel.flush(*_link);
    if (hasEnded()) {
        _link->send(_channel.controlFrame(Value::object({{"bye", _endReason}})));
        closeLink();
    } else if (std::exchange(_owesFrame, false) && !carriedMessages) {
        // Messages already answer the client's frame; an empty one goes out just when there were
        // none.
        _link->send(_channel.controlFrame());
    }
}

void Session::tick()
{
    // Unused allowance adds up, but to no more than `BURST`.
    _allowance = std::min(_allowance + RATE, BURST);
    ++_ticksQuiet;
    if (_userId.empty() && ++_ticksAlive > LOGIN_TICKS)
        end("noLogin");
    else if (_link && _ticksQuiet > Channel::SILENCE_TICKS)
        onLinkBroken();
    else if (!_link && _ticksQuiet > Channel::RESUME_TICKS)
        end("lost");
}

} // namespace lunaveil
