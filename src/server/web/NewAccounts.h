#pragma once

#include "platform/base/Time.h"
#include "server/web/Shares.h"

#include <deque>

namespace lunaveil {

/// The share of new accounts, guests and registered names together, that each address may make a minute.
class NewAccounts {
public:
    explicit NewAccounts(int32_t perMinute);

    /// Whether the address may make one more now.
    bool hasRoom(const std::string& peer);
    /// Counts one more for the address; false, and counts nothing, beyond its share.
    bool take(const std::string& peer);

private:
    /// One made in the last minute, which counts until its minute is over. A record that another address needs is
    /// dropped, which leaves its address room for one more.
    struct Made : Shares::Holder {
        Micros at{};
        std::optional<Shares::Place> place;
        void evicted() override {}
    };

    void forgetOld();

    Shares _shares;
    /// Oldest first; those whose places went to others stay until their minute is over.
    std::deque<std::unique_ptr<Made>> _made;
};

} // namespace lunaveil
