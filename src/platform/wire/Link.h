#pragma once

#include "platform/base/Ref.h"

#include <string>
#include <string_view>

namespace lunaveil {

/// Carries frames of text both ways, in order, until it breaks: a WebSocket, or a tunnel that acts as one.
class Link : public std::enable_shared_from_this<Link> {
public:
    /// A link whose other end leaves this many bytes unread breaks.
    static constexpr size_t MAX_UNSENT = 2 << 20;

    /// Is never called from inside `send` or `close`.
    class Receiver {
    public:
        virtual void onFrame(std::string_view frame) = 0;
        virtual void onLinkBroken() = 0;

    protected:
        ~Receiver() = default;
    };

    virtual ~Link() = default;

    void setReceiver(Receiver* receiver) { _receiver = receiver; }

    /// A frame holds no line break. What is sent before the link has opened waits for it.
    virtual void send(std::string frame) = 0;

    /// Lets what has been sent go out; the receiver hears nothing more.
    void close()
    {
        _receiver = nullptr;
        shutDown();
    }

protected:
    virtual void shutDown() = 0;

    void deliver(std::string_view frame)
    {
        if (_receiver)
            _receiver->onFrame(frame);
    }

    /// A tunnel's bodies hold one frame a line.
    void deliverLines(std::string_view lines)
    {
        while (!lines.empty()) {
            const std::string_view line = lines.substr(0, lines.find('\n'));
            lines.remove_prefix(std::min(line.size() + 1, lines.size()));
            deliver(line);
        }
    }

    void reportBroken()
    {
        if (Receiver* receiver = std::exchange(_receiver, nullptr))
            receiver->onLinkBroken();
    }

private:
    Receiver* _receiver = nullptr;
};

} // namespace lunaveil
