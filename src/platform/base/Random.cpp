#include "platform/base/Random.h"

namespace lunaveil {

Random::Random(uint64_t seed)
{
    // SplitMix64 spreads even a small seed over the whole state.
    for (uint64_t& word : _s) {
        word = seed += 0x9E3779B97F4A7C15;
        word = (word ^ (word >> 30)) * 0xBF58476D1CE4E5B9;
        word = (word ^ (word >> 27)) * 0x94D049BB133111EB;
        word ^= word >> 31;
    }
}

} // namespace lunaveil
