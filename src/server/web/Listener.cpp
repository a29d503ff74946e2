#include "server/web/Listener.h"

#include "platform/base/Scope.h"
#include "platform/wire/Channel.h"
#include "platform/wire/SocketLink.h"

#include <fmt/format.h>
#include <list>
#include <sys/resource.h>

namespace lunaveil {

namespace {

namespace http = beast::http;

// The seconds allowed for each step of a connection's life.
constexpr int HANDSHAKE_TIME = 10;
constexpr int REQUEST_TIME = 30;
constexpr int ANSWER_TIME = 60;
constexpr int FAREWELL_TIME = 3;

/// The part of an address that one household, or one machine, is likely to hold: the whole of an IPv4 address, and
/// the network of an IPv6 one, whose last 64 bits its owner chooses freely.
std::string shareOf(const asio::ip::address& address)
{
    if (address.is_v4())
        return address.to_string();
    const asio::ip::address_v6 v6 = address.to_v6();
    if (v6.is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, v6).to_string();
    asio::ip::address_v6::bytes_type bytes = v6.to_bytes();
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return asio::ip::address_v6(bytes).to_string() + "/64";
}

/// A connection that is hung up on when its time runs out, or when another address needs its place.
class Watched : public Shares::Holder {
public:
    /// Called once a second.
    virtual void tick() = 0;

    std::optional<Shares::Place> place;
};

class AcceptedLink : public SocketLink, public Watched {
public:
    AcceptedLink(TcpSocket socket, asio::ssl::context& context)
        : SocketLink(std::move(socket), context, Channel::MAX_CLIENT_FRAME)
    {
    }

    void start(const Listener::OnLink& onLink)
    {
        tls().handshake(TlsStream::server, [this, self = shared_from_this(), &onLink](ErrorCode error) {
            if (error)
                return fail();
            webSocket().async_accept([this, self, &onLink](ErrorCode error) {
                onOpened(error);
                if (isOpen())
                    onLink(self);
            });
        });
    }

private:
    /// Until it is open it has cost little, and after that its session would lose it.
    Loss loss() const override { return isOpen() ? Loss::much : Loss::little; }
    void evicted() override { closeSocket(); }

    /// While it is open its session watches it, so this times only the opening and the closing.
    void tick() override
    {
        if (isOpen())
            _secondsLeft = FAREWELL_TIME;
        else if (--_secondsLeft < 0)
            closeSocket();
    }

    int _secondsLeft = HANDSHAKE_TIME;
};

class WebConnection : public Watched, public std::enable_shared_from_this<WebConnection> {
public:
    WebConnection(TcpSocket socket, asio::ssl::context& context) : _stream(std::move(socket), context) {}

    void start(const Listener::OnCall& onCall)
    {
        _onCall = &onCall;
        _stream.handshake(TlsStream::server, [self = shared_from_this()](ErrorCode error) {
            if (!error)
                self->read();
        });
    }

private:
    /// Holds the connection until its call is answered.
    using Caller = Ref<WebConnection>;

    /// Between its calls, which a client that is turned away opens anew; not while a call is on its way in.
    Loss loss() const override
    {
        const bool receiving = _parser && (_parser->got_some() || _buffer.size() > 0);
        return _answering || receiving ? Loss::some : Loss::little;
    }
    void evicted() override { hangUp(); }

    void tick() override
    {
        if (--_secondsLeft < 0)
            hangUp();
    }

    void hangUp()
    {
        ErrorCode ignored;
        _stream.next_layer().close(ignored);
    }

    void read()
    {
        _secondsLeft = REQUEST_TIME;
        _parser.emplace().body_limit(Listener::MAX_BODY);
        http::async_read(_stream, _buffer, *_parser,
                         [self = shared_from_this()](ErrorCode error, size_t) { self->onRead(error); });
    }

    void onRead(ErrorCode error)
    {
        if (error == http::error::body_limit || error == http::error::header_limit)
            return write(WebAnswer::error(413, "too large"), false);
        if (error == http::error::end_of_stream || (error && error.category() != ErrorCode(http::error{}).category()))
            return;
        if (error)
            return write(WebAnswer::error(400, "malformed request"), false);

        auto request = _parser->release();
        const std::string_view target = request.target();
        const auto caller = make<Caller>(shared_from_this());
        const WebCall call{.method = request.method_string(),
                           .path = std::string(target.substr(0, target.find('?'))),
                           .body = std::move(request.body()),
                           .peer = place->address(),
                           .userId = request["USERID"],
                           .signature = request["SIGNATURE"],
                           .messageId = request["MESSAGEID"],
                           .secret = request["SECRET"],
                           .whenCallerLeaves = std::bind_front(&WebConnection::watch, this, caller)};

        _secondsLeft = ANSWER_TIME;
        _answering = true;
        (*_onCall)(call, [caller, keepAlive = request.keep_alive()](WebAnswer answer) {
            if (const auto connection = std::exchange(*caller, nullptr))
                connection->write(std::move(answer), keepAlive);
        });
    }

    /// Someone who waits for an answer has nothing to say, so any input is the end of their connection.
    void watch(const Ref<Caller>& caller, Callback onLeft)
    {
        _stream.next_layer().async_wait(TcpSocket::wait_read, [weak = WeakRef<Caller>(caller), onLeft](ErrorCode) {
            if (const auto caller = weak.lock(); caller && *caller)
                onLeft();
        });
    }

