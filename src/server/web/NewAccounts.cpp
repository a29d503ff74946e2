#include "server/web/NewAccounts.h"

#include "platform/base/Loop.h"

namespace lunaveil {

namespace {

/// New accounts counted at once, from all addresses: far more than a minute of any true crowd makes, unless one
/// address may make more.
constexpr size_t MOST_COUNTED = 20'000;

} // namespace

NewAccounts::NewAccounts(int32_t perMinute)
    : _shares({static_cast<size_t>(std::max(perMinute, 0)), std::max<size_t>(MOST_COUNTED, std::max(perMinute, 0))})
{
}

bool NewAccounts::hasRoom(const std::string& peer)
{
    forgetOld();
    return _shares.hasRoom(peer);
}

bool NewAccounts::take(const std::string& peer)
{
    forgetOld();
    auto made = std::make_unique<Made>();
    made->at = Loop::current().now();
    made->place = _shares.take(peer, *made);
    if (!made->place)
        return false;
    _made.push_back(std::move(made));
    return true;
}

void NewAccounts::forgetOld()
{
    const Micros now = Loop::current().now();
    while (!_made.empty() && _made.front()->at + 1min <= now)
        _made.pop_front();
}

} // namespace lunaveil
