#pragma once

// Asio and Beast take long to compile: this header is private to the two sources that open sockets, Dialer.cpp and
// the server's Listener.cpp.

#include <boost/asio/compose.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket/teardown.hpp>

namespace lunaveil {

namespace asio = boost::asio;
namespace beast = boost::beast;

using ErrorCode = boost::system::error_code;
using Tcp = asio::ip::tcp;
using TcpSocket = asio::basic_stream_socket<Tcp, asio::io_context::executor_type>;

/// TLS for Beast to read and write, in which OpenSSL works straight on the socket and so holds no buffer while a
/// connection is idle. Asio's own stream stands between the two with 70 KB a connection, and copies through them.
/// The names with underscores are those that Beast calls.
class TlsStream {
public:
    using executor_type = TcpSocket::executor_type;
    enum Role { client, server };

    TlsStream(TcpSocket socket, asio::ssl::context& context)
        : _socket(std::move(socket)), _ssl(SSL_new(context.native_handle()), SSL_free)
    {
        BIO* bio = _ssl ? BIO_new(socketMethods()) : nullptr;
        if (!bio)
            throw std::bad_alloc();
        BIO_set_data(bio, this);
        BIO_set_init(bio, 1);
        SSL_set_bio(_ssl.get(), bio, bio);
        SSL_set_mode(_ssl.get(), SSL_MODE_RELEASE_BUFFERS | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        SSL_set_options(_ssl.get(), SSL_OP_NO_RENEGOTIATION);
        SSL_set_read_ahead(_ssl.get(), 1);
    }

    TlsStream(const TlsStream&) = delete;

    executor_type get_executor() { return _socket.get_executor(); }
    TcpSocket& next_layer() { return _socket; }

    void handshake(Role role, std::function<void(ErrorCode)> onDone)
    {
        ErrorCode ignored;
        _socket.non_blocking(true, ignored);
        _socket.set_option(Tcp::no_delay(true), ignored);
        role == client ? SSL_set_connect_state(_ssl.get()) : SSL_set_accept_state(_ssl.get());
        perform([this](size_t&) { return SSL_do_handshake(_ssl.get()) == 1; }, false,
                [onDone = std::move(onDone)](ErrorCode error, size_t) { onDone(error); });
    }

    template <class Buffers, class Handler>
    void async_read_some(const Buffers& buffers, Handler&& handler)
    {
        asio::mutable_buffer room;
        for (auto next = asio::buffer_sequence_begin(buffers);
             room.size() == 0 && next != asio::buffer_sequence_end(buffers); ++next)
            room = *next;
        const auto read = [this, room](size_t& size) {
            return room.size() == 0 || SSL_read_ex(_ssl.get(), room.data(), room.size(), &size) == 1;
        };
        // A read nearly always follows the last at once, when the socket can have nothing new.
        perform(read, room.size() > 0 && _unread.size() == 0 && !SSL_has_pending(_ssl.get()),
                std::forward<Handler>(handler));
    }

    /// Gathers the buffers, so that a header and its body leave as one record in one packet.
    template <class Buffers, class Handler>
    void async_write_some(const Buffers& buffers, Handler&& handler)
    {
        const auto write = [this, buffers](size_t& size) {
            std::array<char, SSL3_RT_MAX_PLAIN_LENGTH> record;
            const size_t length = asio::buffer_copy(asio::buffer(record), buffers);
            return length == 0 || SSL_write_ex(_ssl.get(), record.data(), length, &size) == 1;
        };
        perform(write, false, std::forward<Handler>(handler));
    }

    /// A WebSocket's closing handshake has said all that there is to say.
    template <class Handler>
    friend void async_teardown(beast::role_type role, TlsStream& stream, Handler&& handler)
    {
        beast::websocket::async_teardown(role, stream._socket, std::forward<Handler>(handler));
    }

private:
    /// Repeats a call of OpenSSL whenever the socket is ready for it, until it has succeeded or failed for good.
    template <class Attempt>
    struct Operation {
        TlsStream& stream;
        Attempt attempt;
        bool waits;

        template <class Self>
        void operator()(Self& self)
        {
            waits ? wait(self, true) : (*this)(self, ErrorCode());
        }

        template <class Self>
        void operator()(Self& self, ErrorCode error, size_t arrived)
        {
            stream._unread = asio::buffer(stream._arrival, arrived);
            (*this)(self, error);
        }

        template <class Self>
        void operator()(Self& self, ErrorCode error)
        {
            if (error)
                return finish(self, error, 0);
            BIO* bio = SSL_get_rbio(stream._ssl.get());
            BIO_clear_retry_flags(bio);
            if (size_t size = 0; attempt(size))
                return finish(self, {}, size);
            if (BIO_should_retry(bio))
                return wait(self, BIO_should_read(bio));
            // Whoever uses OpenSSL next on this thread would take the error for their own.
            ERR_clear_error();
            finish(self, asio::error::connection_aborted, 0);
        }

        template <class Self>
        void wait(Self& self, bool forInput)
        {
            waits = true;
            if (forInput)
                stream._socket.async_read_some(asio::buffer(stream._arrival), std::move(self));
            else
                stream._socket.async_wait(TcpSocket::wait_write, std::move(self));
        }

        /// A handler must not run inside the call that started its operation.
        template <class Self>
        void finish(Self& self, ErrorCode error, size_t size)
        {
            if (waits)
                return self.complete(error, size);
            const auto executor = stream.get_executor();
            asio::post(executor, [self = std::move(self), error, size]() mutable { self.complete(error, size); });
        }
    };

    template <class Attempt, class Handler>
    void perform(Attempt attempt, bool waitsForInput, Handler handler)
    {
        asio::async_compose<Handler, void(ErrorCode, size_t)>(
            Operation<Attempt>{*this, std::move(attempt), waitsForInput}, handler, _socket);
    }

    // OpenSSL's own socket calls raise SIGPIPE, and would go on with a descriptor that has been closed and reused.
    static const BIO_METHOD* socketMethods()
    {
        static const BIO_METHOD* const methods = [] {
            BIO_METHOD* made = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "Asio socket");
            BIO_meth_set_read_ex(made, receive);
            BIO_meth_set_write_ex(made, send);
            BIO_meth_set_ctrl(made, [](BIO*, int command, long, void*) -> long { return command == BIO_CTRL_FLUSH; });
            return made;
        }();
        return methods;
    }

    static int receive(BIO* bio, char* data, size_t room, size_t* size)
    {
        auto& stream = *static_cast<TlsStream*>(BIO_get_data(bio));
        *size = asio::buffer_copy(asio::buffer(data, room), stream._unread);
        stream._unread += *size;
        ErrorCode error;
        if (*size == 0)
            *size = stream._socket.read_some(asio::buffer(data, room), error);
        if (error == asio::error::would_block)
            BIO_set_retry_read(bio);
        return !error;
    }

    static int send(BIO* bio, const char* data, size_t length, size_t* size)
    {
        ErrorCode error;
        *size = static_cast<TlsStream*>(BIO_get_data(bio))->_socket.write_some(asio::buffer(data, length), error);
        if (error == asio::error::would_block)
            BIO_set_retry_write(bio);
        return !error;
    }

    TcpSocket _socket;
    std::unique_ptr<SSL, decltype(&SSL_free)> _ssl;
    /// Input is waited for by reading its first bytes, which for a move are all. A bare wait costs the kernel more.
    std::array<char, 384> _arrival;
    asio::const_buffer _unread;
};

} // namespace lunaveil
