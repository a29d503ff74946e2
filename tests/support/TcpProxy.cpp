/*
 * Passes TCP data between clients and a loopback port, late or not at all if a test wants it so. A
 * poller on the current loop does the work: each round accepts one client at most, gives every
 * stream one turn, and drops the streams that have ended and sent their last chunk. A connection
 * is two streams, one for each direction, which share both sockets, so these close when the second
 * stream goes.
 */
#include "support/TcpProxy.h"

#include "platform/base/Loop.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lunaveil {

namespace {

sockaddr_in loopback(uint16_t port)
{
    return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
}

Ref<int> own(int descriptor)
{
    const int on = 1;
    // Without this, Nagle's algorithm could hold small chunks back and add a delay that no test
    // asked for.
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return {new int(descriptor), [](const int* held) {
                close(*held);
                delete held;
            }};
}

} // namespace

/// One direction of a connection.
struct TcpProxy::Stream {
    Ref<int> from;
    Ref<int> to;
    /// Each with the time at which it is due; an empty one is the end of the stream.
    std::deque<std::pair<Micros, Bytes>> chunks;
    // Reading is over, though chunks may still be waiting to go out.
    bool ended = false;
    bool muted = false;
};

TcpProxy::TcpProxy(uint16_t targetPort, std::string_view sourceAddress)
    : _listener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)), _targetPort(targetPort),
      _source(inet_addr(std::string(sourceAddress).c_str()))
{
    // Port 0 lets the system choose a free one, which getsockname then writes into the address.
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(_listener, generic, size) != 0 || listen(_listener, 64) != 0 ||
        getsockname(_listener, generic, &size) != 0)
        throw std::runtime_error("The proxy found no port");
    _port = ntohs(address.sin_port);

    Loop::current().addPoller(_scope, [this] {
        bool worked = accept();
        // The relay comes first in the expression, since after a true on its left the || would
        // skip the remaining streams in this round.
        for (Stream& stream : _streams)
            worked = relay(stream) || worked;
        std::erase_if(_streams, [](const Stream& stream) { return stream.ended && stream.chunks.empty(); });
        return worked ? Activity::worked : Activity::idle;
    });
}

TcpProxy::~TcpProxy()
{
    close(_listener);
}

size_t TcpProxy::connections() const
{
    // A connection with one direction left has a single stream, and 1 / 2 is 0.
    return _streams.size() / 2;
}

void TcpProxy::cut()
{
    _isCut = true;
    // This drops the last references to the sockets, which closes them, and the queued chunks go
    // with them.
    _streams.clear();
}

void TcpProxy::mute()
{
    // Only present streams are marked, so a client that connects later is served as usual.
    for (Stream& stream : _streams)
        stream.muted = true;
}

bool TcpProxy::accept()
{
    // The listener doesn't block, so this returns at once when no one is waiting. The accepted
    // socket does block, which is why the relay asks for MSG_DONTWAIT each time.
    const int accepted = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted < 0)
        return false;
    const Ref<int> client = own(accepted);
    const Ref<int> server = own(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in target = loopback(_targetPort);
    const sockaddr_in source{AF_INET, 0, {_source}};
    // A server that takes no more connections holds the loop up no longer than this.
    const timeval patience{2, 0};
    setsockopt(*server, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    // While the proxy is cut, the client is still accepted, but both sockets close on return, so
    // it sees its connection end instead of waiting for an answer. The same happens when the
    // target can't be reached.
    if (!_isCut && bind(*server, reinterpret_cast<const sockaddr*>(&source), sizeof source) == 0 &&
        connect(*server, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0)
        _streams.insert(_streams.end(), {{client, server}, {server, client}});
    return true;
}

bool TcpProxy::relay(Stream& stream)
{
    // Nothing is read either, so neither side learns that the other has closed.
    if (stream.muted)
        return false;
    const Micros now = Loop::current().now();
    std::array<char, 16 << 10> buffer;
    const ssize_t size = stream.ended ? -1 : recv(*stream.from, buffer.data(), buffer.size(), MSG_DONTWAIT);
    // A size of 0 is the end of the stream and -1 an error. Apart from EAGAIN, which means that
    // nothing has come yet, both end the stream and queue an empty chunk, which keeps its place
    // behind the data and is delayed like it.
    const bool received = !stream.ended && (size >= 0 || errno != EAGAIN);
    if (received) {
        stream.ended = size <= 0;
        // A virtual clock stops only where a timer is due.
        _scope.after(_delay, [] {});
        stream.chunks.emplace_back(now + _delay, Bytes(buffer.data(), static_cast<size_t>(std::max<ssize_t>(size, 0))));
    }
    // Only the front chunk counts, so order is kept when the delay shrinks: a chunk due at 50 ms
    // waits behind one due at 100 ms.
    if (stream.chunks.empty() || stream.chunks.front().first > now)
        return received;

    Bytes& chunk = stream.chunks.front().second;
    // Closes just this direction, so the answer can still come back the other way.
    if (chunk.empty())
        shutdown(*stream.to, SHUT_WR);
    const ssize_t sent = send(*stream.to, chunk.data(), chunk.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent < 0 && errno == EAGAIN)
        return received;
    // After a partial send the rest stays in front, to go on in a later round. On failure -1
    // becomes the largest size_t, so the whole chunk is erased and a dead connection doesn't clog
    // the queue.
    if (chunk.erase(0, static_cast<size_t>(sent)).empty())
        stream.chunks.pop_front();
    return true;
}

} // namespace lunaveil
