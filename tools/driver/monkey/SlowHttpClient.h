#pragma once

#include "driver/monkey/Chance.h"
#include "platform/net/HttpClient.h"

namespace lunaveil {

/// Stands in front of another client and holds requests and answers up, each for a time of its own. On loopback
/// and a virtual clock nobody could otherwise touch anything while an answer is awaited.
class SlowHttpClient final : public HttpClient {
public:
    static constexpr Seconds LONGEST_LAG = 4s;

    SlowHttpClient(HttpClient& quick, uint64_t seed) : _quick(quick), _chance(seed) {}

    Handle send(Scope& scope, HttpRequest request, OnResponse onResponse) override;

private:
    struct Errand;

    Seconds lag();

    HttpClient& _quick;
    Chance _chance;
    std::vector<Ref<Errand>> _errands;
};

} // namespace lunaveil
