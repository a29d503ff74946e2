/*
 * Holds a request back for a random time, passes it to the wrapped client and holds the answer
 * back as well, with all legs in one errand that a single cancel calls off.
 */
#include "driver/monkey/SlowHttpClient.h"

namespace lunaveil {

/// The three legs of one request, which are called off together.
struct SlowHttpClient::Errand final : Registration {
    void onCancel() override { legs.clear(); }

    Scope legs;
};

Handle SlowHttpClient::send(Scope& scope, HttpRequest request, OnResponse onResponse)
{
    // Errands that have ended stay in the list until the next request sweeps them out.
    std::erase_if(_errands, [](const Ref<Errand>& errand) { return !errand->active(); });
    Errand& errand = *_errands.emplace_back(make<Errand>());

    const auto holdAnswer = [this, &errand, onResponse](HttpResponse& response) {
        errand.legs.after(lag(), [&errand, onResponse, response]() mutable {
            errand.cancel();
            onResponse(response);
        });
    };
    errand.legs.after(lag(), [this, &errand, request, holdAnswer] { _quick.send(errand.legs, request, holdAnswer); });
    return scope.adopt(_errands.back());
}

Seconds SlowHttpClient::lag()
{
    return _chance.time(0s, _chance.oneIn(3) ? LONGEST_LAG : 300ms);
}

} // namespace lunaveil
