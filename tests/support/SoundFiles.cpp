/*
 * Computes a test tone as a WAV file in memory, and has the lame program, which must be installed,
 * turn WAV data into MP3.
 */
#include "support/SoundFiles.h"

#include <cmath>
#include <fmt/format.h>
#include <numbers>

namespace lunaveil {

namespace {

Bytes littleEndian(auto number)
{
    // Copies the bytes as they lie in memory, which is little-endian on a machine that is so
    // itself. The argument's type sets the width, hence the exact types at the callers.
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

Bytes chunk(Bytes id, const Bytes& content)
{
    // The size leaves out the eight bytes of id and size. No padding is needed, as every content
    // here has an even length.
    return id + littleEndian(static_cast<uint32_t>(content.size())) + content;
}

} // namespace

Bytes toneWav(Millis length)
{
    constexpr uint32_t rate = 44100;
    constexpr uint16_t pcm = 1, channels = 1, frameSize = 2, bits = 16;
    Bytes samples;
    // 100 ms make 4410 samples. The sine comes round when i * pi / 50 reaches 2 pi, at i = 100.
    for (int64_t i = 0; i < length.count() * rate / 1000; ++i)
        samples += littleEndian(static_cast<int16_t>(16000 * std::sin(static_cast<double>(i) * std::numbers::pi / 50)));
    // The widths add up to the 16 bytes of a PCM format: 2 + 2 + 4 + 4 + 2 + 2.
    const Bytes format = littleEndian(pcm) + littleEndian(channels) + littleEndian(rate) +
                         littleEndian(rate * frameSize) + littleEndian(frameSize) + littleEndian(bits);
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", samples));
}

void writeMp3(const files::Path& path, ByteView wav, std::string_view options)
{
    // The WAV file stays beside the MP3, under the same name with .wav added.
    files::write(path.string() + ".wav", wav);
    if (std::system(fmt::format("lame --quiet {0} '{1}.wav' '{1}'", options, path.string()).c_str()) != 0)
        throw std::runtime_error("lame failed");
}

} // namespace lunaveil
