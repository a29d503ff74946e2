#include "platform/audio/Sound.h"

#include <SDL.h>
#include <fmt/format.h>
#include <fstream>

namespace lunaveil {

namespace {

constexpr size_t MP3_HEAD_SIZE = 256;

/// Reads `count` bytes, each holding `bits` bits of the number, the highest first.
uint32_t numberAt(ByteView bytes, size_t position, size_t count, int bits = 8)
{
    if (position + count > bytes.size())
        throw DecodeError("the MP3 file is truncated");
    uint32_t number = 0;
    for (const char byte : bytes.substr(position, count))
        number = number << bits | (static_cast<uint8_t>(byte) & ((1u << bits) - 1));
    return number;
}

size_t leadingTagSize(ByteView head)
{
    return head.starts_with("ID3") ? 10 + numberAt(head, 6, 4, 7) : 0;
}

/// The encoder's note in the first frame counts the frames, and the silence it added at both ends.
std::optional<double> sampleCountInNote(ByteView note, int samplesPerFrame)
{
    constexpr uint32_t HAS_FRAMES = 1, HAS_ALL_FIELDS = 15;
    constexpr size_t SILENCE_POSITION = 141;
    if (!note.starts_with("Xing") && !note.starts_with("Info"))
        return std::nullopt;
    const uint32_t fields = numberAt(note, 4, 4);
    if (!(fields & HAS_FRAMES))
        return std::nullopt;
    const uint32_t silence = fields == HAS_ALL_FIELDS ? numberAt(note, SILENCE_POSITION, 3) : 0;
    return static_cast<double>(numberAt(note, 8, 4)) * samplesPerFrame - (silence >> 12) - (silence & 0xFFF);
}

Seconds mp3Length(ByteView firstFrame, size_t audioSize)
{
    static constexpr int KILOBITS[2][16] = {{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                            {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
    static constexpr int RATES[4] = {44100, 48000, 32000};

    const uint32_t header = numberAt(firstFrame, 0, 4);
    const bool isLayerThree = (header & 0xFFF60000) == 0xFFF20000;
    const bool isVersionOne = header >> 19 & 1;
    const bool isMono = (header >> 6 & 3) == 3;
    const int kilobits = KILOBITS[isVersionOne][header >> 12 & 15];
    const int rate = RATES[header >> 10 & 3] / (isVersionOne ? 1 : 2);
    if (!isLayerThree || kilobits == 0 || rate == 0)
        throw DecodeError("not an MP3 file");

    const size_t sideInfoSize = isVersionOne ? (isMono ? 17 : 32) : (isMono ? 9 : 17);
    const ByteView note = firstFrame.substr(std::min(4 + sideInfoSize, firstFrame.size()));
    if (const auto samples = sampleCountInNote(note, isVersionOne ? 1152 : 576))
        return Seconds(std::max(*samples, 0.0) / rate);
    return Seconds(static_cast<double>(audioSize) * 8 / (kilobits * 1000));
}

} // namespace

Ref<Sound> Sound::fromWav(ByteView file)
{
    // SDL allocates what a chunk claims to hold before it reads it.
    for (size_t chunk = 12; chunk + 8 <= file.size();) {
        const size_t size = SDL_Swap32(numberAt(file, chunk + 4, 4));
        if (size > file.size() - chunk - 8)
            throw DecodeError("the WAV file is truncated");
        chunk += 8 + size + size % 2;
    }

    SDL_AudioSpec wave{};
    Uint8* buffer = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &wave, &buffer, &size))
        throw DecodeError(SDL_GetError());
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> source(buffer, SDL_FreeWAV);

    const double bytesPerSecond = SDL_AUDIO_BITSIZE(wave.format) / 8.0 * wave.channels * wave.freq;
    if (Seconds(size / bytesPerSecond) > MAX_EFFECT_LENGTH)
        throw DecodeError("the effect is too long");

    SDL_AudioCVT conversion{};
    if (SDL_BuildAudioCVT(&conversion, wave.format, wave.channels, wave.freq, AUDIO_S16SYS, CHANNELS, SAMPLE_RATE) < 0)
        throw DecodeError(SDL_GetError());
    std::vector<int16_t> samples(static_cast<size_t>(size) * conversion.len_mult / sizeof(int16_t) + 1);
    conversion.buf = reinterpret_cast<Uint8*>(samples.data());
    conversion.len = static_cast<int>(size);
    std::copy_n(buffer, size, conversion.buf);
    if (SDL_ConvertAudio(&conversion) < 0)
        throw DecodeError(SDL_GetError());

    const size_t frames = static_cast<size_t>(conversion.len_cvt) / sizeof(int16_t) / CHANNELS;
    const auto sound = make<Sound>();
    sound->_samples.assign(samples.data(), samples.data() + frames * CHANNELS);
    sound->_length = Seconds(static_cast<double>(frames) / SAMPLE_RATE);
    return sound;
}

Ref<Sound> Sound::fromMp3File(const files::Path& path)
{
    std::error_code error;
    const size_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    if (error || !file)
        throw files::FileError(fmt::format("Cannot read {}", path.string()));

    const auto headAt = [&](size_t position) {
        Bytes head(MP3_HEAD_SIZE, '\0');
        file.clear();
        file.seekg(static_cast<std::streamoff>(position)).read(head.data(), MP3_HEAD_SIZE);
        head.resize(static_cast<size_t>(file.gcount()));
        return head;
    };
    const size_t audioStart = leadingTagSize(headAt(0));
    const auto sound = make<Sound>();
    sound->_length = mp3Length(headAt(audioStart), size - audioStart);
    sound->_file = path;
    return sound;
}

std::span<const int16_t> Sound::samplesFrom(Seconds start) const
{
    const auto frame = static_cast<size_t>(std::max(start.count(), 0.0) * SAMPLE_RATE);
    return std::span(_samples).subspan(std::min(frame * CHANNELS, _samples.size()));
}

} // namespace lunaveil
