#pragma once

#include "platform/base/Time.h"
#include "platform/base/Value.h"

namespace lunaveil {

/// The share of new accounts, guests and registered names together, that each address may make a minute.
class NewAccounts {
public:
    explicit NewAccounts(int32_t perMinute) : _perMinute(perMinute) {}

    /// Whether the address may make one more now.
    bool hasRoom(const std::string& peer);
    /// Counts one more for the address; false, and counts nothing, beyond its share.
    bool take(const std::string& peer);

private:
    /// Made by one address in the minute that began at `since`.
    struct Made {
        Micros since{};
        int32_t count = 0;
    };

    Made& of(const std::string& peer);

    int32_t _perMinute;
    TextMap<Made> _made;
};

} // namespace lunaveil
