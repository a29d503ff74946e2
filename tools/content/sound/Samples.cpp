/*
 * Measures, mixes and shapes sound held as interleaved samples, and writes it as WAV. Positions
 * given in frames are multiplied by the number of channels before they index `data`. `normalize`
 * builds on `loudness` and `peak`, so it belongs after the edits that change either.
 */
#include "content/sound/Samples.h"

#include <algorithm>
#include <cmath>

namespace lunaveil::content {
namespace {

// Leaves room for the overshoot of MP3 encoding.
constexpr double PEAK_LIMIT = 0.8;
// A share of the peak, about 54 dB below it.
constexpr double SILENCE = 0.002;
constexpr double FADE_TIME = 0.02;

// Writes the lowest byte first, as WAV wants: 44100 in four bytes becomes 44 AC 00 00 in
// hexadecimal. A negative sample cast to `size_t` keeps its two's complement in the low bytes.
void putNumber(Bytes& bytes, size_t number, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>(number >> 8 * i);
}

} // namespace

float Samples::peak() const
{
    float peak = 0;
    for (const float sample : data)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

double Samples::loudness(double window) const
{
    // Entry n holds the weighted energy of the first n frames over all channels, so a window's
    // energy is the difference of two entries.
    std::vector<double> energyBefore(frames() + 1);
    for (size_t channel = 0; channel < channels; ++channel) {
        // The two weighting stages of ITU-R BS.1770 at our rate: a high shelf and a high pass.
        Biquad shelf{1.53084123, -2.65098000, 1.16907908, -1.66365511, 0.71259543};
        Biquad highPass{1, -2, 1, -1.98916967, 0.98919904};
        double energy = 0;
        for (size_t frame = 0; frame < frames(); ++frame) {
            energy += std::pow(highPass(shelf(data[frame * channels + channel])), 2);
            energyBefore[frame + 1] += energy;
        }
    }

    const size_t span = framesIn(window);
    double loudest = 0;
    // A window that would begin before the sound is cut at its start but still divided by the full
    // span, so a sound shorter than the window measures quieter.
    for (size_t end = 1; end <= frames(); ++end)
        loudest = std::max(loudest, energyBefore[end] - energyBefore[end - std::min(end, span)]);
    // A mono sound comes out of both speakers.
    return -0.691 + 10 * std::log10(loudest / static_cast<double>(span) * 2 / static_cast<double>(channels));
}

void Samples::mix(const Samples& other, size_t frame, double gain)
{
    // Growing fills any gap before `frame` with silence, and sound already there past the end of
    // `other` is kept.
    data.resize(std::max(data.size(), frame * channels + other.data.size()));
    for (size_t i = 0; i < other.data.size(); ++i)
        data[frame * channels + i] += static_cast<float>(other.data[i] * gain);
}

void Samples::amplify(double gain)
{
    for (float& sample : data)
        sample = static_cast<float>(sample * gain);
}

void Samples::normalize(double target, double window)
{
    // Takes the smaller of two gains. From -30 to -22 needs a factor of about 2.51, but a peak of
    // 0.5 allows only 1.6.
    amplify(std::min(std::pow(10, (target - loudness(window)) / 20), PEAK_LIMIT / peak()));
}

void Samples::wrapAround(size_t frames)
{
    const size_t size = frames * channels;
    // The remainder lets a tail longer than the loop wrap several times: with a size of 4, sample
    // 9 lands on 1. The size is a whole number of frames, so channels stay apart.
    for (size_t i = size; i < data.size(); ++i)
        data[i % size] += data[i];
    data.resize(size);
}

void Samples::trimTail()
{
    const double floor = peak() * SILENCE;
    size_t size = data.size();
    while (size > 0 && std::abs(data[size - 1]) < floor)
        --size;
    // The cut may fall within a frame, so it is rounded down to a whole one.
    data.resize(size / channels * channels);

    const size_t fade = std::min(data.size(), framesIn(FADE_TIME) * channels);
    // Counts from the end, where the factor is 0, back to nearly 1 at the start of the fade.
    for (size_t i = 0; i < fade; ++i)
        data[data.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

Samples Samples::toMono() const
{
    Samples mono{1, std::vector<float>(frames())};
    for (size_t i = 0; i < data.size(); ++i)
        mono.data[i / channels] += data[i] / static_cast<float>(channels);
    return mono;
}

Bytes Samples::toWav() const
{
    const size_t frameSize = 2 * channels;
    Bytes wav = "RIFF";
    // The size of all that follows this field: 36 more bytes of header and two for each sample.
    putNumber(wav, 36 + 2 * data.size(), 4);
    wav += "WAVEfmt ";
    putNumber(wav, 16, 4);
    putNumber(wav, 1, 2); // plain PCM
    putNumber(wav, channels, 2);
    putNumber(wav, RATE, 4);
    putNumber(wav, RATE * frameSize, 4);
    putNumber(wav, frameSize, 2);
    putNumber(wav, 16, 2);
    wav += "data";
    putNumber(wav, 2 * data.size(), 4);
    // Clamping comes first because a value beyond full scale would wrap around in 16 bits to the
    // opposite sign.
    for (const float sample : data)
        putNumber(wav, static_cast<size_t>(std::lround(std::clamp(sample, -1.f, 1.f) * 32767)), 2);
    return wav;
}

} // namespace lunaveil::content
