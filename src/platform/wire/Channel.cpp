/*
 * Numbers outgoing messages and keeps them until the peer acknowledges them, while filtering
 * repeats out of what comes in. queue() only stores; flush() packs what is unsent into frames, and
 * receive() both frees acknowledged messages and returns new ones. Message n sits at index n -
 * _acknowledged - 1, so the counters and the queue must change together.
 */
#include "platform/wire/Channel.h"

#include "platform/base/Json.h"
#include "platform/wire/Link.h"

namespace lunaveil {

namespace {

/// A frame takes no further message once it is this long.
constexpr size_t FULL_FRAME = Channel::MAX_CLIENT_FRAME / 4;
/// Room for what a frame holds beside its messages.
constexpr size_t FRAMING = 64;

} // namespace

void Channel::queue(std::string message)
{
    _backlog += message.size();
    _unacknowledged.push_back(std::move(message));
}

// Returns false when nothing was unsent; then no acknowledgement has gone out either.
bool Channel::flush(Link& link)
{
    const int64_t last = _acknowledged + std::ssize(_unacknowledged);
    const bool any = _sent < last;
    while (_sent < last) {
        std::string frame;
        frame.reserve(std::min(_backlog, FULL_FRAME) + FRAMING);
        frame.append(R"({"ack":)").append(std::to_string(_received));
        frame.append(R"(,"seq":)").append(std::to_string(_sent + 1)).append(R"(,"messages":[)");
        // Takes at least one message, however long, so the loop always gets on.
        do {
            frame += _unacknowledged[static_cast<size_t>(_sent++ - _acknowledged)];
            frame += ',';
        } while (_sent < last && frame.size() < FULL_FRAME);
        // Overwrites the comma after the last message.
        frame.back() = ']';
        frame += '}';
        link.send(std::move(frame));
    }
    return any;
}

void Channel::dropUnsent()
{
    // The dropped numbers are given out again: with 5 acknowledged, 7 sent and 4 stored, messages
    // 9 and 8 go.
    for (; _acknowledged + std::ssize(_unacknowledged) > _sent; _unacknowledged.pop_back())
        _backlog -= _unacknowledged.back().size();
}

std::string Channel::controlFrame(Value members) const
{
    members.set("ack", _received);
    return json::stringify(members);
}

Value::List Channel::receive(const Value& frame)
{
    acknowledge(frame["ack"]);
    if (!frame.has("messages"))
        return {};

    int64_t number = frame["seq"].isInt() ? frame["seq"].toInt64() : 0;
    // A missing `seq` counts as 0 and fails here, as does a gap after the last message received.
    if (!frame["messages"].isList() || number < 1 || number > _received + 1)
        throw DecodeError("messages are missing or not numbered");

    Value::List fresh;
    for (const Value& message : frame["messages"].items()) {
        // After 7 received, a frame of three from 6 yields just message 8.
        if (number++ > _received)
            fresh.push_back(message);
    }
    _received += std::ssize(fresh);
    return fresh;
}

void Channel::acknowledge(const Value& number)
{
    if (!number.isInt() || number.toInt64() < _acknowledged ||
        number.toInt64() > _acknowledged + std::ssize(_unacknowledged))
        throw DecodeError("the acknowledgement fits no message");

    for (; _acknowledged < number.toInt64(); ++_acknowledged) {
        _backlog -= _unacknowledged.front().size();
        _unacknowledged.pop_front();
    }
    // The number may exceed `_sent`, being checked against what is queued; flush() would otherwise
    // compute a negative index.
    _sent = std::max(_sent, _acknowledged);
}

} // namespace lunaveil
