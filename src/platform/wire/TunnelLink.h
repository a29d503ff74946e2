#pragma once

#include "platform/wire/Dialer.h"

#include <deque>

namespace lunaveil {

/// The client's end of a link made of web requests: one line posts its frames, and on another a request
/// always waits at the server for the frames of that side.
class TunnelLink : public Link {
public:
    TunnelLink(Dialer& dialer, const std::string& host, uint16_t port);
    ~TunnelLink() override { shutDown(); }

    void send(std::string frame) override;

private:
    void shutDown() override;

    void post(WebLine& line, std::string path, std::string body, std::function<void(const std::string&)> onAnswer);
    void sendQueued();
    void poll();

    Ref<WebLine> _sendLine;
    Ref<WebLine> _pollLine;
    std::string _id;
    std::deque<std::string> _queue;
    bool _sending = true;
    bool _closed = false;
};

} // namespace lunaveil
