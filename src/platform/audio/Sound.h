#pragma once

#include "platform/base/Files.h"
#include "platform/base/Ref.h"
#include "platform/base/Time.h"

#include <span>
#include <vector>

namespace lunaveil {

/// Something to play: an effect held as samples, or a piece of music that is streamed from its file.
class Sound {
public:
    /// The mixer's format: 16-bit samples, interleaved.
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;
    static constexpr Seconds MAX_EFFECT_LENGTH = 60s;

    /// 16-bit PCM at the mixer's rate, mono or stereo. Throws DecodeError. Safe on any thread.
    static Ref<Sound> fromWav(ByteView file);
    /// Reads only the head of the file. Throws FileError or DecodeError.
    static Ref<Sound> fromMp3File(const files::Path& path);

    Seconds length() const { return _length; }
    bool isStreamed() const { return !_file.empty(); }
    const files::Path& file() const { return _file; }
    std::span<const int16_t> samplesFrom(Seconds start) const;

private:
    std::vector<int16_t> _samples;
    files::Path _file;
    Seconds _length{};
};

} // namespace lunaveil
