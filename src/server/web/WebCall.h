#pragma once

#include "platform/base/Value.h"

#include <functional>

namespace lunaveil {

/// A request as the server has read it.
struct WebCall {
    std::string method;
    /// Without the query.
    std::string path;
    std::string body;
    /// The caller's address; of IPv6, its network. Each gets its own share of what the server can do at once.
    std::string peer;

    // The headers of the envelope; empty when absent.
    std::string userId;
    std::string signature;
    std::string messageId;
    /// The account's secret. Never written anywhere.
    std::string secret;

    /// For a call that is answered later: asks, while it is handled, to be told if the caller hangs up before that.
    std::function<void(std::function<void()>)> whenCallerLeaves;

    /// A field of a form body; empty when absent.
    std::string field(std::string_view name) const;
};

/// What the server answers to a `WebCall`.
struct WebAnswer {
    std::string body;
    const char* contentType = "text/plain; charset=utf-8";
    int status = 200;

    static WebAnswer json(const Value& value);
    static WebAnswer error(int status, std::string_view reason);
};

/// Answers one call, at once or later. It does nothing when the caller has gone, or when it is used again.
using Answerer = std::function<void(WebAnswer)>;

/// Runs `work`, which is to answer. When it throws instead, the caller gets the error that fits.
void answerOrExplain(const Answerer& answer, const std::function<void()>& work);

} // namespace lunaveil
