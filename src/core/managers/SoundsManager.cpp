/*
 * Loads sounds singly or as a zipped library, and plays, pauses, fades and mutes them by id. Each
 * id has one `GameSound` record, which holds its settings and the channel it plays on, if any.
 * Calls that take an id look for a sound first and then for a category, and so reach one record or
 * many. The mixer plays the channels, while a shared timer carries out fades and ends the ranges
 * that stop before the sound does.
 */
#include "core/managers/SoundsManager.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/assets/Resources.h"
#include "platform/base/Compression.h"
#include "platform/base/Diagnostics.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

// The step of fades, and also how late the end of a range may be noticed.
constexpr Millis TICK = 50ms;

using SoundLibrary = std::map<std::string, Ref<Sound>>;

std::string addressOf(std::string_view path)
{
    return AssetsManager::completePath(path, AssetsManager::BASE_PATH, SoundsManager::SOUNDS_REV);
}

SoundLibrary readLibrary(ByteView archive)
{
    constexpr std::string_view extension = ".wav";
    SoundLibrary library;
    // The entry's name without its extension becomes the id, folders included: "ui/click.wav"
    // gives "ui/click". Other kinds of file are passed over.
    for (const auto& [name, file] : zip::unpack(archive))
        if (name.ends_with(extension))
            library[name.substr(0, name.size() - extension.size())] = Sound::fromWav(file);
    return library;
}

void reportMissing(std::string_view what)
{
    problems::report(fmt::format("missing sound: {}", what));
}

// Needs a channel. The listener goes first, so that stopping the channel can't call back into
// `stop` for the same record.
void releaseChannel(GameSound& record)
{
    record.playback.clear();
    std::exchange(record.channel, nullptr)->stop();
}

void stop(GameSound& record)
{
    if (!record.channel)
        return;
    releaseChannel(record);
    record.position = {};
    // Counts the finished round, which `onTick` relies on to know whether a range is to be played
    // again. A pause goes through `releaseChannel` instead and so keeps both the count and the
    // position.
    --record.loops;
}

void fadeOneStep(GameSound& record)
{
    // The lower bound makes the last step land exactly on the target: from 0.25 with a step of 0.1
    // and a target of 0.2, the result is 0.2, not 0.15.
    record.channel->setVolume(std::max(record.channel->volume() - record.fading, record.volume));
    if (record.channel->volume() > record.volume)
        return;
    record.fading = 0;
    if (record.volume == 0)
        stop(record);
}

} // namespace

// True means that the id was accepted, not that the file could be read. After a failed read the
// record stays without a sound, and playing it gives null.
bool SoundsManager::loadSound(std::string_view id, std::string_view path, double volume, bool synch)
{
    if (isTaken(id) || path.empty())
        return false;
    GameSound& record = addSound(id, nullptr, volume, synch);
    record.path = addressOf(path);
    try {
        record.sound = Sound::fromMp3File(resources::packagedFile(record.path));
    } catch (const std::runtime_error& error) {
        console::print("Sound IO Error");
        reportMissing(fmt::format("{} ({})", id, error.what()));
    }
    return true;
}

bool SoundsManager::loadSound(std::string_view id, Ref<Sound> sound, double volume, bool synch)
{
    if (isTaken(id) || !sound)
        return false;
    addSound(id, std::move(sound), volume, synch);
    return true;
}

GameSound& SoundsManager::addSound(std::string_view id, Ref<Sound> sound, double volume, bool synch)
{
    GameSound& record = _sounds[std::string(id)];
    record.sound = std::move(sound);
    record.volume = volume;
    record.synchronized = synch;
    // A new sound starts in the general category, until `addCategory` moves it to another.
    addCategory(SOUNDS_CATEGORY, {std::string(id)});
    return record;
}

