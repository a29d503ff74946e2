#include "Bench.h"
#include "GameFrames.h"
#include "multi/controller/Context.h"
#include "multi/model/UserModel.h"

namespace lunaveil::bench {
namespace {

constexpr int STROKES_EACH_WAY = 6;
constexpr int FRAMES_A_STROKE = 30;
constexpr int GLIDE_FRAMES = 20;
constexpr float STEP = 12;

/// Every saloon is animated then.
void openAllSaloons()
{
    UserVO veteran = Context::userModel().user();
    veteran.xpLevel = static_cast<int32_t>(UserModel::EXPERIENCE_LEVELS.size()) - 1;
    veteran.xpPoints = UserModel::EXPERIENCE_LEVELS.back().xp;
    Context::userModel().loadUserData(veteran.toObject());
}

void throwMap(GameFrames& game, float direction)
{
    Driver& driver = game.driver();
    Point finger{1100, 384 - direction * STEP * FRAMES_A_STROKE / 2};
    game.measureFrame([&] { driver.down(finger); });
    for (int frame = 0; frame < FRAMES_A_STROKE; ++frame) {
        finger.y += direction * STEP;
        game.measureFrame([&] { driver.move(finger); });
    }
    game.measureFrame([&] { driver.up(finger); });
    for (int frame = 0; frame < GLIDE_FRAMES; ++frame)
        game.measureFrame();
}

/// From the last saloon down to the first and back.
void measureMapDrag()
{
    GameFrames game;
    openAllSaloons();
    game.enterLobby();
    for (const float direction : {-1.f, 1.f}) {
        for (int stroke = 0; stroke < STROKES_EACH_WAY; ++stroke)
            throwMap(game, direction);
    }
    game.report("lobby");
}

const Measurement MAP_DRAG("frames", measureMapDrag);

} // namespace
} // namespace lunaveil::bench
