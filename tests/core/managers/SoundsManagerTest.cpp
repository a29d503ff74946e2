/*
 * Plays short generated tones through a SoundsManager on a virtual clock and checks volumes,
 * positions and what is still playing. The fixture points the package folder at a temporary one
 * and loads a tone of two seconds, on whose length the later timings rest. Files are written there
 * before they are loaded, and the loop must settle before the outcome of a load can be seen.
 */
#include "core/managers/SoundsManager.h"

#include "core/managers/assets/Resources.h"
#include "platform/base/Compression.h"
#include "platform/base/Json.h"
#include "platform/base/Loop.h"
#include "support/CapturedConsole.h"
#include "support/SoundFiles.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::Contains;
using testing::ElementsAre;

class SoundsTest : public testing::Test {
protected:
    SoundsTest()
    {
        resources::PACKAGE_FOLDER = package.path();
        sounds.loadSound("tone", Sound::fromWav(toneWav(2s)));
    }
    // The folder's path is a global and would otherwise outlast the folder.
    ~SoundsTest() override { resources::PACKAGE_FOLDER.clear(); }

    // Declared first so that the loop exists before the manager and outlives it.
    Loop loop{Loop::Clock::virtual_, 1};
    TempFolder package;
    CapturedConsole console;
    SoundsManager sounds;
};

TEST_F(SoundsTest, TheCatalogueChoosesAndTunesTheLibrarysSounds)
{
    const Bytes wav = toneWav(100ms);
    files::write(package / "Sounds.zip", zip::pack({{"gold.wav", wav}, {"deck.wav", wav}, {"spare.wav", wav}}));
    int completions = 0;
    EXPECT_FALSE(sounds.playSound("gold"));
    // The catalogue decides what may be played. "lost" is listed but not in the archive and is
    // reported; "spare" is in the archive but not listed and stays unplayable.
    sounds.loadSoundsPackage(
        "/Sounds", [&] { ++completions; }, json::parse(R"({"gold":{"volume":0.4,"synch":true},"deck":{},"lost":{}})"));
    loop.settle();

    EXPECT_EQ(completions, 1);
    // "synch" makes repeated requests share one playback, while "deck" gets a new one each time.
    EXPECT_EQ(sounds.playSound("gold"), sounds.playSound("gold"));
    EXPECT_EQ(sounds.getVolume("gold"), 0.4);
    EXPECT_NE(sounds.playSound("deck"), sounds.playSound("deck"));
    EXPECT_FALSE(sounds.playSound("spare"));
    EXPECT_THAT(problems::all(), ElementsAre("missing sound: lost", "missing sound: spare"));
}

TEST_F(SoundsTest, WhatCannotBeLoadedIsLoggedAndStaysSilent)
{
    files::write(package / "Broken.zip", zip::pack({{"gold.wav", "RIFF"}}));
    sounds.loadSoundsPackage("/Broken", [] { FAIL(); });
    EXPECT_TRUE(sounds.loadSound("music", "/absent.mp3"));
    // The id is taken as soon as the first load has begun, even though that load is going to fail.
    EXPECT_FALSE(sounds.loadSound("music", "/other.mp3"));
    loop.settle();

    EXPECT_FALSE(sounds.playSound("music"));
    EXPECT_THAT(console.lines, Contains("Sound IO Error"));
    EXPECT_THAT(console.lines, Contains("Sound loading failed!"));
}

TEST_F(SoundsTest, MutingTheEffectsLeavesTheMusicAlone)
{
    writeMp3(package / "map.mp3", toneWav(1s));
    sounds.loadSound("map", "/map.mp3");
    sounds.addCategory(SoundsManager::MUSIC_CATEGORY, {"map"});
    const auto running = sounds.playSound("tone");

    sounds.toggleSound(SoundsManager::SOUNDS_CATEGORY);
    // Muting silences a running sound without stopping it, so it is heard again after the second
    // toggle. New sounds of the category are refused meanwhile.
    EXPECT_TRUE(running->isPlaying());
    EXPECT_EQ(running->volume(), 0);
    EXPECT_FALSE(sounds.playSound("tone"));
    // Zero loops stands for endless, kept as 99999.
    EXPECT_EQ(sounds.playSound("map", 0.5, {}, 0)->loops(), 99999);
    EXPECT_FALSE(sounds.isMute(SoundsManager::MUSIC_CATEGORY));

    sounds.toggleSound(SoundsManager::SOUNDS_CATEGORY);
    EXPECT_EQ(running->volume(), 1);
    loop.advance(60250ms);
    // 60250 ms are 60 full rounds of the one-second file and 250 ms.
    EXPECT_EQ(sounds.getPosition("map"), 250ms);
    sounds.stopSound(SoundsManager::MUSIC_CATEGORY);
    EXPECT_FALSE(sounds.isPlaying("map"));
}

TEST_F(SoundsTest, TheRecordFollowsTheNewestPlayback)
{
    sounds.playSound("tone");
    loop.advance(1s);
    sounds.playSound("tone");
    loop.advance(1500ms);
    // The first playback ended at two seconds, while the second was running. That must not clear
    // the record, which gives the position of the second.
    EXPECT_EQ(sounds.pauseSound("tone"), 1500ms);
    // Pausing what is already paused returns -1 ms.
    EXPECT_EQ(sounds.pauseSound("tone"), -1ms);

    sounds.resumeSound("tone");
    // 1500 + 490 is just short of the tone's 2000 ms; the next 20 ms pass its end.
    loop.advance(490ms);
    EXPECT_TRUE(sounds.isPlaying("tone"));
    loop.advance(20ms);
    EXPECT_FALSE(sounds.isPlaying("tone"));
}

TEST_F(SoundsTest, OnlyAFadeToSilenceStopsTheSound)
{
    sounds.playSound("tone", 0, {}, 0);
    sounds.fadeSound("tone", 0.5);
    loop.advance(510ms);
    // About halfway through the fade from 1 to 0.5.
    EXPECT_NEAR(sounds.getVolume("tone"), 0.75, 1e-9);
    loop.advance(2s);
    EXPECT_EQ(sounds.getVolume("tone"), 0.5);

    // Without a target the fade goes down to silence, and only then does the sound stop.
    sounds.fadeAllSound();
    loop.advance(900ms);
    EXPECT_TRUE(sounds.isPlaying("tone"));
    loop.advance(200ms);
    EXPECT_FALSE(sounds.isPlaying("tone"));
}

TEST_F(SoundsTest, ARangeIsPlayedAsOftenAsAsked)
{
    // Each pass covers 700 - 200 = 500 ms. At 650 ms the second pass is under way, and by 1150 ms
    // both are over.
    sounds.playSoundRange("tone", 0, 200ms, 700ms, 2);
    loop.advance(650ms);
    EXPECT_EQ(sounds.getPosition("tone"), 300ms);
    loop.advance(500ms);
    EXPECT_FALSE(sounds.isPlaying("tone"));
}

} // namespace
} // namespace lunaveil
