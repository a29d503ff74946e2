#pragma once

#include "platform/base/Record.h"

#include <functional>

namespace lunaveil {

/// No function, one, or several that run in order. Empty ones are passed over.
template <class... Args>
class CallbackList {
public:
    using Function = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(std::nullptr_t) {}
    CallbackList(std::initializer_list<Function> functions) : _functions(functions) {}
    template <std::invocable<Args...> F>
    requires(!std::same_as<F, CallbackList>) CallbackList(F function) : _functions{Function(std::move(function))} {}

    void run(Args... args) const
    {
        for (const Function& function : _functions)
            if (function)
                function(args...);
    }

private:
    std::vector<Function> _functions;
};

using ResponseCallbacks = CallbackList<const Value&>;
using ErrorCallbacks = CallbackList<>;

/// One call to the web API, as it is stored in the queue and travels in a batch.
struct ServiceCall {
    std::string endpoint;
    Value params;
    bool isEncrypted = false;
    /// Never set, but part of the format.
    bool pendingAnswer = false;

    static constexpr auto fields()
    {
        return std::tuple{field("endpoint", &ServiceCall::endpoint), field("params", &ServiceCall::params),
                          field("isEncrypted", &ServiceCall::isEncrypted),
                          field("pendingAnswer", &ServiceCall::pendingAnswer)};
    }

    /// The value in a reply to this call; null when it is empty or can't be deciphered or parsed.
    Value readReply(std::string_view reply) const;
};

/// Queued calls that go to the server together, under one id until it has answered them.
struct CallsBatch {
    std::string messageId;
    std::vector<ServiceCall> calls;
    /// Why the server refused it, once it is set aside.
    std::string error;

    static constexpr auto fields()
    {
        return std::tuple{field("messageId", &CallsBatch::messageId), field("calls", &CallsBatch::calls),
                          field("error", &CallsBatch::error)};
    }
};

} // namespace lunaveil
