#pragma once

#include "platform/base/Random.h"
#include "platform/base/Time.h"

#include <iterator>

namespace lunaveil {

/// The monkey's own dice. They are not the loop's, so that its whims don't change the deals.
class Chance : public Random {
public:
    using Random::Random;

    bool oneIn(size_t times) { return index(times) == 0; }
    Seconds time(Seconds least, Seconds most) { return Seconds(between(least.count(), most.count())); }

    template <class Items>
    auto anyOf(const Items& items)
    {
        return std::data(items)[index(std::size(items))];
    }
};

} // namespace lunaveil
