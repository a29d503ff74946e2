#include "platform/audio/AudioDevice.h"

#include "platform/base/Diagnostics.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fmt/format.h>

namespace lunaveil {

namespace {

constexpr int EFFECT_VOICES = 32;
/// About 23 ms: an effect sounds within a frame of its cause, and a busy machine does not crackle.
constexpr int BUFFER_FRAMES = 1024;

int levelOf(double volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

void ignoreComplaint(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card ALSA fills the console with complaints of its own.
void silenceAlsa()
{
    if (void* setHandler = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))
        reinterpret_cast<int (*)(decltype(&ignoreComplaint))>(setHandler)(ignoreComplaint);
}

} // namespace

struct AudioDevice::Voices {
    /// The mixer's thread reads `chunk`, and through it the samples of `sound`, until the voice falls silent.
    struct Effect {
        Ticket ticket = 0;
        Mix_Chunk chunk{};
        Ref<const Sound> sound;
    };

    std::array<Effect, EFFECT_VOICES> effects;
    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music{nullptr, Mix_FreeMusic};
    Ticket musicTicket = 0;

    std::optional<int> find(Ticket ticket) const
    {
        const auto effect = std::ranges::find(effects, ticket, &Effect::ticket);
        if (ticket == 0 || effect == effects.end())
            return std::nullopt;
        return static_cast<int>(effect - effects.begin());
    }
};

std::unique_ptr<AudioDevice> AudioDevice::open()
{
    if (Mix_QuerySpec(nullptr, nullptr, nullptr))
        return nullptr;
    silenceAlsa();
    // Without a window nobody reads SDL's events, into which it would turn Ctrl+C and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (Mix_OpenAudioDevice(Sound::SAMPLE_RATE, AUDIO_S16SYS, Sound::CHANNELS, BUFFER_FRAMES, nullptr, 0) == 0)
            return std::unique_ptr<AudioDevice>(new AudioDevice);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    console::print("No audio device; playing without sound");
    return nullptr;
}

AudioDevice::AudioDevice() : _voices(std::make_unique<Voices>())
{
    Mix_AllocateChannels(EFFECT_VOICES);
}

AudioDevice::~AudioDevice()
{
    Mix_HaltChannel(-1);
    _voices.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice::Ticket AudioDevice::play(const Ref<const Sound>& sound, Seconds start, int loops, double volume)
{
    ++_lastTicket;
    const bool plays =
        sound->isStreamed() ? playMusic(*sound, start, loops, volume) : playEffect(sound, start, loops, volume);
    return plays ? _lastTicket : 0;
}

bool AudioDevice::playMusic(const Sound& sound, Seconds start, int loops, double volume)
{
    _voices->music.reset(Mix_LoadMUS(sound.file().c_str()));
    _voices->musicTicket = _lastTicket;
    Mix_VolumeMusic(levelOf(volume));
    if (_voices->music && Mix_FadeInMusicPos(_voices->music.get(), loops, 0, start.count()) == 0)
        return true;
    problems::report(fmt::format("unplayable sound: {}: {}", sound.file().string(), Mix_GetError()));
    return false;
}

bool AudioDevice::playEffect(const Ref<const Sound>& sound, Seconds start, int loops, double volume)
{
    const int voice = Mix_GroupAvailable(-1);
    const std::span<const int16_t> samples = sound->samplesFrom(start);
    if (voice < 0 || samples.empty())
        return false;

    const Mix_Chunk chunk{.abuf = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                          .alen = static_cast<Uint32>(samples.size_bytes()),
                          .volume = MIX_MAX_VOLUME};
    // Halting takes the mixer's lock, so its thread is done with the voice's last chunk.
    Mix_HaltChannel(voice);
    Voices::Effect& effect = _voices->effects[static_cast<size_t>(voice)] = {_lastTicket, chunk, sound};
    Mix_Volume(voice, levelOf(volume));
    return Mix_PlayChannel(voice, &effect.chunk, loops - 1) >= 0;
}

void AudioDevice::setVolume(Ticket ticket, double volume)
{
    if (const auto voice = _voices->find(ticket))
        Mix_Volume(*voice, levelOf(volume));
    else if (ticket != 0 && ticket == _voices->musicTicket)
        Mix_VolumeMusic(levelOf(volume));
}

void AudioDevice::stop(Ticket ticket)
{
    if (const auto voice = _voices->find(ticket))
        Mix_HaltChannel(*voice);
    else if (ticket != 0 && ticket == _voices->musicTicket)
        _voices->music.reset();
}

} // namespace lunaveil
