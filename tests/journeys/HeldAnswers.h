#pragma once

#include "platform/net/HttpClient.h"

#include <functional>
#include <string>
#include <vector>

namespace lunaveil {

/// Holds the answers to one endpoint's calls, once the server has given them, until they are let through. It must
/// outlive the calls that it has seen.
class HeldAnswers final : public HttpClient {
public:
    HeldAnswers(HttpClient& line, std::string_view endpoint) : _line(line), _ending("/" + std::string(endpoint)) {}

    Handle send(Scope& scope, HttpRequest request, OnResponse onResponse) override
    {
        if (!request.url.ends_with(_ending))
            return _line.send(scope, std::move(request), std::move(onResponse));
        return _line.send(scope, std::move(request), [this, onResponse](HttpResponse& response) {
            if (_passes)
                return onResponse(response);
            _held.push_back([onResponse, response]() mutable { onResponse(response); });
        });
    }

    bool holds() const { return !_held.empty(); }
    /// Those held go on in order, and those to come pass at once.
    void release()
    {
        _passes = true;
        for (const auto& answer : std::exchange(_held, {}))
            answer();
    }

private:
    HttpClient& _line;
    std::string _ending;
    std::vector<std::function<void()>> _held;
    bool _passes = false;
};

} // namespace lunaveil