    void write(WebAnswer answer, bool keepAlive)
    {
        _secondsLeft = ANSWER_TIME;
        _response = {http::int_to_status(static_cast<unsigned>(answer.status)), 11, std::move(answer.body)};
        _response.set(http::field::content_type, answer.contentType);
        _response.keep_alive(keepAlive);
        _response.prepare_payload();
        http::async_write(_stream, _response, [this, self = shared_from_this(), keepAlive](ErrorCode error, size_t) {
            _response = {};
            _answering = false;
            if (error)
                return;
            if (keepAlive)
                return read();
            _secondsLeft = FAREWELL_TIME;
            _stream.next_layer().shutdown(Tcp::socket::shutdown_send, error);
            discardInput();
        });
    }

    /// Closing on unread input would reset the connection, and the caller might never see its answer.
    void discardInput()
    {
        _stream.next_layer().async_read_some(_buffer.prepare(16 << 10),
                                             [self = shared_from_this()](ErrorCode error, size_t) {
                                                 if (!error)
                                                     self->discardInput();
                                             });
    }

    TlsStream _stream;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    http::response<http::string_body> _response;
    const Listener::OnCall* _onCall = nullptr;
    int _secondsLeft = HANDSHAKE_TIME;
    bool _answering = false;
};

/// Raises the process's own limit as far as it may go: every connection takes a descriptor, and the usual soft
/// limit is about a thousand.
size_t openFilesAllowed()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur == RLIM_INFINITY ? SIZE_MAX : static_cast<size_t>(limit.rlim_cur);
}

} // namespace

struct Listener::State {
    struct Port {
        asio::basic_socket_acceptor<Tcp, asio::io_context::executor_type> acceptor;
        std::function<Ref<Watched>(TcpSocket, std::string address)> serve;
        bool accepting = false;
    };

    template <class Connection, class Handler>
    uint16_t listen(const std::string& address, uint16_t number, Handler handler)
    try {
        const Tcp::endpoint endpoint(asio::ip::make_address(address), number);
        Port& port = ports.emplace_back(Port{{io, endpoint}, [this, handler](TcpSocket socket, std::string peer) {
                                                 const auto connection = make<Connection>(std::move(socket), tls);
                                                 connection->place = shares->take(peer, *connection);
                                                 connection->start(handler);
                                                 return connection;
                                             }});
        accept(port);
        return port.acceptor.local_endpoint().port();
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error(
            fmt::format("cannot listen on {}, port {}: {}", address, number, error.code().message()));
    }

    void accept(Port& port)
    {
        port.accepting = true;
        port.acceptor.async_accept([this, &port](ErrorCode error, TcpSocket socket) {
            // Most likely there are no descriptors left, and trying again at once would only spin.
            port.accepting = false;
            if (error)
                return;
            accept(port);
            std::string address = shareOf(socket.remote_endpoint(error).address());
            // Closed before the handshake, which is most of what a connection costs.
            if (error || !shares->hasRoom(address))
                return;
            connections.push_back(port.serve(std::move(socket), std::move(address)));
        });
    }

    void tick()
    {
        std::erase_if(connections, [](const WeakRef<Watched>& watched) {
            const Ref<Watched> connection = watched.lock();
            if (connection)
                connection->tick();
            return !connection;
        });
        for (Port& port : ports) {
            if (!port.accepting)
                accept(port);
        }
    }

    size_t openFiles = 0;
    std::optional<Shares> shares;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    asio::io_context io{1};
    asio::executor_work_guard<asio::io_context::executor_type> neverRunsDry{io.get_executor()};
    std::list<Port> ports;
    std::vector<WeakRef<Watched>> connections;
    Scope scope;
};

Listener::Listener(std::string_view certificate, std::string_view privateKey, Limits limits)
    : _state(std::make_unique<State>())
{
    const size_t files = _state->openFiles = openFilesAllowed();
    _state->shares.emplace(Shares::Limits{
        limits.perAddress, std::min(limits.total, files > 2 * RESERVED_FILES ? files - RESERVED_FILES : files / 2)});

    asio::ssl::context& tls = _state->tls;
    ErrorCode error;
    tls.use_certificate_chain(asio::buffer(certificate), error);
    if (!error)
        tls.use_private_key(asio::buffer(privateKey), asio::ssl::context::pem, error);
    if (error || !SSL_CTX_check_private_key(tls.native_handle()))
        throw std::runtime_error("the certificate and its private key are broken, or don't belong together");

    SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
    SSL_CTX_set_session_cache_mode(tls.native_handle(), SSL_SESS_CACHE_OFF);
    SSL_CTX_set_num_tickets(tls.native_handle(), 0);
    _state->scope.every(1s, [this] { _state->tick(); });
}

Listener::Listener(std::string_view certificate, std::string_view privateKey)
    : Listener(certificate, privateKey, Limits{})
{
}

Listener::~Listener() = default;

uint16_t Listener::serveCalls(const std::string& address, uint16_t port, OnCall onCall)
{
    return _state->listen<WebConnection>(address, port, std::move(onCall));
}

uint16_t Listener::serveLinks(const std::string& address, uint16_t port, OnLink onLink)
{
    return _state->listen<AcceptedLink>(address, port, std::move(onLink));
}

bool Listener::poll()
{
    return runReadyHandlers(_state->io);
}

void Listener::wait(Micros limit)
{
    _state->io.run_one_for(limit);
}

size_t Listener::mostConnections() const
{
    return _state->shares->limits().total;
}

size_t Listener::openFiles() const
{
    return _state->openFiles;
}

} // namespace lunaveil
