/*
 * Drives a table by what the game's state reports: each wait polls until its condition holds, and
 * each move is one touch followed by a wait for rest. waitForTable is the common gate, and it also
 * expects the table to be in step before play goes on.
 */
#include "journeys/TableJourney.h"

#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/server/LevelsModel.h"
#include "multi/model/TutorialsModel.h"

namespace lunaveil {
namespace {

constexpr int MOST_TOUCHES = 1000;

} // namespace

void TableJourney::startAsRegular()
{
    start();
    SetupMap::FIRST_RUN = false;
    TutorialsModel::TUTORIALS_ENABLED = false;
}

void TableJourney::sitDown(std::string_view roomId, std::string_view level)
{
    Context::levelsModel().setPreselectedLevel(level);
    TablePlayer::sitDown(roomId);
    waitUntil("the game's start", [&] { return playing(); });
    waitForTable();
}

void TableJourney::waitForTable()
{
    waitUntil("a table at rest", [&] {
        const Value now = state();
        const Value& shown = now["table"];
        return shown && (!now["playing"] || !(shown["moving"] || shown["pending"]));
    });
    EXPECT_TRUE(table()["inStep"]);
}

void TableJourney::playMove()
{
    player().act();
    wait(350ms);
    if (playing())
        waitForTable();
}

void TableJourney::playUntil(std::string_view what, const std::function<bool()>& condition)
{
    // The condition is tested before each touch, so one that already holds costs no move, and one
    // met by the last move still counts although the game is over.
    for (int touch = 0; !condition(); ++touch) {
        if (!playing() || touch == MOST_TOUCHES)
            throw std::runtime_error(fmt::format("Played in vain for {}.", what));
        playMove();
    }
}

void TableJourney::playToTheEnd()
{
    waitUntil("the game's start", [&] { return playing(); });
    playUntil("the end", [&] { return !playing(); });
}

} // namespace lunaveil
