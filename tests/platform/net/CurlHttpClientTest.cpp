/*
 * Runs the HTTP client against small servers on loopback that live in the same thread. The client
 * and the servers make progress as the loop turns, so a test sends a request, lets the loop settle
 * and then looks at the response and at what the server received. A server hands out its replies
 * in order whichever connection asks, so a reply that is left over or a request that is missing
 * tells what the client did.
 */
#include "platform/net/CurlHttpClient.h"

#include "support/TempFolder.h"

#include <arpa/inet.h>
#include <csignal>
#include <gmock/gmock.h>
#include <openssl/ssl.h>
#include <unistd.h>

namespace lunaveil {
namespace {

using testing::HasSubstr;
using testing::Not;

// The length lets the client find the end of the body without a hang-up, so the connection can be
// used again. The status may carry further header lines after a "\r\n", as the redirect below
// does.
std::string replyOf(std::string_view body, std::string_view status = "200 OK")
{
    return fmt::format("HTTP/1.1 {}\r\nContent-Length: {}\r\n\r\n{}", status, body.size(), body);
}

/// A server on loopback that gives its scripted replies in turn; an empty one hangs up, and after the last
/// it stays silent. With a PEM file of a key and its certificate it speaks TLS.
class ScriptedServer {
public:
    explicit ScriptedServer(std::deque<std::string> replies, const files::Path& pem = {}) : _replies(std::move(replies))
    {
        // No port is given, so the system picks a free one; getsockname then reads it back for the
        // url.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        listen(_listener, 8);
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
        url = fmt::format("{}://127.0.0.1:{}/", pem.empty() ? "http" : "https", ntohs(address.sin_port));
        if (!pem.empty()) {
            _tls.reset(SSL_CTX_new(TLS_server_method()));
            SSL_CTX_use_certificate_file(_tls.get(), pem.c_str(), SSL_FILETYPE_PEM);
            SSL_CTX_use_PrivateKey_file(_tls.get(), pem.c_str(), SSL_FILETYPE_PEM);
        }
        // Writing to a client that has gone would otherwise end the whole test process. This holds
        // for the process, not just this server.
        std::signal(SIGPIPE, SIG_IGN);
        Loop::current().addPoller(_scope, [this] { return serve(); });
    }
    ~ScriptedServer() { close(_listener); }

    std::string url;
    std::vector<std::string> requests;

private:
    // One turn accepts at most one connection and reads once from each open one. Nothing here
    // blocks, since that would also stop the client on the same thread.
    Activity serve()
    {
        if (const int peer = accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK); peer >= 0) {
            BIO* stream = BIO_new_socket(peer, BIO_CLOSE);
            // The 0 makes this the server's side of TLS. The handshake has no step of its own: the
            // reads of later turns carry it on. Freeing the chain closes the socket as well.
            _peers.emplace_back(_tls ? BIO_push(BIO_new_ssl(_tls.get(), 0), stream) : stream, BIO_free_all);
        }
        for (Ref<BIO>& peer : _peers) {
            char buffer[4096];
            const int size = peer ? BIO_read(peer.get(), buffer, sizeof buffer) : 0;
            if (size <= 0)
                continue;
            // What one read brings counts as one request. It is noted before the replies are
            // looked at, so a silent server still shows what reached it.
            requests.emplace_back(buffer, size);
            if (_replies.empty())
                continue;
            // An empty reply writes 0 bytes and so ends here too, and resetting the peer hangs up.
            if (BIO_write(peer.get(), _replies.front().data(), static_cast<int>(_replies.front().size())) <= 0)
                peer.reset();
            _replies.pop_front();
        }
        // Reporting idle keeps a server that merely waits from holding up loop.settle().
        return Activity::idle;
    }

    int _listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> _tls{nullptr, SSL_CTX_free};
    std::vector<Ref<BIO>> _peers;
    std::deque<std::string> _replies;
    // Declared last and so destroyed first, which ends the poller before the members it uses are
    // gone.
    Scope _scope;
};

class HttpTest : public testing::Test {
protected:
    HttpResponse exchange(HttpRequest request)
    {
        std::optional<HttpResponse> result;
        http.send(scope, std::move(request), [&](HttpResponse& response) { result = response; });
        // The callback must not run inside send, even for a request that fails at once.
        EXPECT_FALSE(result);
        loop.settle(30s);
        // Throws if no response came within the 30 s, which fails the test.
        return result.value();
    }

