/*
 * Damages the packaged data in one place at a time, and checks that the package's own check names
 * the spot. It reads the assets folder beside the program, so that has to be there and in good
 * order, and the changes are made in memory only.
 */
#include "content/Package.h"

#include <gmock/gmock.h>

namespace lunaveil::content {
namespace {

/// A handle through which a shared list or record can be changed.
Value edit(const Value& part)
{
    // The copy can be changed and still refers to the same record, so what is done to it shows in
    // the package.
    return part;
}

TEST(PackageTest, RefusesWhatTheGameWouldOnlyMissInPlay)
{
    // The cases lean on the contents and order of the packaged lists: the first helper is undo,
    // the first room is the bonus one, and bot 30 is Ilaria. Reordering those lists means changing
    // the indices here.
    const std::pair<void (*)(Package&), const char*> cases[] = {
        {[](Package& p) { edit(p.gameData["CONFIG"]).set("DUEL_COOLDWON", 1); }, "CONFIG.yaml: nothing reads DUEL_C"},
        {[](Package& p) { edit(p.gameData["GAME_CONFIG"]).set("DONE_TIME", "20s"); }, "DONE_TIME must be a number"},
        {[](Package& p) { edit(p.gameData["BOTS"]["BOTS_CONFIG"]["s10"]).erase("RESIGN_DELAY"); }, "s10.RESIGN_DELAY"},
        {[](Package& p) { edit(p.gameData["HELPERS"][0]).editItems().pop_back(); }, "HELPERS.yaml: \"undo\""},
        {[](Package& p) { edit(p.gameData["EXPERIENCE_LEVELS"][5]).set("xp", 1); }, "LEVELS.yaml: level 5"},
        {[](Package& p) { edit(p.gameData["CONFIG"]["TUTORIAL_LEVELS"]).set("tutor_1", "sand"); }, "with \"sand\""},
        {[](Package& p) { edit(p.gameData["LEVELS"]).erase("ironKeep_anvil"); }, "ironKeep.yaml: a saloon needs"},
        {[](Package& p) { edit(p.serverData["rooms"][0]["bet"]).set("coins", 1); }, "rooms.yaml: the first bonus"},
        {[](Package& p) { edit(p.serverData["rooms"][9]).set("minLevel", 999); }, "rooms.yaml: no one can reach"},
        {[](Package& p) { edit(p.serverData["bots"][3]).set("country", "uk"); }, "no picture \"flags/uk\""},
        {[](Package& p) { edit(p.serverData["bots"][30]).set("photoPath", "portraits/05"); }, "portrait of Ilaria"},
        {[](Package& p) { p.names.erase("sounds/music/darkEye.mp3"); }, "music/darkEye.abc"},
        {[](Package& p) { p.names.erase("graphics/mobile/backgrounds/darkEye.jpg"); }, "backdrops: there is no"},
    };
    for (const auto& [spoil, complaint] : cases) {
        // The package is read again for each case. Since values share their records, a copy of one
        // package would still carry the damage of the cases before.
        Package package = Package::read(files::programFolder() / "assets");
        spoil(package);
        // The fragment names the place of the damage, so a complaint about something else doesn't
        // pass.
        EXPECT_THAT([&] { package.check("content"); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(complaint)));
    }
}

} // namespace
} // namespace lunaveil::content
