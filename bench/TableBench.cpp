#include "Bench.h"
#include "GameFrames.h"
#include "driver/game/TablePlayer.h"
#include "multi/controller/Context.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/ITable.h"
#include "multi/controller/server/LevelsModel.h"
#include "multi/model/HelpersModel.h"

namespace lunaveil::bench {
namespace {

/// A brisk player's pace.
constexpr int FRAMES_A_TOUCH = 20;

/// From the deal until the table has gone.
void measureDuel(std::string_view name, std::string_view level, bool playerPlays, int jokers = 0)
{
    GameFrames game;
    Context::levelsModel().setPreselectedLevel(level);
    TablePlayer::sitDown("greenCastle-duel");
    game.waitForScreen(IGameApp::GAME_SCREEN);

    for (int joker = 0; joker < jokers; ++joker)
        Context::helpersModel().addLocalGift(HelpersModel::EXTRA_JOKER);

    TablePlayer player(game.driver());
    for (int frame = 1; ITable::instance; ++frame) {
        std::optional<Point> touch;
        if (playerPlays && frame % FRAMES_A_TOUCH == 0)
            touch = player.nextTouch();
        game.measureFrame([&] {
            if (touch)
                game.driver().tap(*touch);
        });
    }
    game.report(name);
}

void measureDuels()
{
    measureDuel("duel", "frozenMountain_summit", true);
    // Clears the board with every effect burning. Each joker also saves the stock and calls the server.
    measureDuel("joker_duel", "frozenMountain_summit", true, 40);
    measureDuel("lost_duel", "tutor_1", false);
}

const Measurement DUELS("frames", measureDuels);

} // namespace
} // namespace lunaveil::bench