    // Must exist before a ScriptedServer is made, as that finds it through Loop::current().
    Loop loop{Loop::Clock::virtual_, 1};
    CurlHttpClient http;
    Scope scope;
};

TEST_F(HttpTest, PostsHeadersAndBodyAndTakesAnErrorStatusAsAFailure)
{
    ScriptedServer server({replyOf("pong"), replyOf("no", "401 Unauthorized")});
    const HttpResponse answer =
        exchange({.url = server.url + "api", .method = "POST", .headers = {{"A", "1"}, {"B", ""}}, .body = "ping"});
    EXPECT_TRUE(answer.ok());
    EXPECT_EQ(answer.body, "pong");
    // A header with an empty value, here B, is left out of the request.
    EXPECT_THAT(server.requests.at(0), AllOf(testing::StartsWith("POST /api "), HasSubstr("\nA: 1\r"),
                                             Not(HasSubstr("\nB:")), testing::EndsWith("\r\n\r\nping")));

    const HttpResponse refusal = exchange({.url = server.url});
    EXPECT_EQ(refusal.status, 401);
    EXPECT_FALSE(refusal.ok());
}

TEST_F(HttpTest, ARequestThatCannotLeaveFailsWithoutReachingTheServer)
{
    ScriptedServer server({replyOf("")});
    // The first server is a temporary, gone before the request is sent, so nobody listens on its
    // port. The last case holds a line break that would turn one header value into a second
    // header.
    const HttpRequest cases[] = {
        {.url = ScriptedServer({}).url},
        {.url = "file:///etc/passwd"},
        {.url = server.url, .headers = {{"A", "1\r\nB: 2"}}},
    };
    for (const HttpRequest& request : cases)
        EXPECT_FALSE(exchange(request).ok()) << request.url;
    EXPECT_THAT(server.requests, testing::IsEmpty());
}

TEST_F(HttpTest, APostWhoseConnectionDiesIsNotRepeated)
{
    // The first reply leaves a connection open for the POST to use, and the empty one closes it
    // after the POST was read. An HTTP client may try again when a reused connection dies, but a
    // POST could then take effect twice; the third reply would answer such a repeat.
    ScriptedServer server({replyOf("keeps the connection open"), "", replyOf("repeated")});
    exchange({.url = server.url});
    const HttpResponse response = exchange({.url = server.url, .method = "POST"});
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(server.requests.size(), 2u);
}

TEST_F(HttpTest, GivesUpOnHugeSilentAndLocalAnswers)
{
    ScriptedServer server({replyOf(Bytes(101, 'x')), replyOf("", "302 Found\r\nLocation: file:///etc/passwd")});
    EXPECT_THAT(exchange({.url = server.url, .maxResponseSize = 100}).error, HasSubstr("exceeds 100 bytes"));
    EXPECT_THAT(exchange({.url = server.url}).error, HasSubstr("\"file\""));
    // Both replies are used up by now, so the server reads the request and says nothing.
    EXPECT_THAT(exchange({.url = server.url, .timeout = 100ms}).error, HasSubstr("time"));
}

TEST_F(HttpTest, TrustsOnlyThePinnedCertificate)
{
    const TempFolder folder;
    const auto makeCertificate = [&](const char* name) {
        // Key and certificate go to the same output and so into one PEM file. The address in the
        // certificate matches the url, so a refusal below is not due to a wrong name.
        const std::string command = fmt::format(
            "openssl req -x509 -newkey ed25519 -nodes -subj /CN=test -addext subjectAltName=IP:127.0.0.1 >'{}' "
            "-keyout - 2>/dev/null",
            (folder / name).string());
        EXPECT_EQ(std::system(command.c_str()), 0);
        return files::read(folder / name);
    };
    const Bytes own = makeCertificate("own.pem");
    ScriptedServer server({replyOf("secret")}, folder / "own.pem");
    ScriptedServer neighbour({replyOf("secret")}, folder / "own.pem");

    EXPECT_FALSE(exchange({.url = server.url}).ok());
    http.pinCertificate(server.url, makeCertificate("other.pem"));
    EXPECT_FALSE(exchange({.url = server.url}).ok());
    // Pinned with another path than the one requested, so the path does not matter. It also takes
    // the place of the wrong certificate pinned before.
    http.pinCertificate(server.url + "api", own);
    EXPECT_EQ(exchange({.url = server.url}).body, "secret");
    // The neighbour shows the same certificate on another port, but the pin does not extend to it.
    EXPECT_FALSE(exchange({.url = neighbour.url}).ok());
}

TEST_F(HttpTest, BeingCutOffFailsWhatIsUnderWayAndWhatFollows)
{
    ScriptedServer server({});
    std::optional<HttpResponse> underWay;
    http.send(scope, {.url = server.url}, [&](HttpResponse& response) { underWay = response; });
    // Turns the loop until the request has reached the server, so that the cut-off meets one that
    // is really under way.
    while (server.requests.empty())
        ASSERT_EQ(loop.turn(), Activity::waiting);

    http.setCutOff(true);
    EXPECT_FALSE(exchange({.url = server.url}).ok());
    EXPECT_FALSE(underWay.value().ok());
}

TEST_F(HttpTest, ARequestEndsWithItsScopeEvenFromAnotherOnesCallback)
{
    ScriptedServer server({});
    // Clearing the scope from this callback must drop the second request, which fails for the same
    // reason, and the third, which would wait for an answer.
    http.send(scope, {.url = "nonsense"}, [&](HttpResponse&) { scope.clear(); });
    http.send(scope, {.url = "nonsense"}, [](HttpResponse&) { FAIL(); });
    http.send(scope, {.url = server.url}, [](HttpResponse&) { FAIL(); });
    loop.settle();
    EXPECT_EQ(loop.turn(), Activity::idle);
}

} // namespace
} // namespace lunaveil
