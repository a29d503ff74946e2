#include "server/web/NewAccounts.h"

#include "platform/base/Loop.h"

namespace lunaveil {

namespace {

/// Past this, the counts of minutes gone by are forgotten before a new address is counted.
constexpr size_t MOST_ADDRESSES_COUNTED = 10'000;

} // namespace

bool NewAccounts::hasRoom(const std::string& peer)
{
    return of(peer).count < _perMinute;
}

bool NewAccounts::take(const std::string& peer)
{
    Made& made = of(peer);
    if (made.count >= _perMinute)
        return false;
    ++made.count;
    return true;
}

NewAccounts::Made& NewAccounts::of(const std::string& peer)
{
    const Micros now = Loop::current().now();
    if (_made.size() >= MOST_ADDRESSES_COUNTED)
        std::erase_if(_made, [&](const auto& entry) { return entry.second.since + 1min <= now; });
    Made& made = _made[peer];
    if (made.since + 1min <= now)
        made = {now, 0};
    return made;
}

} // namespace lunaveil
