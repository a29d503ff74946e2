/*
 * Checks which music SoundsMap picks as the lobby changes, and that the sound and music switches
 * are independent and survive a restart. The game runs headlessly: events and the fields of
 * HeadlessGame set the situation, and SoundsMap and SoundsManager are asked for the outcome.
 */
#include "multi/controller/SoundsMap.h"

#include "core/events/ScreenEvent.h"
#include "core/events/SoundEvent.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/SoundsManager.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace lunaveil {
namespace {

TEST(SoundsMap, ASaloonsMusicLastsUntilItsLastMatchPanelHasClosed)
{
    HeadlessGame game;
    game.start();
    SoundsMap& sounds = Context::soundsMap();
    EXPECT_EQ(sounds.currentMusic(), "mapMusic");

    Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = "lobbyScreen"}));
    game.selectedEnvironment = "darkEye";
    game.isRoomSelectorOpen = true;
    // The fields set above are plain values that announce nothing, so the music has to be told to
    // follow.
    sounds.updateMusic();
    EXPECT_EQ(sounds.currentMusic(), "darkEye");

    Context::dispatch(OpenPanelEvent(OpenPanelEvent::DUEL_TYPE_PANEL));
    game.isRoomSelectorOpen = false;
    sounds.updateMusic();
    EXPECT_EQ(sounds.currentMusic(), "darkEye");

    Context::popUpManager().closeAllPanels();
    // There is no updateMusic() here: closing the last panel brings the map's music back by
    // itself.
    game.wait();
    EXPECT_EQ(sounds.currentMusic(), "mapMusic");
}

TEST(SoundsMap, TheSwitchesAreApartAndOutlastTheRun)
{
    HeadlessGame game;
    game.start();
    // Sounds begin switched on, and an odd number of toggles leaves them off, which the next start
    // has to remember.
    for (const bool expected : {false, true, false}) {
        Context::dispatch(SoundEvent(SoundEvent::TOGGLE_SOUNDS));
        EXPECT_EQ(Context::soundsMap().soundsActive(), expected) << "Even without a library";
    }

    const files::Path library = "assets/sounds/Sounds.zip";
    files::write(game.packageFolder() / library, files::read(files::programFolder() / library));
    game.start();
    game.wait();
    EXPECT_FALSE(Context::soundsMap().soundsActive());
    EXPECT_TRUE(Context::soundsManager().isMute(SoundsManager::BUTTON_SOUND));
    EXPECT_FALSE(Context::soundsManager().isMute("mapMusic"));
    EXPECT_TRUE(Context::soundsMap().musicActive());
    Context::dispatch(SoundEvent(SoundEvent::TOGGLE_SOUNDS));
    Context::dispatch(SoundEvent(SoundEvent::TOGGLE_MUSIC));

    game.start();
    EXPECT_TRUE(Context::soundsMap().soundsActive());
    EXPECT_FALSE(Context::soundsMap().musicActive());
}

} // namespace
} // namespace lunaveil
