#pragma once

#include "multi/controller/CallsMap.h"
#include "platform/net/HttpClient.h"

#include <map>
#include <optional>

namespace lunaveil {

/// Spoils each batch of queued calls, and the first time that it goes again, with one fault: an answer in the server's
/// place, which then never hears of it, or else the loss of the server's answer once it has booked the batch.
class BatchFaults {
public:
    struct Case {
        const char* what;
        HttpResponse standIn;
    };

    /// The faults that leave the batch unbooked.
    static std::vector<Case> beforeBooking()
    {
        const auto refusal = [](int status) {
            return HttpResponse{.status = status, .body = R"({"error": "not now"})", .error = "refused"};
        };
        return {{"line cut on the way there", HttpResponse{.error = "cut"}},
                {"401", refusal(401)},
                {"429", refusal(429)},
                {"500", refusal(500)}};
    }

    static bool isBatch(const HttpRequest& request)
    {
        return request.url.ends_with("/" + CallsMap::ENDPOINTS_MAP.at("processCalls"));
    }

    /// None loses the answers.
    explicit BatchFaults(std::optional<HttpResponse> standIn) : _standIn(std::move(standIn)) {}

    std::optional<HttpResponse> standIn(const HttpRequest& request)
    {
        return _standIn && hits(request) ? _standIn : std::nullopt;
    }

    void spoil(const HttpRequest& request, HttpResponse& response)
    {
        if (!_standIn && hits(request))
            response = {.error = "lost"};
    }

    /// How many batches have met the fault.
    size_t batches() const { return _times.size(); }

private:
    bool hits(const HttpRequest& request)
    {
        if (!isBatch(request))
            return false;
        const auto id = std::ranges::find(request.headers, "MESSAGEID", &HttpRequest::Headers::value_type::first);
        return id != request.headers.end() && _times[id->second]++ < 2;
    }

    std::optional<HttpResponse> _standIn;
    std::map<std::string, int> _times;
};

} // namespace lunaveil