// The archive is fetched, then unpacked, then registered. `onComplete` is called only if both of
// the first two steps succeed.
void SoundsManager::loadSoundsPackage(std::string_view path, Callback onComplete, const Value& catalog)
{
    const std::string address = addressOf(fmt::format("{}.zip", path));
    const auto onError = [address](const std::string& error) {
        console::print("Sound loading failed!");
        reportMissing(fmt::format("{} ({})", address, error));
    };
    const auto onLibrary = [this, onComplete, catalog](const SoundLibrary& library) {
        // With a catalog, only the sounds it lists are loaded, at volume 1 unless it says
        // otherwise; without one, the whole library is.
        for (const auto& [id, entry] : catalog.members()) {
            if (library.contains(id))
                loadSound(id, library.at(id), entry["volume"].toReal(1), entry["synch"].truthy());
            else
                reportMissing(id);
        }
        if (!catalog)
            for (const auto& [id, sound] : library)
                loadSound(id, sound);
        // Set before the callback, so that an unknown id played from there is already reported as
        // missing.
        _hasLibrary = true;
        if (onComplete)
            onComplete();
    };
    const auto onArchive = [this, onLibrary, onError](Bytes archive) {
        resources::produce(
            _scope, [archive = std::move(archive)] { return readLibrary(archive); }, onLibrary, onError);
    };
    resources::fetch(_scope, address, onArchive, onError);
}

bool SoundsManager::unloadSound(std::string_view id)
{
    const auto entry = _sounds.find(id);
    if (entry == _sounds.end())
        return false;
    // Stopped while the record still exists, since the record is what leads to the channel. The id
    // stays in its category, where `soundsOf` skips it.
    stop(entry->second);
    _sounds.erase(entry);
    return true;
}

bool SoundsManager::addCategory(std::string_view categoryId, const std::vector<std::string>& soundIds)
{
    // A category can't share its id with a sound, as `soundsOf` would find the sound and never get
    // to the category.
    if (_sounds.contains(categoryId))
        return false;
    std::vector<std::string>& target = _categories[std::string(categoryId)];
    for (const std::string& id : soundIds) {
        // Taken out of every category first, the target included, so a sound belongs to one
        // category at a time and an id given twice is listed once.
        for (auto& [name, ids] : _categories)
            std::erase(ids, id);
        target.push_back(id);
    }
    return true;
}

Ref<SoundChannel> SoundsManager::playSound(std::string_view id, double volume, Millis offset, int loops)
{
    return playSoundRange(id, volume, offset, GameSound::NO_END, loops);
}

Ref<SoundChannel> SoundsManager::playSoundRange(std::string_view id, double volume, Millis start, Millis end, int loops)
{
    GameSound* record = find(id);
    // Buttons are pressed before the library has loaded, too.
    if (!record && _hasLibrary && !id.empty())
        reportMissing(id);
    if (!record || !record->sound)
        return nullptr;
    // A synchronized sound never overlaps itself: while it has a channel, a second call gets that
    // channel and changes nothing.
    if (record->synchronized && record->channel)
        return record->channel;
    if (record->muted)
        return nullptr;

    record->start = start;
    record->end = end;
    record->loops = loops > 0 ? loops : ENDLESS_LOOPS;
    record->fading = 0;
    // Drops the listener on an earlier channel of this sound, whose end would otherwise stop the
    // new one. That channel isn't stopped here, and the record no longer leads to it.
    record->playback.clear();
    // A volume of 0 stands for the sound's own volume.
    record->channel = _mixer.play(record->sound, start, record->loops, volume != 0 ? volume : record->volume);
    record->channel->on(record->playback, Event::COMPLETE, [record] { stop(*record); });
    if (end != GameSound::NO_END)
        startTimer();
    return record->channel;
}

void SoundsManager::stopSound(std::string_view id)
{
    for (GameSound* record : soundsOf(id))
        stop(*record);
}

void SoundsManager::stopAllSounds()
{
    for (auto& [id, record] : _sounds)
        stop(record);
}

Millis SoundsManager::pauseSound(std::string_view id)
{
    // Taken before the channel is released, since without one the position is -1. That is also the
    // result when nothing was playing.
    const Millis position = getPosition(id);
    if (GameSound* record = find(id); record && record->channel) {
        record->position = position;
        releaseChannel(*record);
    }
    return position;
}

Ref<SoundChannel> SoundsManager::resumeSound(std::string_view id)
{
    const GameSound* record = find(id);
    return record ? playSoundRange(id, record->volume, record->position, record->end, record->loops) : nullptr;
}

