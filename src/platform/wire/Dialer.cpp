/*
 * Brings up TLS connections over one io_context and puts either a WebSocket or HTTP requests on
 * them. Both kinds take the same approach: look up the name, connect, shake hands, and accept only
 * the pinned certificate. Callbacks run inside poll and wait and nowhere else, so the owner must
 * keep polling for a connection to make progress. Each pending operation holds a shared pointer to
 * its connection, which therefore lives until the operation has finished, even if its owner has
 * let go.
 */
#include "platform/wire/Dialer.h"

#include "platform/wire/SocketLink.h"

#include <boost/asio/connect.hpp>

namespace lunaveil {

namespace {

namespace http = beast::http;

// 16,777,216 bytes, the limit for one WebSocket message and for the body of one HTTP answer;
// reading a larger one fails.
constexpr size_t MAX_INCOMING = 16 << 20;

using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

// Null when the text holds no readable certificate, and then isPinned turns every server away.
Certificate parseCertificate(std::string_view pem)
{
    const std::unique_ptr<BIO, decltype(&BIO_free)> source(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                           BIO_free);
    return {PEM_read_bio_X509(source.get(), nullptr, nullptr, nullptr), X509_free};
}

/// Takes the place of chain and name checks: the server must show the very certificate that we hold.
int isPinned(X509_STORE_CTX* store, void* pinned)
{
    const X509* shown = X509_STORE_CTX_get0_cert(store);
    return pinned && shown && X509_cmp(shown, static_cast<const X509*>(pinned)) == 0;
}

/// Takes a stream from a host name to a finished TLS handshake.
class Approach {
public:
    using OnDone = std::function<void(ErrorCode)>;

    Approach(asio::io_context& io, std::string host, uint16_t port) : _resolver(io), _host(std::move(host)), _port(port)
    {
    }

    std::string authority() const { return _host + ":" + std::to_string(_port); }

    /// `onDone` must keep the owner of this approach and of the stream alive.
    void start(TlsStream& stream, OnDone onDone)
    {
        // Set when the host is not an address in digits and has to be looked up.
        ErrorCode isName;
        const auto address = asio::ip::make_address(_host, isName);
        if (!isName)
            return connect(stream, {Tcp::endpoint(address, _port)}, std::move(onDone));

        _resolver.async_resolve(_host, std::to_string(_port), Tcp::resolver::numeric_service,
                                [this, &stream, onDone](ErrorCode error, const Tcp::resolver::results_type& found) {
                                    if (error || _cancelled)
                                        return onDone(asio::error::host_not_found);
                                    connect(stream, {found.begin(), found.end()}, onDone);
                                });
    }

    /// Connecting would open a socket again that was closed while the name was looked up.
    void cancel() { _cancelled = true; }

private:
    void connect(TlsStream& stream, const std::vector<Tcp::endpoint>& endpoints, OnDone onDone)
    {
        asio::async_connect(stream.next_layer(), endpoints, [&stream, onDone](ErrorCode error, const Tcp::endpoint&) {
            if (error)
                return onDone(error);
            stream.handshake(TlsStream::client, onDone);
        });
    }

    Tcp::resolver _resolver;
    std::string _host;
    uint16_t _port;
    bool _cancelled = false;
};

class DialedSocket : public SocketLink {
public:
    DialedSocket(asio::io_context& io, asio::ssl::context& context, const std::string& host, uint16_t port)
        : SocketLink(TcpSocket(io), context, MAX_INCOMING), _approach(io, host, port)
    {
    }

    // Not part of the constructor, because shared_from_this needs a shared pointer that already
    // owns the object.
    void open()
    {
        _approach.start(tls(), [this, self = shared_from_this()](ErrorCode error) {
            if (error)
                return fail();
            webSocket().async_handshake(_approach.authority(), "/", [this, self](ErrorCode error) { onOpened(error); });
        });
    }

private:
    Approach _approach;
};

class DialedWebLine : public WebLine, public std::enable_shared_from_this<DialedWebLine> {
public:
    DialedWebLine(asio::io_context& io, asio::ssl::context& context, const std::string& host, uint16_t port)
        : _stream(TcpSocket(io), context), _approach(io, host, port)
    {
    }

