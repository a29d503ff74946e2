/*
 * Times the frames of two scrolling surfaces, the lobby's map and the leaderboard, under the same
 * finger strokes. Each measurement builds a game of its own, brings up what is to scroll, and has
 * scrollBothWays pass the strokes through GameFrames::measureFrame step by step. One stroke takes
 * 52 frames, so the twelve of them give 624 samples.
 */
#include "Bench.h"
#include "GameFrames.h"
#include "driver/game/Fixtures.h"
#include "driver/game/RegularPlayer.h"
#include "multi/controller/Context.h"
#include "multi/controller/EventsMap.h"
#include "multi/events/OpenPanelEvent.h"

namespace lunaveil::bench {
namespace {

constexpr int STROKES_EACH_WAY = 6;
constexpr int FRAMES_A_STROKE = 30;
constexpr int GLIDE_FRAMES = 20;
constexpr float STEP = 12;

void throwAcross(GameFrames& game, Point middle, float direction)
{
    Driver& driver = game.driver();
    // Starts short of the middle, so that the stroke passes over it: with middle.y 384 and
    // direction 1 the finger goes from 216 to 576 in 30 steps of 12.
    Point finger{middle.x, middle.y - direction * STEP * FRAMES_A_STROKE / 2 + direction * STEP};
    game.measureFrame([&] { driver.down(finger); });
    for (int frame = 0; frame < FRAMES_A_STROKE; ++frame) {
        finger.y += direction * STEP;
        game.measureFrame([&] { driver.move(finger); });
    }
    game.measureFrame([&] { driver.up(finger); });
    for (int frame = 0; frame < GLIDE_FRAMES; ++frame)
        game.measureFrame();
}

void scrollBothWays(GameFrames& game, Point middle)
{
    for (const float direction : {-1.f, 1.f}) {
        for (int stroke = 0; stroke < STROKES_EACH_WAY; ++stroke)
            throwAcross(game, middle, direction);
    }
}

/// From the last saloon down to the first and back.
void measureMapDrag()
{
    GameFrames game;
    // Every saloon is animated then.
    RegularPlayer::openAllSaloons();
    game.enterLobby();
    scrollBothWays(game, {1100, 384});
    game.report("lobby");
}

void measureLeaderBoardScroll()
{
    GameFrames game;
    game.enterLobby();
    fixtures::fillLeaderBoards();
    Context::dispatch(OpenPanelEvent(OpenPanelEvent::LEADERBOARD_PANEL));
    // Passes outside measureFrame, so the frames in which the panel opens don't enter the figures.
    game.driver().wait(1s);
    const Ref<Panel> panel = Context::eventsMap().getPanel(OpenPanelEvent::LEADERBOARD_PANEL);
    scrollBothWays(game, panel->getChildByName("LeaderBoardPanel.topRanksList")->boundsIn(nullptr).center());
    game.report("leaderboard");
}

const Measurement MAP_DRAG("frames", measureMapDrag);
const Measurement LEADERBOARD_SCROLL("frames", measureLeaderBoardScroll);

} // namespace
} // namespace lunaveil::bench