void SoundsManager::fadeSound(std::string_view id, double targetVolume, Millis duration)
{
    for (GameSound* record : soundsOf(id)) {
        if (!record->channel)
            continue;
        record->volume = targetVolume;
        // The change per tick. From 1.0 to 0.2 over 400 ms it is 0.8 * 50 / 400 = 0.1, which takes
        // 8 ticks. A duration below one tick counts as one, which also avoids a division by zero.
        record->fading = (record->channel->volume() - targetVolume) * (Seconds(TICK) / std::max(duration, TICK));
        startTimer();
    }
}

void SoundsManager::fadeAllSound()
{
    for (const auto& [id, record] : _sounds)
        fadeSound(id);
}

void SoundsManager::setVolume(double volume, std::string_view id)
{
    if (id.empty()) {
        // Remembered, so that lifting a general mute can restore it.
        _masterVolume = volume;
        return _mixer.setVolume(volume);
    }
    for (GameSound* record : soundsOf(id)) {
        record->volume = volume;
        if (record->channel)
            record->channel->setVolume(volume);
    }
}

void SoundsManager::muteSound(bool mute, std::string_view id)
{
    if (id.empty())
        return _mixer.setVolume(mute ? 0 : _masterVolume);
    for (GameSound* record : soundsOf(id)) {
        // Channels that are already playing go on silently, while `playSoundRange` refuses to
        // start new ones until the mute is lifted.
        record->muted = mute;
        if (record->channel)
            record->channel->setVolume(mute ? 0 : record->volume);
    }
}

bool SoundsManager::isMute(std::string_view id) const
{
    if (id.empty())
        return _mixer.volume() == 0;
    if (const GameSound* record = getSound(id))
        return record->muted;
    const auto category = _categories.find(id);
    // A category is mute when all its loaded sounds are. Unloaded members don't count, so an empty
    // category is mute as well.
    return category != _categories.end() && std::ranges::all_of(category->second, [this](const std::string& member) {
               const GameSound* record = getSound(member);
               return !record || record->muted;
           });
}

const GameSound* SoundsManager::getSound(std::string_view id) const
{
    const auto entry = _sounds.find(id);
    return entry == _sounds.end() ? nullptr : &entry->second;
}

Ref<SoundChannel> SoundsManager::getChannel(std::string_view id) const
{
    const GameSound* record = getSound(id);
    return record ? record->channel : nullptr;
}

Millis SoundsManager::getPosition(std::string_view id) const
{
    const Ref<SoundChannel> channel = getChannel(id);
    return channel ? std::chrono::round<Millis>(channel->position()) : Millis(-1);
}

double SoundsManager::getVolume(std::string_view id) const
{
    const Ref<SoundChannel> channel = getChannel(id);
    return channel ? channel->volume() : -1;
}

void SoundsManager::destroy()
{
    // Ends the timer and the loads still under way first, so that none of them can add sounds to
    // the emptied manager.
    _scope.clear();
    stopAllSounds();
    _sounds.clear();
    _categories.clear();
    _hasLibrary = false;
}

GameSound* SoundsManager::find(std::string_view id)
{
    return const_cast<GameSound*>(getSound(id));
}

std::vector<GameSound*> SoundsManager::soundsOf(std::string_view id)
{
    if (GameSound* record = find(id))
        return {record};
    std::vector<GameSound*> records;
    if (const auto category = _categories.find(id); category != _categories.end())
        for (const std::string& member : category->second)
            if (GameSound* record = find(member))
                records.push_back(record);
    return records;
}

void SoundsManager::startTimer()
{
    if (!_timer.active())
        _timer = _scope.every(TICK, [this] { onTick(); });
}

void SoundsManager::onTick()
{
    for (auto& [id, record] : _sounds) {
        if (record.channel && record.fading > 0)
            fadeOneStep(record);
        // The channel is checked again, because a fade that has just reached 0 has released it.
        if (record.channel && record.end != GameSound::NO_END && record.channel->position() > record.end) {
            stop(record);
            // `stop` has lowered the count by then: a range asked for 3 times restarts with 2,
            // then with 1, and ends at 0.
            if (record.loops > 0)
                playSoundRange(id, record.volume, record.start, record.end, record.loops);
        }
    }
}

} // namespace lunaveil
