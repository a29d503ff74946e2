/*
 * Turns WAV bytes into samples ready for the mixer, and MP3 files into a path with a known length.
 * An effect is decoded whole and widened to stereo; of a piece of music only the leading tag and
 * the first frame are looked at, since the device streams the rest. Whether `_file` is set is what
 * later tells the two apart. Malformed input ends in a `DecodeError` from the bounds-checked
 * readers.
 */
#include "platform/audio/Sound.h"

#include <bit>
#include <cstring>
#include <fmt/format.h>
#include <fstream>

namespace lunaveil {

namespace {

// The furthest byte needed is in a stereo frame: 4 of header, 32 of side info, and the note up to
// 144, which makes 180.
constexpr size_t MP3_HEAD_SIZE = 256;

struct WavFormat {
    static constexpr uint16_t PCM = 1;

    uint16_t encoding;
    uint16_t channels;
    uint32_t rate;
    uint32_t bytesPerSecond;
    uint16_t frameSize;
    uint16_t bits;
};
// The struct is copied straight from the file, so it must have no padding and the machine must
// share the file's byte order.
static_assert(sizeof(WavFormat) == 16 && std::endian::native == std::endian::little);

template <class T>
T littleEndianAt(ByteView bytes, size_t position)
{
    T value;
    if (position + sizeof value > bytes.size())
        throw DecodeError("the WAV file is truncated");
    std::memcpy(&value, bytes.data() + position, sizeof value);
    return value;
}

// Walks the chunks from the first one after the file header. There is no "not found" result: past
// the last chunk the size cannot be read, and `littleEndianAt` throws.
ByteView wavChunk(ByteView file, std::string_view id)
{
    constexpr size_t FILE_HEADER_SIZE = 12, CHUNK_HEADER_SIZE = 8;
    for (size_t chunk = FILE_HEADER_SIZE;;) {
        const size_t size = littleEndianAt<uint32_t>(file, chunk + id.size());
        const ByteView content = file.substr(chunk + CHUNK_HEADER_SIZE, size);
        // `substr` shortens a chunk that runs past the end of the file, so a size that differs
        // means a truncated one.
        if (content.size() == size && file.substr(chunk).starts_with(id))
            return content;
        // Chunks start at even offsets: one of 5 bytes is followed by a padding byte, and the next
        // begins 8 + 5 + 1 = 14 further on.
        chunk += CHUNK_HEADER_SIZE + size + size % 2;
    }
}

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

// The tag's size has seven bits to a byte and leaves out the tag's own 10-byte header. The bytes
// 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the audio starts at 267.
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
    // The position of the silence counts holds only when all four optional fields precede them.
    // The 24 bits are two counts of 12, for the start and the end.
    const uint32_t silence = fields == HAS_ALL_FIELDS ? numberAt(note, SILENCE_POSITION, 3) : 0;
    return static_cast<double>(numberAt(note, 8, 4)) * samplesPerFrame - (silence >> 12) - (silence & 0xFFF);
}

Seconds mp3Length(ByteView firstFrame, size_t audioSize)
{
    static constexpr int KILOBITS[2][16] = {{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                            {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
    static constexpr int RATES[4] = {44100, 48000, 32000};

    const uint32_t header = numberAt(firstFrame, 0, 4);
    // The mask skips bit 19, the version, so layer three of MPEG 1 and of MPEG 2 both pass.
    const bool isLayerThree = (header & 0xFFF60000) == 0xFFF20000;
    const bool isVersionOne = header >> 19 & 1;
    const bool isMono = (header >> 6 & 3) == 3;
    const int kilobits = KILOBITS[isVersionOne][header >> 12 & 15];
    const int rate = RATES[header >> 10 & 3] / (isVersionOne ? 1 : 2);
    // The zeros in the tables mark free-format and reserved values, from which no length can be
    // worked out.
    if (!isLayerThree || kilobits == 0 || rate == 0)
        throw DecodeError("not an MP3 file");

    const size_t sideInfoSize = isVersionOne ? (isMono ? 17 : 32) : (isMono ? 9 : 17);
    const ByteView note = firstFrame.substr(std::min(4 + sideInfoSize, firstFrame.size()));
    if (const auto samples = sampleCountInNote(note, isVersionOne ? 1152 : 576))
        return Seconds(std::max(*samples, 0.0) / rate);
    // Without a note the bit rate is taken as constant: 1,600,000 bytes at 128 kbit/s last 100
    // seconds.
    return Seconds(static_cast<double>(audioSize) * 8 / (kilobits * 1000));
}

} // namespace

Ref<Sound> Sound::fromWav(ByteView file)
{
    if (!file.starts_with("RIFF"))
        throw DecodeError("not a WAV file");
    const auto format = littleEndianAt<WavFormat>(wavChunk(file, "fmt "), 0);
    if (format.encoding != WavFormat::PCM || format.bits != 16 || format.rate != SAMPLE_RATE || format.channels < 1 ||
        format.channels > CHANNELS)
        throw DecodeError(fmt::format("an effect must be 16-bit PCM at {} Hz, mono or stereo", SAMPLE_RATE));

    const ByteView data = wavChunk(file, "data");
    const size_t frameSize = format.channels * sizeof(int16_t);
    const size_t frames = data.size() / frameSize;
    const auto sound = make<Sound>();
    sound->_length = Seconds(static_cast<double>(frames) / SAMPLE_RATE);
    if (sound->_length > MAX_EFFECT_LENGTH)
        throw DecodeError("the effect is too long");

    sound->_samples.resize(frames * CHANNELS);
    int16_t* sample = sound->_samples.data();
    for (const char* frame = data.data(); frame != data.data() + frames * frameSize; frame += frameSize) {
        // In mono, a frame's first sample is also its last.
        std::memcpy(sample++, frame, sizeof(int16_t));
        std::memcpy(sample++, frame + frameSize - sizeof(int16_t), sizeof(int16_t));
    }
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
        // A file shorter than the head leaves the stream in a failed state, in which the next seek
        // would do nothing.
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
    // Counting in whole frames keeps left and right in place: 0.5 s is frame 22050, sample 44100.
    // A start past the end gives an empty span.
    const auto frame = static_cast<size_t>(std::max(start.count(), 0.0) * SAMPLE_RATE);
    return std::span(_samples).subspan(std::min(frame * CHANNELS, _samples.size()));
}

} // namespace lunaveil
