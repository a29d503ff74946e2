/*
 * Checks the mixer by the samples it puts out, and sound files by their length or refusal. The
 * fixture has SDL write its output to a file, which `record` turns back into numbers. The
 * remaining tests need no device: playback then follows the loop's clock.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/base/Loop.h"
#include "support/CapturedConsole.h"
#include "support/SoundFiles.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

/// Plays into a file through SDL's disk driver.
class RecordedAudio : public testing::Test {
protected:
    // SDL reads these variables when audio is opened, so they are set before a test builds its
    // mixer. The delay is a pause of 2 ms per buffer, which makes the recording run faster than
    // real time.
    RecordedAudio()
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder / "out.raw").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);
    }
    ~RecordedAudio() override { unsetenv("SDL_AUDIODRIVER"); }

    /// The left channel of the next two seconds or so, without the silence at its ends.
    std::vector<int> record()
    {
        // A frame is 4 bytes, 16 bits for each of two channels. A mixer must be open already, as
        // `file_size` throws when there is no file.
        const size_t start = std::filesystem::file_size(folder / "out.raw") + 2 * Sound::SAMPLE_RATE * 4;
        loop.advanceUntil([&] { return std::filesystem::file_size(folder / "out.raw") > start; }, 60s);
        const Bytes raw = files::read(folder / "out.raw");
        std::vector<int> left;
        // Zeros count once a sound has begun, so a gap between loops would lengthen the result.
        for (size_t at = 0; at + 4 <= raw.size(); at += 4)
            if (const int sample = *reinterpret_cast<const int16_t*>(&raw[at]); sample != 0 || !left.empty())
                left.push_back(sample);
        while (!left.empty() && left.back() == 0)
            left.pop_back();
        return left;
    }

    Loop loop;
    TempFolder folder;
};

// Four rounds of 300 ms make 1.2 s. The silence that MP3 encoding adds at both ends would show at
// each seam.
TEST_F(RecordedAudio, MusicLoopsWithoutAGap)
{
    writeMp3(folder / "loop.mp3", toneWav(300ms));
    AudioMixer mixer;
    ASSERT_TRUE(mixer.hasDevice());
    const Ref<Sound> music = Sound::fromMp3File(folder / "loop.mp3");
    mixer.play(music, {}, 4);
    EXPECT_NEAR(static_cast<double>(record().size()), 4 * 0.3 * Sound::SAMPLE_RATE, 4);
}

// Each of the three rounds starts at 250 ms of 500, giving 750 ms in all. The two halved volumes
// multiply, so a peak of 16000 comes out near 4000.
TEST_F(RecordedAudio, AnEffectHonoursOffsetLoopsAndBothVolumes)
{
    AudioMixer mixer;
    mixer.setVolume(0.5);
    mixer.play(Sound::fromWav(toneWav(500ms)), 250ms, 3, 0.5);
    const std::vector<int> heard = record();
    ASSERT_NEAR(static_cast<double>(heard.size()), 3 * 0.25 * Sound::SAMPLE_RATE, 4);
    EXPECT_NEAR(std::ranges::max(heard), 16000 / 4, 50);
}

TEST(Audio, WithoutADeviceTheLoopsClockPlaysTheSound)
{
    CapturedConsole console;
    // No SDL driver has this name, so opening the device fails.
    setenv("SDL_AUDIODRIVER", "absent", 1);
    {
        Loop realLoop;
        EXPECT_FALSE(AudioMixer().hasDevice());
    }
    unsetenv("SDL_AUDIODRIVER");

    Loop loop(Loop::Clock::virtual_, 1);
    AudioMixer mixer;
    Scope scope;
    int completions = 0;
    // A round lasts 600 ms, from 400 ms to the end. After 700 ms the second round is 100 ms old,
    // at position 0.5 s; both are over at 1200 ms.
    const auto channel = mixer.play(Sound::fromWav(toneWav(1s)), 400ms, 2);
    channel->on(scope, Event::COMPLETE, [&] { ++completions; });
    loop.advance(700ms);
    EXPECT_NEAR(channel->position().count(), 0.5, 1e-6);
    EXPECT_EQ(completions, 0);
    loop.advance(501ms);
    EXPECT_EQ(completions, 1);
}

TEST(Audio, KnowsTheLengthOfMusicFromItsHead)
{
    const TempFolder folder;
    // The option -t leaves out the header that holds the frame count, so the length is an estimate
    // and gets a wider tolerance.
    const std::pair<const char*, double> cases[] = {
        {"", 0.001}, {"-V5 --add-id3v2 --tt Title", 0.001}, {"--resample 22.05 -b 64", 0.001}, {"-t", 0.08}};
    for (const auto& [options, tolerance] : cases) {
        writeMp3(folder / "a.mp3", toneWav(1s), options);
        EXPECT_NEAR(Sound::fromMp3File(folder / "a.mp3")->length().count(), 1, tolerance) << options;
    }
}

TEST(Audio, RefusesBrokenFiles)
{
    const TempFolder folder;
    const Bytes wav = toneWav(10ms);
    // The last sample is an ID3 tag that claims far more bytes than follow. Its length is given
    // because it contains zero bytes.
    for (const Bytes& broken :
         {Bytes(), wav.substr(0, 20), wav.substr(0, 100), Bytes("ID3\3\0\0\x7F\x7F\x7F\x7F", 10)}) {
        EXPECT_THROW(Sound::fromWav(broken), DecodeError);
        files::write(folder / "a.mp3", broken);
        EXPECT_THROW(Sound::fromMp3File(folder / "a.mp3"), DecodeError);
    }
}

} // namespace
} // namespace lunaveil
