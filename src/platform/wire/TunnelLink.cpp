/*
 * Runs two request cycles over one tunnel, once the opening answer has supplied the id that ends
 * both paths. The poll line asks again after each delivered answer, while the send line goes on
 * only as long as frames are queued.
 */
#include "platform/wire/TunnelLink.h"

#include "platform/wire/Channel.h"
#include "platform/wire/Protocol.h"

namespace lunaveil {

TunnelLink::TunnelLink(Dialer& dialer, const std::string& host, uint16_t port)
    : _sendLine(dialer.openWebLine(host, port)), _pollLine(dialer.openWebLine(host, port))
{
    post(*_sendLine, std::string(protocol::TUNNEL_OPEN), "", [this](const std::string& id) {
        _id = url::encode(id);
        poll();
        sendQueued();
    });
}

void TunnelLink::send(std::string frame)
{
    // `_sending` starts out true, so frames wait here until the tunnel is open. Later it is true
    // while a post is unanswered, which keeps frames in order.
    _queue.push_back(std::move(frame));
    if (!_sending)
        sendQueued();
}

void TunnelLink::shutDown()
{
    _closed = true;
    _pollLine->close();
    _sendLine->close();
}

void TunnelLink::post(WebLine& line, std::string path, std::string body,
                      std::function<void(const std::string&)> onAnswer)
{
    if (_closed)
        return;
    line.request({std::move(path), std::move(body)}, [this, &line, onAnswer](int status, const std::string& answer) {
        // Keeps the link alive to the end of the callback, even if `onAnswer` or `reportBroken()`
        // drops the last other reference.
        const Ref<Link> self = shared_from_this();
        if (status == 200) {
            onAnswer(answer);
        } else if (status == 0 || &line == _pollLine.get() || _id.empty()) {
            // Frames that the server has refused are left to the poll, which may still bring its last words. A
            // tunnel that the server would not open has none.
            shutDown();
            reportBroken();
        }
    });
}

void TunnelLink::sendQueued()
{
    _sending = !_queue.empty();
    if (!_sending)
        return;
    std::string body;
    do {
        // The first frame goes whatever its size. With a limit of 100, a 60-byte frame makes 61
        // with its newline; one of 38 still fits, one of 39 waits for the next request.
        body += _queue.front() + '\n';
        _queue.pop_front();
    } while (!_queue.empty() && body.size() + _queue.front().size() < Channel::MAX_CLIENT_FRAME);
    post(*_sendLine, std::string(protocol::TUNNEL_SEND) + _id, std::move(body), [this](const auto&) { sendQueued(); });
}

void TunnelLink::poll()
{
    post(*_pollLine, std::string(protocol::TUNNEL_POLL) + _id, "", [this](const std::string& frames) {
        deliverLines(frames);
        poll();
    });
}

} // namespace lunaveil
