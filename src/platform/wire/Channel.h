#pragma once

#include "platform/base/Value.h"

#include <deque>

namespace lunaveil {

class Link;

/// One end's books of a session: it numbers the messages that go out and keeps them until they are
/// acknowledged, so that a new link can take over from a broken one with none lost or repeated.
class Channel {
public:
    // Both ends count these in ticks of one second, not by the clock, so that a stalled process doesn't
    // take its own absence for the other end's.
    static constexpr int PING_TICKS = 2;
    static constexpr int SILENCE_TICKS = 8;
    static constexpr int RESUME_TICKS = 20;

    /// The largest frame, and the largest body of a tunnel request, that a server reads.
    static constexpr size_t MAX_CLIENT_FRAME = 32 << 10;

    /// Takes a message in JSON.
    void queue(std::string message);
    /// Sends the queued messages that this link hasn't carried yet; false when there were none.
    bool flush(Link& link);
    /// For a session that is ending.
    void dropUnsent();
    /// A frame without messages, with the given members beside the acknowledgement.
    std::string controlFrame(Value members = Value::object()) const;

    /// Books a frame of the other end, and returns the messages in it that are new.
    /// Throws DecodeError for a frame that breaks the numbering.
    Value::List receive(const Value& frame);
    /// For a new link: whatever is not acknowledged goes out again.
    void rewind() { _sent = _acknowledged; }

    /// The bytes that wait for an acknowledgement.
    size_t backlog() const { return _backlog; }

private:
    void acknowledge(const Value& number);

    std::deque<std::string> _unacknowledged;
    size_t _backlog = 0;
    // Message numbers, which count from 1.
    int64_t _acknowledged = 0;
    int64_t _sent = 0;
    int64_t _received = 0;
};

} // namespace lunaveil
