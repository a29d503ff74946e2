/*
 * Derives the music from the state of the screens each time instead of being told which track to
 * play. `updateMusic` asks for the current saloon, falls back to the map's track, and `playMusic`
 * moves from the old track to the new one. The two switches live in the player's stored record and
 * are read afresh at each use, so a login that swaps the record needs only another `loadSounds`.
 * Effects come as one library, while music tracks are loaded one by one on first use.
 */
#include "multi/controller/SoundsMap.h"

#include "core/events/PanelEvent.h"
#include "core/events/SoundEvent.h"
#include "core/managers/ScreensManager.h"
#include "core/managers/SoundsManager.h"
#include "core/managers/StorageManager.h"
#include "multi/controller/Context.h"
#include "multi/controller/EventsMap.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/ILobbyScreen.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/model/GameModel.h"

#include <algorithm>
#include <array>

namespace lunaveil {
namespace {

/// The panels that lead into and out of a match; they keep their saloon's music playing.
constexpr std::array MATCH_PANELS = {
    OpenPanelEvent::DUEL_TYPE_PANEL,    OpenPanelEvent::DUEL_START_PANEL,    OpenPanelEvent::DUEL_END_PANEL,
    OpenPanelEvent::TOURNEY_TYPE_PANEL, OpenPanelEvent::TOURNEY_START_PANEL, OpenPanelEvent::TOURNEY_END_PANEL,
    OpenPanelEvent::BONUS_END_PANEL,
};

// Tests one given panel, which suits a closing event; `isMatchPanelOpen` instead asks whether a
// panel of the group can be found under its name.
bool isMatchPanel(const Panel& panel)
{
    return std::ranges::any_of(MATCH_PANELS, [&](auto name) { return Context::eventsMap().isPanel(panel, name); });
}

bool isMatchPanelOpen()
{
    return std::ranges::any_of(MATCH_PANELS, [](auto name) { return Context::eventsMap().getPanel(name) != nullptr; });
}

/// The saloon that the player is busy with; empty when there is none.
std::string currentSaloon()
{
    const std::string& screen = Context::screensManager().currentScreenName();
    // On the game screen without a room, the lobby test below fails as well, so the result is
    // empty and the map's music plays.
    if (screen == IGameApp::GAME_SCREEN && Context::gameModel().roomVO())
        return Context::gameModel().roomVO()->environment;

    const ILobbyScreen* lobby = Context::app().lobbyScreen();
    // An open match panel counts even when the room selector is closed, so the music doesn't
    // change between the two.
    if (screen == IGameApp::LOBBY_SCREEN && lobby && (lobby->isRoomSelectorOpen() || isMatchPanelOpen()))
        return lobby->selectedEnvironment();
    return {};
}

bool isSwitchOn(std::string_view key)
{
    // A record without the key counts as switched on, so a new player hears both music and
    // effects.
    return Context::storageManager().userData()[key].toBool(true);
}

void storeSwitch(std::string_view key, bool on)
{
    // This is a handle to the live record, not a copy, so `set` changes what `flushData` then
    // writes.
    Value record = Context::storageManager().userData();
    record.set(key, on);
    Context::storageManager().flushData();
}

} // namespace

SoundsMap::SoundsMap()
{
    EventDispatcher& dispatcher = Context::dispatcher();
    dispatcher.on(_scope, SoundEvent::TOGGLE_MUSIC, [this] { toggleMusic(); });
    dispatcher.on(_scope, SoundEvent::TOGGLE_SOUNDS, [this] { toggleSounds(); });
    dispatcher.on<PanelEvent>(_scope, PanelEvent::PANEL_CLOSED, [this](PanelEvent& event) {
        if (event.panel && isMatchPanel(*event.panel))
            updateMusic();
    });
}

void SoundsMap::loadSounds()
{
    if (_libraryLoaded) {
        // A login has brought another player's record, with a switch of its own.
        applySoundsSwitch();
    } else {
        // The lambda uses `this` and may run later, so it goes through the scope's guard, which
        // ties it to the life of this object.
        const auto onLoaded = [this] {
            _libraryLoaded = true;
            applySoundsSwitch();
        };
        Context::soundsManager().loadSoundsPackage("/assets/sounds/Sounds", _scope.guard(onLoaded), SOUNDS_CATALOG);
    }
    // Doesn't wait for the library, since `playMusic` loads its own track. After a login it also
    // applies the new player's music switch.
    updateMusic();
}

void SoundsMap::updateMusic()
{
    const std::string saloon = currentSaloon();
    playMusic(saloon.empty() ? std::string(MAP_MUSIC) : saloon);
}

bool SoundsMap::musicActive() const
{
    return isSwitchOn("music");
}

bool SoundsMap::soundsActive() const
{
    return isSwitchOn("sounds");
}

void SoundsMap::playMusic(const std::string& id)
{
    SoundsManager& sounds = Context::soundsManager();
    // Asking for the track that is already current neither stops nor restarts it.
    if (!_currentMusic.empty() && _currentMusic != id)
        sounds.stopSound(_currentMusic);
    // On first use "mapMusic" is loaded from "/assets/sounds/music/mapMusic.mp3". Its music
    // category keeps it apart from the effects that `applySoundsSwitch` mutes.
    if (!sounds.getSound(id)) {
        sounds.loadSound(id, "/assets/sounds/music/" + id + ".mp3");
        sounds.addCategory(SoundsManager::MUSIC_CATEGORY, {id});
    }

    constexpr int FOREVER = 0;
    if (!musicActive())
        sounds.stopSound(id);
    else if (!sounds.isPlaying(id))
        sounds.playSound(id, MUSIC_VOLUME, {}, FOREVER);
    // Recorded even when the music is off, so `currentMusic` names the track that fits the moment
    // and not one that is necessarily heard.
    _currentMusic = id;
}

void SoundsMap::applySoundsSwitch()
{
    Context::soundsManager().muteSound(!soundsActive(), SoundsManager::SOUNDS_CATEGORY);
}

void SoundsMap::toggleMusic()
{
    storeSwitch("music", !musicActive());
    updateMusic();
}

void SoundsMap::toggleSounds()
{
    // The stored switch leads: until the library is in, its empty category would always read as muted.
    storeSwitch("sounds", !soundsActive());
    applySoundsSwitch();
}

} // namespace lunaveil
