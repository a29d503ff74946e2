#pragma once

#include "platform/base/Bytes.h"

#include <vector>

namespace lunaveil::content {

/// Sound as interleaved samples, full scale at 1.
struct Samples {
    static constexpr int RATE = 44100;

    static size_t framesIn(double seconds) { return static_cast<size_t>(seconds * RATE + 0.5); }

    size_t frames() const { return data.size() / channels; }
    float peak() const;
    /// K-weighted, in LUFS, over the loudest stretch of `window` seconds.
    double loudness(double window) const;

    /// Adds sound of the same number of channels, growing as needed.
    void mix(const Samples& other, size_t frame, double gain);
    void amplify(double gain);
    /// Brings the loudness to `target`, or as near as the peaks leave room for.
    void normalize(double target, double window);
    /// Cuts to `frames` and lays what rang on past the end over the start, which makes a seamless loop.
    void wrapAround(size_t frames);
    /// Drops the inaudible end and fades out what is left of it.
    void trimTail();

    Samples toMono() const;
    /// 16 bits.
    Bytes toWav() const;

    size_t channels = 1;
    std::vector<float> data;
};

/// A second-order filter with a state of its own.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0;
    double z2 = 0;

    double operator()(double in)
    {
        const double out = b0 * in + z1;
        z1 = b1 * in - a1 * out + z2;
        z2 = b2 * in - a2 * out;
        return out;
    }
};

} // namespace lunaveil::content
