#pragma once

#include "platform/base/Time.h"
#include "platform/base/Url.h"
#include "platform/wire/Link.h"

#include <functional>

namespace lunaveil {

/// A kept-alive HTTPS connection that carries one request at a time. After a failure it is of no more use.
class WebLine {
public:
    struct Request {
        std::string path;
        std::string body;
        url::Form headers;
        std::string method = "POST";
    };

    /// The status is 0 when no answer came.
    using OnAnswer = std::function<void(int status, std::string body)>;

    virtual ~WebLine() = default;

    virtual void request(Request request, OnAnswer onAnswer) = 0;
    /// The request under way, if any, is never answered.
    virtual void close() = 0;
};

/// Opens secure connections to a server whose certificate it knows. They work while it is polled, and must be
/// let go before it is destroyed.
class Dialer {
public:
    explicit Dialer(std::string_view certificatePem);
    ~Dialer();

    Ref<Link> openSocket(const std::string& host, uint16_t port);
    Ref<WebLine> openWebLine(const std::string& host, uint16_t port);

    /// Does what can be done without blocking; false when there was nothing.
    bool poll();
    /// Returns once something has been done or `limit` has passed.
    void wait(Micros limit);

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace lunaveil