    // The request is a member since the write reads it after this returns, so a second call must
    // wait for the answer.
    void request(Request request, OnAnswer onAnswer) override
    {
        _onAnswer = std::move(onAnswer);
        _request = {http::string_to_verb(request.method), request.path, 11, std::move(request.body)};
        _request.set(http::field::host, _approach.authority());
        for (const auto& [name, value] : request.headers)
            _request.set(name, value);
        _request.prepare_payload();

        // Stays set even when the approach fails, so a line dials once at most.
        if (std::exchange(_approached, true))
            return write();
        _approach.start(_stream, [this, self = shared_from_this()](ErrorCode error) { error ? answer(0) : write(); });
    }

    void close() override
    {
        // Dropped before the socket closes, so that the operations which then fail find nobody to
        // answer.
        _onAnswer = nullptr;
        _approach.cancel();
        ErrorCode ignored;
        _stream.next_layer().close(ignored);
    }

private:
    void write()
    {
        http::async_write(_stream, _request,
                          [this, self = shared_from_this()](ErrorCode error, size_t) { error ? answer(0) : read(); });
    }

    void read()
    {
        // A Beast parser reads one message only, so each answer on the kept connection gets a new
        // one.
        _parser.emplace().body_limit(MAX_INCOMING);
        _buffer.reserve(16 << 10);
        http::async_read(_stream, _buffer, *_parser, [this, self = shared_from_this()](ErrorCode error, size_t) {
            error ? answer(0) : answer(static_cast<int>(_parser->get().result_int()), std::move(_parser->get().body()));
        });
    }

    void answer(int status, std::string body = {})
    {
        // Emptied before the call, since the callback may start the next request, which stores its
        // own callback here.
        if (const OnAnswer onAnswer = std::exchange(_onAnswer, nullptr))
            onAnswer(status, std::move(body));
    }

    TlsStream _stream;
    Approach _approach;
    bool _approached = false;
    http::request<http::string_body> _request;
    std::optional<http::response_parser<http::string_body>> _parser;
    beast::flat_buffer _buffer;
    OnAnswer _onAnswer;
};

} // namespace

struct Dialer::State {
    // First, so that it is destroyed last: the TLS context keeps a bare pointer to it.
    Certificate pinned;
    asio::ssl::context tls{asio::ssl::context::tls_client};
    asio::io_context io{1};
    // Without pending work the context would stop, and poll and wait would return at once from
    // then on.
    asio::executor_work_guard<asio::io_context::executor_type> neverRunsDry{io.get_executor()};
};

Dialer::Dialer(std::string_view certificatePem) : _state(new State{parseCertificate(certificatePem)})
{
    SSL_CTX* tls = _state->tls.native_handle();
    SSL_CTX_set_min_proto_version(tls, TLS1_2_VERSION);
    // The quickest key exchange first; the server's own policy still decides which it takes.
    SSL_CTX_set1_groups_list(tls, "X25519:P-256:P-384:P-521");
    // A client that doesn't verify its peer would go on even after the callback had returned 0.
    SSL_CTX_set_verify(tls, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(tls, isPinned, _state->pinned.get());
}

Dialer::~Dialer() = default;

Ref<Link> Dialer::openSocket(const std::string& host, uint16_t port)
{
    const auto link = make<DialedSocket>(_state->io, _state->tls, host, port);
    link->open();
    return link;
}

// Opens nothing yet; the first request dials.
Ref<WebLine> Dialer::openWebLine(const std::string& host, uint16_t port)
{
    return make<DialedWebLine>(_state->io, _state->tls, host, port);
}

bool Dialer::poll()
{
    // Stops after 256 handlers, so true can also mean that more are ready.
    return runReadyHandlers(_state->io);
}

void Dialer::wait(Micros limit)
{
    _state->io.run_one_for(limit);
}

} // namespace lunaveil
