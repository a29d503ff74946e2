#pragma once

#include "platform/wire/Link.h"
#include "platform/wire/TlsStream.h"

#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <list>

namespace lunaveil {

/// Runs the handlers that are ready, but not without end: a flood must not starve the loop's timers.
inline bool runReadyHandlers(asio::io_context& io)
{
    constexpr int MOST = 256;
    int count = 0;
    while (count < MOST && io.poll_one() > 0)
        ++count;
    return count > 0;
}

/// A link over a WebSocket. Each end adds its own way of opening it, and then calls `onOpened`.
class SocketLink : public Link {
public:
    SocketLink(TcpSocket socket, asio::ssl::context& tls, size_t maxFrame) : _stream(std::move(socket), tls)
    {
        _stream.read_message_max(maxFrame);
        _stream.auto_fragment(false);
    }

    void send(std::string frame) override
    {
        if (_closing)
            return;
        _unsent += frame.size();
        if (_unsent > MAX_UNSENT)
            return closeSocket();
        if (_open && !_writing)
            write(std::move(frame));
        else
            _queue.push_back(std::move(frame));
    }

    /// What is under way fails, and the link breaks.
    void closeSocket()
    {
        _closing = true;
        ErrorCode ignored;
        tls().next_layer().close(ignored);
    }

    bool isOpen() const { return _open && !_closing; }

protected:
    TlsStream& tls() { return _stream.next_layer(); }
    auto& webSocket() { return _stream; }

    void onOpened(ErrorCode error)
    {
        if (error || _closing)
            return fail();
        _open = true;
        read();
        writeNext();
    }

    void fail()
    {
        closeSocket();
        reportBroken();
    }

private:
    void shutDown() override
    {
        _closing = true;
        if (!_writing)
            closeSocket();
    }

    void read()
    {
        _stream.async_read(_buffer, [this, self = shared_from_this()](ErrorCode error, size_t size) {
            if (error)
                return fail();
            deliver({static_cast<const char*>(_buffer.data().data()), size});
            _buffer.clear();
            read();
        });
    }

    void write(std::string frame)
    {
        _writing = std::move(frame);
        _stream.async_write(asio::buffer(*_writing), [this, self = shared_from_this()](ErrorCode error, size_t) {
            // The read that is under way reports the break, after it has delivered what has arrived.
            if (error)
                return;
            _unsent -= _writing->size();
            _writing.reset();
            writeNext();
        });
    }

    void writeNext()
    {
        if (!_queue.empty()) {
            write(std::move(_queue.front()));
            _queue.pop_front();
        } else if (_closing) {
            closeSocket();
        }
    }

    beast::websocket::stream<TlsStream, false> _stream;
    beast::flat_buffer _buffer;
    std::optional<std::string> _writing;
    std::list<std::string> _queue;
    size_t _unsent = 0;
    bool _open = false;
    bool _closing = false;
};

} // namespace lunaveil
