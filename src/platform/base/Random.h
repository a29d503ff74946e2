#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace lunaveil {

/// The game's seedable generator (xoshiro256**). Keys, ids and tokens use `crypto::randomBytes` instead.
class Random {
public:
    explicit Random(uint64_t seed);

    uint64_t bits()
    {
        const uint64_t result = std::rotl(_s[1] * 5, 7) * 9;
        const uint64_t shifted = _s[1] << 17;
        _s[2] ^= _s[0];
        _s[3] ^= _s[1];
        _s[1] ^= _s[2];
        _s[0] ^= _s[3];
        _s[2] ^= shifted;
        _s[3] = std::rotl(_s[3], 45);
        return result;
    }

    /// Uniform in [0, 1).
    double next() { return static_cast<double>(bits() >> 11) * 0x1p-53; }
    double between(double min, double max) { return min + next() * (max - min); }
    /// Uniform in [0, count).
    size_t index(size_t count) { return static_cast<size_t>(next() * static_cast<double>(count)); }

private:
    uint64_t _s[4];
};

} // namespace lunaveil
